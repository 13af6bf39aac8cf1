#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/firebase/analytics_parameter.h"

namespace screens {

// The calls the screens make into the SDK services (analytics events, the
// ads manager, the house-ad panel, the kernel's readiness). A hook that is
// set wins (tests, the house-ad panel); otherwise the ads manager is looked
// up through the kernel, and without one the answer is the safe nothing.
class Brava_ScreenSdk {
public:
    // Ads manager: ShowInterstitial(placement, isOnFocus, level); its result.
    static inline std::function<bool(const std::string&, bool, int)> showInterstitial;
    static inline std::function<bool()> isInterstitialAdsReady;
    // House-ad panel: something unclicked to show / show it.
    static inline std::function<bool()> checkToShowSmartMoreApp;
    static inline std::function<void()> showSmartMoreApp;
    // Kernel: loaded, or gave up waiting.
    static inline std::function<bool()> kernelLoaded;

    static bool ShowInterstitial(const std::string& placement, bool isOnFocus, int level);
    static bool IsInterstitialAdsReady();
    static bool CheckToShowSmartMoreApp();
    static void ShowSmartMoreApp();
    static bool KernelLoaded();
    // Starts listening for the kernel's one-shot loaded notification (boot).
    static void ListenKernelLoaded();

    // Analytics events posted directly by the game.
    static void LogEvent(const std::string& name, std::vector<firebase::AnalyticsParameter> params = {});
    static void LogEvent(const std::string& name, const std::string& param, const std::string& text);
    static void LogEvent(const std::string& name, const std::string& param, int value);
    static void LogEvent(const std::string& name, const std::string& param, double value);

    static void Clear();

private:
    static inline bool kernelLoadedSeen_ = false;
};

}  // namespace screens
