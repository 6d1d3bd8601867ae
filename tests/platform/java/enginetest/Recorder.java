package enginetest;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** Records the calls native code makes, for the JNI tests to read back. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();

    private Recorder() {}

    public static synchronized void record(String text) {
        calls.add(text);
    }

    /** A text passed as its bytes, with a number: recorded as "text|number|byte count". */
    public static synchronized void recordBytes(byte[] bytes, int number) {
        calls.add(new String(bytes, StandardCharsets.UTF_8) + "|" + number + "|" + bytes.length);
    }

    public static synchronized void recordLong(long value, boolean flag) {
        calls.add(value + "|" + flag);
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized String last() {
        return calls.isEmpty() ? null : calls.get(calls.size() - 1);
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static String greet(String name) {
        return "你好，" + name + " \uD83D\uDE00";
    }

    /** A string with an unpaired surrogate and an embedded zero. */
    public static String oddText() {
        return "a\uD800b\u0000c";
    }

    public static boolean fail() {
        throw new IllegalStateException("thrown on purpose");
    }
}
