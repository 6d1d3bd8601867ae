/*
 * Builds the HUD once in init as groups of buttons and labels, then switches the groups by mode.
 * Each mode's OnShow method calls SetMode first, which hides everything and shows the groups
 * listed in kGroupModes, and then adjusts single buttons, the event panel and the hints;
 * adjustments made before SetMode could be undone by it. The run displays share one time label
 * between a fixed text and a running countdown, so the countdown is stopped before a fixed time is
 * written. update drives the countdown every frame and the goods line and event panel once a
 * second of server time.
 */
#include "ui/TitleInfoPanel.h"

#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/NewbieGuideMgr.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/TitleInfoEventPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/shop/MainQuestLabel.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

// The panel constructed last, or null once that one is destroyed; it does not own the panel.
TitleInfoPanel* g_pTitleInfoPanel = nullptr;

namespace {

// The number written into the call notes; -1 stands for no train.
long long IdOf(TrainData* train) { return train != nullptr ? train->GetInBagID() : -1; }

const engine::Color3B kBlack(0, 0, 0);

// The strip's figures: left in their boxes.
const LabelLook kStripFigure = LabelLook(24).Font(FN_HAIBAO);

// Groups visible in each mode (bit m set: visible in mode m).
struct GroupModes_t {
    TitleInfoPanel::Group group;
    unsigned modes;
};
// The mode number is the bit number. A group left out of this table would stay hidden after every
// SetMode, because hideAll hides it and only listed groups are shown again.
const GroupModes_t kGroupModes[] = {
    {TitleInfoPanel::kStation, 1u << 0},
    {TitleInfoPanel::kRunning, 1u << 1},
    {TitleInfoPanel::kTrainList, (1u << 0) | (1u << 1) | (1u << 2)},
    {TitleInfoPanel::kRoute, 1u << 3},
    {TitleInfoPanel::kInfoStrip, (1u << 1) | (1u << 3)},
    {TitleInfoPanel::kRunBars, (1u << 1) | (1u << 3)},
    {TitleInfoPanel::kMapTools, (1u << 2) | (1u << 3)},
    {TitleInfoPanel::kReturn, (1u << 1) | (1u << 2)},
    {TitleInfoPanel::kTopBar, (1u << 0) | (1u << 2)},
    {TitleInfoPanel::kPerformance, (1u << 0) | (1u << 1)},
    {TitleInfoPanel::kDepart, (1u << 0) | (1u << 3)},
};

// Null without a player, so callers test the result before giving hints.
NewbieGuideMgr* Hints() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetNewbieGuideMgr() : nullptr; }

// The hints of the running, map and route modes, in their order.
void MovingHints(bool withBuyStation) {
    NewbieGuideMgr* hints = Hints();
    if (hints == nullptr) return;
    hints->CSGWillBuyStation();
    hints->CSGWillBuyTrain();
    hints->CSGWillDepotTrain();
    hints->CSGTargetStation(false);
    hints->CSGLoadGoods();
    hints->CSGOtherStation();
    // The running mode leaves this hint out; the map and route modes ask for it.
    if (withBuyStation) hints->CSGBuyStation();
}

}  // namespace

// A new panel takes over the global pointer even while an older one still exists.
TitleInfoPanel::TitleInfoPanel() : m_pCountdown(new TimeShowText()) { g_pTitleInfoPanel = this; }

TitleInfoPanel::~TitleInfoPanel() {
    // When a newer panel has already taken over, the pointer is that panel's and must survive the
    // end of this one.
    if (g_pTitleInfoPanel == this) g_pTitleInfoPanel = nullptr;
    // The countdown is a plain object owned here, not a child node, so nothing else releases it.
    delete m_pCountdown;
}

// Puts the button into its group's menu, so the menus must exist before the first call. A role
// makes the button reachable later through m_aBtn; kBtnCount means no role, and then only the
// returned pointer leads to it. A null button is passed back and its slot is left untouched, which
// is why users of m_aBtn test for null.
MyButton* TitleInfoPanel::Add(Group g, MyButton* button, float x, float y, Btn role) {
    if (button == nullptr) return nullptr;
    button->setPosition(x, y);
    m_aMenu[g]->addChild(button);
    if (role != kBtnCount) m_aBtn[role] = button;
    return button;
}

MyButton* TitleInfoPanel::Plain(Group g, const char* up, const char* down, engine::MenuHandler h, float x, float y,
                                Btn role) {
    return Add(g, MyButton::create(up, down, this, h), x, y, role);
}

