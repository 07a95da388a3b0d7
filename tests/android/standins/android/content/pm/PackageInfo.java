package android.content.pm;

/** Stand-in: what the system knows of an installed package. */
public class PackageInfo {
    public long lastUpdateTime;
}
