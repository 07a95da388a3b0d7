/*
 * Relays advert requests and questions to the current host by method name, looking the host up
 * again for each call. Without a host the questions answer false and the requests are dropped;
 * ShowInterstitialAd and OnReward have empty bodies and never reach it.
 */
#include "game/bridge/AdAction.h"

#include "engine/app/Host.h"
#include "engine/core/TypeRegistry.h"

namespace zantrope {

bool AdAction::CanInterstitialShown() {
    engine::Host* host = engine::Host::Current();
    return host && host->CallBool(CAN_INTERSTITIAL_SHOWN_METHOD);
}

void AdAction::ShowInterstitialAd() {}

void AdAction::ShowRewardAd() {
    if (engine::Host* host = engine::Host::Current()) host->Call(SHOW_REWARD_VIDEO_METHOD);
}

bool AdAction::IsRewardLoaded() {
    engine::Host* host = engine::Host::Current();
    return host && host->CallBool(IS_REWARD_VIDEO_LOADED_METHOD);
}

void AdAction::showFloatingVideo() {
    if (engine::Host* host = engine::Host::Current()) host->Call(METHOD_SHOW_FLOATING_VIDEO, {100, 100});
}

void AdAction::closeFloatingVideo() {
    if (engine::Host* host = engine::Host::Current()) host->Call(METHOD_CLOSE_FLOATING_VIDEO);
}

void AdAction::OnReward() {}

// adsEnabled starts out false, so adverts count as disabled until something sets the field.
bool AdAction::IsAdsDisabled() const {
    return !isAdsEnabled();
}

ZAN_REGISTER_COMPONENT(AdAction) {
    type.Field("adsEnabled", &AdAction::adsEnabled)
        .Method("ShowInterstitialAd", &AdAction::ShowInterstitialAd)
        .Method("ShowRewardAd", &AdAction::ShowRewardAd)
        .Method("showFloatingVideo", &AdAction::showFloatingVideo)
        .Method("closeFloatingVideo", &AdAction::closeFloatingVideo)
        .Method("OnReward", &AdAction::OnReward);
}

}  // namespace zantrope
