#pragma once
// MainQuestLabel: the HUD's label of the first normal quest in progress.
// This form keeps which quest it shows; the name, progress and claim
// button are not drawn yet.
#include "scene/Node.h"

class MainQuestLabel : public engine::Node {
public:
    static MainQuestLabel* create();

    // Takes the first normal quest in progress of the player (-1: none).
    void Refresh();
    int GetShownQuestId() const { return m_iQuestId; }
    int GetRefreshCount() const { return m_iRefresh; }

private:
    int m_iQuestId = -1;
    int m_iRefresh = 0;
};
