package com.pelmor.host;

import java.io.File;
import java.util.ArrayList;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;

/**
 * The tour of every screen: after the start-up and the login of the main
 * road, the host enters the home station and opens each feature screen the
 * way a player gets there (a HUD menu button, a list cell, a tab, a card's
 * button), takes its picture, plays its main action once against the local
 * game server and closes it again through its close button, so that the
 * pop-up stack and the mask end empty. The stops are the table of
 * TourTable; a low-level player (--rookie) taps the menu buttons his level
 * keeps locked and sees nothing open; a member of an alliance (--member)
 * tours its own window.
 *
 * Pictures are numbered and named after the screen (--shots DIR); beside
 * them "index.html", the contact sheet, shows every picture with its stop,
 * the taps that led there and the requests it sent.
 *
 * The exit code is 0 only when every stop was reached and shown, the server
 * refused or flagged nothing, and the stack ended empty; otherwise 1, after
 * a line naming the first stop not reached and what the screen showed.
 * A screen still in its stand-in form ends its stop with a picture of the
 * stand-in, is closed, and fails the tour at its end by name.
 *
 * java -cp CLASSES com.pelmor.host.Tour --lib librailway.so [the driver's options]
 *      [--rookie | --member] [--plant fold|passing-train] [--dump] [--from STOP]
 */
public final class Tour extends Driver {
    boolean rookie;        // the low-level player
    boolean member;        // a member of an alliance: its own window
    String plant;          // "fold": the right column folded before the tour (a planted fault);
                           // "passing-train": a running train tapped on the map on the way to the station
    boolean dump;          // every text on screen after each stop, for writing the table
    String from;           // --from NAME: the table from this stop on, for writing it
    int part = 1, parts = 1;   // --part N/M: the Nth of M runs of the table, split between screens
    int tourFrom = Integer.MAX_VALUE;   // the first stop of the tour proper
    Road road;

    /** Screens met in their stand-in form, with their stop. */
    final Set<String> standIns = new LinkedHashSet<>();
    /** Screens skipped because the screen they are on is a stand-in. */
    final Set<String> standInScreens = new LinkedHashSet<>();
    final ContactSheet sheet = new ContactSheet();

    // What led to the next picture.
    final List<String> tapsSincePicture = new ArrayList<>();
    int logSeenForSheet = 0;
    boolean skipPicture;

    @Override
    void parse(String[] args) {
        List<String> rest = new ArrayList<>();
        for (int i = 0; i < args.length; ++i) {
            switch (args[i]) {
                case "--rookie": rookie = true; break;
                case "--member": member = true; break;
                case "--plant": plant = args[++i]; break;
                case "--dump": dump = true; break;
                case "--from": from = args[++i]; break;
                case "--part": {
                    String[] nm = args[++i].split("/");
                    part = Integer.parseInt(nm[0]);
                    parts = Integer.parseInt(nm[1]);
                    if (part < 1 || part > parts) throw new IllegalArgumentException("bad part " + args[i]);
                    break;
                }
                default: rest.add(args[i]);
            }
        }
        super.parse(rest.toArray(new String[0]));
        if (plant != null && !plant.equals("fold") && !plant.equals("passing-train"))
            throw new IllegalArgumentException("unknown fault " + plant);
    }

    // ---- the way in: start-up, login, the home station -------------------------------------

    boolean stationTapped;
    double stationTapAt = -10;

