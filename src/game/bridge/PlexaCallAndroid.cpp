/*
 * Carries the game's requests to the current host and brings the host's answers back into the
 * game. Requests go out through CallHost or AskHost, which look the host up on each call instead
 * of keeping a pointer. Awake claims the shared instance pointer and allows the callback names;
 * answers then arrive in the javaCall methods, which use the actions and flags held in the public
 * members. For banners, the stored closing action is also the record of which size is open.
 */
#include "game/bridge/PlexaCallAndroid.h"

#include "engine/app/HostCallbacks.h"

#include "engine/app/Host.h"
#include "engine/app/HostCallbacks.h"
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bridge/DesktopHost.h"
#include "game/state/GameEvents.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace zantrope {
namespace {

void CallHost(const char* method, const engine::HostArgs& args = {}) {
    if (engine::Host* host = engine::Host::Current()) host->Call(method, args);
}

// False can mean that there is no host or that the host said no; the callers in this file use
// neither meaning and drop the result.
bool AskHost(const char* method, const engine::HostArgs& args = {}) {
    engine::Host* host = engine::Host::Current();
    return host && host->CallBool(method, args);
}

// Takes the action out before running it: it may set a new one, or end the bridge.
void RunOnce(std::function<void()>& action) {
    if (!action) return;
    auto run = std::move(action);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // otherwise a second RunOnce could find something to run.
    action = nullptr;
    run();
}

}  // namespace

PlexaCallAndroid* PlexaCallAndroid::instance = nullptr;

// A copy (from a template) carries the settings, never the pending actions of a live bridge.
PlexaCallAndroid::PlexaCallAndroid(const PlexaCallAndroid& other)
    : engine::Component(other), Country(other.Country) {}

PlexaCallAndroid::~PlexaCallAndroid() {
    // A duplicate turned away by Awake ends here too, and the comparison keeps it from clearing
    // the live bridge's pointer.
    if (instance == this) instance = nullptr;
}

