#include "platform/engine/application.h"

#include <unistd.h>

#include "platform/engine/engine.h"

namespace engine {

void Application::OpenURL(const std::string& url) {
    if (auto* b = Engine::appBackend()) b->OpenURL(url);
}

void Application::Quit() {
    quitRequested_ = true;
    if (auto* b = Engine::appBackend()) b->Quit();
}

NetworkReachability Application::internetReachability() {
    auto* b = Engine::appBackend();
    return b ? b->Reachability() : NetworkReachability::ReachableViaLocalAreaNetwork;
}

int Application::systemMemorySize() {
    if (memoryOverride_ > 0) return memoryOverride_;
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 4096;
    return static_cast<int>((static_cast<long long>(pages) * size) / (1024 * 1024));
}

void Application::Reset() {
    quitRequested_ = false;
    focused_ = true;
    paused_ = false;
    memoryOverride_ = 0;
}

}  // namespace engine
