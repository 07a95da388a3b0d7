package zantrope.test;

/** The system vibrator's methods; like the real one it has no vibrate() without arguments. */
public class StandInVibrator {
    public void vibrate(long milliseconds) { StandInActivity.record("vibrate", milliseconds); }

    public void vibrate(long[] pattern, int repeat) {
        StandInActivity.record("vibrate", java.util.Arrays.toString(pattern), repeat);
    }

    public void cancel() { StandInActivity.record("cancel"); }
}
