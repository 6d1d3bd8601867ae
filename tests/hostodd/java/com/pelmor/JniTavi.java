package com.pelmor;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** A host class without OpenTavi and CheckForbidden, whose OpenMsgBox throws. */
public final class JniTavi {
    private JniTavi() {}

    private static final List<String> calls = new ArrayList<>();

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static void OpenMsgBox(byte[] text, int code) {
        calls.add("OpenMsgBox|" + new String(text, StandardCharsets.UTF_8));
        throw new IllegalStateException("the box cannot be shown");
    }

    public static void GetVersionInfo() {
        calls.add("GetVersionInfo");
    }

    public static void Logout() {
        calls.add("Logout");
    }

    public static void Buy(byte[] productId, long orderId) {
        calls.add("Buy|" + new String(productId, StandardCharsets.UTF_8) + "|" + orderId);
    }
}
