/*
 * Builds the map's layers and markers and turns focus, zoom and touches into a root position and a
 * scale. onEnter must come before InitShow, because the markers need the station layer it makes.
 * Panning, focusing and zooming all write the root's position and then ask the background for the
 * part now on screen, which also refreshes the markers. The current scale is shared by all of
 * them, so the order in which it and the position change matters. Sales and upgrades go through a
 * yes/no box before the player object gets a request.
 */
#include "scene/ChinaMap.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/Boss.h"
#include "scene/ChinaMapBg.h"
#include "scene/Engine.h"
#include "scene/Station.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const int kFallbackStation = 47;
const int kErrStationUpgrading = 1020;

// The anchor is a fraction of the content size, so the two are set together: (0, 1) on a map-sized
// layer makes the map's top-left corner the fixed point of scaling. Layers without a size are
// never scaled here; their children are placed with the scale already applied.
engine::Layer* NewLayer(engine::Node* parent, int z, bool mapSized) {
    engine::Layer* layer = engine::Layer::create();
    if (mapSized) {
        layer->setContentSize(engine::Size(CHINA_MAP_BG_WIDTH, CHINA_MAP_BG_HEIGHT));
        layer->setAnchorPoint(engine::Vec2(0.f, 1.f));
    }
    parent->addChild(layer, z);
    return layer;
}

}  // namespace

ChinaMap* ChinaMap::create() { return engine::createObject<ChinaMap>(); }

ChinaMap::ChinaMap() = default;

