/*
 * Mirrors the banner's visibility onto this view's object and an optional backdrop, and sizes the
 * backdrop from the banner height. Start sizes it once. When the kernel has loaded, the view
 * copies the manager's current state and subscribes to its show event, whose callback updates both
 * again. OnDestroy drops that subscription through the stored token.
 */
#include "sdk/ads/sync_to_banner.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/kernel.h"
#include "sdk/kernel/ui_debug_log.h"

namespace ads {

void SyncToBanner::Start() {
    kernel::KernelLoadedView::Start();
    UpdateSize();
}

void SyncToBanner::OnKernelLoaded() {
    kernel::KernelLoadedView::OnKernelLoaded();
    AdsManager* manager = kernel::Kernel::ResolveDirty<AdsManager>();
    if (!manager) {
        kernel::UIDebugLog::LogError("SyncToBanner: no ads manager", kernel::LogType::Service);
        return;
    }
    // Applies the present state at once instead of waiting for the next banner event.
    SetActive(manager->IsBannerShowing());
    token_ = manager->onBannerShow->Action.Add([this](bool value) {
        kernel::UIDebugLog::Log(std::string("SyncToBanner: ") + (value ? "True" : "False"), kernel::LogType::Service);
        SetActive(value);
        UpdateSize();
    });
}

void SyncToBanner::OnDestroy() {
    // The manager outlives this view; it must not call into a freed one.
    if (!token_) return;
    if (AdsManager* manager = kernel::Kernel::ResolveDirty<AdsManager>()) manager->onBannerShow->Action.Remove(token_);
    // Zero stands for no subscription, so a repeated call returns at the check above.
    token_ = 0;
}

void SyncToBanner::SetActive(bool value) {
    gameObject()->SetActive(value);
    if (bannerUiBackground) bannerUiBackground->gameObject()->SetActive(value);
}

void SyncToBanner::UpdateSize() {
    if (!bannerUiBackground) return;
    // The width stays as it was; a banner height of 50 with addHeight 10 gives a backdrop 60 tall.
    bannerUiBackground->sizeDelta = {bannerUiBackground->sizeDelta.x, AdsManager::BannerHeight + addHeight};
}

void SyncToBanner::Check() {
    if (AdsManager* manager = kernel::Kernel::ResolveDirty<AdsManager>()) SetActive(manager->IsBannerShowing());
    UpdateSize();
}

bool SyncToBanner::HaveNotch() const {
    // The engine's screen has no safe-area inset: the whole screen is safe.
    return false;
}

}  // namespace ads
