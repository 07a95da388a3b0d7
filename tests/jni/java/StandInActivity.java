package zantrope.test;

import java.util.ArrayList;
import java.util.List;
import org.zantrope.HostCallbacks;

/** Stands in for the phone's host activity: records each call with its arguments' Java types. */
public class StandInActivity {
    /** Where the game's player class keeps the activity. */
    public static Object currentActivity = new StandInActivity();

    private static final List<String> calls = new ArrayList<>();

    static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(args[i] == null ? "null" : args[i].getClass().getName() + " " + args[i]);
        }
        calls.add(line.append(')').toString());
    }

    /** Every call since the last take, one a line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** The host answering from a thread of its own, as an advert service does. */
    public static void postFromAnotherThread(String object, String method, String text) throws InterruptedException {
        Thread sender = new Thread(() -> HostCallbacks.post(object, method, text));
        sender.start();
        sender.join();
    }

    public boolean ShowBinnerBigAd() { record("ShowBinnerBigAd"); return true; }
    public boolean CloseBigBinner() { record("CloseBigBinner"); return true; }
    public boolean ShowBinnerSmallAd() { record("ShowBinnerSmallAd"); return true; }
    public boolean CloseSmallBinner() { record("CloseSmallBinner"); return true; }

    public boolean Analytics(String key, String value, String id) {
        record("Analytics", key, value, id);
        return true;
    }

    public void SendScord(Integer score) { record("SendScord", score); }
    public void LoadFloatVideo(Integer x, Integer y) { record("LoadFloatVideo", x, y); }
    public void GetScord() { record("GetScord"); }

    public void rate() {
        record("rate");
        throw new IllegalStateException("no store on this device");
    }

    public boolean isRewardLoaded() { record("isRewardLoaded"); return true; }

    public boolean canInterstitialShown() {
        record("canInterstitialShown");
        throw new IllegalStateException("advert service not ready");
    }

    // Not here on purpose: GetWeekScord, Login, getCountry.

    private final StandInVibrator vibrator = new StandInVibrator();

    public Object getSystemService(String name) {
        record("getSystemService", name);
        return "vibrator".equals(name) ? vibrator : null;
    }
}
