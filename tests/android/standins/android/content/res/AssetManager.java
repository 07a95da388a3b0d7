package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;

/** Stand-in: the package's assets, read from a folder. */
public final class AssetManager {
    private final File root;

    public AssetManager(String folder) { root = new File(folder); }

    /** The names in a folder; empty for a file, as on a device. */
    public String[] list(String path) throws IOException {
        String[] names = new File(root, path).list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }

    public InputStream open(String path) throws IOException { return new FileInputStream(new File(root, path)); }
}
