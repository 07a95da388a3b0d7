package org.zantrope;

import android.os.Bundle;
import android.util.Log;
import org.libsdl.app.SDLActivity;

/**
 * The game's host activity. SDL runs the game in it; the game's bridge calls the host methods
 * below by name. This host has no advert, analytics or leaderboard service: each method is a
 * logged no-op that a store build replaces with its services' calls.
 */
public class ZantropeActivity extends SDLActivity {
    static final String TAG = "Zantrope";
    /** The scene object the game's bridge answers under. */
    static final String BRIDGE_OBJECT = "PlexaCallAndroid";

    private String assetsFolder;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // The game reads its assets as files, so they are unpacked before SDL starts it.
        assetsFolder = AssetUnpacker.unpack(this);
        super.onCreate(savedInstanceState);
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "main"};
    }

    @Override
    protected String[] getArguments() {
        return assetsFolder == null ? new String[0] : new String[] {"--assets", assetsFolder};
    }

    /**
     * Back is the game's key (pause, closing a menu); the native side traps it. The activity
     * never finishes itself here: leaving is the system's home and recents.
     */
    @Override
    public void onBackPressed() {
        Log.d(TAG, "back: passed to the game");
    }

    // The host's answers to the game. They only queue: the game takes them between frames.

    /** An advert service reports that the player earned a video's reward. */
    public void onRewardEarned() {
        HostCallbacks.post(BRIDGE_OBJECT, "javaCallOnReward", "");
    }

    /** An advert service reports that a video or interstitial was closed. */
    public void onAdClosed() {
        HostCallbacks.post(BRIDGE_OBJECT, "javaCallOnAdClosed", "");
    }

    private static boolean noService(String method, Object... args) {
        StringBuilder line = new StringBuilder("host: ").append(method).append('(');
        for (int i = 0; i < args.length; ++i) line.append(i > 0 ? ", " : "").append(args[i]);
        Log.i(TAG, line.append(") (no service in this build)").toString());
        return false;
    }

    // Banners; the game ignores the answers.
    public boolean ShowBinnerBigAd() { return noService("ShowBinnerBigAd"); }
    public boolean CloseBigBinner() { return noService("CloseBigBinner"); }
    public boolean ShowBinnerSmallAd() { return noService("ShowBinnerSmallAd"); }
    public boolean CloseSmallBinner() { return noService("CloseSmallBinner"); }

    // Videos and floating adverts.
    public boolean plexaCallShowRewardedVideo() { return noService("plexaCallShowRewardedVideo"); }
    public boolean plexaCallIsRewardVideoAdLoaded() { return noService("plexaCallIsRewardVideoAdLoaded"); }
    public void LoadFloatVideo(Integer x, Integer y) { noService("LoadFloatVideo", x, y); }
    public void RemoveWindowADs() { noService("RemoveWindowADs"); }
    public void showRewardAd() { noService("showRewardAd"); }
    public boolean isRewardLoaded() { return noService("isRewardLoaded"); }
    public boolean canInterstitialShown() { return noService("canInterstitialShown"); }
    public void showFloatingVideo(Integer x, Integer y) { noService("showFloatingVideo", x, y); }
    public void closeFloatingVideo() { noService("closeFloatingVideo"); }

    /** Analytics: key, value, id, in that order. */
    public boolean Analytics(String key, String value, String id) { return noService("Analytics", key, value, id); }

    // Leaderboard, sign-in, rating page, country.
    public void SendScord(Integer score) { noService("SendScord", score); }
    public void SendRelaxedScord(Integer score) { noService("SendRelaxedScord", score); }
    public void GetScord() { noService("GetScord"); }
    public void GetWeekScord() { noService("GetWeekScord"); }
    public void SendDailyScord(String day, Integer score) { noService("SendDailyScord", day, score); }
    public void SendRelaxedDailyScord(String day, Integer score) { noService("SendRelaxedDailyScord", day, score); }
    public void GetDailyScord(String day) { noService("GetDailyScord", day); }
    public void Login() { noService("Login"); }
    public void rate() { noService("rate"); }
    public void getCountry() { noService("getCountry"); }
}
