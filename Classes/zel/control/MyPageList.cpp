/*
 * Shows one page of the items as a grid of cells. Each change of data or page first settles the
 * selection, items and page number, then calls RefreshList, which destroys the old cells and
 * builds new ones, and last RefreshPageBtn. Pages count from 1, and SetData uses page 0 for an
 * empty list. The selection is an absolute item index handed to the cells, so it survives turning
 * the page but not new data.
 */
#include "zel/control/MyPageList.h"

#include <algorithm>

#include "base/Log.h"
#include "menu/MenuItem.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/ICellRenderer.h"

MyPageList* MyPageList::Create(int rows, int columns, const engine::Size& cellSize, ICellCreator* creator,
                               bool fillEmpty, engine::MenuItem* preItem, engine::MenuItem* nextItem) {
    auto* list = new MyPageList();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->Init(rows, columns, cellSize, creator, fillEmpty, preItem, nextItem);
    list->autorelease();
    return list;
}

void MyPageList::Init(int rows, int columns, const engine::Size& cellSize, ICellCreator* creator, bool fillEmpty,
                      engine::MenuItem* preItem, engine::MenuItem* nextItem) {
    m_iRowCount = rows;
    m_iColumnCount = columns;
    m_fColumnWidth = cellSize.width;
    m_fRowHeight = cellSize.height;
    m_pCreator = creator;
    m_bFillEmpty = fillEmpty;
    m_pPreItem = preItem;
    m_pNextItem = nextItem;
}

// Rounds up: 7 items at 3 per page give 2 full pages plus 1, so 3. An empty list still counts one
// page, which keeps 1 a valid upper bound for the clamps.
int MyPageList::GetTotalPage() const {
    int n = GetItemNum();
    if (n == 0) return 1;
    int per = GetNumPerPage();
    if (per <= 0) return 1;
    return n / per + (n % per != 0 ? 1 : 0);
}

void MyPageList::SetData(std::vector<void*> items) {
    m_iSelectIndex = -1;
    m_vItems = std::move(items);
    m_iCurPage = m_vItems.empty() ? 0 : 1;
    RefreshList();
    RefreshPageBtn();
}

void MyPageList::SetDataCurPage(std::vector<void*> items) {
    if (m_iCurPage <= 0) {
        SetData(std::move(items));
        return;
    }
    m_iSelectIndex = -1;
    m_vItems = std::move(items);
    // The total is taken from the new items, so they must be stored first: page 3 at 4 per page
    // becomes page 2 when 5 items are left.
    m_iCurPage = std::min(std::max(m_iCurPage, 1), GetTotalPage());
    RefreshList();
    RefreshPageBtn();
}

void MyPageList::PrePage() {
    if (!HasPerPage()) return;
    --m_iCurPage;
    RefreshList();
    RefreshPageBtn();
}

void MyPageList::NextPage() {
    if (!HasNextPage()) return;
    ++m_iCurPage;
    RefreshList();
    RefreshPageBtn();
}

void MyPageList::GotoPage(int page) {
    m_iCurPage = page;
    if (m_iCurPage > GetTotalPage()) {
        m_iCurPage = GetTotalPage();
    } else if (m_iCurPage < 1) {
        m_iCurPage = 1;
    }
    RefreshList();
    RefreshPageBtn();
}

void MyPageList::RefreshPageBtn() {
    if (m_pPreItem == nullptr || m_pNextItem == nullptr) return;
    m_pNextItem->setEnabled(HasNextPage());
    m_pPreItem->setEnabled(HasPerPage());
}

void MyPageList::ClearCells() {
    removeAllChildrenWithCleanup(true);
    m_vCells.clear();
}

void MyPageList::RefreshList() {
    removeAllChildrenWithCleanup(true);
    m_vCells.clear();
    int per = GetNumPerPage();
    // Page 0 would give a negative start, hence the floor at 0. Page 3 at 8 per page starts at
    // index 16.
    int start = std::max(0, per * (m_iCurPage - 1));
    int n = GetItemNum();
    for (int r = 0; r < m_iRowCount; ++r) {
        for (int c = 0; c < m_iColumnCount; ++c) {
            int slot = r * m_iColumnCount + c;
            int index = start + slot;
            // When fewer items go on a page than the grid has slots, the rest must stay without
            // items: with 4 per page in a 2 x 3 grid, slots 4 and 5 would otherwise repeat the
            // next page's first items.
            if (n > 0 && index < n && slot < per) {
                optNewCell(r, c, index, m_vItems[static_cast<size_t>(index)]);
            } else if (m_bFillEmpty) {
                optNewCell(r, c, index, nullptr);
            }
        }
    }
}

void MyPageList::optNewCell(int row, int col, int index, void* item) {
    ICellRenderer* cell = m_pCreator != nullptr ? m_pCreator->Create() : nullptr;
    if (cell == nullptr) {
        engine::log("MyPageList: the cell creator gave no cell for index %d", index);
        return;
    }
    const engine::Vec2& anchor = getAnchorPoint();
    float offX = m_iColumnCount * m_fColumnWidth * anchor.x;
    float offY = m_iRowCount * m_fRowHeight * anchor.y;
    // Row 0 is the top row while y grows upward, so the row is counted back from the row count;
    // the half steps aim at the middle of the slot. With 2 rows of height 100 and anchor 0.5, the
    // rows lie at y 50 and -50.
    cell->setPosition((col + 0.5f) * m_fColumnWidth - offX, (m_iRowCount - row - 0.5f) * m_fRowHeight - offY);
    addChild(cell);
    cell->SetIndex(index);
    cell->SetPageList(this);
    cell->SetData(index, item);
    m_vCells.push_back(cell);
    // A rebuilt cell knows nothing of the selection, so it is told here, after its index and data
    // are set.
    cell->RefreshSelect(m_iSelectIndex);
}

void MyPageList::SetSelectCellIndex(int index, bool on) {
    m_iSelectIndex = on ? index : -1;
    // By index: a cell that rebuilds the list from its RefreshSelect leaves
    // the walk on the new cells instead of freed ones.
    for (size_t i = 0; i < m_vCells.size(); ++i) m_vCells[i]->RefreshSelect(m_iSelectIndex);
}