bool TitleInfoPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("TitleInfoPanel");
    // Groups and menus come first because everything below adds to them. With each menu at the
    // group's origin, button positions are the group's own coordinates.
    for (int g = 0; g < kGroupCount; ++g) {
        m_aGroup[g] = engine::Node::create();
        m_aMenu[g] = MyMenu::create();
        m_aMenu[g]->setPosition(0.f, 0.f);
        m_aGroup[g]->addChild(m_aMenu[g]);
    }
    using H = TitleInfoPanel;
    // Depart, train list, performance.
    m_pBtnDepart = Plain(kDepart, "btn_ico_start_up.png", "btn_ico_start_down.png",
                         engine::handler(&H::OnClickDeportTrain), SCR_W - 57.f, 57.f, kBtnDepart);
    m_pBtnTrainList = Add(kTrainList,
                          MyButton::Fang2(this, engine::handler(&H::OnShowTrainList), nullptr,
                                          "btn_ico_trainlist.png", 24),
                          798.f, 38.f, kBtnTrainList);
    Add(kPerformance,
        MyButton::Fang2(this, engine::handler(&H::OnClickTrainInfo), nullptr, "btn_ico_performance.png", 24), 722.f,
        38.f, kBtnPerformance);
    // Route planning.
    struct RouteBtn_t {
        const char* text;
        engine::MenuHandler h;
        float x;
    };
    const RouteBtn_t route[] = {{"路线\n后退", engine::handler(&H::OnRollBack), 198.f},
                                {"路线\n撤消", engine::handler(&H::OnClear), 278.f},
                                {"取消\n发车", engine::handler(&H::OnGoBackStation), 358.f},
                                {"发车\n线路", engine::handler(&H::OnStartLinePanel), 438.f}};
    // Added without a role: these four follow the visibility of the route group and are not
    // switched one by one.
    for (const RouteBtn_t& r : route) Add(kRoute, MyButton::Fang2(this, r.h, r.text, nullptr, 24), r.x, 38.f);
    Add(kRoute, MyButton::Fang1(this, engine::handler(&H::OnGoStartLine), "线路\n手动", nullptr, 28), SCR_W - 55.5f,
        166.5f, kBtnSavedRoute);
    Plain(kRoute, "btn_ico_startauto_up.png", "btn_ico_startauto_up.png", engine::handler(&H::OnClickAutoDeportTrain),
          SCR_W - 166.5f, 55.5f, kBtnAutoDepart);
    // Lies on the same spot as the depart button; OnShowMapPanelWp shows just one of the two.
    Plain(kRoute, "gj_SetUp_up.png", "gj_SetUp_down.png", engine::handler(&H::OnStartLinePanel), SCR_W - 57.f, 57.f,
          kBtnGuaJiRoute);
    // Showing a group does not change its buttons' own flags, so these three stay hidden until
    // each is shown by itself.
    for (Btn b : {kBtnSavedRoute, kBtnAutoDepart, kBtnGuaJiRoute})
        if (m_aBtn[b] != nullptr) m_aBtn[b]->setVisible(false);
    // Top bar.
    initUiABC();
    // Return.
    Plain(kReturn, "btn_ico_return_up.png", "btn_ico_return_down.png", engine::handler(&H::OnExit), SCR_W - 55.5f,
          55.5f, kBtnReturn);
    // Map tools.
    Plain(kMapTools, "enlarge_up.png", "enlarge_down.png", engine::handler(&H::OnZoomUp), 38.f, 38.f, kBtnZoomIn);
    Plain(kMapTools, "reduce_up.png", "reduce_down.png", engine::handler(&H::OnZoomDown), 118.f, 38.f, kBtnZoomOut);
    m_pBtnShowTrain =
        Add(kMapTools, MyButton::Fang3(this, engine::handler(&H::OnClickShowTrain), "隐藏\n机车", nullptr, 20), 38.f,
            118.f);
    // Run bars.
    engine::Node* bars = m_aGroup[kRunBars];
    // The bars' origin is 98 below the top of the screen, so y 98 inside this node is the screen's
    // top edge.
    bars->setPosition(0.f, SCR_H - 98.f);
    const char* barNames[] = {"map_run_bar_1.png", "map_run_bar_2.png", "map_run_bar_3.png"};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(barNames[i]);
        // A missing picture leaves a gap in m_aRunBar; the run time label and PlaceIncomeLabels
        // both allow for that.
        if (bar == nullptr) continue;
        // Positions now mean the lower left corner, which the sums below rely on.
        bar->ignoreAnchorPointForPosition(true);
        const float w = bar->getContentSize().width;
        // The first bar starts at the left edge, the second 180 left of the centre, and the third
        // ends flush with the right edge.
        const float x = i == 0 ? 0.f : i == 1 ? SCR_W2 - 180.f : SCR_W - w;
        // Aligns the bars by their top edges whatever their heights: a bar 40 high gets y 58 and
        // reaches up to 98.
        bar->setPosition(x, 98.f - bar->getContentSize().height);
        bar->setTag(10001 + i);
        bars->addChild(bar, 3);
        m_aRunBar[i] = bar;
    }
    if (engine::Sprite* route4 = engine::Sprite::createWithSpriteFrameName("map_route_bar_4.png")) {
        route4->ignoreAnchorPointForPosition(true);
        const float w = route4->getContentSize().width;
        // Stretches the picture to the width of the screen: 400 wide on a screen of 800 gives a
        // scale of 2. The test avoids a division by zero.
        if (w > 0.f) route4->setScaleX(SCR_W / w);
        route4->setPosition(SCR_W2, 98.f - route4->getContentSize().height);
        bars->addChild(route4, 1);
    }
    // The run time sits on the run bar's middle part, or on the bars without it.
    m_pLblRunTime = PlaceLabel(m_aRunBar[1] != nullptr ? m_aRunBar[1] : bars, "00分00秒", engine::Vec2(136.f, 28.f),
                               LabelLook(30).Z(m_aRunBar[1] != nullptr ? 1 : 4));
    // Station group: goods controls, then the menus of the top bar's part.
    m_aBtn[kBtnRefresh] =
        Add(kStation, MyButton::Fang1(this, engine::handler(&H::OnClickRefreshGoods), nullptr, "btn_ico_refresh.png", 28),
            55.5f, 138.f);
    m_pLblRefresh =
        PlaceLabel(m_aGroup[kStation], "00分00秒", engine::Vec2(55.5f, 190.f), LabelLook(20).Outline(kBlack, 3).Z(1));
    m_pBtnGoodsMode =
        Add(kStation, MyButton::Fang3(this, engine::handler(&H::OnClickShowGoodsMode), "显示\n客货", nullptr, 20), 30.f,
            255.f);
    Plain(kStation, "btn_unloadall_up.png", "btn_unloadall_down.png", engine::handler(&H::OnClickUnLoadAllGoods), 90.f,
          255.f, kBtnUnload);
    if (m_aBtn[kBtnUnload] != nullptr) m_aBtn[kBtnUnload]->setVisible(false);
    if (MyButton* next = Plain(kStation, "arrow1_up.png", "arrow1_down.png", engine::handler(&H::OnClickNextTrain),
                               SCR_W - 39.f, SCR_H2, kBtnNextTrain)) {
        // Each state has its own image, so all of them are mirrored, or the arrow would turn round
        // when pressed. The cast skips a state that has no image or one that is not a sprite.
        for (engine::Node* img : {next->getNormalImage(), next->getSelectedImage(), next->getDisabledImage()})
            if (auto* sp = dynamic_cast<engine::Sprite*>(img)) sp->setFlipX(true);
    }
    initUiMenus();
    // Info strip.
    engine::Node* strip = m_aGroup[kInfoStrip];
    strip->setPosition(0.f, SCR_H - 51.f);
    strip->ignoreAnchorPointForPosition(true);
    m_pLblStation = PlaceLabel(strip, " ", engine::Vec2(185.f, 29.f),
                               LabelLook(24).Font(FN_HAIBAO).Color(engine::Color3B(190, 255, 9)));
    // The x values of this label and the next are only a start; PlaceIncomeLabels moves them to
    // the run bars when a mode with the strip opens.
    m_pLblIncome =
        PlaceBoxLabel(strip, "0", engine::Vec2(SCR_W - 215.f, 29.f), engine::Size(236.f, 32.f), kStripFigure);
    m_pLblCost = PlaceBoxLabel(strip, "0", engine::Vec2(SCR_W - 18.f, 29.f), engine::Size(232.f, 32.f),
                               LabelLook(kStripFigure).Color(engine::Color3B(255, 0, 0)));
    // Running.
    if (MyButton* speed = Plain(kRunning, "jiashuui_b_up.png", "jiashuui_b_down.png", engine::handler(&H::OnSpeedUp),
                                SCR_W2 + 91.f, SCR_H - 63.f, kBtnSpeedUp)) {
        speed->SetText("加速", FN_HAIBAO, 22, 0);
        speed->setScale(1.2f);
    }
    Plain(kRunning, "btn_ico_stop_up.png", "btn_ico_stop_down.png", engine::handler(&H::OnClickStopAutoDeportTrain),
          SCR_W - 55.5f, 166.5f, kBtnStopAuto);

    // The groups lie at 100, below the hints at 200 and above the event panel at 10.
    for (int g = 0; g < kGroupCount; ++g) addChild(m_aGroup[g], 100);
    m_pHintNode = engine::Node::create();
    addChild(m_pHintNode, 200);
    // Leaves no group visible: the HUD stays empty until one of the OnShow methods chooses a mode.
    hideAll();

    m_pEventPanel = TitleInfoEventPanel::create();
    if (m_pEventPanel != nullptr) {
        addChild(m_pEventPanel, 10);
        m_pEventPanel->setPosition(0.f, SCR_H);
    }
    m_pQuestLabel = MainQuestLabel::create();
    // The quest label is required and its absence fails init, whereas the event panel may be
    // missing and is tested at each use.
    if (m_pQuestLabel == nullptr) return false;
    m_pQuestLabel->setPosition(0.f, SCR_H - 215.f);
    m_aGroup[kTopBar]->addChild(m_pQuestLabel, 80);

    ShowCurTrain(nullptr);
    ClearTopBar();
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // Without a player or his info the panel starts at level 0.
    LevelUpdate(info != nullptr ? info->GetLevel() : 0);
    ClearCalls();
    // Comes last, so the frame updates begin only for a panel that was built completely.
    scheduleUpdate();
    return true;
}

