package com.pelmor.host;

import com.pelmor.JniTavi;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.List;

/**
 * Plays the phone: loads the library, creates the GL surface, runs frames at
 * 1/33 s, answers the bridge through JniTavi, and taps what a player sees:
 * the start button once it shows, the consent dialog's agree button when it
 * asks, and for a new player (--province NAME) the card of that province on
 * the home-province choice, then "确定". It prints a trace of each step and
 * ends when the text given with --until-log appears in the file given with
 * it (a server's log) after the driver started (and, for a new player, once
 * the choice made way for the game), on a native failure box, or at the
 * time limit.
 *
 * java -cp CLASSES com.pelmor.host.Driver --lib librailway.so [--size 1136x640]
 *      [--user ID --key KEY] [--consent-given] [--login-fails] [--version V --build B]
 *      [--province NAME] [--shots DIR] [--until-log FILE TEXT] [--time-limit S] [--retries N]
 */
public final class Driver {
    static final float FRAME = 1.0f / 33;

    String lib;
    int width = 1136, height = 640;
    String shots;
    String untilFile, untilText;
    long untilFrom = 0;     // the log's length when the driver started
    String province;        // the home province a new player picks
    double timeLimit = 60;
    int retries = 0;

    long start = System.nanoTime();
    int shotCount = 0;

    double elapsed() {
        return (System.nanoTime() - start) / 1e9;
    }

    void trace(String line) {
        System.out.printf("[%7.3f] %s%n", elapsed(), line);
        System.out.flush();
    }

    void shot(String name) {
        if (shots == null) return;
        new File(shots).mkdirs();
        String path = new File(shots, String.format("%02d_%s.png", ++shotCount, name)).getAbsolutePath();
        if (Renderer.nativeScreenshot(path)) trace("screenshot " + path);
    }

    static boolean shown(float[] where) {
        return where != null && where[2] > 0.5f;
    }

    static String at(float[] where) {
        return String.format(" at (%.0f, %.0f)", where[0], where[1]);
    }

    static void tap(float[] where) {
        Renderer.nativeTouch(0, Renderer.TOUCH_BEGAN, where[0], where[1]);
        Renderer.nativeTouch(0, Renderer.TOUCH_ENDED, where[0], where[1]);
    }

    boolean untilReached() {
        if (untilFile == null) return false;
        try {
            byte[] all = Files.readAllBytes(new File(untilFile).toPath());
            int from = (int) Math.min(untilFrom, all.length);
            return new String(all, from, all.length - from, StandardCharsets.UTF_8).contains(untilText);
        } catch (Exception e) {
            return false;
        }
    }

    // The home-province choice of a new player, played by taps: the card
    // once it stands still, the confirmation, then "确定".
    static final int CHOICE_CARD = 0, CHOICE_CONFIRM = 1, CHOICE_DONE = 2;
    int choice = CHOICE_CARD;
    float[] lastCard;

    /** False when the choice went wrong (traced). */
    boolean playChoice() {
        if (province == null || choice == CHOICE_DONE) return true;
        String ask = "从" + province + "起家！";
        switch (choice) {
            case CHOICE_CARD: {
                float[] card = Renderer.nativeFind(province);
                if (!shown(card)) return true;
                // The cards slide in from the top: tap once they stand still.
                boolean still = lastCard != null && lastCard[0] == card[0] && lastCard[1] == card[1];
                lastCard = card;
                if (!still) return true;
                trace("create: new player, the provinces shown; tapping the card of " + province + at(card));
                shot("create_cards");
                tap(card);
                choice = CHOICE_CONFIRM;
                return true;
            }
            case CHOICE_CONFIRM: {
                if (!shown(Renderer.nativeFind(ask))) return true;
                float[] ok = Renderer.nativeFind("确定");
                if (!shown(ok)) return true;
                trace("create: \"" + ask + "\" shown; tapping 确定" + at(ok));
                shot("create_confirm");
                tap(ok);
                // The tap is handled at once; the game's answer may already
                // be in by the next frame.
                if (!shown(Renderer.nativeFind("公司创建中……"))) {
                    trace("FAILED: \"确定\" did not start the company");
                    return false;
                }
                trace("create: \"公司创建中……\" shown");
                shot("create_creating");
                choice = CHOICE_DONE;
                return true;
            }
            default:
                return true;
        }
    }

    /** The choice has made way for the game (nothing of it shows any more). */
    boolean choiceGone() {
        return province == null
                || (choice == CHOICE_DONE && !shown(Renderer.nativeFind("公司创建中……")));
    }

