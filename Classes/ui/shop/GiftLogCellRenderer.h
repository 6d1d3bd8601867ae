#pragma once
// GiftLogCellRenderer: one line of a gift log: the date (UTC+8), the goods
// and who gave it to whom.
#include <string>

#include "zel/control/ICellRenderer.h"

class GiftLogCellRenderer : public ICellRenderer {
public:
    static GiftLogCellRenderer* create();
    GiftLogCellRenderer() = default;
    ~GiftLogCellRenderer() override = default;

    void SetData(int index, void* item) override;

    // The line of a row of the flag (TLDFLAG_*_GIVE / _RECEIVE); own is the
    // player's company number.
    static std::string LineOf(int flag, int goodsId, int otherPlayer, double dt, int own);
};
