#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace zantrope {

// The one bridge to the host activity around the game: banners, analytics, the leaderboard
// and the rating page go to the host; interstitial and rewarded-video requests are settled
// here at once. The host answers by messages to this object's methods, delivered between
// frames. Without a host every call is skipped and every host question answers false.
class PlexaCallAndroid : public engine::Component {
public:
    static PlexaCallAndroid* instance;

    // Host method names.
    static constexpr const char* JAVA_METHOD_NAME_SHOW_REWARDED_VIDEO = "plexaCallShowRewardedVideo";
    static constexpr const char* JAVA_METHOD_NAME_IS_REWARDVIDEO_AD_LOADED = "plexaCallIsRewardVideoAdLoaded";
    static constexpr const char* JAVA_METHOD_NAME_SHOW_WINDOW_AD = "LoadFloatVideo";
    static constexpr const char* JAVA_METHOD_NAME_CLOSE_WINDOW_AD = "RemoveWindowADs";
    static constexpr const char* JAVA_METHOD_NAME_SECOND_SECORD = "SendScord";
    static constexpr const char* JAVA_METHOD_NAME_LOGIN = "Login";
    static constexpr const char* JAVA_METHOD_NAME_GET_SECORD = "GetScord";
    static constexpr const char* JAVA_METHOD_NAME_GET_WEEK_SECORD = "GetWeekScord";
    // The daily run's board, one per UTC day ("2027-01-02").
    static constexpr const char* SEND_DAILY_SECORD = "SendDailyScord";
    static constexpr const char* GET_DAILY_SECORD = "GetDailyScord";
    // The same two sends for a run played with the relaxed assist: the board marks it. A host
    // that lacks them swallows the call, so an assisted score never passes as a plain one.
    static constexpr const char* SEND_RELAXED_SECORD = "SendRelaxedScord";
    static constexpr const char* SEND_RELAXED_DAILY_SECORD = "SendRelaxedDailyScord";
    static constexpr const char* JAVA_METHOD_NAME_GET_WEEK_RATE = "rate";
    static constexpr const char* JAVA_METHOD_NAME_GETCOUNTRY = "getCountry";
    static constexpr const char* SHOW_BIG_BINNER = "ShowBinnerBigAd";
    static constexpr const char* CLOSE_BIG_BINNER = "CloseBigBinner";
    static constexpr const char* SHOW_SMALL_BINNER = "ShowBinnerSmallAd";
    static constexpr const char* CLOSE_SMALL_BINNER = "CloseSmallBinner";
    static constexpr const char* ANALYSIC = "Analytics";

    // Analytics vocabulary: event ids and the first words of their keys.
    static constexpr const char* fun_event = "fun_event";
    static constexpr const char* ad_event = "ad_event";
    static constexpr const char* click = "click";
    static constexpr const char* view = "view";
    static constexpr const char* interstitial = "interstitial";
    static constexpr const char* reward = "reward";

    // The scene object the desktop host answers; on a phone the host is told it by the scene.
    static constexpr const char* ObjectName = "PlexaCallAndroid";
    static constexpr const char* LeaderboardCallback = "javaCallOnLeaderboard";

    std::function<void()> mOnAdClosed;
    std::function<void()> NotWatchClosed;
    bool isInterstitialAdShowing = false;
    bool isRewardVideoAdShowing = false;
    bool entireVideoWatched = false;
    std::string Country = "us";
    std::function<void()> CloseBigBinnerAction;
    std::function<void()> CloseSmallBinnerAction;

    // The last leaderboard the host sent back (desktop), as JSON, and who wants to see it.
    std::string leaderboardJson;
    std::function<void(const std::string&)> onLeaderboard;

    // While a recorded run plays back: what it does is not the player's, so neither its
    // analytics nor its scores reach the host.
    bool replaying = false;

    PlexaCallAndroid() = default;
    PlexaCallAndroid(const PlexaCallAndroid& other);
    ~PlexaCallAndroid() override;

    void Awake() override;
    void OnDestroy() override;

    void showInterstitialAd(std::function<void()> onAdClosed);
    void showAd(std::function<void()> onAdClosed);
    void showRewardedVideo(std::function<void(bool)> onRewardVideoWatched);
    bool isRewardVideoAdLoaded();
    bool isShowingRewardedVideo();
    bool isShowingInterstitialAd();

    void SendScord(int secrod);
    void SendRelaxedScord(int secrod);
    void GetScord();
    void GetWeekScord();
    void SendDailyScord(const std::string& day, int secrod);
    void SendRelaxedDailyScord(const std::string& day, int secrod);
    void GetDailyScord(const std::string& day);
    void LoginGameCenter();
    void Rate();
    void GetCountry();
    void ShowWindowAds(int x, int y);
    void CloseWindoAds();

    void ShowBinner(bool isbig);
    void CloseBinner();
    void showBigBinner();
    void closeBigBinner();
    void showSmallBinner();
    void closeSmallBinner();

    // Logs the event and hands it to the host as (key, value, id); always false.
    bool Analysic(const std::string& id, const std::string& key, const std::string& value);

    // Host callbacks.
    void javaCallOnReward();
    void javaCallOnAdClosed();
    void javaCallOnLeaderboard(std::string json);
    // The best score on this machine's own leaderboard (the desktop host's), if it has one.
    static std::optional<int> LocalBoardTop();
};

}  // namespace zantrope
