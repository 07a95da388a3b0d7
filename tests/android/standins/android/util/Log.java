package android.util;

import java.util.ArrayList;
import java.util.List;

/** Stand-in of the system log: keeps "level/tag: text" lines for the test to read. */
public final class Log {
    private Log() {}

    private static final List<String> lines = new ArrayList<>();

    private static synchronized int add(String level, String tag, String text) {
        lines.add(level + "/" + tag + ": " + text);
        return 0;
    }

    public static int d(String tag, String text) { return add("D", tag, text); }
    public static int i(String tag, String text) { return add("I", tag, text); }
    public static int w(String tag, String text) { return add("W", tag, text); }
    public static int e(String tag, String text) { return add("E", tag, text); }

    /** Every line since the last take, one a line. */
    public static synchronized String takeLines() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }
}
