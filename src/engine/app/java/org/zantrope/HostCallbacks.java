package org.zantrope;

/** The host's way back into the game: the message is queued and delivered between frames. */
public final class HostCallbacks {
    private HostCallbacks() {}

    /** Calls {@code method} of the scene object named {@code object}; any thread may call it. */
    public static native void post(String object, String method, String text);
}
