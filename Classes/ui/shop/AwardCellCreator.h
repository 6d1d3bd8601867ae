#pragma once
// AwardCellCreator: the cell factory of lists that show award elements
// (AwardTipsCellRenderer), for screens that hold such lists beside their
// own.
#include "ui/shop/AwardTipsCellRenderer.h"
#include "zel/control/ICellCreator.h"

class AwardCellCreator : public ICellCreator {
public:
    ICellRenderer* Create() override { return AwardTipsCellRenderer::create(); }
};