// ---- modes ------------------------------------------------------------------------

void TitleInfoPanel::hideAll() {
    for (engine::Node* g : m_aGroup)
        if (g != nullptr) g->setVisible(false);
    // These two are also hidden by themselves, since their own flags outlive the hiding of the
    // group and would bring them back with the next mode that shows it.
    for (Btn b : {kBtnAutoDepart, kBtnStopAuto})
        if (m_aBtn[b] != nullptr) m_aBtn[b]->setVisible(false);
}

// Shifts the mode's bit down to the lowest place. kInfoStrip has bits 1 and 3, which is 10: in
// mode 3, 10 >> 3 is 1 and it shows; in mode 2, 10 >> 2 is 2, whose lowest bit is 0, and it is
// hidden. The mode must not be negative, as it is a shift count.
void TitleInfoPanel::ShowGroups(int mode) {
    for (const GroupModes_t& gm : kGroupModes)
        if (m_aGroup[gm.group] != nullptr) m_aGroup[gm.group]->setVisible((gm.modes >> mode) & 1u);
}

void TitleInfoPanel::SetMode(int mode, const char* op) {
    Note(op);
    m_iCurPanel = mode;
    hideAll();
    ShowGroups(mode);
}

// Lines the two figures up with the middle and right run bars. Strip and bars both start at x 0,
// so a bar's x can be used directly: the middle one at SCR_W2 - 180 puts the income at SCR_W2 +
// 248. Where a bar is missing, the label keeps the place given in init.
void TitleInfoPanel::PlaceIncomeLabels() {
    if (m_pLblIncome != nullptr && m_aRunBar[1] != nullptr)
        m_pLblIncome->setPositionX(m_aRunBar[1]->getPositionX() + 428.f);
    if (m_pLblCost != nullptr && m_aRunBar[2] != nullptr)
        m_pLblCost->setPositionX(m_aRunBar[2]->getPositionX() + 186.f);
}

