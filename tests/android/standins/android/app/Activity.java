package android.app;

import android.content.Context;
import android.os.Bundle;

/** Stand-in: the activity life cycle as far as the host uses it. */
public class Activity extends Context {
    private boolean finishing;

    protected void onCreate(Bundle savedInstanceState) {}

    /** The system's default: back leaves the activity. */
    public void onBackPressed() { finish(); }

    public void finish() { finishing = true; }
    public boolean isFinishing() { return finishing; }
}
