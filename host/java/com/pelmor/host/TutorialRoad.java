package com.pelmor.host;

import com.pelmor.JniTavi;
import java.util.ArrayList;
import java.util.List;

/**
 * A new player's forced tutorial, played as a player reads it: each step's
 * overlay says what to do, and the driver taps what it shows, in this order:
 *
 * - the dialogue's button ("开始吧", "下一步", ...);
 * - the "是" of a box the step opened (the speed-up's confirmation);
 * - the centre of the ring's hole (the rest of the screen is masked);
 * - the thing the arrow points at: the city, figure or train cell nearest
 *   to the arrow's point.
 *
 * A step is done when the game server recorded it ("forced guide step N
 * synced"); each writes its screenshot (the last one is the tutorial's). The tutorial ends when the client
 * told the platform of the new role and the server saw the tutorial passed;
 * then one request of the rebuilt player, the goods list of a station the
 * driver enters, must be answered by the server itself.
 */
final class TutorialRoad {
    private final Driver d;

    TutorialRoad(Driver driver) {
        d = driver;
    }

    static final String[] BUTTONS = {"开始吧", "下一步", "再见！", "知道了！", "滚吧！"};
    /** What an arrow of the tutorial may point at. */
    static final String[] POINTED = {"station:*", "goods to *", "train cell *"};

    static final String SYNCED = "forced guide step ";
    static final double STEP_SECONDS = 12;   // a step that does not go on within this fails

    private int synced = 0;             // steps the server recorded
    private int total = 0;              // the chain's length, as the server counts it
    private double stepFrom = -1;
    private double lastTapAt = -10;
    private final List<String> taps = new ArrayList<>();   // the taps of the current step
    private Screen.Seen lastSeen;       // the target of the frame before

    void add(Road road) {
        road.add("tutorial", 300, this::play);
        road.add("handed-over", 40, this::handOver);
    }

    private String play() {
        if (stepFrom < 0) stepFrom = d.elapsed();
        int now = d.serverSaid(SYNCED);
        while (synced < now) {
            ++synced;
            String last = d.lastLine(SYNCED);
            int of = last.indexOf(" of ");
            if (of > 0) {
                try {
                    total = Integer.parseInt(last.substring(of + 4, last.indexOf(')', of)));
                } catch (RuntimeException e) {
                    // the count stays as it was
                }
            }
            d.trace("tutorial: step " + synced + (total > 0 ? " of " + total : "") + " done by "
                    + (taps.isEmpty() ? "nothing" : String.join(", then ", taps)));
            // The last step's picture is the tutorial's own, taken when it ends.
            if (synced != total && !d.shot(String.format("tutorial-%02d", synced))) {
                return "the screenshot of step " + synced;
            }
            taps.clear();
            stepFrom = d.elapsed();
        }
        if (!JniTavi.callsOf("onVxCreateRole").isEmpty() && d.serverSaid("tutorial passed") > 0) {
            if (total == 0 || synced < total) return "the role was created after " + synced + " of " + total + " steps";
            d.trace("tutorial: all " + synced + " steps done; the platform was told of the new role ("
                    + JniTavi.callsOf("onVxCreateRole").get(0) + ")");
            return "";
        }
        if (d.elapsed() - stepFrom > STEP_SECONDS) {
            return "step " + (synced + 1) + " did not go on after "
                    + (taps.isEmpty() ? "no tap (nothing to tap)" : String.join(", ", taps));
        }
        if (d.elapsed() - lastTapAt < 1.5) return null;
        Screen.Seen target = target();
        // What slides in (a list, a box) is tapped once it stands still.
        Screen.Seen before = lastSeen;
        lastSeen = target;
        if (target == null || before == null || before.x != target.x || before.y != target.y
                || !before.what.equals(target.what)) {
            return null;
        }
        taps.add(target.toString());
        lastTapAt = d.elapsed();
        Screen.tap(target);
        return null;
    }

    /** What a player taps on the overlay shown now, or null. */
    private Screen.Seen target() {
        for (String caption : BUTTONS) {
            Screen.Seen b = Screen.first(caption);
            if (b != null) return b;
        }
        Screen.Seen yes = Screen.first("是");
        if (yes != null) return yes;
        Screen.Seen ring = Screen.first("guide ring");
        if (ring != null) return new Screen.Seen(ring.x, ring.y, "the ring's hole");
        Screen.Seen point = Screen.first("guide arrow point");
        if (point == null) return null;
        List<Screen.Seen> all = new ArrayList<>();
        for (String p : POINTED) all.addAll(Screen.query(p));
        all.removeIf(s -> s.what.endsWith(" (aboard)"));
        return Driver.nearest(all, point);
    }

    private boolean entered;

    /** The rebuilt player's first request goes to the server: a station's goods. */
    private String handOver() {
        if (!entered) {
            if (d.elapsed() - lastTapAt < 2) return null;
            List<Screen.Seen> trains = Screen.query("trains at *");
            if (trains.isEmpty()) return null;
            String home = trains.get(0).what.substring("trains at ".length());
            Screen.Seen s = Screen.first("station:" + home);
            if (s == null) return null;
            d.trace("tutorial: handed over; tapping " + s);
            Screen.tap(s);
            lastTapAt = d.elapsed();
            entered = true;
            return null;
        }
        if (d.serverSaid("<- CGGoodsListReq") == 0 || d.serverSaid("-> CGGoodsListRes") == 0) {
            if (d.elapsed() - lastTapAt > 8) entered = false;   // tap again
            return null;
        }
        d.trace("tutorial: the server answered the goods list (" + d.lastLine("-> CGGoodsListRes") + ")");
        return "";
    }
}
