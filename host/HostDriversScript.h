#pragma once
// The drivers in a headless session (--drivers): once the session reached
// its point the host opens the driver depot from the HUD and reads its post
// tab, then shows the train card of a standing train without a driver, taps
// its "选司机" and, in the depot, the first driver's "上班".
// It ends when the train has its driver.
#include "HostScript.h"

class Main;

class HostDriversScript : public HostScript {
public:
    HostDriversScript(HostSession& session, Main* main);

private:
    void Build();

    Main* main_;
    int train_ = -1;
};