// The sale and upgrade questions give the shared box this map as callback target. It is withdrawn
// here so that a late answer cannot reach a destroyed map.
ChinaMap::~ChinaMap() {
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

bool ChinaMap::init() {
    if (!engine::Layer::init()) return false;
    // The margins are how far the map's edge may be pulled into the screen, a fifth of each side:
    // 192 px on a screen 960 px wide.
    m_fMarginX = SCR_W / 5;
    m_fMarginY = SCR_H / 5;
    return true;
}

// Turns y from growing downwards to growing upwards: map y 422 becomes node y 5128.
engine::Vec2 ChinaMap::MapPoint(float x, float y) { return engine::Vec2(x, CHINA_MAP_BG_HEIGHT - y); }

// Gives the place where a scaled layer shows the same map point. At scale 0.5 the point (1000,
// 2000) lands on (500, 4550), so unscaled children line up with scaled ones.
engine::Vec2 ChinaMap::TopPoint(float x, float y) const {
    return engine::Vec2(x * m_fScale, CHINA_MAP_BG_HEIGHT - y * m_fScale);
}

// On false x and y are left untouched, so the result has to be tested before they are used.
bool ChinaMap::StationXY(int stationId, float& x, float& y) const {
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    if (row == nullptr) return false;
    x = static_cast<float>(row->MapX);
    y = static_cast<float>(row->MapY);
    return true;
}

// ---- building ---------------------------------------------------------------------

void ChinaMap::onEnter() {
    setTouchPriority(-128);
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    engine::Layer::onEnter();
    // Entering can happen more than once; the layers and their contents are built the first time
    // only.
    if (m_pRoot != nullptr) return;
    m_pRoot = NewLayer(this, 100, false);
    m_pBgLayer = NewLayer(m_pRoot, 10, true);
    m_pLineLayer = NewLayer(m_pRoot, 20, false);
    m_pRouteLayer = NewLayer(m_pRoot, 30, true);
    m_pStationLayer = NewLayer(m_pRoot, 40, true);
    m_pTopLayer = NewLayer(m_pRoot, 50, false);

    m_pBg = ChinaMapBg::create();
    m_pBgLayer->addChild(m_pBg);
    m_pRunningLines = engine::Node::create();
    m_pLineLayer->addChild(m_pRunningLines);
    m_pRouteDraw = engine::DrawNode::create();
    m_pRouteLayer->addChild(m_pRouteDraw);

    m_pRangeDraw = engine::DrawNode::create();
    m_pTopLayer->addChild(m_pRangeDraw, 10);
    m_pRingA = engine::Sprite::createWithSpriteFrameName("rang.png");
    m_pRingB = engine::Sprite::createWithSpriteFrameName("rang.png");
    m_pRangeDraw->addChild(m_pRingA, 10);
    m_pRangeDraw->addChild(m_pRingB, 20);
    m_pRingA->setVisible(false);
    m_pRingB->setVisible(false);
    m_pDir = engine::Sprite::create();
    m_pDir->setVisible(false);
    m_pRangeDraw->addChild(m_pDir);
    m_pTrainMenu = MyMenu::create();
    m_pTrainMenu->setPosition(0.f, 0.f);
    m_pTopLayer->addChild(m_pTrainMenu, 20);
    m_iRedrawTm = Func::MillisecondNow() + 2 * kRedrawMs;  // the first redraw a second after entering

    m_pGuideNode = engine::Node::create();
    // Placed in the scaled station layer, above the markers at 100, so what is added to this node
    // moves and zooms with the map.
    m_pStationLayer->addChild(m_pGuideNode, 200);
    AddFrame();
}

void ChinaMap::onExit() {
    engine::Layer::onExit();
}

// Builds the upper left quarter of the frame, with its origin at the middle of the left screen
// edge. The side strip is stretched from there up to the corner piece: with SCR_H2 320, a corner
// 120 high and a strip 50 high the factor is (320 - 120) / 50 = 4. The size tests avoid a division
// by zero.
engine::Node* ChinaMap::CreateBorderNode() {
    engine::Node* node = engine::Node::create();
    engine::Sprite* corner = engine::Sprite::createWithSpriteFrameName("zj_1.png");
    engine::Sprite* side = engine::Sprite::createWithSpriteFrameName("cemian_1.png");
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("top_1.png");
    const float cornerH = corner->getContentSize().height;
    corner->setPosition(0.f, SCR_H2 - 145.1f);
    node->addChild(corner);
    side->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    side->setPosition(0.f, 0.f);
    if (side->getContentSize().height > 0) side->setScaleY((SCR_H2 - cornerH) / side->getContentSize().height);
    node->addChild(side);
    top->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    top->setPosition(145.f, SCR_H2 - 91.f);
    if (top->getContentSize().width > 0) top->setScaleX((SCR_W2 - cornerH) / top->getContentSize().width);
    node->addChild(top);
    return node;
}

void ChinaMap::AddFrame() {
    // Mirroring about the vertical axis flips x, about the horizontal one y.
    const struct {
        float x, sx, sy;
    } copies[] = {{0.f, 1.f, 1.f}, {SCR_W, -1.f, 1.f}, {0.f, 1.f, -1.f}, {SCR_W, -1.f, -1.f}};
    // With sx = -1 a local x of 145 lands at SCR_W - 145; with sy = -1 the local top SCR_H2 lands
    // at 0. One quarter therefore covers all four corners.
    for (const auto& c : copies) {
        engine::Node* frame = CreateBorderNode();
        frame->setPosition(c.x, SCR_H2);
        frame->setScaleX(c.sx);
        frame->setScaleY(c.sy);
        frame->setName("map_frame");
        addChild(frame, 200);
    }
}

// Markers come first because UpdateStationState walks them. A repeated call makes no second set of
// markers, since both drawing methods check for what they already built.
void ChinaMap::InitShow() {
    DrawStation();
    fixZoom(m_fScale);
    UpdateStationState();
    scheduleUpdate();
    m_bShown = true;
    _drawBoss();
}

// The station menu doubles as the mark that this has run, so it is made even when there are no
// rows.
void ChinaMap::DrawStation() {
    if (m_pStationMenu != nullptr || m_pStationLayer == nullptr) return;
    const KeyVector<StaticStationBean>* rows = StaticMgr::GetStationVec();
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    const bool allOpen = info != nullptr && info->GetAllStationOpen() == 1;
    std::vector<engine::MenuItem*> buttons;
    if (rows != nullptr) {
        for (StaticStationBean* row : rows->GetVec()) {
            // One marker per id: the row the table keeps for it.
            if (row == nullptr || rows->Get(row->StationID) != row) continue;
            Station* marker = Station::create(row);
            marker->setPosition(MapPoint(static_cast<float>(row->MapX), static_cast<float>(row->MapY)));
            m_mStations[row->StationID] = marker;
            m_pStationLayer->addChild(marker, 100);
            marker->setVisible(allOpen);
            marker->SetShowProvinceCity(allOpen);
            if (MyButton* btn = marker->GetMyBtn()) buttons.push_back(btn);
        }
    }
    m_pStationMenu = MyMenu::createWithArray(buttons);
    // The menu takes no touches of its own: the map's touch methods forward them, which lets a
    // drag or a pinch cancel a press before it opens a station.
    m_pStationMenu->setTouchEnabled(false);
    m_pStationMenu->setPosition(0.f, 0.f);
    m_pStationLayer->addChild(m_pStationMenu, 10);
    // The buttons were handed to the shared menu, so the visibility set on a marker does not cover
    // its button; each one gets the same state here.
    for (auto& entry : m_mStations) {
        if (MyButton* btn = entry.second->GetBtnIfMade()) btn->setVisible(allOpen);
    }
}

void ChinaMap::_drawBoss() {
    if (m_pStationLayer == nullptr || !m_mBosses.empty()) return;
    const KeyVector<StaticProvinceNearBean>* rows = StaticMgr::GetProvinceNearVec();
    if (rows == nullptr) return;
    for (StaticProvinceNearBean* row : rows->GetVec()) {
        // The first row of a province wins; a second row with the same id makes no boss.
        if (row == nullptr || m_mBosses.count(row->ProvinceID) != 0) continue;
        Boss* boss = Boss::create();
        boss->SetBossData(row);
        boss->setPosition(MapPoint(static_cast<float>(row->BossX), static_cast<float>(row->BossY)));
        // Bosses start hidden and are brought up by ShowNearBoss or HideAllBoss.
        boss->setVisible(false);
        m_mBosses[row->ProvinceID] = boss;
        m_pStationLayer->addChild(boss, 10);
    }
}

// ---- focus, zoom, visible area -------------------------------------------------------------

void ChinaMap::InitFocus() {
    // The flag is set before the station is looked up, so a station without a row still uses up
    // the one automatic focus. Only the front entries count: an unusable front train falls through
    // to the owned stations, and an unusable front station leaves the fallback.
    if (m_bFocusDone) return;
    m_bFocusDone = true;
    int station = kFallbackStation;
    if (g_pGamePlayer != nullptr) {
        std::vector<TrainData*>& trains = g_pGamePlayer->GetTrainDataArray();
        std::vector<StationData*>& owned = g_pGamePlayer->GetStationDataVec();
        if (!trains.empty() && trains.front() != nullptr && trains.front()->GetTrainElement() != nullptr)
            station = trains.front()->GetTrainElement()->GetSrcStationID();
        else if (!owned.empty() && owned.front() != nullptr && owned.front()->GetSle() != nullptr)
            station = owned.front()->GetSle()->GetStationID();
    }
    FocusToStation(station);
}

// Distance in pixels from the screen's top down to the map's top edge, the inverse of the y given
// to setPosition. With SCR_H 640 and a root y of -5110 it is 640 + 5110 - 5550 = 200; it is
// negative once the map's top has moved above the screen.
float ChinaMap::TopOffset() const {
    return m_pRoot != nullptr ? SCR_H - m_pRoot->getPositionY() - CHINA_MAP_BG_HEIGHT : 0.f;
}

// Puts a map point at the screen centre, then applies the bounds. px is the root's x and oy the
// top offset, both in pixels: with SCR_W2 480, x 1000 and scale 0.5, px starts as 480 - 500 = -20.
void ChinaMap::FocusTo(float x, float y) {
    if (m_pRoot == nullptr) return;
    const float s = m_fScale;
    float px = SCR_W2 - x * s;
    float oy = SCR_H2 - y * s;
    if (px > m_fMarginX - CHINA_MAP_BG_FIX_X) px = m_fMarginX - CHINA_MAP_BG_FIX_X * s;
    if (oy > m_fMarginY - CHINA_MAP_BG_FIX_Y) oy = m_fMarginY - CHINA_MAP_BG_FIX_Y * s;
    // (SCR_W - px) / s is the map x at the right screen edge: 960 px wide, px -20 and scale 0.5
    // give 1960.
    if ((SCR_W - px) / s > CHINA_MAP_BG_WIDTH + m_fMarginX) px = SCR_W - (CHINA_MAP_BG_WIDTH + m_fMarginX) * s + m_fMarginX;
    const float bottom = CHINA_MAP_BG_FIX_Y + CHINA_MAP_BG_HEIGHT_FIXED;
    if ((SCR_H - oy) / s > bottom + m_fMarginY) oy = SCR_H - (bottom + m_fMarginY) * s + m_fMarginY;
    // The position has to be set before the markers are checked, as their test goes through the
    // layer's world transform.
    m_pRoot->setPosition(px, SCR_H - oy - CHINA_MAP_BG_HEIGHT);
    ShowBgArea(px, oy);
    // ShowBgArea returns early while the map is hidden or has no background, so the markers are
    // brought up to date here as well.
    CheckShowAllStation();
}

void ChinaMap::FocusToStation(int stationId) {
    float x, y;
    if (StationXY(stationId, x, y)) FocusTo(x, y);
}

// Moves the root so that the map point at the screen centre stays there while the scale goes from
// m_fScale to n. On a screen 960 wide with px -520 and scale 1 the centre shows map x 1000; at n =
// 2 the new x is 480 - 2000 = -1520. The bounds may then shift the result.
void ChinaMap::FixPostion(float n) {
    const float c = m_fScale;
    const float px = m_pRoot->getPositionX();
    const float oy = TopOffset();
    float x = SCR_W / 2 - ((SCR_W / 2 - px) / c) * n;
    float y = SCR_H / 2 - ((SCR_H / 2 - oy) / c) * n;
    // The left and top bounds compare with the unscaled edge but place the
    // scaled one.
    if (x > m_fMarginX - CHINA_MAP_BG_FIX_X) x = m_fMarginX - CHINA_MAP_BG_FIX_X * n;
    if (y > m_fMarginY - CHINA_MAP_BG_FIX_Y) y = m_fMarginY - CHINA_MAP_BG_FIX_Y * n;
    if ((SCR_W - x) / n > CHINA_MAP_BG_WIDTH + m_fMarginX) x = SCR_W - CHINA_MAP_BG_WIDTH * n - m_fMarginX;
    const float bottom = CHINA_MAP_BG_FIX_Y + CHINA_MAP_BG_HEIGHT_FIXED;
    if ((SCR_H - y) / n > bottom + m_fMarginY) y = SCR_H - bottom * n - m_fMarginY;
    m_pRoot->setPosition(x, SCR_H - y - CHINA_MAP_BG_HEIGHT);
    m_pBgLayer->setScale(n);
    m_pRouteLayer->setScale(n);
    m_pStationLayer->setScale(n);
}

void ChinaMap::OnZoom(float scale) {
    if (m_pRoot == nullptr) return;
    // Rail lines lie in an unscaled layer at points multiplied by the old scale, so they are
    // dropped before the scale changes.
    ClearRunningLine();
    if (!(scale >= kMinScale)) scale = kMinScale;  // NaN too
    if (scale > kMaxScale) scale = kMaxScale;
    // Must run before m_fScale is overwritten, because it divides by the old scale to find the
    // centre point.
    FixPostion(scale);
    m_fScale = scale;
    fixZoom(scale);
    ShowBgArea(m_pRoot->getPositionX(), TopOffset());
}

// A step past the range ends on the bound: from 1.9 the next step asks for 2.1 and gets 2.0.
void ChinaMap::OnZoomUp() { OnZoom(m_fScale + kScaleStep); }

void ChinaMap::OnZoomDown() { OnZoom(m_fScale - kScaleStep); }

// Turns pixel offsets into the map rectangle on screen. At scale 0.5 with px -500 and oy -250, a
// 960 × 640 screen shows x 1000, y 500, width 1920 and height 1280. While the map is hidden the
// request is only noted in m_bAreaPending.
void ChinaMap::ShowBgArea(float px, float oy) {
    if (m_pBg == nullptr) return;
    if (!isVisibleInTree()) {
        m_bAreaPending = true;
        return;
    }
    m_bAreaPending = false;
    const float s = m_fScale;
    const int x = static_cast<int>(-px / s);
    const int y = static_cast<int>(-oy / s);
    const int w = static_cast<int>(SCR_W / s);
    const int h = static_cast<int>(SCR_H / s);
    // Below half scale the screen spans more than twice its pixel size in map units, 4800 units
    // for 960 px at scale 0.2, and ShowAreaMin takes the area; exactly 0.5 still uses ShowArea.
    if (s < 0.5f) m_pBg->ShowAreaMin(x, y, w, h);
    else m_pBg->ShowArea(x, y, w, h);
    CheckShowAllStation();
}

void ChinaMap::CheckShowAllStation() {
    const engine::Rect screen(0.f, 0.f, SCR_W, SCR_H);
    // The markers share their layer: its world transform is worked out once
    // per pass (a marker's own visibility and scale do not change it).
    const engine::Node* parent = nullptr;
    engine::AffineTransform parentToWorld = engine::AffineTransform::identity();
    for (auto& entry : m_mStations) {
        Station* marker = entry.second;
        engine::Vec2 world = marker->getPosition();
        if (const engine::Node* p = marker->getParent()) {
            if (p != parent) {
                parent = p;
                parentToWorld = p->nodeToWorldTransform();
            }
            world = parentToWorld.apply(world);
        }
        // Only the marker's position is tested, not its outline: a marker placed just off the
        // screen counts as out of view even if part of its picture would reach in.
        marker->SetInView(screen.containsPoint(world));
        marker->SetToScale(m_fScale);
    }
}

// ---- markers --------------------------------------------------------------------------------

Station* ChinaMap::GetStationByID(int stationId) const {
    auto it = m_mStations.find(stationId);
    return it == m_mStations.end() ? nullptr : it->second;
}

Boss* ChinaMap::GetBoss(int provinceId) const {
    auto it = m_mBosses.find(provinceId);
    return it == m_mBosses.end() ? nullptr : it->second;
}

void ChinaMap::UpdateStationState() {
    // While a train is being sent out the markers' looks belong to the route planning, and a
    // refresh here would overwrite them.
    if (m_iUsage == CHINA_MAP_USETAGE_START_TRAIN || m_iUsage == CHINA_MAP_USETAGE_START_TRAIN_GUAJI) return;
    for (auto& entry : m_mStations) {
        if (entry.second->GetIsActive()) entry.second->OnlyDrawActive();
        else entry.second->OnlyDrawDisable();
    }
    if (g_pGamePlayer == nullptr) return;
    // Train and transit counts are written for owned stations only; other markers keep the numbers
    // they had.
    for (StationData* owned : g_pGamePlayer->GetStationDataVec()) {
        if (owned == nullptr || owned->GetSle() == nullptr) continue;
        Station* marker = GetStationByID(owned->GetSle()->GetStationID());
        if (marker == nullptr) continue;
        marker->SetTrainNum(static_cast<int>(owned->GetTrainVec().size()));
        marker->SetStationTransit(owned->GetCurTransitGoodsNum(), owned->GetMaxTransit());
    }
}

void ChinaMap::ActiveStation(int stationId) {
    if (Station* marker = GetStationByID(stationId)) marker->DrawActive();
}

void ChinaMap::DisableStation(int stationId) {
    if (Station* marker = GetStationByID(stationId)) marker->DrawDisable();
}

void ChinaMap::StationUpgrade(int stationId) {
    if (Station* marker = GetStationByID(stationId)) marker->DrawUpdate();
}

void ChinaMap::StationUpgradeOver(int stationId) {
    if (Station* marker = GetStationByID(stationId)) marker->EndUpdate();
}

void ChinaMap::ShowStationHead(int playerId, int stationId, const std::string& name) {
    if (Station* marker = GetStationByID(stationId)) marker->ShowHead(playerId, name.c_str());
}

void ChinaMap::SignAllianceStation(int stationId) {
    if (Station* marker = GetStationByID(stationId)) marker->SignAlliance();
}

// True means the caller should stop: the station is either upgrading or has no marker. In both
// cases the player is told from here, so the caller needs no message of its own.
bool ChinaMap::IsUpgrading(int stationId) {
    Station* marker = GetStationByID(stationId);
    if (marker == nullptr) {
        if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, "车站不可用", nullptr, "确定", nullptr, 24);
        return true;
    }
    if (!marker->GetUpgrading()) return false;
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ShowError(kErrStationUpgrading);
    return true;
}

