#pragma once
// The typed, owned items of a MyPageList. The list itself pages untyped
// pointers it does not own (SetData(std::vector<void*>)); a panel that keeps
// its items here owns them for as long as the list shows them, hands them
// to the list in one call, and its cells read them back typed:
//
//   PageItems<TrainRow> m_rows;                      // in the panel
//   m_rows.Show(m_pList, std::move(rows));           // new rows, page 1
//   m_rows.Show(m_pList, std::move(rows), true);     // a refresh in place
//   void TrainRowCell::SetData(int, void* item) { TrainRow* row = PageItems<TrainRow>::Of(item); ... }
//
// Items are snapshots (or ids) of the models, not the models themselves: a
// rebuilt player frees its models, and the list still shows valid rows until
// the panel refreshes or drops them (Clear). Engine objects (Ref) are
// retained instead of deleted.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "zel/control/MyPageList.h"

template <class T>
class PageItems {
public:
    PageItems() = default;
    PageItems(const PageItems&) = delete;
    PageItems& operator=(const PageItems&) = delete;

    // Replaces the items and shows them: from the first page, or keeping the
    // current page (a refresh after a reply). The list lets go of the old
    // cells before the old items are freed.
    void Show(MyPageList* list, std::vector<std::unique_ptr<T>> items, bool keepPage = false) {
        Held fresh;
        fresh.reserve(items.size());
        for (auto& item : items)
            if (item) fresh.push_back(Hold(item.release()));
        Swap(list, std::move(fresh), keepPage);
    }
    // Engine objects: retained while shown.
    template <class U = T, typename std::enable_if<std::is_base_of<engine::Ref, U>::value, int>::type = 0>
    void ShowRefs(MyPageList* list, const std::vector<U*>& items, bool keepPage = false) {
        Held fresh;
        for (U* item : items) {
            if (item == nullptr) continue;
            item->retain();
            fresh.push_back(Hold(item));
        }
        Swap(list, std::move(fresh), keepPage);
    }
    // Empties the list, then frees the items.
    void Clear(MyPageList* list) { Swap(list, Held(), false); }

    size_t size() const { return m_vItems.size(); }
    bool empty() const { return m_vItems.empty(); }
    T* at(size_t i) const { return i < m_vItems.size() ? m_vItems[i].get() : nullptr; }
    // A cell's item back as T (null stays null).
    static T* Of(void* item) { return static_cast<T*>(item); }

private:
    struct Drop {
        void operator()(T* p) const { Free(p); }
    };
    using Held = std::vector<std::unique_ptr<T, Drop>>;
    template <class U = T>
    static typename std::enable_if<std::is_base_of<engine::Ref, U>::value>::type Free(U* p) {
        p->release();
    }
    template <class U = T>
    static typename std::enable_if<!std::is_base_of<engine::Ref, U>::value>::type Free(U* p) {
        delete p;
    }
    static std::unique_ptr<T, Drop> Hold(T* p) { return std::unique_ptr<T, Drop>(p); }

    void Swap(MyPageList* list, Held fresh, bool keepPage) {
        std::vector<void*> pointers;
        pointers.reserve(fresh.size());
        for (auto& item : fresh) pointers.push_back(item.get());
        Held old = std::move(m_vItems);
        m_vItems = std::move(fresh);
        if (list != nullptr) {
            if (keepPage) list->SetDataCurPage(std::move(pointers));
            else list->SetData(std::move(pointers));
        }
        // old goes here, after the list dropped the cells that showed it
    }

    Held m_vItems;
};
