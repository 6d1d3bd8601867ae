package com.pelmor.host;

import java.util.ArrayList;
import java.util.List;

/**
 * Steps a player goes through one after the other, each polled once a frame
 * until it is done or its time is up. A step that is done writes its trace
 * line and its numbered screenshot; one that fails or runs out of time ends
 * the road with what the screen showed instead.
 */
final class Road {
    /** One frame of a step: null while it goes on, "" when done, else why it failed. */
    interface Poll {
        String poll();
    }

    static final class Step {
        final String name;       // the screenshot's name: "07-running"
        final double seconds;    // its time limit
        final Poll poll;
        final boolean picture;   // a step done writes its screenshot

        Step(String name, double seconds, Poll poll, boolean picture) {
            this.name = name;
            this.seconds = seconds;
            this.poll = poll;
            this.picture = picture;
        }
    }

    final Driver driver;
    final List<Step> steps = new ArrayList<>();
    int at = 0;
    double startedAt = -1;      // the frames' clock when the step began
    double startedAtWall = -1;  // and the wall clock
    String failure;

    Road(Driver driver) {
        this.driver = driver;
    }

    void add(String name, double seconds, Poll poll) {
        add(name, seconds, poll, true);
    }

    void add(String name, double seconds, Poll poll, boolean picture) {
        steps.add(new Step(name, seconds, poll, picture));
    }

    boolean over() {
        return failure != null || at >= steps.size();
    }

    /** One frame; false once the road failed. */
    boolean frame() {
        if (over()) return failure == null;
        Step step = steps.get(at);
        if (startedAt < 0) {
            startedAt = driver.elapsed();
            startedAtWall = driver.wall();
        }
        String r = step.poll.poll();
        if (r == null && driver.elapsed() - startedAt > step.seconds) {
            r = "not done within " + (int) step.seconds + " s (" + Math.round(step.seconds / Driver.FRAME) + " frames)";
        } else if (r == null && driver.wall() - startedAtWall > step.seconds * Driver.WALL_CEILING) {
            r = "not done within " + (int) (step.seconds * Driver.WALL_CEILING) + " s of wall clock";
        }
        if (r == null) return true;
        if (!r.isEmpty()) {
            failure = "step " + step.name + ": " + r;
            driver.trace("FAILED at " + failure);
            driver.trace("the screen shows: " + Screen.texts());
            driver.shot(step.name + "-failed", false);
            return false;
        }
        if (step.picture && !driver.shot(step.name)) {
            failure = "step " + step.name + ": no screenshot";
            driver.trace("FAILED at " + failure);
            return false;
        }
        ++at;
        startedAt = -1;
        startedAtWall = -1;
        return true;
    }
}
