package com.pelmor.host;

import com.pelmor.JniTavi;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Plays the phone: loads the library, creates the GL surface, runs frames of
 * 1/33 s each, answers the bridge through JniTavi, and plays the main road
 * the way a player does, by taps at the centre of what shows:
 *
 * - every account: the splash, the start button once the gate answered, the
 *   platform login (answered by this host) and the consent dialog, the
 *   resource update on the information screen, the login to the game;
 * - an account with a company: the map with its stations, the station where
 *   a train stands, two batches of goods tapped aboard, the depart button,
 *   the destination on the map, the departure, the running view and the
 *   arrival's toast;
 * - a new player (--province NAME): the card of that province, "确定", the
 *   company's creation, then (--tutorial) the forced tutorial step by step
 *   until the player is handed over to the server.
 *
 * The driver's clock is the frames' clock: every frame advances the engine
 * and the driver by 1/33 s, however long the library took to compute it, so
 * a fly-in of 0.3 s costs ten frames on a fast machine and a slow one alike.
 * Frames run as fast as the library computes them, but never more than
 * SPEED_CAP times faster than real time, so that what takes real time
 * outside the library (the servers' answers, a leg of a trip) still gets
 * its share of each step's budget; while the library waits on one of its
 * own threads (an HTTP request, a picture being decoded) they run at real
 * time, as on a phone; --real-time runs them at 1/33 s of wall clock each,
 * for a person watching. A step's budget is in the frames'
 * seconds; a step that has not ended within three times its budget of wall
 * clock (a frame that hangs) fails all the same.
 *
 * Each step done prints a trace line and writes a numbered screenshot
 * (--shots DIR); what the game server recorded is read from its log
 * (--server-log FILE). The exit code is 0 only when every step was done in
 * order within its time; otherwise 1, after a line naming the step and what
 * the screen showed instead.
 *
 * java -cp CLASSES com.pelmor.host.Driver --lib librailway.so [--size 1136x640]
 *      [--user ID --key KEY] [--consent-given] [--login-fails] [--version V --build B]
 *      [--province NAME [--tutorial]] [--login-only] [--expect-update] [--shots DIR]
 *      [--server-log FILE] [--time-limit S] [--retries N] [--real-time]
 */
public class Driver {
    static final float FRAME = 1.0f / 33;
    /** How many times faster than real time the frames may run. */
    static final double SPEED_CAP = 8;
    /** A step fails after this many times its budget of wall clock, the whole road after twice its limit. */
    static final double WALL_CEILING = 3;

    String lib;
    int width = 1136, height = 640;
    String shots;
    String serverLog;
    String province;          // the home province a new player picks
    boolean tutorial;         // a new player plays the forced tutorial
    boolean loginOnly;        // the road ends at the login to the game
    boolean expectUpdate;     // the login server announces an update
    double timeLimit = 120;
    int retries = 0;

    boolean realTime;         // frames paced at 1/33 s of wall clock each

    long start = System.nanoTime();
    long frames = 0;          // frames run since the library was loaded
    int shotCount = 0;
    String lastShot;

    /** The frames' clock: seconds of game time run so far. */
    double elapsed() {
        return frames * (double) FRAME;
    }

    /** Seconds of wall clock since the driver started. */
    double wall() {
        return (System.nanoTime() - start) / 1e9;
    }

    void trace(String line) {
        System.out.printf("[%5.1f s] %s%n", elapsed(), line);
        System.out.flush();
    }

    /** The peak resident memory of this process, in MiB (0 when unknown). */
    static long peakResidentMiB() {
        try {
            for (String l : Files.readAllLines(new File("/proc/self/status").toPath())) {
                if (l.startsWith("VmHWM:")) return Long.parseLong(l.replaceAll("[^0-9]", "")) / 1024;
            }
        } catch (Exception e) {
            // no /proc: nothing to say
        }
        return 0;
    }

    /** The screen as the step's numbered PNG; false when it is missing or blank. */
    boolean shot(String name) {
        return shot(name, true);
    }

    /** A step's picture is checked against the step before; an extra one (a failure's) is not. */
    boolean shot(String name, boolean step) {
        if (shots == null) return true;
        new File(shots).mkdirs();
        String path = new File(shots, String.format("%02d-%s.png", ++shotCount, name)).getAbsolutePath();
        long t0 = System.nanoTime();
        boolean written = Renderer.nativeScreenshot(path);
        shotNanos += System.nanoTime() - t0;
        if (!written) return false;
        if (!step) return true;
        String blank = Png.blankOrSame(path, lastShot);
        lastShot = path;
        if (blank != null) {
            trace("screenshot " + path + ": " + blank);
            return false;
        }
        return true;
    }

    // ---- the game server's side -------------------------------------------------------------

    /** What the servers logged since the driver started, whole lines only; read on at most once a frame. */
    StringBuilder serverSide() {
        if (serverLog == null) return serverLogText;
        if (serverLogFrame == frames) return serverLogText;
        serverLogFrame = frames;
        try (java.io.RandomAccessFile f = new java.io.RandomAccessFile(serverLog, "r")) {
            long length = f.length();
            if (length < serverLogRead) return serverLogText;   // rewritten: keep what was read
            byte[] more = new byte[(int) Math.min(length - serverLogRead, 1 << 24)];
            f.seek(serverLogRead);
            f.readFully(more);
            int end = more.length;
            while (end > 0 && more[end - 1] != '\n') --end;   // a line still being written waits
            if (end == 0) return serverLogText;
            serverLogRead += end;
            serverLogText.append(new String(more, 0, end, StandardCharsets.UTF_8));
        } catch (Exception e) {
            // not there yet: nothing logged
        }
        return serverLogText;
    }

    long serverLogRead;         // bytes of the log taken into serverLogText
    final StringBuilder serverLogText = new StringBuilder();
    long serverLogFrame = -1;

    /** How often the servers logged the text since the driver started (counted on from the last call). */
    int serverSaid(String text) {
        StringBuilder log = serverSide();
        int[] seen = saidCounts.computeIfAbsent(text, t -> new int[2]);   // {count, next start to look at}
        for (int i = log.indexOf(text, seen[1]); i >= 0; i = log.indexOf(text, i + 1)) {
            ++seen[0];
            seen[1] = i + 1;
        }
        seen[1] = Math.max(seen[1], log.length() - text.length() + 1);
        return seen[0];
    }

    final Map<String, int[]> saidCounts = new HashMap<>();

    // ---- boxes of the host ------------------------------------------------------------------

    int boxesSeen = 0;

    /** A box the host was asked to show: retried when allowed, else the road's failure. */
    String hostBox() {
        List<String> boxes = JniTavi.callsOf("OpenMsgBox");
        while (boxesSeen < boxes.size()) {
            String box = boxes.get(boxesSeen++);
            String[] parts = box.split("\\|", -1);
            String text = parts.length > 1 ? parts[1] : box;
            trace("box: \"" + text + "\"");
            if (retries > 0 && box.endsWith("|-1")) {
                --retries;
                trace("box: retry");
                JniTavi.ReTry();
            } else {
                return "the client gave up with the box \"" + text + "\"";
            }
        }
        return null;
    }

    // ---- the start-up, for every account ---------------------------------------------------

    boolean startTapped, agreed;
    String lastProgress;
    double lastProgressAt = -10;
    int progressTexts = 0;

    void startUp(Road road) {
        road.add("splash", 20, () -> {
            if (!Screen.shows("logo.png")) return null;
            trace("splash: logo, sky and train shown; sheets loading");
            return "";
        });
        road.add("start", 30, () -> {
            if (!Screen.shows("lan1.png")) return null;
            Screen.Seen server = Screen.first("*测试服*");
            trace("gate: answered" + (server != null ? ", server " + server.what : "") + "; the start button shows");
            return "";
        });
        road.add("consent", 30, () -> {
            if (!startTapped) {
                Screen.Seen b = Screen.first("lan1.png");
                if (b == null) return null;
                startTapped = true;
                trace("start: tapped " + b);
                Screen.tap(b);
                return null;
            }
            if (JniTavi.callsOf("OpenTavi").isEmpty()) return null;
            if (JniTavi.consentGiven && !JniTavi.callsOf("SetHaveLogin").isEmpty()) {
                trace("platform login: answered with account " + JniTavi.uid + "; consent given before");
                agreed = true;
                return "";
            }
            if (!Screen.shows("guanbixieyi_up.png")) return null;
            trace("platform login: answered " + (JniTavi.loginSucceeds ? "with account " + JniTavi.uid : "with a failure")
                    + "; consent: \"隐私政策及用户协议\" shown");
            return "";
        });
        road.add("update", 60, () -> {
            if (!agreed) {
                Screen.Seen b = Screen.first("guanbixieyi_up.png");
                if (b == null) return null;
                Screen.tap(b);
                agreed = true;
                trace("consent: agreed");
                return null;
            }
            Screen.Seen p = Screen.first("正在更新资源完成*");
            if (p != null && !p.what.equals(lastProgress) && elapsed() - lastProgressAt >= 1.0) {
                lastProgress = p.what;
                lastProgressAt = elapsed();
                ++progressTexts;
                trace("update: " + p.what);
            }
            if (!lastLine("-> CLUserLoginRes").contains("ErrorCode=0")) return null;
            if (expectUpdate && progressTexts == 0) return null;
            if (!expectUpdate) trace("update: nothing to fetch");
            int fetched = serverSaid("GET /");
            int missing = serverSaid("-> 404");
            trace("update: done, " + fetched + " answer(s) of the content service"
                    + (missing > 0 ? ", " + missing + " of them 404 and fetched again" : "") + "; user login");
            return "";
        });
    }

    // ---- an account with a company: the map, the station, a departure, an arrival ----------

    String home, destination;
    final List<Screen.Seen> tapped = new ArrayList<>();
    int waitingAtStart = 0;
    double lastTapAt = -10;
    // When the home station's marker was first missed from the map, or -1.
    double stationMissingSince = -1;
    // The tap on the home station opened the running view of a train
    // passing over it: on the way back to the map.
    boolean leavingRunningView;
    double runningViewTapAt = -10;
    boolean departTapped, destinationTapped, departAgain;
    final List<String> unfolded = new ArrayList<>();
    int startsBefore = 0, arrivalsBefore = 0;

    /**
     * A train on its way over the home station lies on top of the station's
     * marker: a tap on the station then opens that train's running view. A
     * player goes back (the view's return button leads to a station of an
     * idle train, the station's map button to the map) and taps the station
     * again. True while on the way back, the step waiting; false when
     * neither view is in the way.
     */
    boolean backFromRunningView() {
        boolean running = Screen.shows("RunScene");
        if (!running && !leavingRunningView) return false;
        if (elapsed() - runningViewTapAt < 2) return true;
        stationMissingSince = -1;
        if (running) {
            Screen.Seen back = Screen.first("btn_ico_return_up.png");
            if (back == null) return true;
            trace("map: the tap went to a train passing over the station; its running view left by " + back);
            Screen.tap(back);
            runningViewTapAt = elapsed();
            leavingRunningView = true;
            return true;
        }
        if (!Screen.shows("SceneStation")) {
            leavingRunningView = false;   // the map again
            return false;
        }
        Screen.Seen map = Screen.first("btn_ico_map.png");
        if (map == null) return true;
        trace("map: back to the map by " + map);
        Screen.tap(map);
        runningViewTapAt = elapsed();
        return true;
    }

    /** Pop-ups a player dismisses on the way: the text that shows them and the button. */
    static final String[][] ASIDE = {
        {"*邀请您加入*", "拒绝"}, {"铁道部公函", "close_up.png"}, {"今日对手", "close_up.png"}};

    /** Taps away a pop-up of the table; true when it did. */
    double lastAsideAt = -10;

    boolean dismissAside() {
        if (leastForm()) return true;
        if (elapsed() - lastAsideAt < 1) return false;
        for (String[] a : ASIDE) {
            if (!Screen.shows(a[0])) continue;
            Screen.Seen b = Screen.first(a[1]);
            if (b == null) continue;
            trace("aside: \"" + Screen.first(a[0]).what + "\"; tapping " + b);
            Screen.tap(b);
            lastAsideAt = elapsed();
            return true;
        }
        // Any other pop-up in the way of a step that does not go on: its
        // close button, as a player does.
        if (stepStartedAt >= 0 && elapsed() - stepStartedAt > 4 && elapsed() - lastAsideAt > 3) {
            Screen.Seen close = Screen.first("close_up.png");
            if (close != null) {
                trace("aside: a pop-up in the way; tapping its " + close);
                Screen.tap(close);
                lastAsideAt = elapsed();
                return true;
            }
        }
        return false;
    }

    double stepStartedAt = -1;

    /** Stand-in panels met on the road, with the step: each fails the road. */
    final List<String> leastForms = new ArrayList<>();
    final List<String> leastPanels = new ArrayList<>();
    String currentStep = "";
    int asideFrom = Integer.MAX_VALUE;   // from this step on, pop-ups are tapped away

    /**
     * A stand-in panel on screen is noted by name; a pop-up one is closed so
     * that the rest of the road can still be seen. True when it tapped.
     */
    boolean leastForm() {
        for (Screen.Seen s : Screen.query("least form *")) {
            String panel = s.what.substring("least form ".length());
            if (!leastPanels.contains(panel)) {
                leastPanels.add(panel);
                String name = panel + " (at step " + currentStep + ")";
                leastForms.add(name);
                trace("LEAST FORM on the road: " + name);
                shot(currentStep + "-least-form", false);
            }
        }
        if (leastForms.isEmpty() || elapsed() - lastAsideAt < 1) return false;
        Screen.Seen close = Screen.first("关闭");
        if (close == null || !Screen.shows("least form *")) return false;
        Screen.tap(close);
        lastAsideAt = elapsed();
        return true;
    }

    /** The answer a box of the game asks before a departure. */
    boolean answerBox() {
        Screen.Seen warn = Screen.first("注意老板！赔钱哦！*");
        Screen.Seen yes = Screen.first("是");
        if (warn == null || yes == null) return false;
        trace("box: \"" + warn.what.split("\n")[0] + "\"; tapping 是");
        Screen.tap(yes);
        return true;
    }

    /** The one of the nodes nearest to the point, or null. */
    static Screen.Seen nearest(List<Screen.Seen> all, Screen.Seen to) {
        Screen.Seen best = null;
        double d = Double.MAX_VALUE;
        for (Screen.Seen s : all) {
            double e = Math.hypot(s.x - to.x, s.y - to.y);
            if (e < d) {
                d = e;
                best = s;
            }
        }
        return best;
    }

    static Map<String, Integer> countByEnd(List<Screen.Seen> figures) {
        Map<String, Integer> n = new HashMap<>();
        for (Screen.Seen f : figures) n.merge(f.what.substring("goods to ".length()), 1, Integer::sum);
        return n;
    }

    void mainRoad(Road road) {
        road.add("login", 60, () -> {
            if (serverSaid("CGLoginToGameRes ErrorCode=0") == 0) return null;
            if (Screen.shows("正在获取信息……") || Screen.shows("正在进入游戏*")) return null;
            trace("game: logged in");
            return "";
        });
        asideFrom = road.steps.size();
        road.add("map", 30, () -> {
            List<Screen.Seen> stations = Screen.query("station:*");
            List<Screen.Seen> trains = Screen.query("trains at *");
            for (String[] a : ASIDE)
                if (Screen.shows(a[0])) return null;
            // The last pop-up flies out under its mask: the picture once both have gone.
            if (Screen.shows("PopMask")) return null;
            if (stations.isEmpty() || trains.isEmpty()) return null;
            home = trains.get(0).what.substring("trains at ".length());
            trace("map: " + stations.size() + " stations in view; trains stand at " + home);
            return "";
        });
        road.add("station", 40, () -> {
            if (tapped.isEmpty() && waitingAtStart == 0) {
                if (backFromRunningView()) return null;
                if (!Screen.shows("SceneStation")) {
                    if (elapsed() - lastTapAt < 2) return null;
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
                    Screen.tap(s);
                    lastTapAt = elapsed();
                    return null;
                }
                List<Screen.Seen> figures = Screen.query("goods to *");
                figures.removeIf(f -> f.what.endsWith(" (aboard)"));
                Map<String, Integer> n = countByEnd(figures);
                boolean two = false;
                for (int c : n.values()) two |= c >= 2;
                if (!two) {
                    // The boards of a company past level 9 are folded: a
                    // tap on one shows its batches.
                    if (elapsed() - lastTapAt < 1.5) return null;
                    for (Screen.Seen board : Screen.query("board to *")) {
                        String city = board.what.substring("board to ".length());
                        if (unfolded.contains(city)) continue;
                        Screen.Seen label = nearest(Screen.query(city), board);
                        if (label == null) continue;
                        unfolded.add(city);
                        // Its face lies under the name plate.
                        Screen.Seen face = new Screen.Seen(label.x, label.y + 50, "board of " + city);
                        trace("station: tapping the " + face);
                        Screen.tap(face);
                        lastTapAt = elapsed();
                        return null;
                    }
                    return unfolded.isEmpty() ? null : "no two batches on the platform go to one city: " + n;
                }
                // Two batches to the same city, the one most waited for.
                String best = null;
                for (Map.Entry<String, Integer> e : n.entrySet())
                    if (best == null || e.getValue() > n.get(best)) best = e.getKey();
                if (n.get(best) < 2) return "no two batches on the platform go to one city: " + n;
                destination = best;
                waitingAtStart = n.get(best);
                trace("station: entered " + home + ", " + figures.size() + " batches on the platform, "
                        + waitingAtStart + " to " + destination);
                return null;
            }
            int waiting = 0;
            for (Screen.Seen f : Screen.query("goods to " + destination)) ++waiting;
            int loaded = waitingAtStart - waiting;
            if (loaded >= 2) {
                trace("station: 2 batches to " + destination + " loaded by a tap on their figures");
                return "";
            }
            if (tapped.size() > loaded || elapsed() - lastTapAt < 1.5) {
                if (tapped.size() > loaded && elapsed() - lastTapAt > 5)
                    return "the tap on " + tapped.get(tapped.size() - 1) + " loaded nothing";
                return null;
            }
            Screen.Seen f = Screen.first("goods to " + destination);
            if (f == null) return "no figure going to " + destination + " left";
            trace("station: tapping the figure " + f);
            Screen.tap(f);
            tapped.add(f);
            lastTapAt = elapsed();
            return null;
        });
        road.add("route", 30, () -> {
            if (answerBox()) return null;
            if (!departTapped) {
                Screen.Seen d = Screen.first("btn_ico_start_up.png");
                if (d == null) return null;
                trace("station: tapping the depart button " + d);
                Screen.tap(d);
                departTapped = true;
                lastTapAt = elapsed();
                return null;
            }
            if (!Screen.shows("路线\n后退")) return null;
            if (!destinationTapped) {
                Screen.Seen s = Screen.first("station:" + destination);
                if (s == null) return null;
                trace("route: planning; tapping the destination " + s);
                Screen.tap(s);
                destinationTapped = true;
                return null;
            }
            trace("route: " + home + " → " + destination + " drawn");
            return "";
        });
        road.add("running", 30, () -> {
            if (answerBox()) return null;
            if (!departAgain) {
                Screen.Seen d = Screen.first("btn_ico_start_up.png");
                if (d == null) return null;
                startsBefore = serverSaid("<- CGStartTrainsReq");
                arrivalsBefore = serverSaid("-> CGArrivalNotice");
                trace("route: tapping the depart button " + d);
                Screen.tap(d);
                departAgain = true;
                return null;
            }
            if (serverSaid("<- CGStartTrainsReq") <= startsBefore) return null;
            if (serverSaid("-> CGStartTrainsRes") == 0) return null;
            String res = lastLine("-> CGStartTrainsRes");
            if (!res.contains(" Res=0")) return "the server refused the start: " + res;
            if (!Screen.shows("RunScene")) return null;
            trace("depart: the server took the start (" + lastLine("<- CGStartTrainsReq") + "); the running view");
            return "";
        });
        road.add("arrival", 90, () -> {
            // The trip's legs and the toasts' turns are the servers' and the
            // client's wall clock: the frames wait on them at real time.
            wallPaced = true;
            Screen.Seen toast = Screen.first("*火车已经到达" + destination + "车站*");
            if (toast == null) {
                // Another train's toast in the way: a player taps it away.
                Screen.Seen other = Screen.first("*火车已经到达*车站*");
                Screen.Seen close = other != null ? nearest(Screen.query("关闭"), other) : null;
                if (close != null && elapsed() - lastTapAt > 2) {
                    trace("arrival: another train's toast \"" + other.what.replace('\n', ' ') + "\"; tapping " + close);
                    Screen.tap(close);
                    lastTapAt = elapsed();
                }
                toastAt = null;
                return null;
            }
            if (serverSaid("-> CGArrivalNotice") <= arrivalsBefore) return null;
            // The toast flies in from the top: the picture once it stands still.
            boolean still = toastAt != null && toastAt[0] == toast.x && toastAt[1] == toast.y;
            toastAt = new float[] {toast.x, toast.y};
            if (!still || ++toastStill < 5) {
                if (!still) toastStill = 0;
                return null;
            }
            wallPaced = false;
            Screen.Seen income = Screen.first("收入*");
            if (income == null) income = Screen.first("没有收入*");
            trace("arrival: " + toast.what.replace('\n', ' ') + (income != null ? " " + income.what : ""));
            return "";
        });
    }

    float[] toastAt;    // where the arrival's toast stood at the frame before
    int toastStill;     // frames it has stood there

    /** The last server log line holding the text, from the text on. */
    String lastLine(String text) {
        StringBuilder log = serverSide();
        int i = log.lastIndexOf(text);
        if (i < 0) return "";
        int end = log.indexOf("\n", i);
        String line = log.substring(i, end < 0 ? log.length() : end);
        return line.length() > 200 ? line.substring(0, 200) + "…" : line;
    }

    // ---- a new player: the home province and the forced tutorial ----------------------------

    float[] lastCard;
    boolean cardTapped;

    void createCompany(Road road) {
        road.add("create-cards", 30, () -> {
            Screen.Seen card = Screen.first(province);
            if (card == null) return null;
            // The cards slide in from the top: tap once they stand still.
            boolean still = lastCard != null && lastCard[0] == card.x && lastCard[1] == card.y;
            lastCard = new float[] {card.x, card.y};
            if (!still) return null;
            trace("create: new player, the provinces shown");
            return "";
        });
        road.add("create-confirm", 20, () -> {
            if (!cardTapped) {
                Screen.Seen card = Screen.first(province);
                if (card == null) return "the card of " + province + " went away";
                trace("create: tapping the card of " + province + String.format(" at (%.0f, %.0f)", card.x, card.y));
                Screen.tap(card);
                cardTapped = true;
                return null;
            }
            if (!Screen.shows("从" + province + "起家！")) return null;
            if (Screen.first("确定") == null) return null;
            trace("create: \"从" + province + "起家！\" shown");
            return "";
        });
        road.add("create-creating", 20, () -> {
            Screen.Seen ok = Screen.first("确定");
            if (ok != null && !Screen.shows("公司创建中……")) {
                trace("create: tapping 确定" + String.format(" at (%.0f, %.0f)", ok.x, ok.y));
                Screen.tap(ok);
            }
            if (!Screen.shows("公司创建中……")) return "\"确定\" did not start the company";
            trace("create: \"公司创建中……\" shown");
            return "";
        });
        road.add("company", 30, () -> {
            if (Screen.shows("公司创建中……") || serverSaid("CGLoginToGameRes ErrorCode=0") == 0) return null;
            trace("game: the company was created; the game data replaced the choice");
            return "";
        });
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
                case "--server-log": serverLog = args[++i]; break;
                case "--province": province = args[++i]; break;
                case "--tutorial": tutorial = true; break;
                case "--login-only": loginOnly = true; break;
                case "--expect-update": expectUpdate = true; break;
                case "--time-limit": timeLimit = Double.parseDouble(args[++i]); break;
                case "--retries": retries = Integer.parseInt(args[++i]); break;
                case "--real-time": realTime = true; break;
                default: throw new IllegalArgumentException("unknown option " + a);
            }
        }
        if (lib == null) throw new IllegalArgumentException("--lib is required");
        if (serverLog != null) serverLogRead = new File(serverLog).length();
        Screen.width = width;
        Screen.height = height;
    }

    Road build() {
        Road road = new Road(this);
        startUp(road);
        if (province != null) {
            createCompany(road);
            if (tutorial) new TutorialRoad(this).add(road);
        } else if (loginOnly) {
            road.add("login", 60, () -> serverSaid("CGLoginToGameRes ErrorCode=0") > 0 ? "" : null);
        } else {
            mainRoad(road);
        }
        return road;
    }

    String countdown;   // the reconnection countdown last traced
    int framesRun = 0;

    /** A lost game connection shows its countdown on the information screen: traced once per text. */
    void watchConnection() {
        if (++framesRun % 10 != 0) return;
        Screen.Seen c = Screen.first("网络异常，将于*秒后重新连接。");
        if (c == null || c.what.equals(countdown)) return;
        if (countdown == null) trace("connection: the game connection was lost");
        countdown = c.what;
        trace("connection: \"" + c.what + "\"");
    }

    /** 0 when the whole road was done. */
    int run() throws InterruptedException {
        System.load(new File(lib).getAbsolutePath());
        trace("library loaded: " + lib);
        Renderer.nativeInit(width, height);
        trace("surface " + width + "x" + height + " created");
        Road road = build();
        try {
            while (!road.over()) {
                String late = elapsed() > timeLimit ? "time limit of " + (int) timeLimit + " s"
                        : wall() > timeLimit * 2 ? "wall-clock ceiling of " + (int) (timeLimit * 2) + " s"
                        : null;
                if (late != null) {
                    trace("FAILED: " + late + " reached at step " + road.steps.get(road.at).name);
                    trace("the screen shows: " + Screen.texts());
                    return 1;
                }
                JniTavi.runPending();
                long t0 = System.nanoTime();
                Renderer.nativeRender(FRAME);
                renderNanos += System.nanoTime() - t0;
                ++frames;
                String box = hostBox();
                if (box != null) {
                    trace("FAILED at step " + road.steps.get(road.at).name + ": " + box);
                    shot(road.steps.get(road.at).name + "-failed", false);
                    return 1;
                }
                watchConnection();
                currentStep = road.at < road.steps.size() ? road.steps.get(road.at).name : "";
                stepStartedAt = road.startedAt;
                if (road.at >= asideFrom && dismissAside()) {
                    // the pop-up goes first
                } else if (!road.frame()) {
                    return 1;
                }
                pace();
            }
            return finish(road);
        } finally {
            trace(String.format("frames: %d in %.1f s of wall clock (%.1f s in the library's frames, %.1f s in pictures);"
                    + " peak resident: %d MiB", frames, wall(), renderNanos / 1e9, shotNanos / 1e9, peakResidentMiB()));
        }
    }

    /**
     * Gives each frame at least 1/SPEED_CAP of its interval of wall clock
     * (all of it with --real-time); a frame that took longer gives no
     * credit to the ones after it.
     */
    void pace() throws InterruptedException {
        // What another thread does (an HTTP request, a picture's decoding)
        // takes real time: meanwhile the frames run at the phone's pace.
        double share = FRAME / (realTime || wallPaced || Renderer.nativeWaitsOffThread() ? 1 : SPEED_CAP);
        double now = wall();
        nextFrameAt = Math.max(nextFrameAt, now - share) + share;
        if (nextFrameAt <= now) return;
        long nanos = (long) ((nextFrameAt - now) * 1e9);
        Thread.sleep(nanos / 1000000, (int) (nanos % 1000000));
    }

    double nextFrameAt;   // the wall clock before which the next frame waits
    boolean wallPaced;    // a step waits on the wall clock of the servers or the client: frames at real time
    long renderNanos, shotNanos;


    /** The exit code of a road whose steps were all done. */
    int finish(Road road) {
        if (!leastForms.isEmpty()) {
            trace("FAILED: stand-in panels on the road: " + String.join(", ", leastForms));
            return 1;
        }
        trace("REACHED: the road's " + road.steps.size() + " steps done");
        return 0;
    }

    /** Runs one session in this JVM; 0 when the road was done, 2 on bad options. */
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
