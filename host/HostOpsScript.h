#pragma once
// Beyond the main road in a headless session (--ops): once the session
// reached its point the host sets a lock code in the lock panel, sells a
// station through the sale prompt and the lock prompt, opens it again,
// closes its passengers, shows the transport event, opens the museum's
// first hall, opens its first stand for gold and puts a train in, tries an
// investment plan, saves a route and departs a train on it backward, appoints a captain,
// gives it the route and waits for the captain's own departure to arrive as
// a running train. Each step is traced; the code itself never is.
#include <string>

#include "HostScript.h"

class Main;

class HostOpsScript : public HostScript {
public:
    HostOpsScript(HostSession& session, Main* main);

private:
    void Build();
    // Types the code into the input of the box on top and confirms it.
    void AnswerLockPrompt();

    Main* main_;
    int sold_ = -1;
    int routeFrom_ = -1;
    int routeTo_ = -1;
    int captainTrain_ = -1;
    int backwardTrain_ = -1;
    int captain_ = -1;
    int hall_ = -1;
    int stand_ = -1;
};
