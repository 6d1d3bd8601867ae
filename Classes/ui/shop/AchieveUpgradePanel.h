#pragma once
// AchieveUpgradePanel: the six stars of one train type's achievement "激活
// 成就": each star's bonus (green once earned), the next star's cost and
// "升星" for the player's own types.
#include <string>

#include "zel/control/FlyPanel.h"

class MyButton;
class MyLabelTTF;
struct StaticAchieveCostBean;

class AchieveUpgradePanel : public FlyPanel {
public:
    static AchieveUpgradePanel* create();
    AchieveUpgradePanel() = default;
    ~AchieveUpgradePanel() override = default;
    bool init() override;
    void onEnter() override;

    // own: the player's type (with "升星"); level: a friend's stars.
    void OnShow(short trainType, bool own, int level);
    void OnHide();
    // Rebuilds from the player's achievement map (asked for when missing).
    void refresh();

    void OnClickUpgrade(engine::Ref* sender);
    void doUpgrade(engine::Ref* sender);
    void OnClickNeed(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // "1星：…" for star k with the player's figures.
    static std::string StarText(int star, int kind, int param, int value, int trainType);

    int GetTrainType() const { return m_iTrainType; }
    int GetStarLevel() const { return m_iStarLevel; }
    int GetRefreshCount() const { return m_iRefresh; }
    MyButton* GetUpgradeButton() const { return m_pUpgrade; }
    MyLabelTTF* GetNameLabel() const { return m_pName; }
    MyLabelTTF* GetStarLabel(int star) const { return star >= 1 && star <= 6 ? m_aStars[star - 1] : nullptr; }
    MyLabelTTF* GetRequirementLabel() const { return m_pRequirement; }

private:
    void Build();

    int m_iTrainType = 0;
    int m_iStarLevel = 0;
    bool m_bOwn = true;
    std::string m_sNextStarText;
    StaticAchieveCostBean* m_pNextCost = nullptr;
    MyButton* m_pUpgrade = nullptr;
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_aStars[6] = {};
    MyLabelTTF* m_pRequirement = nullptr;
    int m_iRefresh = 0;
};
