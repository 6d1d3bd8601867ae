package com.pelmor.host;

import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import java.util.Arrays;
import javax.imageio.ImageIO;

/** Checks of a screenshot: a picture a person can look at. */
final class Png {
    private Png() {}

    /** Why the picture is no use (unreadable, one colour, the same as the one before), or null. */
    static String blankOrSame(String path, String before) {
        try {
            BufferedImage img = ImageIO.read(new File(path));
            if (img == null) return "not a readable PNG";
            int first = img.getRGB(0, 0);
            boolean oneColour = true;
            for (int y = 0; y < img.getHeight() && oneColour; y += 3)
                for (int x = 0; x < img.getWidth(); x += 3)
                    if (img.getRGB(x, y) != first) {
                        oneColour = false;
                        break;
                    }
            if (oneColour) return "one colour only";
            if (before != null && Arrays.equals(Files.readAllBytes(new File(path).toPath()),
                                                Files.readAllBytes(new File(before).toPath())))
                return "the same picture as the step before";
            return null;
        } catch (Exception e) {
            return "unreadable: " + e.getMessage();
        }
    }

    /**
     * The share of the pixels (0..1) that a person sees change between two
     * pictures of one size: a channel moved by more than a shade; 1 when
     * they differ in size, -1 when either cannot be read.
     */
    static double changedShare(String path, String before) {
        try {
            BufferedImage a = ImageIO.read(new File(path)), b = ImageIO.read(new File(before));
            if (a == null || b == null) return -1;
            if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return 1;
            int w = a.getWidth(), h = a.getHeight();
            int[] ra = a.getRGB(0, 0, w, h, null, 0, w), rb = b.getRGB(0, 0, w, h, null, 0, w);
            long changed = 0;
            for (int i = 0; i < ra.length; ++i) {
                int x = ra[i], y = rb[i];
                if (x == y) continue;
                for (int shift = 0; shift <= 16; shift += 8)
                    if (Math.abs(((x >> shift) & 0xFF) - ((y >> shift) & 0xFF)) > SHADE) {
                        ++changed;
                        break;
                    }
            }
            return ra.length == 0 ? 0 : (double) changed / ra.length;
        } catch (Exception e) {
            return -1;
        }
    }

    /** A channel step below this is no change a person sees. */
    static final int SHADE = 24;
}
