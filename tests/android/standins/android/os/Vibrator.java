package android.os;

import android.util.Log;

/** Stand-in of the system vibrator: logs each request; like the real one, no vibrate(). */
public class Vibrator {
    public void vibrate(long milliseconds) { Log.i("Vibrator", "vibrate " + milliseconds); }
    public void vibrate(long[] pattern, int repeat) { Log.i("Vibrator", "vibrate " + java.util.Arrays.toString(pattern) + " " + repeat); }
    public void cancel() { Log.i("Vibrator", "cancel"); }
}