    @Override
    Road build() {
        road = new Road(this);
        startUp(road);
        road.add("login", 60, () -> {
            if (serverSaid("CGLoginToGameRes ErrorCode=0") == 0) return null;
            if (Screen.shows("正在获取信息……") || Screen.shows("正在进入游戏*")) return null;
            trace("game: logged in");
            return "";
        });
        asideFrom = road.steps.size();
        road.add("map", 40, () -> {
            for (String[] a : ASIDE)
                if (Screen.shows(a[0])) return null;
            if (Screen.shows("PopMask")) return null;
            List<Screen.Seen> trains = Screen.query("trains at *");
            if (Screen.query("station:*").isEmpty() || trains.isEmpty()) return null;
            home = trains.get(0).what.substring("trains at ".length());
            trace("map: trains stand at " + home);
            return "";
        });
        if ("passing-train".equals(plant)) {
            road.add("passing-train", 10, () -> {
                Screen.Seen train = Screen.first("running train");
                if (train == null) return "no running train on the map";
                trace("planted: a running train tapped on the map at " + train);
                tapped(train);
                return "";
            }, false);
        }
        road.add("station", 60, () -> {
            if (backFromRunningView()) return null;
            if (!Screen.shows("SceneStation")) {
                if (elapsed() - stationTapAt < 2) return null;
                Screen.Seen s = Screen.first("station:" + home);
                if (s == null) {
                    // The map may still be settling on the home province (its
                    // markers are culled while off the screen): a few seconds.
                    if (stationMissingSince < 0) stationMissingSince = elapsed();
                    if (elapsed() - stationMissingSince < 5) return null;
                    return "the station " + home + " is not on the map";
                }
                stationMissingSince = -1;
                trace("map: tapping " + s);
                tapped(s);
                stationTapAt = elapsed();
                return null;
            }
            // The menus show once the start-up pop-ups and the wait box are gone.
            if (Screen.shows("PopMask") || Screen.shows("请稍候……") || !Screen.shows("btn_ico_map.png")) return null;
            trace("station: " + home + " entered; the HUD's menus show");
            return "";
        });
        if ("fold".equals(plant)) {
            road.add("fold", 10, () -> {
                Screen.Seen fold = Screen.first("btn_ico_close.png");
                if (fold == null) return "no fold button";
                trace("planted: the right column folded by " + fold);
                tapped(fold);
                return "";
            }, false);
        }
        tourFrom = road.steps.size();
        List<Visit> table = TourTable.part(
                rookie ? TourTable.rookie() : member ? TourTable.member() : TourTable.veteran(), part, parts);
        if (from != null) {
            int at = 0;
            while (at < table.size() && !table.get(at).name.equals(from)) ++at;
            if (at == table.size()) throw new IllegalArgumentException("no stop " + from);
            table = table.subList(at, table.size());
        }
        for (Visit v : table) road.add(v.name, 30, new Stop(v), v.picture);
        return road;
    }

    @Override
    boolean dismissAside() {
        // Inside the tour a pop-up in the way is a failure of its stop.
        return road != null && road.at < tourFrom && super.dismissAside();
    }

    void tapped(Screen.Seen s) {
        tapsSincePicture.add(s.what.replace('\n', ' '));
        Screen.tap(s);
    }

    // ---- finding what shows ------------------------------------------------------------------

    /**
     * The topmost node showing one of the patterns ("a|b"), or null; "a@N"
     * is the Nth node showing a, in the screen's order (where a page shows
     * one caption on several buttons).
     */
    static Screen.Seen find(String patterns) {
        Screen.Seen best = null;
        for (String p : patterns.split("\\|")) {
            int at = p.lastIndexOf('@');
            int nth = 0;
            if (at > 0 && p.substring(at + 1).matches("[1-9][0-9]*")) {
                nth = Integer.parseInt(p.substring(at + 1));
                p = p.substring(0, at);
            }
            List<Screen.Seen> all = Screen.query(p);
            if (nth > 0) {
                if (all.size() >= nth) best = all.get(nth - 1);
            } else if (!all.isEmpty()) {
                best = all.get(all.size() - 1);
            }
        }
        return best;
    }

    /** Every node showing one of the patterns, lowest first. */
    static List<Screen.Seen> findAll(String patterns) {
        List<Screen.Seen> out = new ArrayList<>();
        for (String p : patterns.split("\\|")) out.addAll(Screen.query(p));
        return out;
    }

    /** A line of the servers' log since the stop started that refuses or flags what the client sent. */
    String flagged(int from) {
        StringBuilder log = serverSide();
        if (from > log.length()) from = log.length();
        for (String line : log.substring(from).split("\n"))
            if (line.contains("refused") || line.contains("conformance:") || line.contains("unhandled request"))
                return line.length() > 240 ? line.substring(0, 240) + "…" : line;
        return null;
    }

    int countFrom(int from, String text) {
        StringBuilder log = serverSide();
        if (from > log.length()) from = log.length();
        int n = 0;
        for (int i = log.indexOf(text, from); i >= 0; i = log.indexOf(text, i + 1)) ++n;
        return n;
    }