void ChinaMap::ShowRing(Station* station) {
    if (m_iUsage == CHINA_MAP_USETAGE_NORMAL) m_pRingStation = station;
}

void ChinaMap::OnClickEnter(engine::Ref*) {
    if (m_pRingStation != nullptr && g_pGamePlayer != nullptr)
        g_pGamePlayer->ClickStation(m_pRingStation->GetStationBean());
    // Forgets the station even when nothing was entered, so another click needs a new ShowRing
    // first.
    HideRing();
}

// ---- provinces and bosses --------------------------------------------------------------------

void ChinaMap::ShowOpenProvinceStation() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    if (info != nullptr && info->GetAllStationOpen() == 1) {
        for (auto& entry : m_mStations) {
            entry.second->setVisible(true);
            entry.second->SetShowProvinceCity(true);
        }
        return;
    }
    if (g_pGamePlayer == nullptr) return;
    std::vector<int> open;
    g_pGamePlayer->GetProvinceOpenElementVec(open);
    // An empty list leaves the markers as they are instead of switching all of them off.
    if (open.empty()) return;
    for (auto& entry : m_mStations) {
        StaticStationBean* row = entry.second->GetStationBean();
        bool on = row != nullptr && std::find(open.begin(), open.end(), row->ProvinceID) != open.end();
        entry.second->SetShowProvinceCity(on);
    }
}

