/*
 * Declares the layer that holds the HUD's buttons and labels, along with the mode, group and role
 * numbers that index them. Elements are built into group nodes, with buttons also filed by role in
 * m_aBtn, so later code finds a button by its role instead of searching the node tree. After
 * building, outside code pushes state in: the refresh methods read the global player object and
 * rewrite labels, visibility or enabled flags. Groups have to exist before the builders of the
 * menus file run, because those add children to them directly. Fold state is shared too, since the
 * invest and lottery buttons combine it with conditions of their own.
 */
#pragma once
// TitleInfoPanel: the in-game head-up display. It follows the game view in
// one of four modes (station, running, map, route planning) and shows the
// element groups of that mode: the money bar and the menu buttons that open
// the game's panels (TitleInfoPanel_menus.cpp), and the train controls and
// run displays (TitleInfoPanel.cpp, TitleInfoPanel_train.cpp). It owns the
// event toasts (TitleInfoEventPanel) and drives them once a second of server
// time.
//
// The entry points other code calls are also recorded as "Name(args)"
// (LeastForm), so a caller's test can see what reached the HUD.
#include <cstdint>
#include <string>

#include "scene/Layer.h"
#include "ui/LeastPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/TimeShowText.h"

class MainQuestLabel;
class MyLabelTTF;
class MyMenu;
class StationData;
class TitleInfoEventPanel;
class TrainData;
namespace engine {
class Sprite;
}

// HUD modes.
enum {
    // The mode travels as a plain int through SetMode, ShowGroups and GetCurPannel, so the
    // compiler does not stop a value outside this list.
    CUR_PANEL_STATION = 0,
    CUR_PANEL_RUN = 1,
    CUR_PANEL_MAP = 2,
    CUR_PANEL_MAP_WP = 3,
};

class TitleInfoPanel : public engine::Layer, public LeastForm {
public:
    static TitleInfoPanel* create() { return engine::createObject<TitleInfoPanel>(); }
    // The instance is reached through g_pTitleInfoPanel while it lives.
    TitleInfoPanel();
    ~TitleInfoPanel() override;
    bool init() override;
    void update(float dt) override;

    // The element groups, in the order init builds them.
    enum Group {
        // These values index both m_aGroup and m_aMenu. A new group belongs before kGroupCount,
        // which sizes the two arrays.
        kDepart,
        kTrainList,
        kPerformance,
        kRoute,
        kTopBar,
        kReturn,
        kMapTools,
        kRunBars,
        kStation,
        kInfoStrip,
        kRunning,
        kGroupCount
    };
    // There is no range check: kGroupCount itself is one past the end and must not be passed.
    engine::Node* GetGroup(Group g) const { return m_aGroup[g]; }

    // ---- modes -------------------------------------------------------------
    void OnShowStationPanel();
    void OnShowRunPanel();
    void OnShowMapPanel();
    void OnShowMapPanelWp();
    // Before the first mode change this is CUR_PANEL_MAP, the field's initial value.
    int GetCurPannel() const { return m_iCurPanel; }

    // ---- run displays --------------------------------------------------------
    void ShowCurTrain(TrainData* train);
    void ShowRunInfo(TrainData* train);
    void ShowStationInfo(TrainData* train, int stationId);
    void ClearTopBar();
    void ShowCurStation(StationData* station, int64_t now);
    void SetTimeText(long long ms);
    void ShowIncome(long long income, long long cost);
    void StopRunTime();
    long long GetNetIncome() const { return m_lNetIncome; }

    // ---- train controls --------------------------------------------------------
    // Enables the depart button, then lets the hints decide afresh.
    void EnableDeportTrainBtn(bool enable);
    bool IsDeportTrainBtnEnabled() const { return m_bDeportEnabled; }
    void EnabledTrainInfoBtn(bool enable);
    void checkUnLoadAllGoodsBtn();
    void checkGotoStationBtnEnable();
    void FreshWayPointStartTrainBtn();
    void IsShowCapSendBtn();
    void DoShowMap();
    void FreshShowGoodsModeBtn();
    int GetShowGoodsMode() const { return m_iGoodsMode; }
    bool IsTrainShown() const { return m_bShowTrain; }

