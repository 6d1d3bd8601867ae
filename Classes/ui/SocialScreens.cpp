/*
 * Stands in for real panels with a process-wide log of calls and two flags for each panel name.
 * Show, Hide and Call append to the log, and Exists and OnScreen answer from the flags. Access
 * goes through St, which seeds the starting panels, except in Reset.
 */
#include "ui/SocialScreens.h"

#include <map>

namespace {

struct PanelState_t {
    bool exists = false;
    bool onScreen = false;
};

struct State_t {
    std::vector<SocialScreens::Call_t> calls;
    std::map<std::string, PanelState_t> panels;
};

State_t& Make() {
    static State_t state;
    return state;
}

// An empty map marks a fresh state, both on first use and after Reset, and is seeded with panels
// that exist but are not on screen.
State_t& St() {
    State_t& s = Make();
    if (s.panels.empty()) {
        for (const char* eager : {"AllianceDetailPanel", "LadderMatchCurRoundPanel", "LadderMatchMain"})
            s.panels[eager].exists = true;
    }
    return s;
}

}  // namespace

void SocialScreens::Show(const char* panel, std::vector<int64_t> args) {
    PanelState_t& p = St().panels[panel];
    p.exists = true;
    p.onScreen = true;
    St().calls.push_back({std::string("show ") + panel, std::move(args)});
}

void SocialScreens::Hide(const char* panel) {
    auto& panels = St().panels;
    auto it = panels.find(panel);
    // find adds no entry for an unknown panel; the hide is logged all the same.
    if (it != panels.end()) it->second.onScreen = false;
    St().calls.push_back({std::string("hide ") + panel, {}});
}

bool SocialScreens::Exists(const char* panel) {
    auto& panels = St().panels;
    auto it = panels.find(panel);
    return it != panels.end() && it->second.exists;
}

bool SocialScreens::OnScreen(const char* panel) {
    auto& panels = St().panels;
    auto it = panels.find(panel);
    return it != panels.end() && it->second.onScreen;
}

void SocialScreens::Call(const char* panel, const char* op, std::vector<int64_t> args) {
    St().calls.push_back({std::string(panel) + "::" + op, std::move(args)});
}

const std::vector<SocialScreens::Call_t>& SocialScreens::Calls() { return St().calls; }

std::vector<std::string> SocialScreens::CallNames() {
    std::vector<std::string> names;
    for (const Call_t& c : St().calls) names.push_back(c.name);
    return names;
}

void SocialScreens::Reset() {
    // Goes through Make, not St, so the map stays empty and the next access seeds it again.
    Make().calls.clear();
    Make().panels.clear();
}