    // ---- one stop --------------------------------------------------------------------------

    static final double SETTLE = 0.6;      // seconds after a tap before the next look
    static final double PATIENCE = 10;     // seconds a control or a screen may take to show
    static final double CLOSING = 3;       // seconds a closed panel may take to go
    /** Seconds after the last tap before a stop's picture: fly-ins, toasts and list slides have ended. */
    static final double PICTURE_SETTLE = 1.0;
    /** The share of the pixels a state change (a tab, a switch, a purchase, a claim) must change at least. */
    static final double VISIBLE_CHANGE = 0.001;

    final class Stop implements Road.Poll {
        final Visit v;
        boolean begun;
        int tapAt = 0;
        double lastTapAt, since;
        int logFrom;
        float[] lastPos;
        int still = 0;
        int closeTries = 0;
        boolean closedItself;
        boolean standInClose;
        String typed;          // text typed, not yet seen in its field

        Stop(Visit v) {
            this.v = v;
        }

        public String poll() {
            double now = elapsed();
            if (!begun) {
                begun = true;
                since = now;
                lastTapAt = now - SETTLE;
                logFrom = serverSide().length();
                if (standInScreens.contains(v.screen)) {
                    trace("tour: " + v.name + ": skipped, " + v.screen + " is a stand-in");
                    skipPicture = v.picture;
                    if (v.kind != Visit.Kind.CLOSE) return "";
                    standInClose = true;
                }
            }
            if (standInClose) return closeStandIn(now);
            if (now - lastTapAt < SETTLE) return null;
            String flag = flagged(logFrom);
            if (flag != null) return "the server refused or flagged what the client sent: " + flag;
            switch (v.kind) {
                case CLOSE: return pollClose(now);
                case LOCKED: return pollLocked(now);
                default: return pollOpen(now);
            }
        }

        /** Taps the next control of the stop; a message when it is not shown in time. */
        String tapNext(double now, String target) {
            if (target.startsWith(Visit.TYPE)) return typeNext(now, target.substring(Visit.TYPE.length()));
            Screen.Seen s = find(target);
            if (s == null) {
                if (now - lastTapAt > PATIENCE)
                    return "not reached: \"" + target + "\" is not shown (after " + tapsText() + ")";
                return null;
            }
            trace("tour: " + v.name + ": tapping " + s.toString().replace('\n', ' '));
            tapped(s);
            lastTapAt = now;
            ++tapAt;
            return "";
        }

        /**
         * Types the text as the phone's keyboard does, once a tap opened it
         * for a field; the next step waits until the field shows the text.
         */
        String typeNext(double now, String text) {
            if (!Renderer.nativeInsertText(text)) {
                if (now - lastTapAt > PATIENCE)
                    return "no edit field took the keyboard to type \"" + text + "\" (after " + tapsText() + ")";
                return null;
            }
            trace("tour: " + v.name + ": typing \"" + text + "\"");
            tapsSincePicture.add(Visit.stepText(Visit.TYPE + text));
            typed = text;
            lastTapAt = now;
            ++tapAt;
            return "";
        }

        String tapsText() {
            if (tapAt == 0) return "the screen before";
            List<String> done = new ArrayList<>();
            for (String t : v.taps.subList(0, tapAt)) done.add(Visit.stepText(t));
            return String.join(" → ", done);
        }

