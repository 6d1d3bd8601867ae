#pragma once
// The forced tutorial of a new player (--tutorial): once the session reached
// its point, every forced step of the guide table is played in its order,
// through the control the player would use where the client has it (the
// overlay's dialogue button, the HUD's buttons and boxes, the departure's
// sender) and otherwise reported as its screen would report it. The last
// step hands the player over to the server's data; one request then goes
// to the server and is answered by it. With --shots, a screenshot of each
// step is written there.
#include <string>
#include <vector>

#include "HostScript.h"

class GamePlayer;

class HostTutorialScript : public HostScript {
public:
    explicit HostTutorialScript(HostSession& session);

private:
    void Build();
    // Performs the operation that completes the step; the way it went.
    std::string Play(int stepId, int op);
    std::string Depart();
    // A screenshot of the running scene in the --shots folder.
    void Shot(const std::string& name);

    GamePlayer* tutorial_ = nullptr;  // compared only: it is retired after the hand-over
};
