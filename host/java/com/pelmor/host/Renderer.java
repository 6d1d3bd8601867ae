package com.pelmor.host;

/**
 * The natives of the host's GL surface: what a phone's renderer thread asks
 * of the library. Points are surface pixels with the origin at the top left.
 */
public final class Renderer {
    private Renderer() {}

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /** The GL surface was created with this size (first start or re-creation). */
    public static native void nativeInit(int width, int height);
    /** One frame of dt seconds. */
    public static native void nativeRender(float dt);
    public static native boolean nativeTouch(int id, int phase, float x, float y);
    /**
     * Text the keyboard typed, for the edit field attached to it (the one a
     * tap opened the keyboard for); false when no field is attached.
     */
    public static native boolean nativeInsertText(String text);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    /** True while the library waits on another thread: HTTP requests in flight, pictures being decoded. */
    public static native boolean nativeWaitsOffThread();
    /** The screen as a PNG file. */
    public static native boolean nativeScreenshot(String path);
    /**
     * Where a label with this text or a sprite with this frame name shows:
     * {x, y, 1 when visible else 0} in surface pixels, or null.
     */
    public static native float[] nativeFind(String textOrFrame);
    /**
     * Every node on screen whose name, text or sprite frame matches the
     * shell-style pattern: UTF-8 entries "x,y,matched string" in surface
     * pixels, each ended by a NUL byte.
     */
    public static native byte[] nativeQuery(String pattern);
}
