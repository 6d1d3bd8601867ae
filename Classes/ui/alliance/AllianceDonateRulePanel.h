#pragma once
// AllianceDonateRulePanel: "捐献规则", the donation rules of the static rule
// table (rule 3). Opened from the donation tab, which hides while it shows.
#include "ui/alliance/AlliancePopupPanel.h"

class AllianceDonateRulePanel : public AlliancePopupPanel<AllianceDonateRulePanel> {
public:
    static const int kRuleId = 3;
    RulePopup* Make() {
        RulePopup* popup = SmallFrame("捐献规则");
        SmallText(popup, RulePopup::RuleText(kRuleId));
        return popup;
    }
    void Close(MainPanel* root) { root->OnHideAllianceDonateRulePanel(); }
};
