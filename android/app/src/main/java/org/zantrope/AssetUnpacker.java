package org.zantrope;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/** Copies the packaged assets into the app's own files, once for each installed version. */
final class AssetUnpacker {
    private AssetUnpacker() {}

    /** The unpacked folder, or null when it could not be made (the game then says so itself). */
    static String unpack(Context context) {
        File target = new File(context.getFilesDir(), "assets");
        File stamp = new File(context.getFilesDir(), "assets.stamp");
        String version = installedVersion(context);
        if (target.isDirectory() && version.equals(read(stamp))) return target.getPath();
        try {
            deleteTree(target);
            copyTree(context.getAssets(), "", target);
            write(stamp, version);
            return target.getPath();
        } catch (IOException e) {
            Log.e(ZantropeActivity.TAG, "cannot unpack the assets: " + e);
            return null;
        }
    }

    // A new install or update changes this, so stale assets never outlive their version.
    private static String installedVersion(Context context) {
        try {
            return Long.toString(context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "";
        }
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            if (path.isEmpty()) throw new IOException("the package holds no assets");
            copyFile(assets, path, target);
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot make " + target);
        for (String child : children) {
            if (child.contains("/") || child.equals("..")) throw new IOException("bad asset name " + child);
            copyTree(assets, path.isEmpty() ? child : path + "/" + child, new File(target, child));
        }
    }

    private static void copyFile(AssetManager assets, String path, File target) throws IOException {
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        file.delete();
    }

    private static String read(File file) {
        try (InputStream in = new java.io.FileInputStream(file)) {
            java.io.ByteArrayOutputStream bytes = new java.io.ByteArrayOutputStream();
            byte[] buffer = new byte[256];
            for (int n; (n = in.read(buffer)) > 0;) bytes.write(buffer, 0, n);
            return new String(bytes.toByteArray(), java.nio.charset.StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    private static void write(File file, String text) throws IOException {
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(text.getBytes(java.nio.charset.StandardCharsets.UTF_8));
        }
    }
}