void TitleInfoPanel::OnShowStationPanel() {
    SetMode(CUR_PANEL_STATION, "OnShowStationPanel");
    // The route mode may have hidden this button itself, and showing its group would not bring it
    // back.
    if (m_pBtnDepart != nullptr) m_pBtnDepart->setVisible(true);
    // Applies the remembered fold state again, since the route mode hides both fold buttons.
    FoldRight(m_bFolded);
    FreshInvestBtn();
    freshTransportBtn();
    FreshUnloadBtn();
    if (m_pEventPanel != nullptr) {
        m_pEventPanel->SetEventLongVis(true);
        // Undoes the lower position of the running and route modes.
        m_pEventPanel->setPositionY(SCR_H);
    }
    // Not MovingHints: here CSGWillDepotTrain comes last instead of third.
    if (NewbieGuideMgr* hints = Hints()) {
        hints->CSGWillBuyStation();
        hints->CSGWillBuyTrain();
        hints->CSGTargetStation(false);
        hints->CSGLoadGoods();
        hints->CSGOtherStation();
        hints->CSGWillDepotTrain();
    }
}

void TitleInfoPanel::OnShowRunPanel() {
    SetMode(CUR_PANEL_RUN, "OnShowRunPanel");
    // In the two modes with the info strip and run bars the event panel hangs 43 lower; the
    // station and map modes put it back at SCR_H.
    if (m_pEventPanel != nullptr) m_pEventPanel->setPositionY(SCR_H - 43.f);
    IsShowCapSendBtn();
    // The running and map modes share one return button, so each sets its own handler on entry;
    // otherwise the button would still act for the mode before.
    if (m_aBtn[kBtnReturn] != nullptr) m_aBtn[kBtnReturn]->setTarget(this, &TitleInfoPanel::OnRuning2Station);
    FreshReturnBtn();
    // Hides only the long bar; short toasts still appear in this mode.
    if (m_pEventPanel != nullptr) m_pEventPanel->SetEventLongVis(false);
    MovingHints(false);
    PlaceIncomeLabels();
}

