package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/** Stand-in of SDL's activity: the methods a subclass overrides. */
public class SDLActivity extends Activity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }

    protected String[] getArguments() { return new String[0]; }

    @Override
    public void onBackPressed() { super.onBackPressed(); }
}
