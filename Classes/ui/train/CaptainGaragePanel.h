#pragma once
// CaptainGaragePanel: the driver depot "司机仓库": the standby drivers and
// the paid posts in two paged lists sharing one pair of arrows, wages, the
// purchase of posts, and the tabs "车队" and "强化". Made on first use and
// kept. In driver-board mode (the train card choosing a driver) only the
// post list shows, with the working drivers without a train, and a tap on
// one appoints it to the card's train.
#include <string>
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
class TrainData;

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
    // Every tab change: the train selection of the compose and strengthen
    // tabs goes (clearGroup).
    void ResetData();
    // All four tab toggles unselected.
    void UnselectAllMit();
    void FreshToken();
    void FreshCoupon();
    void FreshCrystal();
    void setSelectTrainID1(int id) { m_iMainTrainId = id; }
    int getSlectTrainID1() const { return m_iMainTrainId; }
    void setSelectTrainID2(int id) { m_iDeputyTrainId = id; }
    int getSlectTrainID2() const { return m_iDeputyTrainId; }
    // The type is a coupon train and the coupon period is on.
    static bool isInCouponTmAndCheckTrain(int trainType);
    void FreshCombine();
    void FreshStrength();

    // What a tab says about the chosen trains (null: none chosen) and
    // whether its button works.
    struct GroupState {
        std::string text;
        bool enabled = false;
        bool shown = false;  // the state label
    };
    static GroupState CombineState(TrainData* main, TrainData* deputy);
    static GroupState StrengthState(TrainData* main, TrainData* deputy);
    // The price texts of the questions: crystals (or coupons) for a compose
    // of that group level, points (or coupons) for a strengthening.
    static std::string CombineCostText(int groupLevel, bool withDeputy, int trainType);
    static std::string StrengthCostText(int trainType);

    void OnClickMainTrain(engine::Ref* sender);
    void OnClickDeputyTrain(engine::Ref* sender);
    void OnClickCombine(engine::Ref* sender);
    void doGroupCompose(engine::Ref* sender);
    void OnShowCapCombRule(engine::Ref* sender);
    void OnClickStrengthMainTrain(engine::Ref* sender);
    void OnClickStrengthDeputyTrain(engine::Ref* sender);
    void OnClickStrengthTrain(engine::Ref* sender);
    void DoStrengthTrain(engine::Ref* sender);
    void OnClickStrengthRule(engine::Ref* sender);

    // Buttons.
    void OnClickClose(engine::Ref* sender);
    void OnClickBuyCaptain(engine::Ref* sender);
    void OnShowCapRule(engine::Ref* sender);
    void OnBuyCapMax(engine::Ref* sender);
    void DoBuyCapMax(engine::Ref* sender);
    void OnPayCashAll(engine::Ref* sender);
    void DoPayCashAll(engine::Ref* sender);
    void OnClickSetUp(engine::Ref* sender);
    // The page arrows: the current list one page back or on, then the
    // page label; each clicks.
    void OnPrePage(engine::Ref* sender);
    void OnNextPage(engine::Ref* sender);
    void OnTab(int index);
    // The four tab handlers: "待岗", "岗位", "车队", "强化".
    // Every tab handler selects its own toggle alone (UnselectAllMit, then
    // its toggle), shows its tab and refreshes.
    void OnTopCapFree();
    void OnTopCapWork();
    void OnTopCombineTrain();
    void OnClickMitStren();
    // A tap on the selected tab keeps it and redraws it.
    void OnTabAgain(int index);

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

    // One of the two train slots of a tab.
    struct TrainSlot {
        engine::Node* placeholder = nullptr;
        engine::Node* picture = nullptr;
        MyLabelTTF* group = nullptr;
        MyLabelTTF* carriage = nullptr;
        MyLabelTTF* name = nullptr;
        MyLabelTTF* type = nullptr;
    };
    // The widgets of the "车队" or "强化" tab.
    struct GroupTab {
        engine::Node* node = nullptr;
        TrainSlot main;
        TrainSlot deputy;
        MyLabelTTF* state = nullptr;
        MyLabelTTF* count = nullptr;  // crystals or points
        MyButton* action = nullptr;   // "合成" or "强化"
        MyButton* pickDeputy = nullptr;
        MyButton* rule = nullptr;     // "?"
    };
    const GroupTab& GetCombineTab() const { return m_combine; }
    const GroupTab& GetStrengthTab() const { return m_strength; }
    MyLabelTTF* GetCouponLabel() const { return m_pCoupon; }

private:
    void BuildGroupTabs();
    void BuildGroupTab(GroupTab& tab, bool strength);
    void FillSlot(GroupTab& tab, TrainSlot& slot, TrainData* train, float x);
    void ClearSlot(TrainSlot& slot, bool placeholder);
    TrainData* MainTrain() const;
    TrainData* DeputyTrain() const;
    void PickMain(int openType);
    void PickDeputy(int openType);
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
    GroupTab m_combine;
    GroupTab m_strength;
    engine::Node* m_pCouponNode = nullptr;
    MyLabelTTF* m_pCoupon = nullptr;
};
