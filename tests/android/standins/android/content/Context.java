package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Vibrator;
import java.io.File;

/** Stand-in: the app's folders, packaged assets and system services, set up by the test. */
public class Context {
    public static File testFilesDir;
    public static AssetManager testAssets;
    public static long testUpdateTime;
    private final Vibrator vibrator = new Vibrator();

    public File getFilesDir() { return testFilesDir; }
    public AssetManager getAssets() { return testAssets; }
    public String getPackageName() { return "org.zantrope.Zantrope"; }
    public PackageManager getPackageManager() { return new PackageManager(testUpdateTime); }

    public Object getSystemService(String name) { return "vibrator".equals(name) ? vibrator : null; }
}
