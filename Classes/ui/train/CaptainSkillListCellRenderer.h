#pragma once
// CaptainSkillListCellRenderer: one skill of a driver: its name, effect
// and level, "洗技能" and, but for automatic departure, "升级". A driver on
// a train changes no skill.
#include "zel/control/ICellRenderer.h"

class MyButton;
class SkillData;

class CaptainSkillListCellRenderer : public ICellRenderer {
public:
    static const int kMaxLevel = 20;

    static CaptainSkillListCellRenderer* create();
    CaptainSkillListCellRenderer() = default;
    ~CaptainSkillListCellRenderer() override = default;

    void SetData(int index, void* item) override;
    void OnClickRandomSkill(engine::Ref* sender);
    void OnClickUpgradeSkill(engine::Ref* sender);
    void DoUpgradeSkill(engine::Ref* sender);

    // The upgrade price in points; -1 without the level row.
    static int UpgradePrice(int skill, int level);

    MyButton* GetRandomButton() const { return m_pRandom; }
    MyButton* GetUpgradeButton() const { return m_pUpgrade; }

private:
    SkillData* m_pSkill = nullptr;  // retained by the skill pop-up's list
    MyButton* m_pRandom = nullptr;
    MyButton* m_pUpgrade = nullptr;
};
