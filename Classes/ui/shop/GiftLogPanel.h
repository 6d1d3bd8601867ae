#pragma once
// GiftLogPanel: "记录", the goods one of the four gift shops sold to the
// player or gave on his behalf ("购买赠送", all at once) and those he
// received ("领取", page by page from the server). It serves one shop kind
// for its life and keeps the last answer of each tab.
#include <memory>
#include <vector>

#include "data/TopListData.h"
#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class MyPageList;
class PageBar;
class TabGroup;

class GiftLogPanel : public engine::Layer, public ICellCreator {
public:
    // One row of a log: goods, the other company and the date.
    struct Entry {
        int goodsId = 0;
        int player = 0;
        double dt = 0;
    };
    enum { TAB_GIVE = 0, TAB_RECEIVE = 1 };

    static GiftLogPanel* create();
    GiftLogPanel() = default;
    ~GiftLogPanel() override;

    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // Shows the panel for the log kind and asks for the given list.
    void onShow(int kind);
    void onHide() {}
    int GetKind() const { return m_iKind; }

    // The answers of the four kinds: each entry becomes a row.
    template <class M>
    void setGiveList(M* reply) {
        if (reply == nullptr) return;
        std::vector<Entry> rows;
        for (int i = 0; reply->GetPList() != nullptr && i < reply->GetListLen(); ++i)
            if (auto* e = reply->GetPList()[i]) rows.push_back(Entry{Id(e->GetGoodsId()), e->GetToPlayer(), e->GetDt()});
        TakeGive(std::move(rows));
    }
    template <class M>
    void setGetList(M* reply) {
        if (reply == nullptr) return;
        std::vector<Entry> rows;
        for (int i = 0; reply->GetPList() != nullptr && i < reply->GetListLen(); ++i)
            if (auto* e = reply->GetPList()[i])
                rows.push_back(Entry{Id(e->GetGoodsId()), e->GetFromPlayer(), e->GetDt()});
        TakeReceive(std::move(rows), reply->GetPage(), reply->GetAllPage());
    }

    void SendGiveReq();
    void SendReceiveReq(int page);
    void fresh();
    void FreshPageLabel();

    void OnTab(int index);
    void OnClickPre(engine::Ref* sender);
    void OnClickNext(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    MyPageList* GetList() const { return m_pList; }
    PageBar* GetBar() const { return m_pBar; }
    TabGroup* GetTabs() const { return m_pTabs; }
    int GetReceivePage() const { return m_iReceivePage; }

private:
    // Goods ids of 16-bit fields as the server meant them.
    static int Id(short id) { return static_cast<unsigned short>(id); }
    static int Id(int id) { return id; }
    void TakeGive(std::vector<Entry> rows);
    void TakeReceive(std::vector<Entry> rows, int page, int pages);
    void Build();

    int m_iKind = 0;
    bool m_bHasGive = false;
    bool m_bHasReceive = false;
    std::vector<Entry> m_vGive;
    std::vector<Entry> m_vReceive;
    PageItems<TopListData> m_items;
    int m_iReceivePage = 1;
    int m_iReceivePageCount = 1;
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
    TabGroup* m_pTabs = nullptr;
};