// The boss of the province waiting to be opened stays up, without its button, since that challenge
// has already been chosen. Without a player the waiting id is 0.
void ChinaMap::HideAllBoss() {
    const int waiting = g_pGamePlayer != nullptr ? g_pGamePlayer->GetWaitOpenProvince() : 0;
    for (auto& entry : m_mBosses) {
        const bool on = entry.first == waiting;
        entry.second->setVisible(on);
        if (on) entry.second->HideChallengeBtn(false);
    }
}

void ChinaMap::ShowNearBoss() {
    HideAllBoss();
    if (g_pGamePlayer == nullptr) return;
    const std::vector<int>& near = g_pGamePlayer->GetNearProvinceVec();
    const std::map<int, int> open = g_pGamePlayer->GetProvinceStatuses();
    for (int province : near) {
        Boss* boss = GetBoss(province);
        if (boss == nullptr) continue;
        // A near boss is switched on by entries of other provinces and off again, ending the loop,
        // by its own entry with status 1. With statuses {1: 1, 3: 1} and near provinces 3 and 4,
        // boss 3 ends hidden and boss 4 visible. With no statuses the state from HideAllBoss
        // stays.
        for (const auto& element : open) {
            if (element.first == province && element.second == 1) {
                boss->setVisible(false);
                break;
            }
            boss->setVisible(true);
        }
    }
}

