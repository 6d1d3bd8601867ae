package com.pelmor.host;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * What a player sees, as the driver asks the library: the nodes on screen
 * whose name, text or sprite frame matches a shell-style pattern, with the
 * surface pixel of their centre; and taps there.
 */
final class Screen {
    private Screen() {}

    /** One node on screen. */
    static final class Seen {
        final float x, y;
        final String what;

        Seen(float x, float y, String what) {
            this.x = x;
            this.y = y;
            this.what = what;
        }

        public String toString() {
            return String.format("\"%s\" at (%.0f, %.0f)", what, x, y);
        }
    }

    static int width = 1136, height = 640;

    /** The nodes matching the pattern whose centre lies on the surface. */
    static List<Seen> query(String pattern) {
        List<Seen> out = new ArrayList<>();
        byte[] all = Renderer.nativeQuery(pattern);
        if (all == null) return out;
        int from = 0;
        for (int i = 0; i < all.length; ++i) {
            if (all[i] != 0) continue;
            String entry = new String(all, from, i - from, StandardCharsets.UTF_8);
            from = i + 1;
            String[] parts = entry.split(",", 3);
            if (parts.length < 3) continue;
            try {
                float x = Float.parseFloat(parts[0]), y = Float.parseFloat(parts[1]);
                if (x >= 0 && y >= 0 && x <= width && y <= height) out.add(new Seen(x, y, parts[2]));
            } catch (NumberFormatException e) {
                // not an entry of ours
            }
        }
        return out;
    }

    /** The first node on screen matching the pattern, or null. */
    static Seen first(String pattern) {
        List<Seen> all = query(pattern);
        return all.isEmpty() ? null : all.get(0);
    }

    static boolean shows(String pattern) {
        return first(pattern) != null;
    }

    static void tap(Seen where) {
        Renderer.nativeTouch(0, Renderer.TOUCH_BEGAN, where.x, where.y);
        Renderer.nativeTouch(0, Renderer.TOUCH_ENDED, where.x, where.y);
    }

    /** Every text on screen, joined, for a failure's report. */
    static String texts() {
        StringBuilder b = new StringBuilder();
        for (Seen s : query("*")) {
            if (s.what.endsWith(".png") || s.what.isEmpty()) continue;
            if (b.length() > 0) b.append(" | ");
            b.append(s.what.replace('\n', ' '));
            if (b.length() > 600) break;
        }
        return b.toString();
    }
}
