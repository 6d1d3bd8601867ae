#pragma once
// FightGroupWinListCellRenderer: one season winner of the fight teams'
// hall of fame, on the ranking's card with the season's first day and
// number on the left.
#include "ui/compete/FightGroupTopListCellRenderer.h"

class FightGroupWinListCellRenderer : public FightGroupTopListCellRenderer {
public:
    static FightGroupWinListCellRenderer* create();
    // item: a CGFightGroupWinListElement, or null.
    void SetData(int index, void* item) override;
};
