/*
 * Turns the command line into the option fields. parse walks the arguments once, checks values
 * through the small helpers above it and stops at the first bad one with a message in error.
 * Fields are written as they are read, so a failed parse can leave some of them changed. What has
 * to be present is checked after the loop, which lets the options come in any order.
 */
#include "HostOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Accepts a whole decimal number within lo and hi, both included, and leaves out untouched on
// failure. Text such as 12a is refused because end stops at the a.
bool toInt(const char* text, int lo, int hi, int& out) {
    if (text == nullptr || *text == '\0') return false;
    // strtol reports overflow only through errno and does not reset it, so an old error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// "host:port" with a port of 1 to 65535.
bool splitAddress(const std::string& text, std::string& host, int& port) {
    // Splits at the last colon, so ::1:8080 gives host ::1 and port 8080. An empty host is
    // refused.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    // Written before the port is checked, so a bad port still leaves the new host behind.
    host = text.substr(0, colon);
    return toInt(text.c_str() + colon + 1, 1, 65535, port);
}

// Texts that go into the gate address unescaped.
bool plainToken(const std::string& text) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Kept by hand, so an option added to parse has to be added here too.
const char* HostOptions::usage() {
    return "usage: railway_host (--gate HOST:PORT | --login HOST:PORT) --user ID --key KEY\n"
           "       [--ext TEXT] [--ext-key TEXT] [--version TEXT] [--build N] [--channel SIGN] [--province N]\n"
           "       [--writable DIR]\n"
           "       [--keep-alives N] [--time-limit SECONDS] [--real-time] [--data-dir DIR]\n"
           "       [--social play|settlement] [--depart] [--tutorial] [--shots DIR] [--quests] [--ops] [--fleet]\n"
           "       [--drivers] [--market] [--shops] [--monkey SEED [--monkey-taps N]]\n";
}

bool HostOptions::parse(int argc, char** argv, std::string& error) {
    bool haveLogin = false;
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        const char* val = i + 1 < argc ? argv[i + 1] : nullptr;
        // Stepping i past the value keeps the loop from reading it as an option. The value is
        // taken as it stands, even when it begins with dashes.
        auto need = [&](void) -> bool {
            if (val == nullptr) {
                error = "missing value after " + opt;
                return false;
            }
            ++i;
            return true;
        };
        // Combines need and toInt, so the caller only has to return false; error is already filled
        // in.
        auto number = [&](int lo, int hi, int& out) -> bool {
            if (!need()) return false;
            if (!toInt(val, lo, hi, out)) {
                error = "bad number for " + opt + ": " + val;
                return false;
            }
            return true;
        };
        if (opt == "--gate") {
            if (!need()) return false;
            // The host must also be a plain token here, so ::1:8080 is refused for the gate
            // although --login takes it.
            if (!splitAddress(val, gateHost, gatePort) || !plainToken(gateHost)) {
                error = std::string("bad address for --gate: ") + val;
                return false;
            }
        } else if (opt == "--login") {
            if (!need()) return false;
            if (!splitAddress(val, loginHost, loginPort)) {
                error = std::string("bad address for --login: ") + val;
                return false;
            }
            haveLogin = true;
        } else if (opt == "--user") {
            if (!need()) return false;
            user = val;
        } else if (opt == "--key") {
            if (!need()) return false;
            key = val;
        } else if (opt == "--ext") {
            if (!need()) return false;
            ext = val;
        } else if (opt == "--ext-key") {
            if (!need()) return false;
            extKey = val;
        } else if (opt == "--channel" || opt == "--version") {
            // Both options share one check and differ only in the field written at the end.
            if (!need()) return false;
            if (!plainToken(val)) {
                error = "bad text for " + opt + " (letters, digits, '.', '_', '-'): " + val;
                return false;
            }
            (opt == "--channel" ? channel : version) = val;
        } else if (opt == "--data-dir") {
            if (!need()) return false;
            dataDir = val;
        } else if (opt == "--writable") {
            if (!need()) return false;
            writableDir = val;
        } else if (opt == "--build") {
            if (!number(0, 20000, build)) return false;
        } else if (opt == "--province") {
            if (!number(1, 32767, province)) return false;
        } else if (opt == "--social") {
            if (!need()) return false;
            // Only these two words are accepted, and the field stays unchanged for others.
            const std::string mode = val;
            if (mode != "play" && mode != "settlement") {
                error = "--social takes play or settlement: " + mode;
                return false;
            }
            social = mode;
        } else if (opt == "--depart") {
            depart = true;
        } else if (opt == "--tutorial") {
            tutorial = true;
        } else if (opt == "--shots") {
            if (!need()) return false;
            shotsDir = val;
        } else if (opt == "--quests") {
            quests = true;
        } else if (opt == "--ops") {
            ops = true;
        } else if (opt == "--fleet") {
            fleet = true;
        } else if (opt == "--drivers") {
            drivers = true;
        } else if (opt == "--market") {
            market = true;
        } else if (opt == "--shops") {
            shops = true;
        } else if (opt == "--monkey") {
            // Read as an int, which limits the seed to 2147483647, the upper end of the range; the
            // conversion to unsigned then loses nothing.
            int seed = 0;
            if (!number(0, 2147483647, seed)) return false;
            monkey = true;
            monkeySeed = static_cast<unsigned>(seed);
        } else if (opt == "--monkey-taps") {
            // Sets the count only; without --monkey it does not turn the monkey on.
            if (!number(1, 1000000, monkeyTaps)) return false;
        } else if (opt == "--keep-alives") {
            if (!number(0, 100, keepAlives)) return false;
        } else if (opt == "--real-time") {
            realTime = true;
        } else if (opt == "--time-limit") {
            int seconds = 0;
            if (!number(1, 3600, seconds)) return false;
            timeLimit = seconds;
        } else {
            // Bare words and forms such as --gate=HOST:PORT end up here as well.
            error = "unknown option " + opt;
            return false;
        }
    }
    // Either address is enough, and both may be given.
    if (!haveLogin && gateHost.empty()) {
        error = "--gate HOST:PORT or --login HOST:PORT is required";
        return false;
    }
    // Also catches --user followed by an empty text, which the loop lets through.
    if (user.empty()) {
        error = "--user is required";
        return false;
    }
    return true;
}
