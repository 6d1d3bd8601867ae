#pragma once
// CaptainGaragePanel: the driver depot "司机仓库": the standby drivers and
// the paid posts in two paged lists sharing one pair of arrows, wages, the
// purchase of posts, and the tabs "车队" and "强化". Made on first use and
// kept. In driver-board mode (the train card choosing a driver) only the
// post list shows, with the working drivers without a train, and a tap on
// one appoints it to the card's train.
#include <vector>

#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class CaptainData;
class CaptainWorkCellCreator;
class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;
class PageBar;
class TabGroup;

class CaptainGaragePanel : public FlyPanel, public ICellCreator {
public:
    enum Tab { kTabFree = 0, kTabWork = 1, kTabCombine = 2, kTabStrength = 3 };

    static CaptainGaragePanel* create();
    CaptainGaragePanel() = default;
    ~CaptainGaragePanel() override;
    bool init() override;
    void onEnter() override;
    // The standby list's cells.
    ICellRenderer* Create() override;

    void OnShow(bool refresh);
    void OnHide();
    void Fresh();
    void FlyOutEndHandler(engine::Node* node) override;

    // Driver-board mode: entering it shows the post tab alone; false ends it.
    void SetUseForCaptainBoard(bool on = true);
    bool GetUseForCaptainBoard() const { return m_bCaptainBoard; }
    // Reads and ends the mode.
    bool UseForCaptainBoard();

    // Frees the empty-post and buy-a-post items of the post list.
    void ClearEmptyCapData();

    // The compose and strengthen tabs.
    void clearGroup();
    void FreshToken();
    void FreshCoupon();
    void FreshCrystal();
    void setSelectTrainID1(int id) { m_iMainTrainId = id; }
    int getSlectTrainID1() const { return m_iMainTrainId; }
    void setSelectTrainID2(int id) { m_iDeputyTrainId = id; }
    int getSlectTrainID2() const { return m_iDeputyTrainId; }

    // Buttons.
    void OnClickClose(engine::Ref* sender);
    void OnClickBuyCaptain(engine::Ref* sender);
    void OnShowCapRule(engine::Ref* sender);
    void OnBuyCapMax(engine::Ref* sender);
    void DoBuyCapMax(engine::Ref* sender);
    void OnPayCashAll(engine::Ref* sender);
    void DoPayCashAll(engine::Ref* sender);
    void OnClickSetUp(engine::Ref* sender);
    void OnTab(int index);

    // The "一键支付" price: Σ count × wage after the reduction over the
    // classes 1 to 3 that have a row; -1 with no working driver.
    static int CashAllPrice();

    MyPageList* GetStandbyList() const { return m_pStandbyList; }
    MyPageList* GetPostList() const { return m_pPostList; }
    MyPageList* GetCurrentList() const { return m_pCurrentList; }
    TabGroup* GetTabs() const { return m_pTabs; }
    PageBar* GetPageBar() const { return m_pBar; }
    size_t GetPlaceholderCount() const { return m_vPlaceholders.size(); }
    MyButton* GetSetUpButton() const { return m_pSetUp; }

private:
    void ShowTab(int index);
    void FreshFree();
    void FreshWork();
    void RefreshListPage();

    MyPageList* m_pStandbyList = nullptr;
    MyPageList* m_pPostList = nullptr;
    MyPageList* m_pCurrentList = nullptr;
    CaptainWorkCellCreator* m_pWorkCreator = nullptr;
    PageItems<CaptainData> m_freeItems;
    PageItems<CaptainData> m_workItems;
    std::vector<CaptainData*> m_vPlaceholders;
    bool m_bCaptainBoard = false;
    int m_iMainTrainId = -1;
    int m_iDeputyTrainId = -1;

    TabGroup* m_pTabs = nullptr;
    PageBar* m_pBar = nullptr;
    MyLabelTTF* m_pNote = nullptr;
    MyLabelTTF* m_pRule = nullptr;
    engine::Node* m_pFreeNode = nullptr;
    engine::Node* m_pWorkNode = nullptr;
    MyButton* m_pSetUp = nullptr;
};
