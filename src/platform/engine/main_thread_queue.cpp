/*
 * A mutex-guarded list of callbacks: Post appends from any thread, and Drain takes the whole list
 * and runs it in posting order on the calling thread.
 */
#include "platform/engine/main_thread_queue.h"

#include "platform/engine/mutex.h"

namespace engine {
namespace {
struct QueueState {
    engine::Mutex mutex;
    std::vector<std::function<void()>> items;
};
QueueState& State() {
    static QueueState state;
    return state;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    engine::MutexLock lock(State().mutex);
    State().items.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        engine::MutexLock lock(State().mutex);
        // Swapping empties the queue in one step and lets the callbacks run unlocked, so a
        // callback may call Post without deadlocking; its work lands in the new list, not in this
        // batch.
        batch.swap(State().items);
    }
    for (auto& work : batch) work();
    return batch.size();
}

size_t MainThreadQueue::Pending() {
    engine::MutexLock lock(State().mutex);
    return State().items.size();
}

void MainThreadQueue::Clear() {
    engine::MutexLock lock(State().mutex);
    State().items.clear();
}

}  // namespace engine