    void parse(String[] args) {
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            switch (a) {
                case "--lib": lib = args[++i]; break;
                case "--size": {
                    String[] wh = args[++i].split("x");
                    width = Integer.parseInt(wh[0]);
                    height = Integer.parseInt(wh[1]);
                    break;
                }
                case "--user": JniTavi.uid = args[++i]; break;
                case "--key": JniTavi.key = args[++i]; break;
                case "--channel": JniTavi.channelSign = args[++i]; break;
                case "--version": JniTavi.version = args[++i]; break;
                case "--build": JniTavi.build = args[++i]; break;
                case "--consent-given": JniTavi.consentGiven = true; break;
                case "--login-fails": JniTavi.loginSucceeds = false; break;
                case "--shots": shots = args[++i]; break;
                case "--until-log": untilFile = args[++i]; untilText = args[++i]; break;
                case "--province": province = args[++i]; break;
                case "--time-limit": timeLimit = Double.parseDouble(args[++i]); break;
                case "--retries": retries = Integer.parseInt(args[++i]); break;
                default: throw new IllegalArgumentException("unknown option " + a);
            }
        }
        if (lib == null) throw new IllegalArgumentException("--lib is required");
        if (untilFile != null) untilFrom = new File(untilFile).length();
    }

    /** 0 when the point was reached. */
    int run() throws InterruptedException {
        System.load(new File(lib).getAbsolutePath());
        trace("library loaded: " + lib);
        Renderer.nativeInit(width, height);
        trace("surface " + width + "x" + height + " created");

        boolean splash = false, startShown = false, startTapped = false, loginOpened = false;
        boolean consentShown = false, handedOver = false;
        int boxesSeen = 0;
        long frameNanos = (long) (FRAME * 1e9);
        long next = System.nanoTime();
        while (true) {
            if (elapsed() > timeLimit) {
                trace("FAILED: time limit of " + (int) timeLimit + " s reached");
                return 1;
            }
            JniTavi.runPending();
            Renderer.nativeRender(FRAME);

            if (!splash && shown(Renderer.nativeFind("logo.png"))) {
                splash = true;
                trace("splash: logo, sky and train shown; sheets loading");
                shot("splash");
            }
            float[] start = Renderer.nativeFind("lan1.png");
            if (!startShown && shown(start)) {
                startShown = true;
                trace("start: the gate answered; start button shown");
                shot("start");
            }
            if (startShown && !startTapped && shown(start)) {
                startTapped = true;
                trace("start: tapped");
                tap(start);
            }
            if (!loginOpened && !JniTavi.callsOf("OpenTavi").isEmpty()) {
                loginOpened = true;
                trace("platform login: opened; the host answers "
                        + (JniTavi.loginSucceeds ? "with account " + JniTavi.uid : "with a failure"));
            }
            float[] agree = Renderer.nativeFind("guanbixieyi_up.png");
            if (!consentShown && shown(agree)) {
                consentShown = true;
                trace("consent: \"隐私政策及用户协议\" shown");
                shot("consent");
                tap(agree);
                trace("consent: agreed");
            }
            if (!handedOver && !JniTavi.callsOf("SetHaveLogin").isEmpty()) {
                handedOver = true;
                trace("hand-over: the game logs in");
            }
            List<String> boxes = JniTavi.callsOf("OpenMsgBox");
            while (boxesSeen < boxes.size()) {
                String box = boxes.get(boxesSeen++);
                trace("box: " + box);
                shot("box");
                if (retries > 0 && box.endsWith("|-1")) {
                    --retries;
                    trace("box: retry");
                    JniTavi.ReTry();
                } else {
                    trace("FAILED: the client gave up");
                    return 1;
                }
            }
            if (handedOver && !playChoice()) {
                shot("failed");
                return 1;
            }
            if (handedOver && untilReached() && choiceGone()) {
                if (province != null) trace("game: the company was created; the game data replaced the choice");
                trace("REACHED: " + untilText);
                shot("reached");
                return 0;
            }
            next += frameNanos;
            long sleep = next - System.nanoTime();
            if (sleep > 0) Thread.sleep(sleep / 1000000, (int) (sleep % 1000000));
        }
    }

    /** Runs one session in this JVM; 0 when the point was reached, 2 on bad options. */
    public static int drive(String[] args) throws InterruptedException {
        Driver d = new Driver();
        try {
            d.parse(args);
        } catch (RuntimeException e) {
            System.err.println("driver: " + e.getMessage());
            return 2;
        }
        return d.run();
    }

    public static void main(String[] args) throws Exception {
        System.exit(drive(args));
    }
}
