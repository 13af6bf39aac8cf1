/*
 * Polls for a late result from the main-thread queue: Schedule packs the callbacks into a shared
 * record and posts a step, which posts itself again until it has delivered. The record lives as
 * long as a queued step holds it.
 */
#include "platform/services/delayed_delivery.h"

#include <memory>

#include "platform/engine/main_thread_queue.h"
#include "platform/engine/real_time_pace.h"
#include "platform/engine/time.h"

namespace services {
namespace {
struct Pending {
    double due = 0;
    std::function<bool()> ready;
    std::function<void()> deliver;
    std::function<bool(double)> waitFor;
    std::shared_ptr<void> pace;  // frames keep real time while the answer is late
};

void Step(const std::shared_ptr<Pending>& p) {
    // Frames step real time in small sums; allow for their rounding.
    const bool due = engine::Time::realtimeSinceStartup() + 1e-6 >= p->due;
    if (due) {
        if (!p->ready || p->ready()) {
            p->deliver();
            return;
        }
        if (p->waitFor) {
            // The blocking wait is tried once. After it times out, waitFor is cleared and later
            // steps only poll `ready`.
            if (p->waitFor(DelayedDelivery::kMaxHoldSeconds)) {
                p->deliver();
                return;
            }
            p->waitFor = nullptr;
            // Held by the record, so it is let go once the answer is delivered and the last step
            // is gone.
            p->pace = engine::RealTimePace::Hold();
        }
    }
    engine::MainThreadQueue::Post([p] { Step(p); });
}
}  // namespace

void DelayedDelivery::Schedule(double delaySeconds, std::function<bool()> ready, std::function<void()> deliver,
                               std::function<bool(double seconds)> waitFor) {
    auto p = std::make_shared<Pending>();
    // A negative delay counts as 0; a delay of 0.5 at time 10 is due at 10.5.
    p->due = engine::Time::realtimeSinceStartup() + (delaySeconds > 0 ? delaySeconds : 0);
    p->ready = std::move(ready);
    p->deliver = std::move(deliver);
    p->waitFor = std::move(waitFor);
    engine::MainThreadQueue::Post([p] { Step(p); });
}

}  // namespace services
