/*
 * Supplies the Firebase platform that remote config talks to and converts config texts into
 * numbers and booleans. FirebasePlatform::Get returns the implementation given to Set, or creates
 * an offline one when there is none. The offline one keeps the defaults as text, answers GetValue
 * from them and reports every fetch as failed. Its completions are posted to the main-thread
 * queue, and a value read from it goes through the same ConfigValue conversions as any other.
 */
#include "sdk/remote_config/firebase_platform.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"

namespace rcplatform {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

std::string Trim(const std::string& text) {
    // The kept text is the half-open range from b to e: " 42 " ends with b at 1 and e at 3, giving
    // "42". For blank text b meets e and the result is empty.
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

int64_t ConfigValue::LongValue() const {
    const std::string t = Trim(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // At least one character must follow the sign: for "-" i is 1, equal to the size, and the text
    // is refused.
    bool digits = i < t.size();
    for (size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) digits = false;
    // strtoll alone would read "12abc" as 12, so it runs only after every character past the sign
    // has proved to be a digit.
    if (digits) {
        // strtoll reports overflow through errno and does not clear it on success, so an older
        // ERANGE would spoil a good value. "9223372036854775808" is one past the largest value and
        // ends as 0.
        errno = 0;
        const long long v = std::strtoll(t.c_str(), nullptr, 10);
        if (errno != ERANGE) return static_cast<int64_t>(v);
    }
    engine::Log::Error("Remote config value \"" + text + "\" is not an integer; 0 used");
    return 0;
}

double ConfigValue::DoubleValue() const {
    const std::string t = Trim(text);
    if (!t.empty()) {
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(t.c_str(), &end);
        // Only plain decimal text: no hex, infinities or trailing letters.
        const bool plain = t.find_first_not_of("0123456789+-.eE") == std::string::npos;
        // The character filter lets "1.5-2" through, but strtod stops at the minus, so end is not
        // at the terminator and the text is refused. A value out of range, such as "1e999", is
        // refused through ERANGE.
        if (plain && end && *end == '\0' && errno != ERANGE) return v;
    }
    engine::Log::Error("Remote config value \"" + text + "\" is not a number; 0 used");
    return 0;
}

bool ConfigValue::BooleanValue() const {
    const std::string t = Lower(text);
    if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
    // Empty text is false without an error line, so a key with no value reads as false quietly,
    // whereas the number conversions log it.
    if (t.empty() || t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off") return false;
    engine::Log::Error("Remote config value \"" + text + "\" is not a boolean; false used");
    return false;
}

namespace {

// No remote source: the platform is there, the network is not.
class OfflinePlatform : public IFirebasePlatform {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        engine::MainThreadQueue::Post([done] { done(DependencyStatus::Available); });
    }
    void SetDefaults(const std::map<std::string, DefaultValue>& defaults) override {
        // Each call replaces the whole set: a key from an earlier call that is missing from this
        // one is gone.
        defaults_.clear();
        for (const auto& [key, value] : defaults) {
            // Doubles get six decimals from to_string, so 0.25 is kept as "0.250000". Booleans
            // become "True" or "False", which BooleanValue accepts because it lowers the case
            // first.
            std::string text;
            if (auto* s = std::get_if<std::string>(&value)) text = *s;
            else if (auto* i = std::get_if<int64_t>(&value)) text = std::to_string(*i);
            else if (auto* d = std::get_if<double>(&value)) text = std::to_string(*d);
            else text = std::get<bool>(value) ? "True" : "False";
            defaults_[key] = text;
        }
    }
    void FetchAsync(uint64_t, std::function<void(const TaskResult&)> done) override {
        // Set before the completion is posted, so Info already shows the failure when the callback
        // runs.
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        // The lambda holds its own copy of done and nothing of this object, so it can run even if
        // the platform has been replaced meanwhile.
        engine::MainThreadQueue::Post([done] {
            TaskResult r;
            r.status = TaskStatus::Faulted;
            r.errors.push_back({true, 1, "no remote config source"});
            done(r);
        });
    }
    void ActivateAsync(std::function<void(bool)> done) override {
        engine::MainThreadQueue::Post([done] { done(false); });
    }
    ConfigInfo Info() const override { return info_; }
    ConfigValue GetValue(const std::string& key) const override {
        auto it = defaults_.find(key);
        // An unknown key gives empty text with StaticValue as its source, which tells it apart
        // from a default that is itself empty.
        if (it == defaults_.end()) return {};
        return {it->second, ValueSource::DefaultValue};
    }
    void GetInstallationIdAsync(std::function<void(const TaskResult&)> done) override {
        engine::MainThreadQueue::Post([done] {
            TaskResult r;
            r.status = TaskStatus::Faulted;
            r.errors.push_back({true, 2, "installations unavailable offline"});
            done(r);
        });
    }

private:
    std::map<std::string, std::string> defaults_;
    ConfigInfo info_;
};

std::shared_ptr<IFirebasePlatform>& Current() {
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other files.
    static std::shared_ptr<IFirebasePlatform> platform;
    return platform;
}

}  // namespace

IFirebasePlatform& FirebasePlatform::Get() {
    auto& p = Current();
    if (!p) p = std::make_shared<OfflinePlatform>();
    // The reference does not share ownership: after Set installs another platform it may dangle,
    // so callers should fetch it again rather than store it.
    return *p;
}

void FirebasePlatform::Set(std::shared_ptr<IFirebasePlatform> platform) { Current() = std::move(platform); }

}  // namespace rcplatform
