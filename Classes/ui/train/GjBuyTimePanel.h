#pragma once
// GjBuyTimePanel: the idle-run time shop "火车挂机": when the player's
// idle-run time ends (a countdown, or "无") and four time packages for
// gems, one chosen by its check box; "规则" shows the rules in its place.
#include "scene/Layer.h"
#include "zel/control/TimeShowText.h"

class MyLabelTTF;
class TabGroup;

class GjBuyTimePanel : public engine::Layer {
public:
    static GjBuyTimePanel* create() { return engine::createObject<GjBuyTimePanel>(); }
    GjBuyTimePanel() = default;
    ~GjBuyTimePanel() override = default;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void OnShow() { Fresh(); }
    // The end time: "无" when it has passed, else its countdown.
    void Fresh();

    void OnClickBuy(engine::Ref* sender);
    void DoBuy(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // The package 1..4 whose box is selected.
    int GetSelected() const;
    TabGroup* GetBoxes() const { return m_pBoxes; }
    MyLabelTTF* GetEndLabel() const { return m_pEndLabel; }
    engine::Node* GetMainNode() const { return m_pMainNode; }
    engine::Node* GetRuleNode() const { return m_pRuleNode; }

private:
    void Build();

    bool m_bBuilt = false;
    TimeShowText m_endCountdown;
    TabGroup* m_pBoxes = nullptr;
    MyLabelTTF* m_pEndLabel = nullptr;
    engine::Node* m_pMainNode = nullptr;
    engine::Node* m_pRuleNode = nullptr;
};
