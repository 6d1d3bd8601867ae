#pragma once
// BlackMarketPanel: the train black market "火车黑市": the week's trains
// and parts sold in limited server-wide stock for points or crystals, the
// discount tickets "1折券" … "5折券" sold for gems, and the discount shop
// whose goods are bought at full price or cheaper with the best ticket
// held. The two discount tabs show once the discount event answered. Made
// on every opening, freed on closing.
#include <memory>
#include <vector>

#include "ui/shop/BlackMarketCellRenderer.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class CGDiscountInfoRes;
class DiscountData;
class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;
class PageBar;
class PropPopup;
class TabGroup;
struct StaticCommodityBean;
struct StaticTrainBean;

class BlackMarketPanel : public FlyPanel, public ICellCreator {
public:
    enum { kTabPoints = 0, kTabGems = 1, kTabTickets = 2, kTabShop = 3 };
    static constexpr int kTicketTypes = 5;
    static constexpr int kNoTicket = 100;
    // The commodity of ticket type N is kTicketCommodityBase + N.
    static constexpr int kTicketCommodityBase = 332;
    // The commodity kind (column 6) of the discount shop's goods.
    static constexpr int kDiscountGoodsKind = 12;

    static BlackMarketPanel* create();
    BlackMarketPanel();
    ~BlackMarketPanel() override;

    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow();
    void OnHide();
    // Redraws the shown tab; keepPage keeps the market page (after a
    // purchase), else page 1. The discount shop always keeps its goods.
    void FreshData(bool keepPage);
    void SetDiscountInfo(CGDiscountInfoRes* info);
    void SetShopTicketNum(int type, int num);
    // The tickets gained since the count last known (negative when fewer).
    int SetMyTicketNum(int type, int num);
    void SetBuyNum(int coid, int num);
    void ShowTrainPropInfo(StaticTrainBean* row, float x, float y);
    // A menu whose touches hide the properties pop-up (the cells' menus):
    // its touch handler is OnClickMenu.
    void WatchMenu(MyMenu* menu);
    void OnClickMenu(engine::Ref* menu);

    void OnTab(int index);
    void OnClickRule(engine::Ref* sender);
    void OnClickDiscountRule(engine::Ref* sender);
    void OnClickTicket(engine::Ref* sender);
    void DoBuyTicket(engine::Ref* sender);
    void OnClickGoodsPre(engine::Ref* sender);
    void OnClickGoodsNext(engine::Ref* sender);
    void OnClickBuyGoods(engine::Ref* sender);
    void DoBuyGoods(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // What the screen shows, for its tests.
    int GetCurrentTab() const { return m_iCurrentTab; }
    TabGroup* GetTabs() const { return m_pTabs; }
    MyPageList* GetPointsList() const { return m_pPointsList; }
    MyPageList* GetGemList() const { return m_pGemList; }
    MyPageList* GetCurrentList() const { return m_pCurrentList; }
    PageBar* GetMarketBar() const { return m_pMarketBar; }
    PageBar* GetGoodsBar() const { return m_pGoodsBar; }
    engine::Node* GetTicketPage() const { return m_pTicketPage; }
    engine::Node* GetShopPage() const { return m_pShopPage; }
    MyButton* GetTicketButton(int type) const;
    MyLabelTTF* GetTicketStockLabel(int type) const;
    MyLabelTTF* GetMyTicketLabel(int type) const;
    MyButton* GetBuyGoodsButton() const { return m_pBuyGoods; }
    MyButton* GetCloseButton() const { return m_pClose; }
    MyLabelTTF* GetGoodsName() const { return m_pGoodsName; }
    MyLabelTTF* GetFullPrice() const { return m_pFullPrice; }
    MyLabelTTF* GetTicketPrice() const { return m_pTicketPrice; }
    MyLabelTTF* GetRemain() const { return m_pRemain; }
    MyLabelTTF* GetSaving() const { return m_pSaving; }
    engine::Node* GetGoodsPicture() const { return m_pGoodsPicture; }
    PropPopup* GetPropPopup() const { return m_pTrainPropPop; }
    DiscountData* GetDiscountData() const { return m_pDiscountData.get(); }
    const std::vector<StaticCommodityBean*>& GetDiscountGoods() const { return m_vDiscountGoods; }
    int GetGoodsIndex() const { return m_iGoodsIndex; }
    int GetBestTicket() const { return m_iBestTicket; }
    StaticCommodityBean* GetShownGoods() const { return m_pShownGoods; }
    StaticCommodityBean* GetPayGoods() const { return m_pPayGoods; }
    // The discount shop's goods in display order (available first).
    void reOrderGoods();
    void chgDiscountGoods();

private:
    void Build();
    void Unselected();
    void FreshMarket(bool keepPage);
    void FreshTickets();
    void FreshShop();
    void FreshGoodsBar();
    int RemainOf(const StaticCommodityBean* goods) const;
    DiscountData& Discount();

    int m_iCurrentTab = kTabPoints;
    MyPageList* m_pPointsList = nullptr;
    MyPageList* m_pGemList = nullptr;
    MyPageList* m_pCurrentList = nullptr;
    PageItems<BlackMarketOffer_t> m_pointsItems;
    PageItems<BlackMarketOffer_t> m_gemItems;
    engine::Node* m_pMarketNode = nullptr;
    engine::Node* m_pTicketPage = nullptr;
    engine::Node* m_pShopPage = nullptr;
    engine::Node* m_pGoodsPicture = nullptr;
    std::unique_ptr<DiscountData> m_pDiscountData;
    std::vector<StaticCommodityBean*> m_vDiscountGoods;
    int m_iGoodsIndex = 0;
    int m_iBestTicket = kNoTicket;
    StaticCommodityBean* m_pShownGoods = nullptr;
    StaticCommodityBean* m_pPayGoods = nullptr;
    int m_iPendingTicket = 0;
    int m_iPendingGoods = 0;
    PropPopup* m_pTrainPropPop = nullptr;
    TabGroup* m_pTabs = nullptr;
    PageBar* m_pMarketBar = nullptr;
    PageBar* m_pGoodsBar = nullptr;
    MyButton* m_pClose = nullptr;
    MyButton* m_aTicketBuy[kTicketTypes] = {};
    MyLabelTTF* m_aTicketStock[kTicketTypes] = {};
    MyLabelTTF* m_aMyTicket[kTicketTypes] = {};
    MyButton* m_pBuyGoods = nullptr;
    MyLabelTTF* m_pFullPrice = nullptr;
    MyLabelTTF* m_pTicketPrice = nullptr;
    MyLabelTTF* m_pRemain = nullptr;
    MyLabelTTF* m_pGoodsName = nullptr;
    MyLabelTTF* m_pSaving = nullptr;
};
