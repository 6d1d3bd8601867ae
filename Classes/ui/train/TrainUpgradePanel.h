#pragma once
// TrainUpgradePanel: "超载进化", the overload and evolution of one train.
// Overload: four levels, one per score kind, bought with gold and lost
// together when the overload ends; check boxes choose the kinds the level
// buttons raise and whether the garage list's one-key overload takes the
// train. Evolution: one level, bought with red gems and train materials of
// the train's type. Each level adds an income bonus shown as a percentage.
#include <cstdint>
#include <string>

#include "zel/control/FlyPanel.h"

class CGTrainChaoZaiListElement;
class MyButton;
class MyLabelTTF;
class MyMenu;
class TabGroup;
class TrainData;

class TrainUpgradePanel : public FlyPanel {
public:
    enum { kTabChaoZai = 0, kTabJinHua = 1 };
    // The level buttons: up to the maximum, 1, 10, 100, 1000 levels.
    enum { kStepMax = 0, kStep1, kStep10, kStep100, kStep1000, kStepCount };

    static TrainUpgradePanel* create() { return engine::createObject<TrainUpgradePanel>(); }
    TrainUpgradePanel() = default;
    ~TrainUpgradePanel() override = default;
    bool init() override;
    void onEnter() override;

    void OnShow(short trainBagId);
    void OnHide();
    void fresh();
    // The tab toggles and the tab contents as `tab` says.
    void FreshLayer();
    void refreshChaoZai();
    void refreshJinHua();

    // A multiplier as a percentage with two decimals ("54.82%").
    static std::string getMutStr(double mut);
    // The overload and evolution plans of a level button.
    void chaoZaiTip(int step);
    void tipJinHua(int step);
    void DoChaoZai(engine::Ref* box);
    void DoJinHua(engine::Ref* box);

    void OnTab(int index);
    void OnClickAuto(engine::Ref* sender);
    void OnClickStep(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);

    int GetTab() const { return tab; }
    int GetTrainId() const { return trainId; }
    int64_t GetPlannedGold() const { return plannedGold; }
    // The maxima now: base plus the achievement bonus.
    int ChaoZaiMax() const;
    int JinHuaMax() const;
    TabGroup* GetTabs() const { return m_pTabs; }
    // The check box of a kind (0 "加入一键满级", 1..4 the score kinds) as
    // it shows now, and whether it is ticked.
    MyButton* GetAutoBox(int kind) const;
    bool IsAutoTicked(int kind) const;
    MyButton* GetStepButton(int step) const { return step >= 0 && step < kStepCount ? m_aStep[step] : nullptr; }
    MyButton* GetRuleButton() const { return m_pRule; }
    MyButton* GetClose() const { return m_pClose; }
    engine::Node* GetChaoZaiNode() const { return overloadNode; }
    engine::Node* GetJinHuaNode() const { return evolutionNode; }

private:
    void Build();
    // The train of the bag id, looked up afresh (it may have gone).
    TrainData* Train() const;
    // The overload state the screen uses: the stored element with its
    // levels cleared once the overload has ended; zeros without one.
    void ReadChaoZai(CGTrainChaoZaiListElement& out) const;
    void ShowAuto(int kind, bool on);
    // The train still serves: requests for it may go out.
    bool Serves() const;

    bool built = false;
    short trainId = 0;
    TrainData* train = nullptr;
    int tab = kTabChaoZai;
    TabGroup* m_pTabs = nullptr;
    engine::Node* overloadNode = nullptr;
    engine::Node* evolutionNode = nullptr;
    MyButton* m_aAutoOff[5] = {};
    MyButton* m_aAutoOn[5] = {};
    bool m_aAuto[5] = {};
    MyButton* m_aStep[kStepCount] = {};
    MyButton* m_pRule = nullptr;
    MyButton* m_pClose = nullptr;
    MyLabelTTF* m_pChaoZaiMax = nullptr;
    MyLabelTTF* m_pChaoZaiBonus = nullptr;
    MyLabelTTF* m_aLevel[5] = {};
    MyLabelTTF* m_aMut[5] = {};
    MyLabelTTF* m_pJinHuaMax = nullptr;
    MyLabelTTF* m_pJinHuaBonus = nullptr;
    MyLabelTTF* m_pJinHuaLevel = nullptr;
    MyLabelTTF* m_pJinHuaMut = nullptr;
    uint8_t overloadStep = 0;
    uint8_t evolutionStep = 0;
    int64_t plannedGold = 0;
};