    // Button handlers (also called by the scenes and message boxes).
    void OnClickDeportTrain(engine::Ref* sender);
    void DoWillStartTrain(engine::Ref* sender);
    void DoStartTrain(engine::Ref* sender);
    void OnSpeedUp(engine::Ref* sender);
    void DoSpeedUp(engine::Ref* sender);
    void OnClickAutoDeportTrain(engine::Ref* sender);
    void OnClickStopAutoDeportTrain(engine::Ref* sender);
    void OnClickRefreshGoods(engine::Ref* sender);
    void DoForceRefreshGoods(engine::Ref* sender);
    void OnClickUnLoadAllGoods(engine::Ref* sender);
    void OnClickShowGoodsMode(engine::Ref* sender);
    void OnZoomUp(engine::Ref* sender);
    void OnZoomDown(engine::Ref* sender);
    void OnClickShowTrain(engine::Ref* sender);
    void OnClickNextTrain(engine::Ref* sender);
    void OnExit(engine::Ref* sender);
    void OnRuning2Station(engine::Ref* sender);
    void OnRollBack(engine::Ref* sender);
    void OnClear(engine::Ref* sender);
    void OnGoBackStation(engine::Ref* sender);
    void OnStartLinePanel(engine::Ref* sender);
    void OnGoStartLine(engine::Ref* sender);
    void OnClickTrainInfo(engine::Ref* sender);
    void OnShowTrainList(engine::Ref* sender);

    // ---- top bar and menus (TitleInfoPanel_menus.cpp) ----------------------------
    void ShowSelf();
    // Works from the level passed in and stores nothing, so it has to be called again when the
    // level changes.
    void LevelUpdate(int level);
    void FreshInvestBtn();
    void freshLotteryBtn();
    // Does nothing, as the transport button has no condition of its own: its visibility follows
    // the fold through FoldRight.
    void freshTransportBtn() {}
    // The main quest label hides when true, shows when false.
    void isFinishMission(bool finished);
    // Shows the badge over the market button if the level and the first quest allow it. A call
    // that fails those tests leaves the badge as it is, and HideMarketGuide takes it away.
    void ShowMarketGuide();
    void HideMarketGuide();
    // Can be called repeatedly: the portrait load starts once, on the first call that finds the
    // data it needs.
    void initHead();
    bool IsFolded() const { return m_bFolded; }
    void OnClickHideRight(engine::Ref* sender);
    void OnClickShowRight(engine::Ref* sender);
    void OnClickAd(engine::Ref* sender);
    void OnClickTargetAd(engine::Ref* sender);
    void OnConfirmAD(engine::Ref* sender);
    void OnConfirmTargetAD(engine::Ref* sender);
    // Handlers no button uses: the first plays the click sound, the second
    // does nothing.
    void OnClickInvited(engine::Ref* sender);
    void OnBuyPowerOk(engine::Ref* /*sender*/) {}

    // The openers below ignore their sender, so code that calls one directly can pass nullptr.
    void OnShowSysSetup(engine::Ref* sender);
    void OnClickShowHelp(engine::Ref* sender);
    void OnClickNotice(engine::Ref* sender);
    void onClickChat(engine::Ref* sender);
    void OnClickAlliance(engine::Ref* sender);
    void OnClickTopList(engine::Ref* sender);
    void OnLadderMatchPanel(engine::Ref* sender);
    void OnWorldCelebration(engine::Ref* sender);
    void onClickDailyNews(engine::Ref* sender);
    void OnClickCaptainGarage(engine::Ref* sender);
    void OnClickStationSys(engine::Ref* sender);
    void OnClickCargo(engine::Ref* sender);
    void OnShowMap(engine::Ref* sender);
    void OnClickFightGroup(engine::Ref* sender);
    void OnClickWelfare(engine::Ref* sender);
    void OnClickMacket(engine::Ref* sender);
    void OnClickBuyGem(engine::Ref* sender);
    void OnClickInvestment(engine::Ref* sender);
    void OnClickBuyGift(engine::Ref* sender);
    void OnClickHeiShi(engine::Ref* sender);
    void OnClickTrainMuseum(engine::Ref* sender);
    void OnShowMissionDailyList(engine::Ref* sender);
    void onClickLottery(engine::Ref* sender);
    void onClickTransport(engine::Ref* sender);
    void OnClickBuyGold(engine::Ref* sender);
    void OnClickBuyToken(engine::Ref* sender);
    void OnClickBuyCrystal(engine::Ref* sender);

