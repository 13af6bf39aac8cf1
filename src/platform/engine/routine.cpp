/*
 * Runs coroutine bodies across frames from one global list. Start appends a routine and runs it to
 * its first wait; awaiting a wait stores the condition in the waiting frame and names that frame
 * as the root's leaf. Each Step tests the leaf's condition and resumes just that frame. Stop and
 * StopAll only mark entries dead while some routine is executing, and Compact destroys the marked
 * frames once the depth is back at 0.
 */
#include "platform/engine/routine.h"

#include <cstdlib>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Aborting here means an exception that escapes a body does not travel on into Begin or
    // ResumeIfDue.
    Log::Error("routine raised an exception; the program cannot continue safely");
    std::abort();
}

void Routine::Begin() {
    // Resuming a null or finished coroutine is undefined behaviour, hence both tests. The body has
    // not run before this, because the initial suspend holds it.
    if (handle_ && !handle_.done()) handle_.resume();
}

namespace {
bool Due(const WaitCondition& w) {
    // A wait stored in frame 10 is refused for the whole of frame 10, so even a wait of zero
    // seconds takes one frame.
    if (Time::frameCount() <= w.suspendFrame && w.kind != WaitCondition::Kind::None) return false;
    switch (w.kind) {
        case WaitCondition::Kind::None:
        case WaitCondition::Kind::NextFrame: return true;
        // The tolerance absorbs rounding in the summed deltas: ten frames of 0.1 add up to
        // 0.9999999999999999, which still ends a wait of 1 second.
        case WaitCondition::Kind::Scaled: return Time::timeAsDouble() + 1e-7 >= w.until;
        case WaitCondition::Kind::Unscaled: return Time::unscaledTimeAsDouble() + 1e-7 >= w.until;
        case WaitCondition::Kind::Realtime: return Time::realtimeSinceStartup() + 1e-7 >= w.until;
        // An empty predicate counts as fulfilled; calling it would throw.
        case WaitCondition::Kind::Until: return !w.predicate || w.predicate();
    }
    return true;
}
}  // namespace

bool Routine::ResumeIfDue(Handle root) {
    if (!root || root.done()) return false;
    promise_type* leaf = root.promise().leaf;
    if (!Due(leaf->wait)) return true;
    // Cleared before resuming, because the body may store its next wait in the same place during
    // the call.
    leaf->wait = {};
    // If the leaf ends here, its final awaiter passes control straight to the parent, so one call
    // can run several nesting levels.
    Handle::from_promise(*leaf).resume();
    return !root.done();
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = std::move(cond);
    p.wait.suspendFrame = Time::frameCount();
    // Lets the scheduler reach this frame from the root handle, however deeply it is nested.
    p.root->leaf = &p;
}

WaitAwaiter Wait(float seconds) {
    // The target is fixed when Wait is called, not when it is awaited: 2 seconds asked at 5 gives
    // 7. await_suspend replaces the 0 frame number.
    return {{WaitCondition::Kind::Scaled, Time::timeAsDouble() + seconds, 0, {}}};
}
WaitAwaiter WaitUnscaled(float seconds) {
    return {{WaitCondition::Kind::Unscaled, Time::unscaledTimeAsDouble() + seconds, 0, {}}};
}
WaitAwaiter WaitRealtime(float seconds) {
    return {{WaitCondition::Kind::Realtime, Time::realtimeSinceStartup() + seconds, 0, {}}};
}
WaitAwaiter NextFrame() { return {{WaitCondition::Kind::NextFrame, 0, 0, {}}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitCondition::Kind::Until, 0, 0, std::move(condition)}};
}

namespace {
struct Entry {
    uint64_t id;
    // Only compared by address here, not dereferenced.
    Component* owner;
    Routine routine;
    bool dead = false;
};
struct SchedulerState {
    std::vector<Entry> entries;
    // Starts at 1 because id 0 marks a handle without a routine.
    uint64_t nextId = 1;
    int depth = 0;  // routines executing right now; frames are freed only at 0
};
SchedulerState& S() {
    static SchedulerState s;
    return s;
}
// Skips dead entries, so a stopped routine counts as gone while its frame still exists. The
// pointer is valid only until the list changes.
Entry* FindEntry(uint64_t id) {
    for (auto& e : S().entries)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}
void Compact() {
    auto& v = S().entries;
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        if (!v[r].dead) {
            // Keeps the order. With A, dead, C, moving C into slot 1 destroys the dead frame
            // there, and the emptied tail slot is popped.
            if (w != r) v[w] = std::move(v[r]);
            ++w;
        }
    }
    while (v.size() > w) v.pop_back();
}
}  // namespace

bool RoutineHandle::IsRunning() const { return id != 0 && FindEntry(id) != nullptr; }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto& s = S();
    uint64_t id = s.nextId++;
    s.entries.push_back(Entry{id, owner, std::move(routine)});
    // Runs to its first wait right away. The entry may move while the body
    // runs (it can start routines), so find it again by id afterwards.
    size_t index = s.entries.size() - 1;
    // While the depth is above 0, a body that stops itself or others only marks entries, so its
    // own frame is not freed under it.
    ++s.depth;
    s.entries[index].routine.Begin();
    --s.depth;
    Entry* e = FindEntry(id);
    // The lookup finds nothing if the body stopped itself; a body that ended without waiting is
    // retired here.
    if (e && e->routine.Done()) e->dead = true;
    if (s.depth == 0) Compact();
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (!e) return;
    e->dead = true;
    if (S().depth == 0) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    bool any = false;
    for (auto& e : S().entries)
        if (e.owner == owner && !e.dead) {
            e.dead = true;
            any = true;
        }
    if (any && S().depth == 0) Compact();
}

void RoutineScheduler::Step() {
    auto& s = S();
    ++s.depth;
    // Index loop: routines started during the step are appended and wait
    // for the next frame (their first part already ran).
    const size_t count = s.entries.size();
    for (size_t i = 0; i < count && i < s.entries.size(); ++i) {
        if (s.entries[i].dead) continue;
        uint64_t id = s.entries[i].id;
        // Resuming may append entries (reallocating), so re-find by index/id.
        bool alive = Routine::ResumeIfDue(s.entries[i].routine.handle());
        if (!alive) {
            // Finds nothing when the routine stopped itself, since it is already marked.
            Entry* e = FindEntry(id);
            if (e) e->dead = true;
        }
    }
    --s.depth;
    if (s.depth == 0) Compact();
}

size_t RoutineScheduler::Count() {
    size_t n = 0;
    for (auto& e : S().entries)
        if (!e.dead) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    auto& s = S();
    // Destroying frames may run destructors that stop other routines.
    std::vector<Entry> old;
    // The list is emptied first, so a Stop called from a destructor finds no entry. Ids keep
    // counting, so old handles cannot match later routines.
    old.swap(s.entries);
    old.clear();
}

}  // namespace engine