void ChinaMap::SetBossProgress(int provinceId, int64_t value) {
    if (Boss* boss = GetBoss(provinceId)) boss->SetProgress(value);
}

// ---- sell and upgrade -------------------------------------------------------------------------

void ChinaMap::OnClickSale(engine::Ref*) {
    HideRing();
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCurSrcStationData() : nullptr;
    MyMsgBox* box = MsgBox();
    if (station == nullptr || station->GetSle() == nullptr || box == nullptr) return;
    char text[256];
    std::snprintf(text, sizeof text, "是否要出售车站?\n出售车站将获得%d金币。",
                  Func::GetStationSoldGold(station->GetSle()->GetStationID()));
    box->YesOrNo(this, text, engine::handler(&ChinaMap::DoSale0), engine::handler(&ChinaMap::DoNothing), "是", "否",
                 nullptr);
}

void ChinaMap::DoSale0(engine::Ref* sender) {
    if (g_pGamePlayer == nullptr) return;
    // DoSale is handed over as the continuation of the unlock step. It is called directly only
    // when tryDoUnlock returns false, so the sale is not requested twice.
    if (!g_pGamePlayer->tryDoUnlock(engine::handler(&ChinaMap::DoSale), this)) DoSale(sender);
}

// Reads the current source station again rather than keeping it from the question, as it can be
// gone by the time the answer or the unlock arrives.
void ChinaMap::DoSale(engine::Ref*) {
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCurSrcStationData() : nullptr;
    if (station != nullptr && station->GetSle() != nullptr) g_pGamePlayer->ReqSaleStation(station->GetSle()->GetStationID());
}

