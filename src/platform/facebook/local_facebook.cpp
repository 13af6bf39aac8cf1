#include "platform/facebook/local_facebook.h"

#include <atomic>

#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"
#include "platform/services/delayed_delivery.h"

namespace facebook {

// What queued deliveries share with the SDK object: `owner` is cleared when
// the SDK goes, so a late delivery does nothing. Main thread only.
struct LocalFacebook::Shared {
    LocalFacebook* owner = nullptr;
};

LocalFacebook::LocalFacebook(LocalFacebookConfig config)
    : config_(std::move(config)), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

LocalFacebook::~LocalFacebook() {
    shared_->owner = nullptr;
    for (auto& w : workers_) {
        if (w.joinable()) w.join();
    }
}

void LocalFacebook::After(double seconds, std::function<void(LocalFacebook&)> work) {
    // A worker stands for the SDK's own thread; its answer reaches the main
    // thread after `seconds` of engine real time, so headless runs replay.
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.emplace_back([done] { done->store(true); });
    std::weak_ptr<Shared> weak = shared_;
    services::DelayedDelivery::Schedule(
        seconds, [done] { return done->load(); },
        [weak, work = std::move(work)] {
            auto s = weak.lock();
            if (s && s->owner) work(*s->owner);
        },
        // The worker does nothing that waits: it ends at once.
        [done](double) {
            while (!done->load()) engine::BackgroundTask::Yield();
            return true;
        });
}

void LocalFacebook::Record(const std::string& kind,
                           const std::vector<std::pair<std::string, std::string>>& params) {
    eventlog::Event e;
    e.time = engine::Time::realtimeSinceStartup();
    e.service = "facebook";
    e.kind = kind;
    e.name = kind;
    for (const auto& [k, v] : params) e.params.push_back(eventlog::Param::Text(k, v));
    eventlog::EventLog::Append(std::move(e));
}

void LocalFacebook::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    // The first cover handler stays, as with the published SDK, where only
    // the first initialisation takes effect.
    if (!onHideUnity_ && onHideUnity) onHideUnity_ = std::move(onHideUnity);
    if (onInitComplete) initWaiters_.push_back(std::move(onInitComplete));
    if (initStarted_) {
        if (initialized_) {
            auto waiters = std::move(initWaiters_);
            initWaiters_.clear();
            for (auto& w : waiters) w();
        }
        return;
    }
    initStarted_ = true;
    After(config_.initDelaySeconds, [](LocalFacebook& self) {
        self.initialized_ = self.config_.initSucceeds;
        // A failed start may be tried again.
        if (!self.initialized_) self.initStarted_ = false;
        self.Record("init", {{"outcome", self.initialized_ ? "ok" : "fail"}});
        auto waiters = std::move(self.initWaiters_);
        self.initWaiters_.clear();
        for (auto& w : waiters) w();
    });
}

void LocalFacebook::ActivateApp() {
    if (!initialized_) return;
    ++activations_;
    Record("activate_app", {});
}

void LocalFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                             std::function<void(const LoginResult&)> callback) {
    std::string joined;
    for (const auto& p : permissions) joined += (joined.empty() ? "" : ",") + p;
    Record("login_start", {{"permissions", joined}});
    // The login screens cover the game until the outcome is known.
    if (onHideUnity_) onHideUnity_(false);
    const LocalFacebookConfig::Login answer = cancelNext_ ? LocalFacebookConfig::Login::Cancel : config_.login;
    cancelNext_ = false;
    After(config_.loginDelaySeconds, [answer, callback = std::move(callback)](LocalFacebook& self) {
        LoginResult result;
        switch (answer) {
            case LocalFacebookConfig::Login::Success:
                self.token_ = AccessToken{self.config_.token, self.config_.userId};
                result.accessToken = self.token_;
                self.Record("login", {{"outcome", "success"}, {"user_id", self.config_.userId}});
                break;
            case LocalFacebookConfig::Login::Cancel:
                result.Cancelled = true;
                self.Record("login", {{"outcome", "cancel"}});
                break;
            case LocalFacebookConfig::Login::Error:
                result.Error = "login failed";
                self.Record("login", {{"outcome", "error"}});
                break;
        }
        if (self.onHideUnity_) self.onHideUnity_(true);
        if (callback) callback(result);
    });
}

void LocalFacebook::LogOut() {
    Record("logout_start", {});
    After(config_.logoutDelaySeconds, [](LocalFacebook& self) {
        self.token_.reset();
        self.Record("logout", {});
    });
}

}  // namespace facebook
