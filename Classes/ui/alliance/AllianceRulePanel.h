#pragma once
// AllianceRulePanel: "联盟规则", the alliance league's fixed rules, opened by
// the rule icon of the alliance window's info tab.
#include "ui/alliance/AlliancePopupPanel.h"

class AllianceRulePanel : public AlliancePopupPanel<AllianceRulePanel> {
public:
    static constexpr bool kClickOnClose = true;
    static const char* const kText;
    RulePopup* Make() {
        RulePopup* popup = RulePopup::create("联盟规则", engine::Vec2(793.f, 515.f));
        popup->AddText(kText, engine::Size(500.f, 310.f), engine::Vec2(480.f, 300.f));
        return popup;
    }
    void Close(MainPanel* root) { root->OnHideAllianceRulePanel(); }
};
