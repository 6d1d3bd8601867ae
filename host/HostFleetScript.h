#pragma once
// The fleet in a headless session (--fleet): once the session reached its
// point the host opens the garage list from the HUD and presses its
// buttons (settings, search, moving a train to the idle-run garage and
// back, a new slot, the one-key overload, starting every idle-run train),
// then the card of a standing train (an upgrade, a new name, automatic
// recharging), its overload and evolution screen (a kind box, an overload
// and an evolution step) and at last retires the train. Each step waits for
// the answer and is traced.
#include "HostScript.h"

class Main;
class TrainData;

class HostFleetScript : public HostScript {
public:
    HostFleetScript(HostSession& session, Main* main);

private:
    void Build();
    TrainData* Train() const;

    Main* main_;
    int train_ = -1;
    int capacity_ = 0;
    int level_ = 0;
};
