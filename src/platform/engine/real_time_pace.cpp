/*
 * Counts the live holds in one atomic that any thread may change.
 */
#include "platform/engine/real_time_pace.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> g_holds{0};
}  // namespace

std::shared_ptr<void> RealTimePace::Hold() {
    ++g_holds;
    // A shared_ptr built with a deleter runs it even for null, once the last copy goes.
    return std::shared_ptr<void>(nullptr, [](void*) { --g_holds; });
}

bool RealTimePace::Held() { return g_holds.load() > 0; }

}  // namespace engine
