/*
 * Supplies the depot's page list with post cards; a new card holds no driver until SetData is
 * called on it.
 */
#pragma once
// CaptainWorkCellCreator: makes the depot's post cards.
#include "ui/train/CaptainWorkCellRenderer.h"
#include "zel/control/ICellCreator.h"

class CaptainWorkCellCreator : public ICellCreator {
public:
    CaptainWorkCellCreator() = default;
    ~CaptainWorkCellCreator() override = default;
    ICellRenderer* Create() override { return CaptainWorkCellRenderer::create(); }
};
