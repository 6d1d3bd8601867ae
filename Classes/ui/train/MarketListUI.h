#pragma once
// MarketListUI: the market "大卖场". Six tabs over six paged lists of
// 268 x 147 cards: parts and trains for points (with the search), the gem
// market, the coupon shop, the fame store (from level 90) and the
// time-limited goods (only while there are any). Made at start by the UI
// root and kept for the whole login: the open tab, page and search text
// survive closing; the cells of the part, train and gem lists are freed
// after each fly-out.
#include <string>
#include <vector>

#include "ui/common/FlyListPanel.h"
#include "ui/train/MarketFameCellCreator.h"
#include "zel/control/ICellCreator.h"

namespace engine {
class Sprite;
}
class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;
class PageBar;
class PropPopup;
class SearchBox;
class TabGroup;
class TrainMarketData;
struct StaticTrainBean;

class MarketListUI : public FlyListPanel, public ICellCreator {
public:
    enum Tab { TAB_PART, TAB_TRAIN, TAB_RMB, TAB_COUPON, TAB_FAME, TAB_TIME, TAB_COUNT };

    static MarketListUI* create();
    MarketListUI() = default;
    ~MarketListUI() override;

    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // The search off, the time-limited tab as the goods allow, the list
    // rebuilt, the fly-in, the fame tab from level 90, the HUD hint.
    void OnShow();
    void OnHide() { FlyHide(); }
    // Rebuilds the visible tab's list; resetPage goes back to page 1, else
    // the current page stays while it still exists.
    void Fresh(bool resetPage);
    void Refresh() override { Fresh(false); }
    void FreeCells() override;

    void RefreshGerms();
    void RefreshFame();
    void RefreshMoneyScoreNum(int n);
    void RefreshListPage();
    // The next opening shows the gem market.
    void ShowRmbTrain() { m_bShowRmbNext = true; }
    void OnAppStoreRefreshOk() {}

    // The properties pop-up beside the card at (x, y) of the list centre.
    void ShowTrainPropInfo(StaticTrainBean* row, float x, float y, bool isPart);

    // Switches to the tab as its toggle does (nothing when it is open).
    void SelectTab(int tab);
    int GetTab() const { return m_iTab; }

    void OnClickClose(engine::Ref* sender);
    void OnClickBuyToken(engine::Ref* sender);
    void OnClickFameFresh(engine::Ref* sender);
    void OnClickFameRule(engine::Ref* sender);
    void OnClickOrders(engine::Ref* sender);
    void OnClickFind();
    void OnTabSelected(int tab);
    // The tab handlers: "零件", "整车", "高级车", "购物券", "声望店", "限时".
    void OnTopItemPart() { OnTabSelected(TAB_PART); }
    void OnTopItemTrain() { OnTabSelected(TAB_TRAIN); }
    void OnTopItemRmbTrain() { OnTabSelected(TAB_RMB); }
    void OnTopMoneyScoreShop() { OnTabSelected(TAB_COUPON); }
    void OnTopFameStore() { OnTabSelected(TAB_FAME); }
    void OnTopItemTimeToken() { OnTabSelected(TAB_TIME); }

    MyPageList* GetList(int tab) const { return tab >= 0 && tab < TAB_COUNT ? m_aList[tab] : nullptr; }
    MyPageList* GetCurList() const { return m_pCurList; }
    TabGroup* GetTabs() const { return m_pTabs; }
    PageBar* GetPageBar() const { return m_pBar; }
    SearchBox* GetSearch() const { return m_pSearch; }
    PropPopup* GetPropPopup() const { return m_pProp; }
    MyLabelTTF* GetGemLabel() const { return m_pGem; }
    MyLabelTTF* GetFameLabel() const { return m_pFame; }
    MyLabelTTF* GetFreshLabel() const { return m_pFreshNum; }
    MyLabelTTF* GetCouponLabel() const { return m_pCoupon; }
    MyButton* GetFameFreshButton() const { return m_pFameFresh; }
    const std::vector<TrainMarketData*>& GetCouponEntries() const { return m_vCouponEntries; }

private:
    void ReleaseCouponEntries();
    std::vector<void*> CouponItems();
    void ShowExtras(int tab);

    MyPageList* m_aList[TAB_COUNT] = {};
    MyPageList* m_pCurList = nullptr;
    int m_iTab = TAB_TRAIN;
    MarketFameCellCreator m_fameCreator;
    std::vector<TrainMarketData*> m_vCouponEntries;
    bool m_bShowRmbNext = false;

    TabGroup* m_pTabs = nullptr;
    PageBar* m_pBar = nullptr;
    SearchBox* m_pSearch = nullptr;
    PropPopup* m_pProp = nullptr;
    // The controls shown with some tabs only.
    engine::Node* m_pTokenGroup = nullptr;   // "买点卷"
    engine::Node* m_pGemGroup = nullptr;     // gem frame, gem label, "账单"
    engine::Node* m_pCouponGroup = nullptr;  // coupon note and label
    engine::Node* m_pFameGroup = nullptr;    // fame rule line, refreshes, fame, "刷新", "说明"
    MyLabelTTF* m_pGem = nullptr;
    MyLabelTTF* m_pFame = nullptr;
    MyLabelTTF* m_pFreshNum = nullptr;
    MyLabelTTF* m_pCoupon = nullptr;
    MyButton* m_pFameFresh = nullptr;
};
