package com.pelmor.host;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * One stop of the screen tour, as a row of its table: the controls a player
 * taps to get there (each found on screen by its frame name, text or node
 * name, and tapped at its centre), what must show once there, the request
 * the stop must have sent and the answer the game server gave. A stop may
 * also be a close (the panel must go, and for a screen of its own the mask
 * with it) or a locked control (tapped, nothing may open).
 *
 * Patterns are the driver's shell-style ones; "a|b" accepts either.
 */
final class Visit {
    enum Kind { OPEN, CLOSE, LOCKED }

    /** A step of the taps that types on the keyboard instead: the text follows. */
    static final String TYPE = "\u2328";

    final Kind kind;
    final String name;         // the picture's name: "toplist-week-tab"
    final String screen;       // the screen the stop belongs to: its panel's class name
    final List<String> taps = new ArrayList<>();
    String shows;              // what shows once there (default: the screen)
    String gone;               // what must have gone once there (a box tapped away)
    String request;            // a request the stop sends: "CGLadderSignUpReq"
    String answer;             // the game server's answer to it
    boolean picture = true;    // a stop that is done writes its picture
    boolean root;              // a close that must leave no pop-up and no mask
    boolean runMayEnd = true;  // a run of the table may end after this close

    Visit(Kind kind, String name, String screen) {
        this.kind = kind;
        this.name = name;
        this.screen = screen;
    }

    // ---- the table's words -----------------------------------------------------------------

    /** A screen reached by these taps; its panel shows. */
    static Visit open(String name, String screen, String... taps) {
        Visit v = new Visit(Kind.OPEN, name, screen);
        v.taps.addAll(Arrays.asList(taps));
        v.shows = screen;
        return v;
    }

    /** The screen's close button: the panel goes; a screen of its own leaves no mask. */
    static Visit close(String screen, String button) {
        Visit v = new Visit(Kind.CLOSE, screen + "-closed", screen);
        v.taps.add(button);
        v.picture = false;
        v.root = true;
        return v;
    }

    /** A locked control: the tap opens nothing. */
    static Visit locked(String name, String button, String screen) {
        Visit v = new Visit(Kind.LOCKED, name, screen);
        v.taps.add(button);
        v.picture = false;
        return v;
    }

    /** A box or pop-up tapped away by its button: its text goes. */
    static Visit dismiss(String name, String screen, String button, String text) {
        Visit v = new Visit(Kind.OPEN, name, screen);
        v.taps.add(button);
        v.gone = text;
        v.picture = false;
        return v;
    }

    Visit showing(String pattern) {
        shows = pattern;
        return this;
    }

    Visit then(String tap) {
        taps.add(tap);
        return this;
    }

    /**
     * Types the text on the keyboard, into the field a tap before opened it
     * for; the text must then show in that field.
     */
    Visit typing(String text) {
        taps.add(TYPE + text);
        return this;
    }

    /** A step in the player's words: a tap's target, or the text typed. */
    static String stepText(String step) {
        return step.startsWith(TYPE) ? "键入“" + step.substring(TYPE.length()) + "”" : step;
    }

    Visit sends(String request, String answer) {
        this.request = request;
        this.answer = answer;
        return this;
    }

    Visit quiet() {
        picture = false;
        return this;
    }

    /** A close of a pop-up over another screen of the tour: the mask stays for that one. */
    Visit inner() {
        root = false;
        return this;
    }

    /** A close after which no run of the table ends: what follows spends what was bought here. */
    Visit sameRun() {
        runMayEnd = false;
        return this;
    }

    /** The taps in the player's words, for the trace and the contact sheet. */
    String tapsText() {
        List<String> out = new ArrayList<>();
        for (String t : taps) out.add(stepText(t));
        return String.join(" → ", out);
    }
}