void TitleInfoPanel::OnShowMapPanel() {
    SetMode(CUR_PANEL_MAP, "OnShowMapPanel");
    if (m_aBtn[kBtnReturn] != nullptr) m_aBtn[kBtnReturn]->setTarget(this, &TitleInfoPanel::OnExit);
    FreshReturnBtn();
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetGuide() != nullptr)
        g_pGamePlayer->GetGuide()->TryDoGuide(GuideOp_RunMapButton);
    if (m_pEventPanel != nullptr) {
        m_pEventPanel->SetEventLongVis(false);
        m_pEventPanel->setPositionY(SCR_H);
    }
    MovingHints(true);
}

// Route planning has two forms, chosen by what the map was opened for. With
// CHINA_MAP_USETAGE_START_TRAIN_GUAJI the kBtnGuaJiRoute button takes the depart button's place
// and neither hints nor income labels are touched. In the other case the depart button is shown
// with its handler, and the hints and labels are set as for a moving train.
void TitleInfoPanel::OnShowMapPanelWp() {
    SetMode(CUR_PANEL_MAP_WP, "OnShowMapPanelWp");
    if (screens::MapUsage() == CHINA_MAP_USETAGE_START_TRAIN_GUAJI) {
        if (MyButton* b = m_aBtn[kBtnAutoDepart]) {
            b->setVisible(false);
            b->setEnabled(false);
        }
        for (Btn b : {kBtnStopAuto, kBtnSavedRoute})
            if (m_aBtn[b] != nullptr) m_aBtn[b]->setVisible(false);
        if (m_aBtn[kBtnGuaJiRoute] != nullptr) m_aBtn[kBtnGuaJiRoute]->setVisible(true);
        if (m_pBtnDepart != nullptr) m_pBtnDepart->setVisible(false);
    } else {
        IsShowCapSendBtn();
        if (m_aBtn[kBtnGuaJiRoute] != nullptr) m_aBtn[kBtnGuaJiRoute]->setVisible(false);
        if (m_pBtnDepart != nullptr) {
            m_pBtnDepart->setVisible(true);
            m_pBtnDepart->setTarget(this, &TitleInfoPanel::OnClickDeportTrain);
        }
        MovingHints(true);
        PlaceIncomeLabels();
    }
    if (m_pEventPanel != nullptr) {
        m_pEventPanel->SetEventLongVis(false);
        m_pEventPanel->setPositionY(SCR_H - 43.f);
    }
    for (Btn b : {kBtnFold, kBtnUnfold})
        if (m_aBtn[b] != nullptr) m_aBtn[b]->setVisible(false);
}

// ---- run displays ---------------------------------------------------------------------

void TitleInfoPanel::SetTimeText(long long ms) {
    std::string text;
    Func::GetTimeString(ms, text);
    if (m_pLblRunTime != nullptr) m_pLblRunTime->SetString(text.c_str());
}

// Takes the gross income and shows the net: 500 with a cost of 120 gives 380 in gold. Only a gain
// is gold; 100 with a cost of 100 gives 0 in red, as does a cleared bar. The net is kept in
// m_lNetIncome even when the labels are missing.
void TitleInfoPanel::ShowIncome(long long income, long long cost) {
    m_lNetIncome = income - cost;
    std::string text;
    if (m_pLblIncome != nullptr) {
        m_pLblIncome->SetColor(m_lNetIncome > 0 ? engine::Color3B(255, 204, 0) : engine::Color3B(255, 0, 0));
        Func::formatToE(m_lNetIncome, text);
        m_pLblIncome->SetString(text.c_str());
    }
    if (m_pLblCost != nullptr) {
        Func::formatToE(cost, text);
        m_pLblCost->SetString(text.c_str());
    }
}

