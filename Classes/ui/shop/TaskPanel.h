#pragma once
// TaskPanel: the joint-transport event "联运": the event's ranking with the
// player's own card, the shop of trains and parts bought with event coins,
// and the gift shop bought with exchange coupons. The shop tabs show only
// while the event runs. Made on every opening, destroyed on close.
#include <memory>
#include <vector>

#include "ui/common/TabToggle.h"
#include "ui/shop/TaskGiftShopCellCreator.h"
#include "ui/shop/TaskShopCellCreator.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class MyLabelTTF;
class MyPageList;
class PageBar;
class PropPopup;
class SearchBox;
class TopListData;
struct StaticTaskShopBean;
struct StaticTrainBean;

class TaskPanel : public FlyPanel, public ICellCreator {
public:
    enum Tab { kRank = 0, kShop = 1, kGift = 2 };

    static TaskPanel* create();
    TaskPanel() = default;
    ~TaskPanel() override;
    bool init() override;
    void onEnter() override;

    // Flies in and asks for the event.
    void OnShow();
    void OnHide();
    // Redraws the current tab; keepPage after a purchase.
    void Fresh(bool keepPage);
    void ShowTrainPropInfo(StaticTrainBean* train, float cardX, float cardY, bool assembled);

    void OnChgTopList(engine::Ref* sender);
    void OnChgShop(engine::Ref* sender);
    void OnChgGiftShop(engine::Ref* sender);
    void OnClickFind();
    void OnClickRule(engine::Ref* sender);
    void OnClickAward(engine::Ref* sender);
    void OnClickLog(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    // The touch handler of every menu of the panel: hides the properties.
    void OnClickMenu(engine::Ref* menu);
    ICellRenderer* Create() override;

    // Whether the event runs now (Res 0 and start < now < end).
    bool IsActive() const;
    // The train whose name a shop award carries: the train of a train award,
    // the part's train of a part award; -1 otherwise.
    static int AwardTrain(int bagType, int itemId, bool* isPart = nullptr);

    int GetCurrentTab() const { return m_iCurrentTab; }
    TabToggle& GetTab(int tab) { return m_aTabs[tab]; }
    engine::Node* GetNode(int tab) const { return m_aNodes[tab]; }
    MyPageList* GetRankList() const { return m_pRankList; }
    MyPageList* GetShopList() const { return m_pShopList; }
    MyPageList* GetGiftList() const { return m_pGiftList; }
    MyPageList* GetCurrentList() const { return m_pCurrentList; }
    PageBar* GetPageBar() const { return m_pBar; }
    MyLabelTTF* GetTimeLabel() const { return m_pTime; }
    MyLabelTTF* GetMyRankLabel() const { return m_pMyRank; }
    MyLabelTTF* GetMyPointsLabel() const { return m_pMyPoints; }
    MyLabelTTF* GetCoinLabel() const { return m_pCoin; }
    MyLabelTTF* GetCouponLabel() const { return m_pCoupon; }
    SearchBox* GetShopSearch() const { return m_pShopSearch; }
    SearchBox* GetGiftSearch() const { return m_pGiftSearch; }
    // The shop rows now listed, in order.
    const std::vector<StaticTaskShopBean*>& GetShopRows() const { return m_vShopRows; }
    PropPopup* GetPropPopup() const { return m_pProp; }

private:
    void Build();
    void OnTab(int tab, engine::Ref* sender);
    void FreshLayer();
    void FreshMoney();
    void FreshPage();
    // Whether a shop row's award group passes the search once per award.
    static int Passes(int awardGroup, SearchBox* search);

    int m_iCurrentTab = kRank;
    TabToggle m_aTabs[3];
    engine::Node* m_aNodes[3] = {};
    MyPageList* m_pRankList = nullptr;
    MyPageList* m_pShopList = nullptr;
    MyPageList* m_pGiftList = nullptr;
    MyPageList* m_pCurrentList = nullptr;
    PageBar* m_pBar = nullptr;
    MyLabelTTF* m_pTime = nullptr;
    MyLabelTTF* m_pMyRank = nullptr;
    MyLabelTTF* m_pMyPoints = nullptr;
    MyLabelTTF* m_pCoin = nullptr;
    MyLabelTTF* m_pCoupon = nullptr;
    SearchBox* m_pShopSearch = nullptr;
    SearchBox* m_pGiftSearch = nullptr;
    PropPopup* m_pProp = nullptr;
    std::vector<std::unique_ptr<TopListData>> m_vRankItems;
    std::vector<std::unique_ptr<TopListData>> m_vGiftItems;
    std::vector<StaticTaskShopBean*> m_vShopRows;
    TaskShopCellCreator m_shopCellCreator;
    TaskGiftShopCellCreator m_giftCellCreator;
};
