/*
 * Lists the player's saved routes for the train about to leave and starts it on the chosen one.
 * Fresh() gets the routes, picks the train, works out whether an automatic start is allowed and
 * fills the list with copies; it has to run before the other methods have a train to work with.
 * CheckStation() judges whether that train can run a route, for the cells, for the route offered
 * to the HUD and again before a manual start. Both starts hide the panel through the root before
 * they send their request.
 */
#include "ui/train/WayPointPanel.h"

#include <map>

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/Station.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/ScreenKit.h"
#include "ui/train/WayPointCellRenderer.h"
#include "util/Func.h"
#include "util/ScreenCalc.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

std::string StationName(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

WayPointPanel::~WayPointPanel() { m_rows.Clear(m_pList); }

bool WayPointPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("WayPointPanel");
    return true;
}

void WayPointPanel::onEnter() {
    FlyPanel::onEnter();
    Build();
}

// The page list was given this panel as its cell factory in Build(); each cell keeps the panel to
// call CheckStation and the button methods.
ICellRenderer* WayPointPanel::Create() { return WayPointCellRenderer::create(this); }

void WayPointPanel::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("发车选择", engine::Vec2(793.f, 535.f));
    frame->SetOnClose(this, &WayPointPanel::OnClickClose);
    content->addChild(frame, -1);
    screenkit::Picture(content, "gostartpanelTopBg.png", engine::Vec2(480.f, 462.f));
    PlaceBoxLabel(content, "当前路线:", engine::Vec2(250.f, 462.f), engine::Size(110.f, 26.f), kText.Sized(20));
    PlaceBoxLabel(content, "始发站:", engine::Vec2(370.f, 462.f), engine::Size(80.f, 26.f), kText.Sized(20).Align(2));
    m_pStartLabel = PlaceBoxLabel(content, "", engine::Vec2(480.f, 462.f), engine::Size(130.f, 26.f), kText.Sized(20));
    PlaceBoxLabel(content, "终点站:", engine::Vec2(590.f, 462.f), engine::Size(80.f, 26.f), kText.Sized(20).Align(2));
    m_pEndLabel = PlaceBoxLabel(content, "", engine::Vec2(700.f, 462.f), engine::Size(130.f, 26.f), kText.Sized(20));

    m_pList = MyPageList::Create(2, 1, engine::Size(549.f, 130.f), this, false, nullptr, nullptr);
    m_pList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pList->setPosition(480.f, 300.f);
    content->addChild(m_pList, 2);
    m_pBar = PageBar::create(2, engine::Vec2(161.f, 300.f), engine::Vec2(800.f, 300.f), engine::Vec2(480.f, 150.f));
    m_pBar->Bind(m_pList);
    content->addChild(m_pBar, 5);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    if (MyButton* b = MyButton::CIARect(this, engine::handler(&WayPointPanel::OnClickRule), "使用说明", 20)) {
        b->setPosition(720.f, 110.f);
        menu->addChild(b);
    }
    content->addChild(menu, 5);
    PlaceBoxLabel(content, "提示:使用自动路线发车，请点击“自动/手动路线发车”按钮进行发车", engine::Vec2(430.f, 110.f),
                  engine::Size(460.f, 50.f), kText.Sized(18));
    Func::AdjustPos(content, true);
}

// m_train is set by bag id in Fresh(), so the result can be null and the callers test it.
TrainData* WayPointPanel::GetTrain() const { return m_train.Get(); }

void WayPointPanel::Fresh(bool resetPage) {
    Build();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    std::map<int, WayPointData>* routes = player->GetMapSaveWp();
    if (routes == nullptr) {
        // Null means that the routes have not arrived. The flag keeps repeated calls from sending
        // the request again until they are there or the panel is hidden.
        if (!m_bAskedRoutes) {
            m_bAskedRoutes = true;
            player->ReqGetSaveWp();
        }
        return;
    }
    m_bAskedRoutes = false;
    // A train prepared for an idle run goes before the ordinary one, and its presence alone sets
    // the mode.
    TrainData* train = player->GetTrainDataGuaJi();
    m_bIdleMode = train != nullptr;
    if (train == nullptr) train = player->GetTrainData();
    m_iUsableRoute = 0;
    if (train != nullptr) {
        // Has to come before the loop: CheckStation takes its train from m_train and would
        // otherwise judge the routes for the previous one.
        m_train.Set(train->GetInBagID());
        std::vector<std::unique_ptr<WayPointData>> rows;
        // In idle mode the flag keeps its old value, which does no harm because the cells then
        // have no automatic button.
        if (!m_bIdleMode) {
            m_bCanAuto =
                ScreenCalc::CaptainHalvesTrip(player->GetCaptainDataByTrainID(train->GetInBagID()), Func::GetServerTm());
        }
        for (const auto& entry : *routes) {
            // The list gets copies, so its rows stay valid when the player's map changes.
            rows.push_back(std::make_unique<WayPointData>(entry.second));
            // Route id and automatic flag are packed into one number: route 3 gives 31 when the
            // automatic start is allowed and 30 when not. The map is walked by rising id, so lower
            // routes are tried first.
            if (!m_bIdleMode && m_iUsableRoute == 0 && CheckStation(entry.first))
                m_iUsableRoute = entry.first * 10 + (m_bCanAuto ? 1 : 0);
        }
        m_rows.Show(m_pList, std::move(rows), !resetPage);
        m_pBar->Refresh();
    }
    // The HUD is told after m_iUsableRoute is settled, and also without a train, when it is 0.
    if (TitleInfoPanel* hud = screens::Hud()) hud->FreshWayPointStartTrainBtn();
    if (train == nullptr) return;
    const std::vector<int>& planned = train->GetTransferStationArray();
    // These are the stations planned for the train, not a saved route. With only one planned, it
    // shows as the start and the end reads "无".
    m_pStartLabel->SetString(planned.empty() ? "" : StationName(planned.front()).c_str());
    m_pEndLabel->SetString(planned.size() >= 2 ? StationName(planned.back()).c_str() : "无");
}

