#pragma once
// AllianceMatchRulePanel: "淘汰赛规则", the knock-out league's fixed rules on
// the big background.
#include "ui/alliance/AlliancePopupPanel.h"

class AllianceMatchRulePanel : public AlliancePopupPanel<AllianceMatchRulePanel> {
public:
    static const char* const kText;
    RulePopup* Make();
    void Close(MainPanel* root) { root->OnHideAllianceMatchRulePanel(); }
};
