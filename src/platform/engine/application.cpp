/*
 * Passes app requests to the engine's backend and falls back to plain answers when there is none:
 * opening does nothing, and the network counts as local area. Addresses must pass one filter
 * before they reach the backend. The state is static, and Reset restores the flags and the memory
 * override but leaves identifier and version alone.
 */
#include "platform/engine/application.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

bool Application::IsOpenableAddress(const std::string& url) {
    // Addresses come from remote data: only web pages and store links open.
    auto startsWith = [&url](const char* prefix) {
        const std::string p = prefix;
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!(startsWith("http://") || startsWith("https://") || startsWith("market://"))) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

void Application::OpenURL(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        // Only the scheme goes to the log: the rest may carry a token or a password.
        Log::Error("refused to open an address that is not http, https or market (scheme \"" +
                   url.substr(0, std::min(url.find(':'), size_t{16})) + "\")");
        return;
    }
    if (auto* b = Engine::appBackend()) b->OpenURL(url);
}

void Application::Quit() {
    // Set even without a backend, so quitRequested still reports the request.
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
    // Widened before multiplying, as the byte count may not fit a 32-bit long: 2097152 pages of
    // 4096 bytes give 8192 megabytes.
    return static_cast<int>((static_cast<long long>(pages) * size) / (1024 * 1024));
}

void Application::Reset() {
    quitRequested_ = false;
    focused_ = true;
    paused_ = false;
    memoryOverride_ = 0;
}

}  // namespace engine
