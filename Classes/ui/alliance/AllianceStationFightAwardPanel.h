#pragma once
// AllianceStationFightAwardPanel: "争夺赛奖励", the city contest's seven prize
// pictures, one a page.
#include "ui/alliance/AlliancePopupPanel.h"

class AllianceStationFightAwardPanel : public AlliancePopupPanel<AllianceStationFightAwardPanel> {
public:
    static constexpr bool kClickOnClose = true;
    static const int kPictures = 7;
    RulePopup* Make();
    void Close(MainPanel* root) { root->OnHideASFAwardPanel(); }
};
