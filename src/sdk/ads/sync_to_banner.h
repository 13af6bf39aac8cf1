#pragma once
#include <cstdint>

#include "sdk/kernel/kernel_loaded_view.h"

namespace engine {
class RectTransform;
}

namespace ads {

// Keeps a backdrop under the banner area: shown while a banner is, as tall as
// the banner plus an extra height.
class SyncToBanner : public kernel::KernelLoadedView {
public:
    // Set in the scene.
    engine::RectTransform* bannerUiBackground = nullptr;
    float addHeight = 0;
    float iosHomeButtonHeight = 0;  // not read on this platform
    int test = 0;                   // not read

    float AddHeight() const { return addHeight; }

    void Start() override;
    void OnKernelLoaded() override;
    void OnDestroy() override;

    // The view and the backdrop become active or inactive together.
    void SetActive(bool value);
    void UpdateSize();
    void Check();
    // Whether the screen's safe area is shorter than the screen.
    bool HaveNotch() const;

private:
    uint64_t token_ = 0;
};

}  // namespace ads
