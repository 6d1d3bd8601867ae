/*
 * Gives cells empty hooks to override and passes SetSelected to the owning list by item index.
 */
#include "zel/control/ICellRenderer.h"

#include "zel/control/MyPageList.h"

void ICellRenderer::SetData(int /*index*/, void* /*item*/) {}

void ICellRenderer::RefreshSelect(int /*selectedIndex*/) {}

void ICellRenderer::SetSelected(bool on) {
    if (m_pPageList != nullptr) m_pPageList->SetSelectCellIndex(m_iIndex, on);
}
