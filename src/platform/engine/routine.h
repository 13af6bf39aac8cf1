#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;

// What the innermost frame of a routine is waiting for.
struct WaitCondition {
    enum class Kind { None, NextFrame, Scaled, Unscaled, Realtime, Until };
    Kind kind = Kind::None;
    double until = 0;             // target clock value for the timed kinds
    int64_t suspendFrame = 0;     // never resumes in the frame it suspended in
    std::function<bool()> predicate;
};

// A routine over several frames: a C++20 coroutine that a component starts.
// It runs at once up to its first wait, then resumes after the frame's
// updates whenever its wait is over. Stopping it (or destroying or
// deactivating its component) ends it without running the rest of the body.
class Routine {
public:
    struct promise_type {
        promise_type* parent = nullptr;
        promise_type* root = this;
        promise_type* leaf = this;  // meaningful on the root only
        WaitCondition wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) {
                    p.root->leaf = p.parent;
                    p.parent->wait = {};
                    return std::coroutine_handle<promise_type>::from_promise(*p.parent);
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it as a nested step; the caller continues
    // when it has ended.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            promise_type& c = child.promise();
            c.parent = &parent.promise();
            c.root = parent.promise().root;
            c.root->leaf = &c;
            c.wait = {};
            return child;
        }
        void await_resume() noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

    // Scheduler side: first run, and resuming the innermost frame when due.
    void Begin();
    // Resumes the innermost frame when its wait is over; false once ended.
    // Static on a handle copy: the owning Routine may move while it runs.
    static bool ResumeIfDue(Handle root);
    Handle handle() const { return handle_; }

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitable for the timed and conditional waits.
struct WaitAwaiter {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (frozen at time scale 0).
WaitAwaiter Wait(float seconds);
// Waits `seconds` of unscaled frame time.
WaitAwaiter WaitUnscaled(float seconds);
// Waits `seconds` of real time, independent of time scale and pauses.
WaitAwaiter WaitRealtime(float seconds);
// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes in the first later frame where the condition holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);

// Identifies one started routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
};

// The global list of running routines, stepped once a frame after the updates.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(Component* owner);
    static void Step();
    static size_t Count();
    static void Clear();
};

}  // namespace engine
