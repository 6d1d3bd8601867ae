#pragma once
// AllianceTaskRulePanel: "联盟祝福规则", the rule of the activity tab it was
// opened from: active rule 13 for the energy tab (and any tab out of
// range), 14 to 17 for the award, ranking, points and red-gem tabs.
#include "ui/alliance/AlliancePopupPanel.h"

class MyLabelTTF;

class AllianceTaskRulePanel : public AlliancePopupPanel<AllianceTaskRulePanel> {
public:
    static int RuleIdOf(int tab) { return tab >= 1 && tab <= 4 ? 13 + tab : 13; }
    RulePopup* Make() {
        RulePopup* popup = SmallFrame("联盟祝福规则");
        m_pRuleLabel = popup->AddText(std::string(), engine::Size(524.f, 352.f), engine::Vec2(480.f, 320.f));
        return popup;
    }
    void Close(MainPanel* root) { root->OnHideAllianceTaskRulePanel(); }
    void OnShow(int tab);
    MyLabelTTF* GetRuleLabel() const { return m_pRuleLabel; }

private:
    MyLabelTTF* m_pRuleLabel = nullptr;
};