void PlexaCallAndroid::Awake() {
    // The first live bridge keeps the role. A later one leaves before it touches instance or the
    // callback list.
    if (instance && instance != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // The host reaches the game through these callbacks and nothing else.
    for (const char* callback : {"javaCallOnReward", "javaCallOnAdClosed", LeaderboardCallback})
        engine::HostCallbacks::Allow(ObjectName, callback);
}

void PlexaCallAndroid::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PlexaCallAndroid::showInterstitialAd(std::function<void()> onAdClosed) {
    // The callback runs before this call returns, so a caller must have its own state ready before
    // it asks for the ad.
    if (onAdClosed) onAdClosed();
    mOnAdClosed = nullptr;
}

void PlexaCallAndroid::showAd(std::function<void()> onAdClosed) {
    showInterstitialAd(std::move(onAdClosed));
}

void PlexaCallAndroid::showRewardedVideo(std::function<void(bool)> onRewardVideoWatched) {
    // The callback gets the flag as it stands: true once javaCallOnReward has run, and false again
    // after the next javaCallOnAdClosed.
    if (onRewardVideoWatched) onRewardVideoWatched(entireVideoWatched);
    mOnAdClosed = nullptr;
}

bool PlexaCallAndroid::isRewardVideoAdLoaded() {
    return true;
}

bool PlexaCallAndroid::isShowingRewardedVideo() {
    return isRewardVideoAdShowing;
}

bool PlexaCallAndroid::isShowingInterstitialAd() {
    return isInterstitialAdShowing;
}

void PlexaCallAndroid::SendScord(int secrod) {
    if (replaying) return;
    CallHost(JAVA_METHOD_NAME_SECOND_SECORD, {secrod});
}

void PlexaCallAndroid::SendRelaxedScord(int secrod) {
    CallHost(SEND_RELAXED_SECORD, {secrod});
}

void PlexaCallAndroid::GetScord() {
    CallHost(JAVA_METHOD_NAME_GET_SECORD);
}

void PlexaCallAndroid::GetWeekScord() {
    CallHost(JAVA_METHOD_NAME_GET_WEEK_SECORD);
}

void PlexaCallAndroid::SendDailyScord(const std::string& day, int secrod) {
    CallHost(SEND_DAILY_SECORD, {day, secrod});
}

void PlexaCallAndroid::SendRelaxedDailyScord(const std::string& day, int secrod) {
    CallHost(SEND_RELAXED_DAILY_SECORD, {day, secrod});
}

void PlexaCallAndroid::GetDailyScord(const std::string& day) {
    CallHost(GET_DAILY_SECORD, {day});
}

void PlexaCallAndroid::LoginGameCenter() {
    CallHost(JAVA_METHOD_NAME_LOGIN);
}

void PlexaCallAndroid::Rate() {
    CallHost(JAVA_METHOD_NAME_GET_WEEK_RATE);
}

void PlexaCallAndroid::GetCountry() {
    CallHost(JAVA_METHOD_NAME_GETCOUNTRY);
}

void PlexaCallAndroid::ShowWindowAds(int x, int y) {
    CallHost(JAVA_METHOD_NAME_SHOW_WINDOW_AD, {x, y});
}

void PlexaCallAndroid::CloseWindoAds() {
    CallHost(JAVA_METHOD_NAME_CLOSE_WINDOW_AD);
}

void PlexaCallAndroid::ShowBinner(bool isbig) {
    // Closing first means a switch from big to small sends the big banner's close before the small
    // one's show. The action stored below is what lets the next CloseBinner pick the right close
    // message.
    CloseBinner();
    if (isbig) {
        showBigBinner();
        CloseBigBinnerAction = [this] { closeBigBinner(); };
    } else {
        showSmallBinner();
        CloseSmallBinnerAction = [this] { closeSmallBinner(); };
    }
}

// With no banner open both actions are empty and the host gets no message, so this can be called
// at any time and repeatedly.
void PlexaCallAndroid::CloseBinner() {
    RunOnce(CloseBigBinnerAction);
    RunOnce(CloseSmallBinnerAction);
}

void PlexaCallAndroid::showBigBinner() {
    AskHost(SHOW_BIG_BINNER);
}

void PlexaCallAndroid::closeBigBinner() {
    AskHost(CLOSE_BIG_BINNER);
}

void PlexaCallAndroid::showSmallBinner() {
    AskHost(SHOW_SMALL_BINNER);
}

void PlexaCallAndroid::closeSmallBinner() {
    AskHost(CLOSE_SMALL_BINNER);
}

bool PlexaCallAndroid::Analysic(const std::string& id, const std::string& key, const std::string& value) {
    engine::Log::Info("Event:{} {} {} ", id, key, value);
    // A replayed event is still written to the log above; only the host is spared it.
    if (!replaying) AskHost(ANALYSIC, {key, value, id});
    return false;
}

void PlexaCallAndroid::javaCallOnReward() {
    engine::Log::Info("javaCallOnReward");
    entireVideoWatched = true;
}

void PlexaCallAndroid::javaCallOnAdClosed() {
    GameEvents::DispatchEvent(Events::GameStartEvent());
    if (entireVideoWatched) {
        // Cleared before the action runs, so an action that asks for another ad does not start
        // with the reward of this one.
        entireVideoWatched = false;
        RunOnce(mOnAdClosed);
    } else {
        if (NotWatchClosed) {
            auto notWatched = NotWatchClosed;  // it may clear or replace itself
            notWatched();
        }
        if (mOnAdClosed) {
            mOnAdClosed = nullptr;
            NotWatchClosed = nullptr;
        }
    }
}

std::optional<int> PlexaCallAndroid::LocalBoardTop() {
    auto* desktop = dynamic_cast<zantrope::DesktopHost*>(engine::Host::Current());
    // The cast gives null both for no host and for a host of another kind, so each of these cases,
    // like an empty board, answers with no value. The board is kept best first, so the front entry
    // is the top: 900 for a board of 900 and 700.
    if (!desktop || desktop->Board().Entries().empty()) return std::nullopt;
    return desktop->Board().Entries().front().score;
}

void PlexaCallAndroid::javaCallOnLeaderboard(std::string json) {
    leaderboardJson = std::move(json);
    if (onLeaderboard) {
        // Called through a copy, because the listener may replace or clear onLeaderboard while it
        // runs. It receives a reference to the stored text, which the next answer overwrites, so a
        // listener that needs it longer must copy it.
        auto show = onLeaderboard;
        show(leaderboardJson);
    }
}

ZAN_REGISTER_COMPONENT(PlexaCallAndroid) {
    // The three javaCall names must stay the same as those Awake allows: a callback renamed in one
    // place has to be renamed in the other.
    type.Field("Country", &PlexaCallAndroid::Country)
        .Method("javaCallOnReward", &PlexaCallAndroid::javaCallOnReward)
        .Method("javaCallOnAdClosed", &PlexaCallAndroid::javaCallOnAdClosed)
        .Method("javaCallOnLeaderboard", &PlexaCallAndroid::javaCallOnLeaderboard)
        .Method("ShowBinner", &PlexaCallAndroid::ShowBinner)
        .Method("CloseBinner", &PlexaCallAndroid::CloseBinner)
        .Method("SendScord", &PlexaCallAndroid::SendScord)
        .Method("SendRelaxedScord", &PlexaCallAndroid::SendRelaxedScord)
        .Method("GetScord", &PlexaCallAndroid::GetScord)
        .Method("GetWeekScord", &PlexaCallAndroid::GetWeekScord)
        .Method("LoginGameCenter", &PlexaCallAndroid::LoginGameCenter)
        .Method("Rate", &PlexaCallAndroid::Rate)
        .Method("GetCountry", &PlexaCallAndroid::GetCountry)
        .Method("CloseWindoAds", &PlexaCallAndroid::CloseWindoAds);
}

}  // namespace zantrope