void TitleInfoPanel::StopRunTime() {
    if (m_pCountdown != nullptr) m_pCountdown->stop();
}

namespace {

// The result points into the static row and is meant for immediate use; an unknown station gives a
// blank rather than null.
const char* StationName(int stationId) {
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    return row != nullptr ? row->Name.c_str() : " ";
}

}  // namespace

void TitleInfoPanel::ShowRunInfo(TrainData* train) {
    // Noted before the checks, so a call without a train is recorded too, with -1.
    Note(Format("ShowRunInfo", IdOf(train)));
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    CGItemListElementTrain* e = train->GetTrainElement();
    if (m_pLblStation != nullptr)
        m_pLblStation->SetString(StationName(static_cast<unsigned short>(e->GetDestStationID())));
    ShowIncome(train->GetIncomeThisDepart(), train->RunCost());
    // Hands the time label to the countdown, which runs towards the arrival time and is moved on
    // by update.
    if (m_pCountdown != nullptr) m_pCountdown->init(1.f, SafeNum::ToTime(e->GetArriveTm()), m_pLblRunTime);
}

// Previews a trip to the given station. Without a train only the name changes and the other
// figures stay.
void TitleInfoPanel::ShowStationInfo(TrainData* train, int stationId) {
    Note(Format("ShowStationInfo", IdOf(train), static_cast<long long>(stationId)));
    if (m_pLblStation != nullptr) m_pLblStation->SetString(StationName(stationId));
    if (train == nullptr) return;
    // A countdown left from ShowRunInfo would otherwise go on writing over the flight time set
    // next.
    StopRunTime();
    SetTimeText(static_cast<long long>(Func::GetFlyTime(train)));
    const int64_t cost = train->RunCost();
    if (m_pLblCost != nullptr) m_pLblCost->SetString(std::to_string(cost).c_str());
    // Counts the income of this departure for the chosen station, not the train's whole income as
    // in ShowRunInfo.
    ShowIncome(train->IncomeThisDepartToStation(stationId), cost);
}

void TitleInfoPanel::ClearTopBar() {
    Note("ClearTopBar");
    if (m_pLblStation != nullptr) m_pLblStation->SetString(" ");
    StopRunTime();
    ShowIncome(0, 0);
}

// Free refreshes come before the clock: with 3 left the label reads 免费3次, and only with none left
// does it show the time until the station's next refresh. The station may be null, as update
// passes on whatever the player has.
void TitleInfoPanel::ShowCurStation(StationData* station, int64_t now) {
    Note(Format("ShowCurStation", static_cast<long long>(station != nullptr ? station->GetStationID() : -1),
                static_cast<long long>(now)));
    if (station == nullptr || m_pLblRefresh == nullptr || g_pGamePlayer == nullptr) return;
    const int free = g_pGamePlayer->GetGoodsRefreshFreeTimes();
    std::string text;
    if (free < 1) {
        Func::FmtCDMS(station->GetRefresRemainMs(now), text);
    } else {
        text = "免费" + std::to_string(free) + "次";
    }
    m_pLblRefresh->SetString(text.c_str());
}

// ---- per-frame update -----------------------------------------------------------------

void TitleInfoPanel::update(float dt) {
    // While the panel is hidden nothing here advances: neither the countdown nor the event panel's
    // tick.
    if (!isVisible() || g_pGamePlayer == nullptr) return;
    // The head info asked for during this frame goes out in one request.
    if (PHIManager* phi = g_pGamePlayer->GetPhiMgr()) phi->OnUpdate();
    const int64_t now = g_pGamePlayer->GetSvrTm();
    if (now > m_lNextTick) {
        // Counted from now and not from the last mark, so after a long pause there is one tick
        // instead of a burst to catch up. A tick at 5000 allows the next one only after 6000.
        m_lNextTick = now + 1000;
        ShowCurStation(g_pGamePlayer->GetCurSrcStationData(), now);
        if (m_pEventPanel != nullptr) m_pEventPanel->OnMyUpdate(now);
    }
    // Outside the once-a-second block, because the countdown adds up the frame times itself and
    // needs every dt.
    if (m_pCountdown != nullptr) m_pCountdown->MyUpdate(dt);
}
