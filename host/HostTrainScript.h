#pragma once
// The main road of a headless session (--depart): once the session reached
// its point, a standing train at one of the player's stations asks for the
// goods there, loads two batches, departs on a route to their stations and
// lands again; the host traces each step and the arrival toasts.
#include <string>

#include "HostScript.h"

class Main;

class HostTrainScript : public HostScript {
public:
    HostTrainScript(HostSession& session, Main* main);

private:
    void Build();
    // Until the game screens are built by Main, the host gives the client
    // its map, station and running views and the UI root.
    void EnsureScreens();

    Main* main_;
    int trainId_ = -1;
    int stops_ = 0;
    size_t toastMark_ = 0;
    std::string typeName_;
};
