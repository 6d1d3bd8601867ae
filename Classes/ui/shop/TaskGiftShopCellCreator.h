#pragma once
// TaskGiftShopCellCreator: the cell factory of the event gift shop's cards
// (the shop item card).
#include "ui/shop/GiftShopCellRenderer.h"
#include "zel/control/ICellCreator.h"

class TaskGiftShopCellCreator : public ICellCreator {
public:
    ICellRenderer* Create() override { return GiftShopCellRenderer::create(); }
};
