#pragma once
// Quests, awards and achievements of a headless session (--quests): once the
// session reached its point, the host traces the achievement bonus the
// login brought in a train's speed, waits for a daily mission that the
// server's mission notices mark complete after the trains' arrivals, hands
// it in and traces each award group the tips list shows, closing it for the
// next. Then it walks the start-up chain (gift packs, welfare, today's
// ladder card) and opens the quest, welfare and event screens from the HUD
// and the achievement hall.
#include <string>

#include "HostScript.h"

class Main;

class HostQuestScript : public HostScript {
public:
    HostQuestScript(HostSession& session, Main* main);

private:
    void Build();
    void BuildChain();
    void BuildHudScreens();
    // The first daily mission marked complete (0 when none).
    int CompleteDailyMission() const;
    // The award group the tips list shows ("" when it is not shown).
    std::string ShownGroup() const;

    Main* main_;
    int mission_ = 0;
    std::string lastGroup_;
};
