package android.content.pm;

/** Stand-in: answers for the one installed package. */
public class PackageManager {
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;
    }

    private final long updateTime;

    public PackageManager(long updateTime) { this.updateTime = updateTime; }

    public PackageInfo getPackageInfo(String name, int flags) throws NameNotFoundException {
        if (!"org.zantrope.Zantrope".equals(name)) throw new NameNotFoundException();
        PackageInfo info = new PackageInfo();
        info.lastUpdateTime = updateTime;
        return info;
    }
}
