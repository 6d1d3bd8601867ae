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
}
