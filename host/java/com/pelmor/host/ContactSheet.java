package com.pelmor.host;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/**
 * The tour's contact sheet: one static HTML page beside the pictures, each
 * with its number, its stop, the taps that led there and the requests the
 * client sent meanwhile.
 */
final class ContactSheet {
    static final class Entry {
        final String file, stop;
        final List<String> taps, requests;
        final boolean extra;     // a failure's picture, not a stop's
        boolean standIn;

        Entry(String file, String stop, List<String> taps, List<String> requests, boolean extra) {
            this.file = file;
            this.stop = stop;
            this.taps = taps;
            this.requests = requests;
            this.extra = extra;
        }
    }

    final List<Entry> entries = new ArrayList<>();
    final List<String> standInStops = new ArrayList<>();

    void add(String file, String stop, List<String> taps, List<String> requests, boolean extra) {
        Entry e = new Entry(file, stop, taps, requests, extra);
        e.standIn = standInStops.remove(stop);
        entries.add(e);
    }

    /** The next picture of this stop shows a stand-in. */
    void standIn(String stop) {
        standInStops.add(stop);
    }

    static String html(String s) {
        return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
    }

    /** Writes index.html into the folder; its path, or null when it could not. */
    String write(File dir, boolean reached) {
        StringBuilder b = new StringBuilder();
        b.append("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen tour</title>\n<style>\n")
         .append("body{font-family:sans-serif;background:#eee;margin:1em}\n")
         .append(".shot{display:inline-block;vertical-align:top;width:420px;margin:6px;padding:6px;background:#fff}\n")
         .append(".shot img{width:420px;border:1px solid #999}\n.extra{background:#fdd}\n.stand-in{background:#ffd}\n")
         .append("ol{margin:2px 0 2px 1.2em;padding:0;font-size:12px}\nh2{font-size:14px;margin:4px 0}\n")
         .append("</style></head><body>\n<h1>Screen tour: ")
         .append(reached ? "every stop reached" : "NOT every stop reached (see the trace)")
         .append("</h1>\n");
        for (Entry e : entries) {
            String kind = e.extra ? " extra" : e.standIn ? " stand-in" : "";
            b.append("<div class=\"shot").append(kind).append("\">\n<h2>").append(html(e.file))
             .append(" — ").append(html(e.stop)).append(e.standIn ? " (stand-in)" : "")
             .append("</h2>\n<a href=\"").append(html(e.file)).append("\"><img src=\"").append(html(e.file))
             .append("\" alt=\"").append(html(e.stop)).append("\"></a>\n");
            if (!e.taps.isEmpty()) {
                b.append("<div>taps:</div><ol>");
                for (String t : e.taps) b.append("<li>").append(html(t)).append("</li>");
                b.append("</ol>\n");
            }
            if (!e.requests.isEmpty()) {
                b.append("<div>requests sent:</div><ol>");
                for (String r : e.requests) b.append("<li>").append(html(r)).append("</li>");
                b.append("</ol>\n");
            }
            b.append("</div>\n");
        }
        b.append("</body></html>\n");
        File page = new File(dir, "index.html");
        try {
            dir.mkdirs();
            Files.write(page.toPath(), b.toString().getBytes(StandardCharsets.UTF_8));
            return page.getAbsolutePath();
        } catch (Exception ex) {
            return null;
        }
    }
}