// The train must stand at either end of the route, and each station on it must be owned, within
// range of the one before and not being upgraded. For {5, 8, 12} a train at 5 or 12 passes and one
// at 8 does not. Missing data counts as unusable.
bool WayPointPanel::CheckStation(int routeId) {
    GamePlayer* player = g_pGamePlayer;
    TrainData* train = GetTrain();
    std::map<int, WayPointData>* routes = player != nullptr ? player->GetMapSaveWp() : nullptr;
    if (train == nullptr || train->GetTrainElement() == nullptr || routes == nullptr) return false;
    auto found = routes->find(routeId);
    if (found == routes->end()) return false;
    const std::vector<short> stations = found->second.getVec();
    if (stations.size() < 2 || stations[1] == 0) return false;
    // Station ids are stored as short but compared as unsigned, so that ids above 32767 do not
    // turn negative.
    const int src = static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID());
    if (src != static_cast<unsigned short>(stations.front()) && src != static_cast<unsigned short>(stations.back()))
        return false;
    const std::map<int, StationData*>& own = player->GetStationDataDict();
    ChinaMap* map = screens::Map();
    const double range = train->GetTrainRange();
    for (size_t i = 0; i < stations.size(); ++i) {
        const int id = static_cast<unsigned short>(stations[i]);
        if (own.find(id) == own.end()) return false;
        if (i > 0) {
            const int prev = static_cast<unsigned short>(stations[i - 1]);
            // The distance is cut to a whole number before the comparison: 500.9 still passes a
            // range of 500. The range limits each leg, not the sum of the trip.
            const int d = static_cast<int>(Func::GetStationDistanceByID(prev, id));
            if (d > range) return false;
        }
        // Without a map the upgrade test is skipped and the route can still pass; with one, a
        // station that has no marker fails.
        if (map != nullptr) {
            // The map's own check pops a box; this one only reads the marker.
            Station* marker = map->GetStationByID(id);
            if (marker == nullptr || marker->GetUpgrading()) return false;
        }
    }
    return true;
}

// Does nothing on an open panel, so the page the player is on is kept; a fresh opening starts with
// the page reset.
void WayPointPanel::onShow() {
    if (IsShow()) return;
    setVisible(true);
    FlyIn(1, kSideLeft);
    SetShow(true);
    Fresh(true);
}

void WayPointPanel::onHide() {
    FlyOut(1, kSideRight);
    SetShow(false);
    // Lets the next opening ask for the routes again if no answer came.
    m_bAskedRoutes = false;
}

void WayPointPanel::OnSave(int routeId) {
    SoundFactory::OnBtnClick();
    m_iChosenRoute = routeId;
    TrainData* train = GetTrain();
    // What is saved is the train's planned route, stored under the chosen id; it needs a start and
    // an end, so fewer than two stations brings the message instead.
    if (train != nullptr && train->GetTransferStationArray().size() >= 2) {
        if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqSetSaveWp(routeId, train);
        return;
    }
    screens::OkBox("未选择终点站");
}

void WayPointPanel::OnNormal(int routeId) {
    SoundFactory::OnBtnClick();
    // Stored before anything else because DoStartTrain gets no route id and may run only later,
    // from the message box.
    m_iChosenRoute = routeId;
    // The HUD calls this without a refresh: the route is checked again.
    if (!CheckStation(routeId)) return;
    TrainData* train = GetTrain();
    if (train == nullptr) return;
    // A train with any load leaves at once; an empty one first asks the player to accept the loss.
    // Answering "否" has no handler, so nothing is sent.
    if (train->GetCurCargo() + train->GetCurPerson() != 0) {
        DoStartTrain(nullptr);
        return;
    }
    if (MyMsgBox* box = MsgBox())
        box->YesOrNo(this,
                     "注意老板！赔钱哦！本躺火车收入还不够火车的燃料费！\n如何避免赔钱买卖:\n不要让火车车厢有空载并把货物往正确的车站",
                     engine::handler(&WayPointPanel::DoStartTrain), nullptr, "是", "否", nullptr);
}

void WayPointPanel::DoStartTrain(engine::Ref* /*sender*/) {
    // The guard keeps the panel alive through the hide, since m_iChosenRoute is still read after
    // it.
    engine::CalleeGuard keep(this);
    if (MainPanel* root = UiRoot()) root->OnHideWayPointPanel();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqStartTrain(m_iChosenRoute);
}

void WayPointPanel::onAutoTrainStart(int routeId) {
    SoundFactory::OnBtnClick();
    m_iChosenRoute = routeId;
    if (screens::MapUsage() != CHINA_MAP_USETAGE_START_TRAIN) return;
    TrainData* train = GetTrain();
    if (train == nullptr) return;
    // The reverse of the manual start: here any cargo or passenger on board stops the departure,
    // and only an empty train goes on.
    if (train->GetCurCargo() + train->GetCurPerson() != 0) {
        screens::OkBox("请卸下车上客货，自动发车只能在空车状态下使用。");
        return;
    }
    engine::CalleeGuard keep(this);
    if (MainPanel* root = UiRoot()) root->OnHideWayPointPanel();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->CapSetWPReq(routeId);
}

// Goes through the root, as both starts do, instead of calling onHide() directly.
void WayPointPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (MainPanel* root = UiRoot()) root->OnHideWayPointPanel();
}

void WayPointPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowWayPointRulePanel();
}