        String pollOpen(double now) {
            if (typed != null) {
                if (find(typed) == null) {
                    if (now - lastTapAt > PATIENCE) return "the typed \"" + typed + "\" does not show in its field";
                    return null;
                }
                typed = null;
            }
            if (tapAt < v.taps.size()) {
                String r = tapNext(now, v.taps.get(tapAt));
                return r == null || r.isEmpty() ? null : r;
            }
            if (v.gone != null) {
                if (find(v.gone) == null) {
                    trace("tour: " + v.name + ": \"" + v.gone + "\" gone");
                    return "";
                }
                if (now - lastTapAt > PATIENCE) return "\"" + v.gone + "\" still shown after " + tapsText();
                return null;
            }
            if (v.screen != null && Screen.shows("least form " + v.screen)) {
                standIns.add(v.screen + " (at " + v.name + ")");
                standInScreens.add(v.screen);
                trace("tour: " + v.name + ": STAND-IN " + v.screen + " shown");
                sheet.standIn(v.name);
                return "";
            }
            Screen.Seen s = find(v.shows);
            if (s == null) {
                if (now - lastTapAt > PATIENCE) return "not reached: " + v.shows + " not shown after " + tapsText();
                return null;
            }
            // Fly-in panels: the picture once the screen stands still.
            float[] pos = {s.x, s.y};
            if (lastPos != null && lastPos[0] == pos[0] && lastPos[1] == pos[1]) ++still;
            else still = 0;
            lastPos = pos;
            if (still < 3 || now - lastTapAt < PICTURE_SETTLE) return null;
            if (v.request != null && countFrom(logFrom, "<- " + v.request) == 0) {
                if (now - lastTapAt > PATIENCE) return "no " + v.request + " reached the server";
                return null;
            }
            if (v.answer != null && countFrom(logFrom, "-> " + v.answer) == 0) {
                if (now - lastTapAt > PATIENCE) return "the server did not answer " + v.request;
                return null;
            }
            trace("tour: " + v.name + ": " + describe(s) + (v.request != null ? "; " + v.request + " answered" : ""));
            if (dump) trace("tour: " + v.name + " shows: " + everything());
            return "";
        }

        String pollClose(double now) {
            boolean open = v.screen != null && find(v.screen) != null;
            if (!open && closeTries == 0 && !closedItself) {
                closedItself = true;
                trace("tour: " + v.screen + " had closed with what came before");
            }
            if (!open) {
                if (v.root && Screen.shows("PopMask")) {
                    if (now - lastTapAt > 3) return "closing " + v.screen + " left the mask on screen";
                    return null;
                }
                trace("tour: " + v.screen + " closed" + (v.root ? "; no pop-up and no mask left" : ""));
                return "";
            }
            // A panel flying out takes its time before the next button is tried.
            if (closeTries > 0 && now - lastTapAt < CLOSING) return null;
            // The close buttons on screen, the topmost first: a player
            // taps the one of the screen in front.
            List<Screen.Seen> buttons = findAll(v.taps.get(0));
            if (buttons.isEmpty() || closeTries >= buttons.size()) {
                if (now - lastTapAt > PATIENCE)
                    return "closing " + v.screen + ": " + (buttons.isEmpty() ? v.taps.get(0) + " not shown"
                                                                           : "no close button took it away");
                if (closeTries >= buttons.size()) return null;
                return null;
            }
            Screen.Seen b = buttons.get(buttons.size() - 1 - closeTries);
            ++closeTries;
            trace("tour: closing " + v.screen + ": tapping " + b);
            tapped(b);
            lastTapAt = now;
            return null;
        }

        /** A stand-in closes through its own "关闭". */
        String closeStandIn(double now) {
            boolean shown = Screen.shows("least form " + v.screen);
            if (!shown) return "";
            if (tapAt > 0) {
                if (now - lastTapAt > PATIENCE) return "the stand-in " + v.screen + " did not close";
                return null;
            }
            // Its own button stands under its title, on its card.
            Screen.Seen title = Screen.first("least form " + v.screen), b = null;
            for (Screen.Seen c : Screen.query("关闭"))
                if (Math.abs(c.x - title.x) < 240 && c.y > title.y && c.y < title.y + 320) b = c;
            if (b == null)
                return "the stand-in " + v.screen + " shows no \"关闭\" under its title " + title + ": "
                        + Screen.query("关闭");
            trace("tour: closing the stand-in " + v.screen + ": tapping " + b);
            tapped(b);
            ++tapAt;
            lastTapAt = now;
            return null;
        }

        String pollLocked(double now) {
            if (tapAt == 0) {
                String r = tapNext(now, v.taps.get(0));
                return r == null || r.isEmpty() ? null : r;
            }
            if (now - lastTapAt < 1.5) return null;
            if (v.screen != null && find(v.screen) != null)
                return "the locked " + v.taps.get(0) + " opened " + v.screen;
            if (Screen.shows("PopMask")) return "the locked " + v.taps.get(0) + " opened a pop-up: " + Screen.texts();
            trace("tour: " + v.name + ": " + v.taps.get(0) + " stays locked, nothing opens");
            return "";
        }
    }

    static String describe(Screen.Seen s) {
        return s.what.replace('\n', ' ') + " shows";
    }

