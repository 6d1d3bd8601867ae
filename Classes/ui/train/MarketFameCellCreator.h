#pragma once
// MarketFameCellCreator: makes the fame store's cells for the market's fame list.
#include "ui/train/MarketFameCellRenderer.h"
#include "zel/control/ICellCreator.h"

class MarketFameCellCreator : public ICellCreator {
public:
    ICellRenderer* Create() override { return MarketFameCellRenderer::create(); }
};
