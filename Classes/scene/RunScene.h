#pragma once
// RunScene: the view of the current train on its way: the train picture on
// a landscape whose strips scroll with the train's speed. Every 300 s of
// watching another train passes by: an alliance member's, or, without an
// alliance, a robot's with a made-up owner. The rhythm is kept per own
// train, so switching trains and back does not restart it.
#include <vector>

#include "data/ModelRef.h"
#include "scene/Layer.h"

class CGAlliedMemberListRes;
class RunSceneBg;
class SceneTrain;
class TrainData;
struct StaticTrainBean;

// One per own train shown, living until logout.
struct OtherPlayerTrainInfo_t {
    int trainType = 0;  // the passing train's type; 0 while none is under way
    float nextTime = -1.f;
    float direction = 1.f;
    float startTime = 0.f;
    int bagId = -1;
    int playerId = 0;
};

class RunScene : public engine::Layer {
public:
    static RunScene* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    ~RunScene() override;

    // Shows a running train; null does nothing.
    void ShowTrain(TrainData* train);
    void RefreshShowTrain(TrainData* train);
    TrainData* GetTrainData() const { return m_train.Get(); }
    void loadCaptain();
    // A page of the own alliance's members, one of whose trains passes.
    void OnAlliedMemberListRes(CGAlliedMemberListRes* res);
    // Picks the train of that player (RobotID: any type) to pass next.
    void ShowOtherPlayerTrain(int playerId);
    // The train's batches changed (an arrival): its figures are seated again.
    void OnTrainGoodsChanged(TrainData* train);

    void SetSpeed(float speed) { m_fSpeed = speed; }
    float GetSpeed() const { return m_fSpeed; }

    // What shows.
    RunSceneBg* GetBg() const { return m_pBg; }
    SceneTrain* GetSceneTrain() const { return m_pTrainPicture; }
    SceneTrain* GetPassingTrain() const { return m_pPassing; }
    const OtherPlayerTrainInfo_t* GetCurInfo() const;
    float GetClock() const { return m_fClock; }

private:
    void Build();
    void DropPassing();
    OtherPlayerTrainInfo_t* CurInfo();

    bool m_bBuilt = false;
    RunSceneBg* m_pBg = nullptr;
    TrainRef m_train;
    SceneTrain* m_pTrainPicture = nullptr;
    SceneTrain* m_pPassing = nullptr;
    std::vector<OtherPlayerTrainInfo_t> m_vInfo;
    int m_iCurInfo = -1;
    float m_fClock = 0.f;
    float m_fSpeed = 0.f;
};
