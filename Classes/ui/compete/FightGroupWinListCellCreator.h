#pragma once
// FightGroupWinListCellCreator: makes the hall-of-fame cells of the
// fight-team ranking window.
#include "zel/control/ICellCreator.h"

class FightGroupWinListCellCreator : public ICellCreator {
public:
    ICellRenderer* Create() override;
};
