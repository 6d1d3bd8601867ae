#pragma once
// TaskShopCellCreator: the cell factory of the event shop's cards.
#include "ui/shop/TaskShopListCellRenderer.h"
#include "zel/control/ICellCreator.h"

class TaskShopCellCreator : public ICellCreator {
public:
    ICellRenderer* Create() override { return TaskShopListCellRenderer::create(); }
};
