#pragma once
// AwardTipsListUI: the list of awards just received, one award group at a
// time (AwardData's shown lines under its source name). This form keeps
// what it was asked to show (ui/LeastPanel.h records its calls); the award
// cards are not drawn yet.
#include <string>

#include "ui/LeastPanel.h"

class AwardTipsListUI : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AwardTipsListUI, HideAwardListUi())

    // Takes the shown group of the player's award data and flies in when
    // hidden.
    void OnShow();
    // Flies out to the right.
    void OnHide();

    const std::string& GetShownSource() const { return m_sSource; }
    int GetShownLineCount() const { return m_iLines; }

private:
    std::string m_sSource;
    int m_iLines = 0;
};
