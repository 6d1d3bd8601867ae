#pragma once
// The main road of a headless session (--depart): once the session reached
// its point, a standing train at one of the player's stations asks for the
// goods there (a fresh list while no two batches can be routed within the
// train's range), loads two batches, departs on a route to their stations and
// lands again; the host traces each step and the arrival toasts.
#include <string>
#include <vector>

#include "HostScript.h"

class GoodsData;
class Main;

class HostTrainScript : public HostScript {
public:
    HostTrainScript(HostSession& session, Main* main);

private:
    void Build();
    // Two batches at the train's station whose stops the map accepts (the
    // last stop's batch first), or none.
    std::vector<GoodsData*> PickBatches() const;

    Main* main_;
    int trainId_ = -1;
    int stops_ = 0;
    size_t toastMark_ = 0;
    std::string typeName_;
};