void ChinaMap::OnClickUpgrade(engine::Ref*) {
    HideRing();
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCurSrcStationData() : nullptr;
    MyMsgBox* box = MsgBox();
    if (station == nullptr || station->GetSle() == nullptr || box == nullptr) return;
    char text[320];
    std::snprintf(text, sizeof text,
                  "升级需消耗%lld金币\n升级耗时5分钟\n注意：升级期间车站无法发车，接站，中转！是否确定！",
                  static_cast<long long>(Func::GetStationUpgradeMoney(station->GetSle()->GetStationID())));
    box->YesOrNo(this, text, engine::handler(&ChinaMap::DoUpgrade), engine::handler(&ChinaMap::DoNothing), "是", "否",
                 nullptr);
}

// Follows the yes answer directly; unlike a sale, an upgrade has no unlock step.
void ChinaMap::DoUpgrade(engine::Ref*) {
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCurSrcStationData() : nullptr;
    if (station != nullptr && station->GetSle() != nullptr)
        g_pGamePlayer->reqUpgradeStation(station->GetSle()->GetStationID());
}

// ---- touches ----------------------------------------------------------------------------------

bool ChinaMap::GuidePassed() const { return g_pGamePlayer != nullptr && g_pGamePlayer->IsPassGuide() != 0; }

