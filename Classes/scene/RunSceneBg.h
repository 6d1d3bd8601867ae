#pragma once
// RunSceneBg: the landscape of the running view: a sky and four strips
// (far hills, trees, ground, front trees) scrolling at speeds that follow
// the train's, and three layers for trains: passing behind, the running
// train, passing in front.
#include "scene/Node.h"

class TscAni;

class RunSceneBg : public engine::Node {
public:
    static RunSceneBg* create();
    void onEnter() override;

    // Factor 1 scrolls the strips at 37.5, 75, 150 and 300 points a second.
    void SetSpeed(float factor);
    float GetSpeedFactor() const { return m_fFactor; }

    engine::Node* GetTrainShowLayer();
    engine::Node* GetLowLevelTrainLayer();
    engine::Node* GetHightLevelTrainLayer();
    TscAni* GetStrip(int i) const { return i >= 0 && i < 4 ? m_pStrips[i] : nullptr; }

private:
    void Build();

    bool m_bBuilt = false;
    float m_fFactor = 1.f;
    TscAni* m_pStrips[4] = {};
    engine::Node* m_pLow = nullptr;
    engine::Node* m_pTrain = nullptr;
    engine::Node* m_pHigh = nullptr;
};
