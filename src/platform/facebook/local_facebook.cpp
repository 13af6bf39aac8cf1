#include "platform/facebook/local_facebook.h"

#include <chrono>

#include "platform/engine/main_thread_queue.h"
#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"

namespace facebook {

// Shared with the worker threads and the queued deliveries; `owner` is read
// and cleared on the main thread only, so a delivery after the SDK has gone
// does nothing.
struct LocalFacebook::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    int busy = 0;
    LocalFacebook* owner = nullptr;
};

LocalFacebookConfig LocalFacebookConfig::FromJson(const json::JsonValue& section) {
    LocalFacebookConfig c;
    if (!section.IsObject()) return c;
    c.initSucceeds = section.Get("init").AsString("ok") != "fail";
    const std::string login = section.Get("login").AsString("success");
    c.login = login == "cancel" ? Login::Cancel : login == "error" ? Login::Error : Login::Success;
    c.token = section.Get("token").AsString(c.token);
    c.userId = section.Get("user_id").AsString(c.userId);
    auto delay = [&](const char* key, double fallback) {
        const double d = section.Get(key).AsDouble(fallback);
        return d < 0 ? 0.0 : d;
    };
    c.initDelaySeconds = delay("init_delay", c.initDelaySeconds);
    c.loginDelaySeconds = delay("login_delay", c.loginDelaySeconds);
    c.logoutDelaySeconds = delay("logout_delay", c.logoutDelaySeconds);
    return c;
}

LocalFacebook::LocalFacebook(LocalFacebookConfig config)
    : config_(std::move(config)), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

LocalFacebook::~LocalFacebook() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->owner = nullptr;
    }
    shared_->wake.notify_all();
    for (auto& w : workers_) {
        if (w.joinable()) w.join();
    }
}

void LocalFacebook::After(double seconds, std::function<void(LocalFacebook&)> work) {
    {
        std::lock_guard lock(shared_->mutex);
        ++shared_->busy;
    }
    std::weak_ptr<Shared> weak = shared_;
    workers_.emplace_back([weak, seconds, work = std::move(work)]() mutable {
        auto shared = weak.lock();
        if (!shared) return;
        std::unique_lock lock(shared->mutex);
        shared->wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return shared->stopping; });
        if (!shared->stopping) {
            engine::MainThreadQueue::Post([weak, work = std::move(work)] {
                auto s = weak.lock();
                if (s && s->owner) work(*s->owner);
            });
        }
        --shared->busy;
        shared->wake.notify_all();
    });
}

void LocalFacebook::WaitIdle() {
    std::unique_lock lock(shared_->mutex);
    shared_->wake.wait(lock, [&] { return shared_->busy == 0; });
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
    After(config_.loginDelaySeconds, [callback = std::move(callback)](LocalFacebook& self) {
        LoginResult result;
        switch (self.config_.login) {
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
