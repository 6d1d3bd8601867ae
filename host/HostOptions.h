#pragma once
// What the headless host is told on its command line: where the login
// server is, the platform account it logs in with, the client's version and
// where the session ends.
#include <string>

struct HostOptions {
    // The gate service to ask for the login servers; when none is given the
    // login server is named directly.
    std::string gateHost;
    int gatePort = 0;
    std::string loginHost = "127.0.0.1";
    int loginPort = 0;
    // The platform account, as the platform login would hand it over.
    std::string user;
    std::string key;
    std::string ext;
    // The extra key the start-up screen hands to Main with the platform
    // login (a setting; the shipped client uses this value).
    std::string extKey = "qwmzt";
    // The client's version text, build number and channel sign (the local
    // resource version is the downloader's).
    std::string version = "1.0.0";
    int build = 1;
    std::string channel = "local";
    // Home province picked for a player who has no company yet.
    int province = 1;
    // The session ends after this many keep-alive replies on the game
    // connection, once everything else has arrived.
    int keepAlives = 2;
    // Hard limit of the whole session, in seconds.
    double timeLimit = 60.0;
    bool realTime = false;  // frames at 1/33 s of wall clock each
    // After the point: "play" runs the alliance, ladder and toplist script,
    // "settlement" calls every alliance sender ("" = neither).
    std::string social;
    // After the point: a train at one of the player's stations loads two
    // batches, departs and lands again, and the arrival toasts are traced.
    bool depart = false;
    // After the point: a new player plays the forced tutorial to its end,
    // then asks the server for the goods at its first station.
    bool tutorial = false;
    // Folder for a screenshot of each tutorial step ("" = none).
    std::string shotsDir;
    // After the point: the achievement bonus in a train's speed, a daily
    // mission the arrivals complete, handed in, and its award groups.
    bool quests = false;
    // After the point: a lock code, a station sold and opened again, a saved
    // route run backward and a captain departing on it by itself.
    bool ops = false;
    // After the point: the garage list's, the train card's and the overload
    // screen's buttons, and a train retired.
    bool fleet = false;
    // After the point: the driver depot from the HUD, then a driver for a
    // train chosen from its train card.
    bool drivers = false;
    // After the point: a part is sold, a train assembled and parts bought
    // through the number input, and the depot traced after each.
    bool market = false;
    bool shops = false;
    // After the point: the monkey (HostMonkey.h) with this seed plays this
    // many random actions.
    bool monkey = false;
    unsigned monkeySeed = 0;
    int monkeyTaps = 300;
    // Resource root holding static_data/ ("" = none: ids only in the trace).
    std::string dataDir;
    // The app's writable folder (downloaded updates, preferences); "" = a
    // fresh temporary folder for this session.
    std::string writableDir;

    // Parses argv; false (with a message in error) on bad or missing input.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
