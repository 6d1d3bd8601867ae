#pragma once
// SocialScreens: where the game state of alliances, fight groups, ladder
// matches, toplists, celebrations and the daily city reaches its screens.
//
// The alliance and competition screens are not built yet: until they are,
// each operation the state asks of them is noted here (the panel, the
// operation and its figures) and a panel exists once shown (the three made
// at start, AllianceDetailPanel, LadderMatchCurRoundPanel and
// LadderMatchMain, always exist). A shown panel is on screen until hidden.
#include <cstdint>
#include <string>
#include <vector>

class SocialScreens {
public:
    struct Call_t {
        std::string name;  // "Panel::Operation", "show Panel" or "hide Panel"
        std::vector<int64_t> args;
    };

    // Opens the panel (creating it on first use).
    static void Show(const char* panel, std::vector<int64_t> args = {});
    static void Hide(const char* panel);
    static bool Exists(const char* panel);
    static bool OnScreen(const char* panel);
    // An operation on a panel; the caller has checked that it may run.
    static void Call(const char* panel, const char* op, std::vector<int64_t> args = {});

    static const std::vector<Call_t>& Calls();
    // The names of the calls noted so far, in order.
    static std::vector<std::string> CallNames();
    // Forgets every call and every panel but the three made at start.
    static void Reset();
};
