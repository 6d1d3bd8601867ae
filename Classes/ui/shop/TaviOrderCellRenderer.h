#pragma once
// TaviOrderCellRenderer: one order in one line: its id, the product's name,
// its delivery state and the date it was opened (UTC+8), yellow on odd rows.
#include <string>

#include "zel/control/ICellRenderer.h"

class CGTaviOrderListElement;

class TaviOrderCellRenderer : public ICellRenderer {
public:
    static TaviOrderCellRenderer* create();
    TaviOrderCellRenderer() = default;
    ~TaviOrderCellRenderer() override = default;

    void SetData(int index, void* item) override;

    // The state text of an order status.
    static const char* StateText(int status);
    // "%m/%d %H:%M" of ms since 1970 in UTC+8.
    static std::string DateText(double addedMs);

private:
    const CGTaviOrderListElement* m_pShownOrder = nullptr;
};
