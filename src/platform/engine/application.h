#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The operating system side of the app: open an address, quit, identity.
class IAppBackend {
public:
    virtual ~IAppBackend() = default;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual NetworkReachability Reachability() const = 0;
    // The simulated outside world says how the device is connected.
    virtual void SetReachability(NetworkReachability) {}
};

class Application {
public:
    // Hands the address to the system opener (browser or store app); only
    // http, https and market addresses are opened, anything else is refused
    // with one log line.
    static void OpenURL(const std::string& url);
    static bool IsOpenableAddress(const std::string& url);
    static void Quit();
    static bool quitRequested() { return quitRequested_; }
    static const std::string& identifier() { return identifier_; }
    static void SetIdentifier(std::string id) { identifier_ = std::move(id); }
    static NetworkReachability internetReachability();
    // Megabytes of system memory.
    static int systemMemorySize();
    static bool isFocused() { return focused_; }
    static bool isPaused() { return paused_; }
    static const std::string& version() { return version_; }

    // Engine side.
    static void SetFocused(bool f) { focused_ = f; }
    static void SetPaused(bool p) { paused_ = p; }
    static void SetSystemMemorySize(int mb) { memoryOverride_ = mb; }
    static void Reset();

private:
    static inline bool quitRequested_ = false;
    static inline bool focused_ = true;
    static inline bool paused_ = false;
    static inline int memoryOverride_ = 0;
    static inline std::string identifier_ = "com.brava.blockpuzzle";
    static inline std::string version_ = "1.0.0";
};

}  // namespace engine
