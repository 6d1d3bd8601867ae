#pragma once
// A layer that shows a vector of untyped item pointers one page at a time
// in a fixed grid of rows x columns cells made by an ICellCreator. The
// list owns no item. The owner supplies two optional menu items for the
// previous and next page; the list only enables and disables them (and
// only when both were given). One absolute item index may be selected.
#include <vector>

#include "scene/Layer.h"

namespace engine {
class MenuItem;
}
class ICellCreator;
class ICellRenderer;

class MyPageList : public engine::Layer {
public:
    static MyPageList* Create(int rows, int columns, const engine::Size& cellSize, ICellCreator* creator,
                              bool fillEmpty, engine::MenuItem* preItem, engine::MenuItem* nextItem);

    MyPageList() = default;
    ~MyPageList() override = default;

    void SetData(std::vector<void*> items);
    // Refreshes in place: keeps the current page while it still exists.
    void SetDataCurPage(std::vector<void*> items);
    void PrePage();
    void NextPage();
    void GotoPage(int page);
    void RefreshList();
    // Removes every cell (the items stay); the next page change or data
    // rebuilds them.
    void ClearCells();
    void RefreshPageBtn();
    void SetSelectCellIndex(int index, bool on);

    bool HasPerPage() const { return m_iCurPage > 1; }
    bool HasNextPage() const { return m_iCurPage != 0 && m_iCurPage < GetTotalPage(); }
    int GetCurPage() const { return m_iCurPage; }
    int GetTotalPage() const;
    int GetNumPerPage() const { return m_iNumPerPage > 0 ? m_iNumPerPage : m_iRowCount * m_iColumnCount; }
    void SetNumPerPage(int n) { m_iNumPerPage = n; }
    int GetItemNum() const { return static_cast<int>(m_vItems.size()); }
    float GetRowHeight() const { return m_fRowHeight; }
    int GetRowCount() const { return m_iRowCount; }
    float GetColumnWidth() const { return m_fColumnWidth; }
    int GetColumnCount() const { return m_iColumnCount; }
    int GetSelectIndex() const { return m_iSelectIndex; }
    // The cells of the current page in creation order (children, not
    // retained here; invalid after the next rebuild).
    const std::vector<ICellRenderer*>& GetCells() const { return m_vCells; }

private:
    void Init(int rows, int columns, const engine::Size& cellSize, ICellCreator* creator, bool fillEmpty,
              engine::MenuItem* preItem, engine::MenuItem* nextItem);
    void optNewCell(int row, int col, int index, void* item);

    engine::MenuItem* m_pPreItem = nullptr;
    engine::MenuItem* m_pNextItem = nullptr;
    int m_iCurPage = 0;
    float m_fRowHeight = 1.f;
    float m_fColumnWidth = 1.f;
    int m_iRowCount = 1;
    int m_iColumnCount = 1;
    ICellCreator* m_pCreator = nullptr;
    bool m_bFillEmpty = false;
    std::vector<void*> m_vItems;
    std::vector<ICellRenderer*> m_vCells;
    int m_iSelectIndex = -1;
    int m_iNumPerPage = 0;
};
