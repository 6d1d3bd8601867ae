#pragma once
// RunScene: the running-train view.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls (a train by its id, -1 for none).
#include "scene/Layer.h"
#include "ui/LeastPanel.h"

class CGAlliedMemberListRes;
class TrainData;

class RunScene : public LeastPanel<engine::Layer> {
public:
    LEAST_PANEL_FIXED(RunScene)
    void ShowTrain(TrainData* train);
    // Reloads the captain picture of the train shown.
    void loadCaptain() { Called("loadCaptain"); }
    // Another player's train passing by.
    void ShowOtherPlayerTrain(int playerId) { Called("ShowOtherPlayerTrain", playerId); }
    // A page of the own alliance's members, whose trains pass by.
    void OnAlliedMemberListRes(CGAlliedMemberListRes* res) { Called("OnAlliedMemberListRes", res); }
};
