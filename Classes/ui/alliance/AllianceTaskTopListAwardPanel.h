#pragma once
// AllianceTaskTopListAwardPanel: "排名奖励", the two prize pictures of the
// blessing ranking. Opened from the activity screen, which hides meanwhile.
#include "ui/alliance/AlliancePopupPanel.h"

class AllianceTaskTopListAwardPanel : public AlliancePopupPanel<AllianceTaskTopListAwardPanel> {
public:
    static constexpr bool kClickOnClose = true;
    RulePopup* Make() {
        RulePopup* popup = SmallFrame("排名奖励", 391.f);
        popup->AddPicture("pic/LM_BlessRankingAward1.png", engine::Vec2(480.f, 320.f));
        popup->AddPicture("pic/LM_BlessRankingAward2.png", engine::Vec2(480.f, 320.f));
        return popup;
    }
    void Close(MainPanel* root) { root->OnHideAllianceTaskTopListAwardPanel(); }
};