bool ChinaMap::TouchesAllowed() const {
    if (!isVisibleInTree()) return false;
    if (g_pMain == nullptr) return true;
    const engine::Vec2 centre(SCR_W2, SCR_H2);
    // Probes the mask at the screen centre to decide for the map as a whole; SingleTouchStart asks
    // again for the touched point.
    return !g_pMain->IsMasked(const_cast<ChinaMap*>(this), &centre);
}

void ChinaMap::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!TouchesAllowed() || touches.size() != 1) return;
    SingleTouchStart(touches[0]);
    if (m_pStationMenu != nullptr) m_pStationMenu->touchBegan(touches[0]);
}

void ChinaMap::SingleTouchStart(engine::Touch* touch) {
    if (g_pGamePlayer == nullptr || !GuidePassed() || m_pRoot == nullptr) return;
    const engine::Vec2 at = touch->getLocation();
    if (g_pMain != nullptr && g_pMain->IsMasked(this, &at)) return;
    // The rectangle holds the root positions allowed at this scale and is worked out once per
    // drag. With a 960 × 640 screen, margins 192 and 128 and scale 1, x runs from -26400 to -96
    // and y from -4616 to 120. Root y grows upwards, so the limit for the map's top edge gives the
    // smallest y.
    const float s = m_fScale;
    const float x0 = SCR_W - CHINA_MAP_BG_WIDTH * s - m_fMarginX;
    const float x1 = m_fMarginX - CHINA_MAP_BG_FIX_X * s;
    const float y0 = SCR_H - CHINA_MAP_BG_HEIGHT + CHINA_MAP_BG_FIX_Y * s - m_fMarginY;
    const float y1 = (CHINA_MAP_BG_FIX_Y + CHINA_MAP_BG_HEIGHT_FIXED) * s - CHINA_MAP_BG_HEIGHT + m_fMarginY;
    m_dragRect = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    m_bDragging = true;
    m_touchStart = at;
}

