#pragma once
// AllianceShopRulePanel: "联盟商城介绍", the alliance shop's rules of the
// static rule table (rule 2). Opened from the shop tab, which hides while
// it shows.
#include "ui/alliance/AlliancePopupPanel.h"

class AllianceShopRulePanel : public AlliancePopupPanel<AllianceShopRulePanel> {
public:
    static const int kRuleId = 2;
    RulePopup* Make() {
        RulePopup* popup = SmallFrame("联盟商城介绍");
        SmallText(popup, RulePopup::RuleText(kRuleId));
        return popup;
    }
    void Close(MainPanel* root) { root->OnHideAllianceShopRulePanel(); }
};