    // ---- owned parts and anchors --------------------------------------------------
    TitleInfoEventPanel* GetEventPannel() const { return m_pEventPanel; }
    MainQuestLabel* GetMainQuestPanel() const { return m_pQuestLabel; }
    engine::Node* GetNodeNewbieGuide() const { return m_pHintNode; }
    MyButton* GetMbStartTrainUiABCD() const { return m_pBtnDepart; }
    MyButton* GetMbTrainListUiABC() const { return m_pBtnTrainList; }
    // This and GetMbMarketUiA return null until initUiMenus has built the buttons.
    MyButton* GetMbRunMapUiABC() const { return m_pBtnMap; }
    MyButton* GetMbMarketUiA() const { return m_pBtnMarket; }

    // Buttons without a caption, by role (for anchors and tests).
    enum Btn {
        // Each role is an index into m_aBtn. The order has no link to screen position, which comes
        // from the tables and calls that build the buttons.
        kBtnDepart, kBtnReturn, kBtnSpeedUp, kBtnStopAuto, kBtnAutoDepart, kBtnSavedRoute, kBtnGuaJiRoute,
        kBtnRefresh, kBtnUnload, kBtnNextTrain, kBtnZoomIn, kBtnZoomOut, kBtnPerformance, kBtnTrainList,
        kBtnFold, kBtnUnfold, kBtnInvest, kBtnLottery, kBtnMarket, kBtnGemShop, kBtnWelfare, kBtnFightGroup,
        kBtnGifts, kBtnBlackMarket, kBtnMuseum, kBtnDailyTask, kBtnTransport, kBtnAlliance, kBtnTopList,
        kBtnLadder, kBtnCelebration, kBtnDailyCity, kBtnCaptains, kBtnStationSys, kBtnWarehouse, kBtnMap,
        kBtnHelp, kBtnNoticeBoard, kBtnChat, kBtnAvatar, kBtnAddGold, kBtnAddToken, kBtnAddGem, kBtnAddCrystal,
        kBtnCount
    };
    // Unchecked index. The result is null for a role whose button has not been built, so test it
    // before use.
    MyButton* GetButton(Btn b) const { return m_aBtn[b]; }
    MyButton* GetGoodsModeButton() const { return m_pBtnGoodsMode; }
    MyButton* GetShowTrainButton() const { return m_pBtnShowTrain; }

