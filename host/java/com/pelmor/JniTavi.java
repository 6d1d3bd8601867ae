package com.pelmor;

import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

/**
 * The host's side of the bridge: the library's natives, and the static
 * methods the library calls. This host has no platform SDK behind it: it
 * records every call (name, values, byte lengths) and answers as a phone's
 * host would, on the GL thread before the next frame (runPending): the
 * version request with the version texts, the platform login with the
 * configured account or a failure.
 *
 * A recorded call reads "Name|value|value"; a byte array is written as its
 * UTF-8 text, '#' and its length in bytes: "OpenMsgBox|测试#6|-1".
 */
public final class JniTavi {
    private JniTavi() {}

    // ---- natives of the library ------------------------------------------------
    public static native void LoginSuccess(String uid, String key, String ext, String channelSign);
    public static native void LoginFail();
    public static native void ReTry();
    public static native void Exit();
    public static native void OpenUpdateUrl();
    public static native void PutTaviUserInfo(int playerId, String name, String avatarUrl, int level, int gender,
                                              int third, String distance, boolean own);
    public static native void BuyProductResult(long orderId, boolean succeeded);
    public static native void SetVersionInfo(String version, String build, boolean consentGiven);

    // ---- what this host answers with -------------------------------------------
    public static volatile String version = "1.0.0";
    public static volatile String build = "1";
    public static volatile boolean consentGiven = false;
    /** The platform login succeeds with this account, or fails. */
    public static volatile boolean loginSucceeds = true;
    public static volatile String uid = "veteran";
    public static volatile String key = "veteran-key";
    public static volatile String ext = "";
    public static volatile String channelSign = "local";
    /** Answer GetVersionInfo and OpenTavi (tests may answer by hand). */
    public static volatile boolean answers = true;

    private static final List<String> calls = new ArrayList<>();
    private static final ArrayDeque<Runnable> pending = new ArrayDeque<>();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    private static String bytes(byte[] b) {
        if (b == null) return "null#0";
        return new String(b, StandardCharsets.UTF_8) + "#" + b.length;
    }

    private static synchronized void answer(Runnable r) {
        if (answers) pending.add(r);
    }

    /** Runs the queued answers (the GL thread, before a frame). Returns how many ran. */
    public static int runPending() {
        int n = 0;
        while (true) {
            Runnable r;
            synchronized (JniTavi.class) {
                r = pending.poll();
            }
            if (r == null) return n;
            r.run();
            ++n;
        }
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static synchronized String[] peekCalls() {
        return calls.toArray(new String[0]);
    }

    /** The recorded calls of one method, oldest first. */
    public static synchronized List<String> callsOf(String name) {
        List<String> out = new ArrayList<>();
        for (String c : calls) {
            if (c.equals(name) || c.startsWith(name + "|")) out.add(c);
        }
        return out;
    }

    public static synchronized void reset() {
        calls.clear();
        pending.clear();
    }

    // ---- methods the library calls -----------------------------------------------
    public static void OpenMsgBox(byte[] text, int code) {
        record("OpenMsgBox|" + bytes(text) + "|" + code);
    }

    public static void OpenTavi(int mode) {
        record("OpenTavi|" + mode);
        if (mode != 1) return;
        if (loginSucceeds) {
            final String u = uid, k = key, e = ext, c = channelSign;
            answer(() -> LoginSuccess(u, k, e, c));
        } else {
            answer(JniTavi::LoginFail);
        }
    }

    public static void OpenTaviCenter() {
        record("OpenTaviCenter");
    }

    public static void SetHaveLogin(boolean flag) {
        record("SetHaveLogin|" + flag);
    }

    public static void AgreeZCXY() {
        record("AgreeZCXY");
        consentGiven = true;
    }

    public static void Logout() {
        record("Logout");
    }

    /** The name the platform shows for the account; the account id when null. */
    public static volatile String userName = null;

    /**
     * An empty id list asks for the player's own platform info, which a
     * phone's platform answers with the account's name (no avatar, level,
     * gender or distance of its own here).
     */
    public static void GetUserInfo(byte[] ids, int count) {
        record("GetUserInfo|" + bytes(ids) + "|" + count);
        if (count != 0 || (ids != null && ids.length != 0)) return;
        final String name = userName != null ? userName : uid;
        answer(() -> PutTaviUserInfo(0, name, "", 0, 0, 0, "0", true));
    }

    /** The platform purchase is paid (or cancelled) by this host's player. */
    public static volatile boolean buySucceeds = true;

    public static void Buy(byte[] productId, long orderId) {
        record("Buy|" + bytes(productId) + "|" + orderId);
        final boolean paid = buySucceeds;
        answer(() -> BuyProductResult(orderId, paid));
    }

    public static void GetVersionInfo() {
        record("GetVersionInfo");
        final String v = version, b = build;
        final boolean c = consentGiven;
        answer(() -> SetVersionInfo(v, b, c));
    }

    public static void onVxCreateRole(int playerId) {
        record("onVxCreateRole|" + playerId);
    }

    public static void onVxEnterServer(int playerId, int level, int gems) {
        record("onVxEnterServer|" + playerId + "|" + level + "|" + gems);
    }

    public static void onVxLevelUp(int playerId, int level, int gems) {
        record("onVxLevelUp|" + playerId + "|" + level + "|" + gems);
    }

    public static void OpenUrl(byte[] url, int mode) {
        record("OpenUrl|" + bytes(url) + "|" + mode);
    }

    public static void OptLocalPush(int op, long seconds, byte[] text) {
        record("OptLocalPush|" + op + "|" + seconds + "|" + bytes(text));
    }

    public static boolean CheckForbidden(byte[] text) {
        record("CheckForbidden|" + bytes(text));
        return text != null && new String(text, StandardCharsets.UTF_8).contains("禁");
    }
}
