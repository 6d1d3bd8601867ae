#pragma once
// Base class of every list cell. The owning MyPageList sets the cell's
// absolute item index and itself, then hands the item to SetData, and
// tells the cell the list's selected index through RefreshSelect.
#include "scene/Layer.h"

class MyPageList;

class ICellRenderer : public engine::Layer {
public:
    ICellRenderer() = default;
    ~ICellRenderer() override = default;

    // Shows the item (null for a fill-empty cell); the base does nothing.
    virtual void SetData(int index, void* item);
    virtual void SetPageList(MyPageList* list) { m_pPageList = list; }
    virtual void SetIndex(int index) { m_iIndex = index; }
    // Called with the list's selected index whenever it may have changed
    // and once when the cell is made; the base does nothing.
    virtual void RefreshSelect(int selectedIndex);
    // Selects (or clears the selection of) this cell's index in its list.
    virtual void SetSelected(bool on);

    MyPageList* GetPageList() const { return m_pPageList; }
    int GetIndex() const { return m_iIndex; }

protected:
    MyPageList* m_pPageList = nullptr;
    int m_iIndex = -1;
};
