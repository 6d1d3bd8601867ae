#pragma once
// MainPanel: the UI root of the game screens. It holds the pop-up layer
// with its dimming mask and opens the buy-currency panel.
#include <vector>

#include "scene/Layer.h"

class AchieveTrainPanel;
class AchieveUpgradePanel;
class AwardTipsListUI;
class MyMaskLayer;

// Tabs of the buy-currency panel.
enum {
    BG_PANEL_TYPE_GEM = 1,
    BG_PANEL_TYPE_CAPTAIN = 2,
    BG_PANEL_TYPE_TOKEN = 3,
    BG_PANEL_TYPE_GOLD = 4,
};

class MainPanel : public engine::Layer {
public:
    static MainPanel* create();

    MainPanel() = default;
    ~MainPanel() override = default;
    bool init() override;

    // Shows the buy-currency panel on the given tab, with the pop-up
    // background.
    void OnShowBuyGoldPanel(int tab, int arg);
    // The last tab and argument asked for; -1 before any.
    int GetLastBuyGoldTab() const { return m_iLastBuyGoldTab; }
    int GetLastBuyGoldArg() const { return m_iLastBuyGoldArg; }

    // A pop-up that is a child of the pop-up layer goes on the pop-up
    // stack (once) and the mask is laid just below it.
    void ShowPopBg(engine::Node* panel);

    // The pop-up leaves the pop-up stack; the mask goes below the new top
    // pop-up, or hides when none is left.
    void HidePopBg(engine::Node* panel);

    // ---- quests, awards and achievements (MainPanel_quests.cpp) ----------
    // Shows the award group the player's award data has taken, creating
    // the award tips list on first use.
    void ShowAwardListUi();
    // Closes and removes the award tips list, then shows the next award
    // group when one is waiting.
    void HideAwardListUi();
    AwardTipsListUI* GetawardTipsListUi() const { return m_pAwardTipsListUi; }
    // Closes the quest panel when it is shown (there is no quest panel yet).
    void OnHideMission() {}
    // The achievement hall of a train type, created on first use.
    void OnShowAchieveTrainPanel(int trainType, bool own);
    void OnHideAchieveTrainPanel();
    AchieveTrainPanel* GetAchieveTrainPanel() const { return m_pAchieveTrainPanel; }
    // The activation card of a train type's next star, created on first use.
    void OnShowAchieveUpgradePanel(int trainType, bool own, int extra);
    void OnHideAchieveUpgradePanel();
    AchieveUpgradePanel* GetAchieveUpgradePanel() const { return m_pAchieveUpgradePanel; }

    engine::Layer* GetPopLayer() const { return m_pPopLayer; }
    MyMaskLayer* GetPopMask() const { return m_pPopMask; }
    const std::vector<engine::Node*>& GetPopStack() const { return m_vPopStack; }

private:
    engine::Layer* m_pPopLayer = nullptr;
    MyMaskLayer* m_pPopMask = nullptr;
    std::vector<engine::Node*> m_vPopStack;
    AwardTipsListUI* m_pAwardTipsListUi = nullptr;
    AchieveTrainPanel* m_pAchieveTrainPanel = nullptr;
    AchieveUpgradePanel* m_pAchieveUpgradePanel = nullptr;
    int m_iLastBuyGoldTab = -1;
    int m_iLastBuyGoldArg = -1;
};