    /** Every text and picture name on screen, for writing the table. */
    static String everything() {
        StringBuilder b = new StringBuilder();
        List<Screen.Seen> all = Screen.query("*");
        // What the pop-ups show: from the mask on, when it shows.
        int from = 0;
        for (int i = 0; i < all.size(); ++i)
            if (all.get(i).what.equals("PopMask")) from = i;
        for (Screen.Seen s : all.subList(from, all.size())) {
            if (b.length() > 0) b.append(" | ");
            b.append(s.what.replace('\n', ' ')).append(String.format(" (%.0f,%.0f)", s.x, s.y));
        }
        return b.toString();
    }

    // ---- pictures and the contact sheet -----------------------------------------------------

    @Override
    boolean shot(String name, boolean step) {
        if (skipPicture) {
            skipPicture = false;
            tapsSincePicture.clear();
            return true;
        }
        String before = lastShot;
        boolean ok = super.shot(name, step);
        if (ok && step && shots != null) ok = changedVisibly(name, before);
        if (shots != null) {
            StringBuilder log = serverSide();
            int from = Math.min(logSeenForSheet, log.length());
            List<String> requests = new ArrayList<>();
            for (String line : log.substring(from).split("\n")) {
                int at = line.indexOf("<- CG");
                if (at >= 0) {
                    String req = line.substring(at + 3);
                    requests.add(req.length() > 160 ? req.substring(0, 160) + "…" : req);
                }
            }
            logSeenForSheet = log.length();
            String stop = road != null && road.at < road.steps.size() ? road.steps.get(road.at).name : name;
            sheet.add(String.format("%02d-%s.png", shotCount, name), stop, new ArrayList<>(tapsSincePicture), requests, !step);
        }
        tapsSincePicture.clear();
        return ok;
    }

    String lastPictured;   // the screen of the stop pictured last

    /**
     * A stop that changed the state of the screen pictured before it (a
     * tab, a switch, a purchase, a claim) must change its picture visibly;
     * false, after a trace line, when it did not.
     */
    boolean changedVisibly(String name, String before) {
        Visit v = road != null && road.at >= tourFrom && road.at < road.steps.size()
                && road.steps.get(road.at).poll instanceof Stop ? ((Stop) road.steps.get(road.at).poll).v : null;
        String screenBefore = lastPictured;
        lastPictured = v != null ? v.screen : null;
        if (v == null || v.kind != Visit.Kind.OPEN || before == null || v.screen == null
                || !v.screen.equals(screenBefore))
            return true;
        double share = Png.changedShare(lastShot, before);
        if (share >= VISIBLE_CHANGE) {
            trace(String.format("tour: %s: %.1f %% of the picture changed", name, share * 100));
            return true;
        }
        trace(String.format("FAILED: the picture of %s changed %.2f %% of its pixels from the one before"
                + " (at least %.1f %% for a change a player sees)", name, share * 100, VISIBLE_CHANGE * 100));
        return false;
    }

    // ---- the end ---------------------------------------------------------------------------

    @Override
    int finish(Road road) {
        if (Screen.shows("PopMask")) {
            trace("FAILED: the tour ended with the mask on screen: " + Screen.texts());
            return 1;
        }
        List<String> all = new ArrayList<>(leastForms);
        all.addAll(standIns);
        if (!all.isEmpty()) {
            trace("FAILED: stand-in screens on the tour: " + String.join(", ", all));
            return 1;
        }
        trace("REACHED: the tour's " + (road.steps.size() - tourFrom) + " stops done; the stack and the mask are empty");
        return 0;
    }

    /** Runs the tour in this JVM; 0 when every stop was done, 2 on bad options. */
    public static int drive(String[] args) throws InterruptedException {
        Tour t = new Tour();
        try {
            t.parse(args);
        } catch (RuntimeException e) {
            System.err.println("tour: " + e.getMessage());
            return 2;
        }
        int rc = 1;
        try {
            rc = t.run();
        } finally {
            if (t.shots != null) {
                String page = t.sheet.write(new File(t.shots), rc == 0);
                if (page != null) t.trace("contact sheet: " + page);
            }
        }
        return rc;
    }

    public static void main(String[] args) throws Exception {
        System.exit(drive(args));
    }
}
