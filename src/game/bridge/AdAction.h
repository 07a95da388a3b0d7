#pragma once

#include "game/state/SceneSingleton.h"

#include <functional>

namespace zantrope {

// A second, smaller advert bridge to the host; nothing in the game calls it yet.
class AdAction : public SceneSingleton<AdAction> {
public:
    static constexpr const char* SHOW_REWARD_VIDEO_METHOD = "showRewardAd";
    static constexpr const char* IS_REWARD_VIDEO_LOADED_METHOD = "isRewardLoaded";
    static constexpr const char* CAN_INTERSTITIAL_SHOWN_METHOD = "canInterstitialShown";
    static constexpr const char* METHOD_SHOW_FLOATING_VIDEO = "showFloatingVideo";
    static constexpr const char* METHOD_CLOSE_FLOATING_VIDEO = "closeFloatingVideo";

    bool adsEnabled = false;
    std::function<void()> OnRewardAdViewed;  // not read

    bool isAdsEnabled() const { return adsEnabled; }

    bool CanInterstitialShown();
    // Completes at once: interstitials are settled without the host.
    void ShowInterstitialAd();
    void ShowRewardAd();
    bool IsRewardLoaded();
    void showFloatingVideo();
    void closeFloatingVideo();
    void OnReward();
    bool IsAdsDisabled() const;
};

}  // namespace zantrope