    // Labels the run displays and the top bar write.
    MyLabelTTF* GetStationNameLabel() const { return m_pLblStation; }
    MyLabelTTF* GetIncomeLabel() const { return m_pLblIncome; }
    MyLabelTTF* GetCostLabel() const { return m_pLblCost; }
    MyLabelTTF* GetRunTimeLabel() const { return m_pLblRunTime; }
    MyLabelTTF* GetRefreshLabel() const { return m_pLblRefresh; }
    MyLabelTTF* GetLevelLabel() const { return m_pLblLevel; }
    MyLabelTTF* GetPercentLabel() const { return m_pLblPercent; }
    // Slots run 0 gold, 1 token, 2 gem, 3 crystal. Another index gives nullptr instead of reading
    // past the array.
    MyLabelTTF* GetAmountLabel(int i) const { return i >= 0 && i < 4 ? m_aLblAmount[i] : nullptr; }
    // The bar's x position carries the progress: 0 when full, minus its own width when empty.
    engine::Sprite* GetExpBar() const { return m_pExpBar; }
    // Null until ShowMarketGuide has first created the badge.
    engine::Sprite* GetMarketBadge() const { return m_pMarketBadge; }

private:
    void hideAll();
    void FreshUnloadBtn();
    void FreshReturnBtn();
    void ShowGroups(int mode);
    void PlaceIncomeLabels();
    void SetMode(int mode, const char* op);
    // The default role kBtnCount stands for no role. It is one past the last slot of m_aBtn, so it
    // must not be used as an index.
    MyButton* Add(Group g, MyButton* button, float x, float y, Btn role = kBtnCount);
    MyButton* Plain(Group g, const char* up, const char* down, engine::MenuHandler h, float x, float y, Btn role);
    // TitleInfoPanel_menus.cpp
    void initUiABC();
    void initUiMenus();
    // Leaves the invest and lottery buttons alone. Call FreshInvestBtn and freshLotteryBtn
    // afterwards, since both read the fold flag set here.
    void FoldRight(bool folded);
    bool ShowEmptyWarning(engine::MenuHandler onYes);

    int m_iCurPanel = CUR_PANEL_MAP;
    // Written by FoldRight. The initial false matches initUiMenus, which builds the column
    // unfolded.
    bool m_bFolded = false;
    bool m_bShowTrain = true;
    int m_iGoodsMode = 0;
    // Set once initHead has everything it needs. Until then it stays false, so a later call tries
    // again.
    bool m_bHeadLoaded = false;
    int64_t m_lNextTick = 0;
    long long m_lNetIncome = 0;
    TimeShowText* m_pCountdown = nullptr;

    // The arrays and pointers from here on start as null, which lets the refresh methods skip
    // elements that are not built.
    engine::Node* m_aGroup[kGroupCount] = {};
    MyMenu* m_aMenu[kGroupCount] = {};
    MyButton* m_aBtn[kBtnCount] = {};
    // This pointer and the named buttons after it are for direct access. m_pBtnMap and
    // m_pBtnMarket point to the same objects as their role slots, so replacing a button means
    // updating both.
    MyButton* m_pBtnDepart = nullptr;
    MyButton* m_pBtnTrainList = nullptr;
    MyButton* m_pBtnMap = nullptr;
    MyButton* m_pBtnMarket = nullptr;
    MyButton* m_pBtnGoodsMode = nullptr;
    MyButton* m_pBtnShowTrain = nullptr;
    // A container around the backing image, so that one setVisible call hides it with the column.
    engine::Node* m_pRightBacking = nullptr;
    engine::Node* m_pHintNode = nullptr;
    MainQuestLabel* m_pQuestLabel = nullptr;
    bool m_bDeportEnabled = true;
    // Kept as a plain node. initHead casts it back to AvatarLoader before loading the portrait.
    engine::Node* m_pAvatar = nullptr;
    engine::Sprite* m_pExpBar = nullptr;
    engine::Sprite* m_pMarketBadge = nullptr;
    engine::Node* m_aRunBar[3] = {};
    TitleInfoEventPanel* m_pEventPanel = nullptr;
    MyLabelTTF* m_pLblStation = nullptr;
    MyLabelTTF* m_pLblIncome = nullptr;
    MyLabelTTF* m_pLblCost = nullptr;
    MyLabelTTF* m_pLblRunTime = nullptr;
    MyLabelTTF* m_pLblRefresh = nullptr;
    MyLabelTTF* m_pLblLevel = nullptr;
    MyLabelTTF* m_pLblPercent = nullptr;
    // Same order as kSlots in initUiABC and the amounts array in ShowSelf. The three have to
    // change together.
    MyLabelTTF* m_aLblAmount[4] = {};
};

extern TitleInfoPanel* g_pTitleInfoPanel;
