#pragma once
// The fly-in screen: its opener refreshes it first, then it flies in from
// the left over one second when it is not shown yet; its closer flies it
// out to the right. When the fly-out ends and the screen is still meant to
// be hidden (no opener ran meanwhile), it frees its list cells and items.
//
//   class TrainListUI : public FlyListPanel {
//       void OnShow() { FlyShow(); }              // Refresh(), then FlyIn(1, 4)
//       void OnHide() { FlyHide(); }              // FlyOut(1, 6)
//       void Refresh() override { m_rows.Show(m_pList, BuildRows()); m_pBar->Refresh(); }
//       void FreeCells() override { FreeList(m_rows, m_pList); }
//   };
#include "zel/control/FlyPanel.h"
#include "zel/control/MyPageList.h"
#include "zel/control/PageItems.h"

class FlyListPanel : public FlyPanel {
public:
    FlyListPanel() = default;
    ~FlyListPanel() override = default;

    // Refresh, then fly in from the left unless shown already.
    void FlyShow();
    // Fly out to the right when shown.
    void FlyHide();
    // The fly-out's end: hides the panel, then frees the cells while the
    // shown flag is still off.
    void FlyOutEndHandler(engine::Node* node) override;

    virtual void Refresh() {}
    virtual void FreeCells() {}

    // Frees a list's items and removes its cells, empty places included.
    template <class T>
    static void FreeList(PageItems<T>& items, MyPageList* list) {
        items.Clear(list);
        if (list != nullptr) list->ClearCells();
    }
};
