#pragma once
// AllianceReawardPanel: "联盟奖品", the league's three prize pictures, one a
// page, with the note that whole trains and rare parts are handed out by
// the leader. Opened by the window's "奖品" and the alliance list's
// "联盟奖励". Both arrows take taps until the first one.
#include "ui/alliance/AlliancePopupPanel.h"

class AllianceReawardPanel : public AlliancePopupPanel<AllianceReawardPanel> {
public:
    static constexpr bool kClickOnClose = true;
    RulePopup* Make();
    void Close(MainPanel* root) { root->OnHideAllianceReawardPanel(); }
    void Built();
};