void ChinaMap::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!TouchesAllowed()) return;
    if (touches.size() >= 2 && GuidePassed()) {
        // The scale follows the ratio of finger distances: from 200 to 220 px at scale 1 gives
        // 1.1. m_fPinch is -1 before a pinch, so the first event only records the distance.
        const float d = touches[0]->getLocation().distance(touches[1]->getLocation());
        // Two fingers that started on one point give no ratio: the pinch
        // zooms from the next distance on instead of jumping to the bound.
        if (m_fPinch > 0.f) OnZoom(d / m_fPinch * m_fScale);
        m_fPinch = d;
        if (m_pStationMenu != nullptr) m_pStationMenu->UnSelect();
    }
    if (touches.size() != 1) return;
    SingleTouchMove(touches[0]);
    // During a drag the menu does not see the moves; SingleTouchMove cancels the press by distance
    // instead.
    if (!m_bDragging && m_pStationMenu != nullptr) m_pStationMenu->touchMoved(touches[0]);
}

void ChinaMap::SingleTouchMove(engine::Touch* touch) {
    if (!m_bDragging || m_pRoot == nullptr) return;
    const engine::Vec2 pos = m_pRoot->getPosition() + touch->getDelta();
    engine::Vec2 next = m_pRoot->getPosition();
    // A step that would leave the bounds is refused, not shortened: at x -100 with a maximum of
    // -96, a delta of 10 leaves x at -100 while y can still move.
    if (pos.x >= m_dragRect.getMinX() && pos.x <= m_dragRect.getMaxX()) next.x = pos.x;
    if (pos.y >= m_dragRect.getMinY() && pos.y <= m_dragRect.getMaxY()) next.y = pos.y;
    m_pRoot->setPosition(next);
    ShowBgArea(next.x, SCR_H - CHINA_MAP_BG_HEIGHT - next.y);
    // Measured straight from the touch start, not along the path: an offset of (10, 15) is about
    // 18.03 px and cancels the press.
    if (touch->getLocation().distance(m_touchStart) > kCancelPressPx && m_pStationMenu != nullptr)
        m_pStationMenu->UnSelect();
}

void ChinaMap::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!TouchesAllowed()) return;
    // Reset before the count is checked, so lifting two fingers at once also ends the pinch and
    // the next one starts without an old distance.
    m_fPinch = -1.f;
    engine::log("ccTouchesEnded %d", static_cast<int>(touches.size()));
    if (touches.size() != 1) return;
    SingleTouchEnd(touches[0]);
    if (m_pStationMenu != nullptr) m_pStationMenu->touchEnded(touches[0]);
}

void ChinaMap::SingleTouchEnd(engine::Touch*) {
    if (!GuidePassed() || !m_bDragging || m_pRoot == nullptr) return;
    m_bDragging = false;
    ShowBgArea(m_pRoot->getPositionX(), TopOffset());
}

void ChinaMap::touchesCancelled(const std::vector<engine::Touch*>&) {}
