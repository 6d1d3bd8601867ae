#pragma once
// RunScene: the running-train view. This form records what the game state
// asks it to show (a train by its id, -1 for none).
#include "scene/Layer.h"
#include "util/CallLog.h"

class TrainData;

class RunScene : public engine::Layer {
public:
    static RunScene* create();

    void ShowTrain(TrainData* train);
    // Another player's train passing by.
    void ShowOtherPlayerTrain(int playerId) { m_log.Note("ShowOtherPlayerTrain", {playerId}); }

    const CallLog& GetCalls() const { return m_log; }

private:
    CallLog m_log;
};
