#pragma once
#include <functional>

#include "sdk/analytics/norva_log_video_rewarded.h"

namespace ads {

class AdsManager;

// The manager's rewarded-video relay: shows on the first ready adapter,
// keeps the caller's reward and event until the adapter reports the reward,
// then pays it out and reports it.
class AdsRewardedRelay {
public:
    explicit AdsRewardedRelay(AdsManager& manager) : manager_(manager) {}
    AdsRewardedRelay(const AdsRewardedRelay&) = delete;
    AdsRewardedRelay& operator=(const AdsRewardedRelay&) = delete;

    void Show(std::function<void()> rewardedAction, Norva::NorvaLogVideoRewarded log);
    // The adapter's reward notification.
    void OnRewarded();
    bool Ready() const;

private:
    AdsManager& manager_;
};

}  // namespace ads
