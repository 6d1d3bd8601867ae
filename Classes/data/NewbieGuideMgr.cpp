/*
 * Shows the hints that point a new player at the next step: entering a station, loading, departing
 * or buying. Each hint kind has one slot for its node and one for its parent. A CSG method empties
 * its slot and fills it again through Place when its tests on level, panel and game state pass, so
 * calling it again refreshes the hint. Hints hang either in the title panel's hint node or in the
 * map's. The buy hints suppress some others through their slots, so they have to be refreshed
 * before those.
 */
#include "data/NewbieGuideMgr.h"

#include <cmath>
#include <vector>

#include "actions/IntervalActions.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/PlayerScreens.h"
#include "data/QuestDefine.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneStationPlatform.h"
#include "scene/Station.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/LabelLook.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const int kJumpTag = 31401;

// The hints' words, outlined in light blue.
const LabelLook kHint = LabelLook(24).Outline(engine::Color3B(65, 219, 255), 2, 168);

// Null until both the main object and its scene layer exist; callers treat that as having no map
// to point at.
ChinaMap* Map() {
    GameSceneLayer* layer = g_pMain != nullptr ? g_pMain->GetSceneLayer() : nullptr;
    return layer != nullptr ? layer->GetMapLayer() : nullptr;
}

// The map marker of a station: its place (in the map's hint node, which
// lies in the markers' layer) and whether it shows as owned. False when the
// station has no marker.
bool MarkerOf(int stationId, engine::Vec2* at, bool* owned = nullptr) {
    ChinaMap* map = Map();
    Station* marker = map != nullptr ? map->GetStationByID(stationId) : nullptr;
    // On failure the output place is left unchanged, and CSGFirstEnterGame relies on that to keep
    // its (0, 0) default.
    if (marker == nullptr) return false;
    *at = marker->getPosition();
    if (owned != nullptr) *owned = marker->GetIsActive();
    return true;
}

int Level() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // Without player information the level is 0, which lies below the level limits used by the
    // hints.
    return info != nullptr ? info->GetLevel() : 0;
}

// The train on the current station's platform, or null.
TrainData* CurrentTrain() {
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCurSrcStationData() : nullptr;
    return station != nullptr ? station->GetCurTd() : nullptr;
}

}  // namespace

NewbieGuideMgr::NewbieGuideMgr() = default;

NewbieGuideMgr::~NewbieGuideMgr() {
    // Place retained each hint still in a slot, so each must go through Remove to give that
    // reference back.
    for (int kind = 0; kind < HINT_COUNT; ++kind) Remove(static_cast<HintKind>(kind));
}

// ---- shared routines ------------------------------------------------------------

engine::Node* NewbieGuideMgr::CreateDownNode(const char* text) {
    // The node's origin is the spot being pointed at: the ring sits on it, the arrow 85 above and
    // the words 129 above. Callers therefore place the node exactly at the target.
    engine::Node* node = engine::Node::create();
    PlaceLabel(node, text, engine::Vec2(0, 129), kHint);
    AniMgr::NewAniRF(node, 0, 85, "arrow_down", "arrow_down0001.png");
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("yuanquankuang.png");
    if (ring != nullptr) node->addChild(ring);
    return node;
}

// The level limit is exclusive: 6 lets level 5 through and stops level 6. A true result also
// proves that the player and the title panel exist, and callers use both pointers afterwards
// without testing them again.
bool NewbieGuideMgr::CheckLevelAndPanel(int maxLevel, int mode) {
    if (g_pGamePlayer == nullptr || g_pGamePlayer->IsPassGuide() != 1) return false;
    if (Level() >= maxLevel) return false;
    return g_pTitleInfoPanel != nullptr && g_pTitleInfoPanel->GetCurPannel() == mode;
}

void NewbieGuideMgr::_TryRemoveNode(engine::Node* node, engine::Node* parent) {
    // The stored parent is merely compared until the node itself names it as its parent. A hint
    // that was already detached is thus skipped without touching a parent that may be gone.
    if (node != nullptr && parent != nullptr && node->getParent() == parent) parent->removeChild(node, true);
}

engine::Node* NewbieGuideMgr::HudHintNode() {
    return g_pTitleInfoPanel != nullptr ? g_pTitleInfoPanel->GetNodeNewbieGuide() : nullptr;
}

engine::Node* NewbieGuideMgr::MapHintNode() {
    ChinaMap* map = Map();
    return map != nullptr ? map->GetNodeNewbieGuide() : nullptr;
}

void NewbieGuideMgr::Remove(HintKind kind) {
    engine::Node* node = m_aNode[kind];
    if (node == nullptr) return;
    _TryRemoveNode(node, m_aParent[kind]);
    // Balances the retain in Place. It comes after the detaching, which still needs the node
    // alive, and the slot is cleared next so that a second Remove does nothing.
    node->release();
    m_aNode[kind] = nullptr;
    m_aParent[kind] = nullptr;
}

// Expects the slot of this kind to be empty: overwriting a filled one would lose the pointer
// needed to detach and release the old hint. The callers run Remove for the same kind first.
engine::Node* NewbieGuideMgr::Place(HintKind kind, engine::Node* node, engine::Node* parent, float x, float y) {
    // Held while shown, so a hint node the view dropped is never used freed.
    node->retain();
    m_aNode[kind] = node;
    m_aParent[kind] = parent;
    node->setPosition(x, y);
    parent->addChild(node);
    return node;
}

void NewbieGuideMgr::ResetDepartButton() {
    engine::Node* button = g_pTitleInfoPanel != nullptr ? g_pTitleInfoPanel->GetMbStartTrainUiABCD() : nullptr;
    if (button == nullptr) return;
    button->stopAllActions();
    // Stopping a jump halfway leaves the button in mid-air, so it is put back at its resting
    // place. Without this the next jump would start from the wrong height.
    button->setPosition(SCR_W - 57, 57);
}

void NewbieGuideMgr::JumpDepartButton() {
    engine::Node* button = g_pTitleInfoPanel != nullptr ? g_pTitleInfoPanel->GetMbStartTrainUiABCD() : nullptr;
    if (button == nullptr) return;
    // Two jumps of height 15 in place over a second, then the same back.
    engine::JumpBy* hop = engine::JumpBy::create(1.f, engine::Vec2(0, 0), 15, 2);
    engine::Action* jump = engine::RepeatForever::create(engine::Sequence::create(hop, hop->reverse()));
    jump->setTag(kJumpTag);
    button->runAction(jump);
}

// Looks at the first normal quest alone; the same quest further down the list does not count. It
// must be in progress and short of its target: with a target of 3, progress 2 gives true and 3
// gives false.
bool NewbieGuideMgr::OnMainQuest(int missionTypeId) {
    if (g_pGamePlayer == nullptr) return false;
    std::vector<CGMissionListElement*> normal;
    g_pGamePlayer->GetNormalQuestVec(normal);
    if (normal.empty()) return false;
    CGMissionListElement* first = normal[0];
    if (static_cast<unsigned short>(first->GetMissionTypeID()) != missionTypeId) return false;
    if (first->GetState() != QuestState_Processing) return false;
    StaticQuestBean* row = StaticMgr::GetQuest(missionTypeId);
    return row != nullptr && first->GetProgress() < static_cast<double>(row->Target);
}

// ---- the hints ----------------------------------------------------------------------

void NewbieGuideMgr::CSGFirstEnterGame() {
    // The same bound as a limit of 6 in CheckLevelAndPanel, but this hint asks for neither a
    // finished guide nor a certain panel.
    if (g_pGamePlayer == nullptr || Level() > 5) return;
    StationData* picked = nullptr;
    for (StationData* station : g_pGamePlayer->GetStationDataVec()) {
        // The first station in list order that has a train is picked, even if later ones have
        // trains too.
        if (!station->GetTrainVec().empty()) {
            picked = station;
            break;
        }
    }
    if (picked == nullptr) return;
    engine::Node* parent = MapHintNode();
    if (parent == nullptr) return;
    // The old hint goes (it would only be left empty).
    Remove(HINT_ENTER_STATION);
    // Without a marker it stays unplaced.
    engine::Vec2 at(0, 0);
    if (picked->GetSle() != nullptr) MarkerOf(static_cast<unsigned short>(picked->GetSle()->GetStationID()), &at);
    Place(HINT_ENTER_STATION, CreateDownNode("点击图标进入车站"), parent, at.x, at.y);
}

void NewbieGuideMgr::OnEnterStation() { Remove(HINT_ENTER_STATION); }

void NewbieGuideMgr::ClearAllGuide() {
    // This detaches map hints of other kinds as well. Their slots still hold a reference, so the
    // nodes stay valid until their own Remove runs.
    if (engine::Node* parent = MapHintNode()) parent->removeAllChildren();
    Remove(HINT_ENTER_STATION);
}

void NewbieGuideMgr::CSGWillDepotTrain() {
    // The old hint and the jump are cleared before the tests, so a call after leaving the station
    // or unloading goods also takes them away.
    Remove(HINT_DEPART_FULL);
    ResetDepartButton();
    if (!CheckLevelAndPanel(6, CUR_PANEL_STATION)) return;
    TrainData* train = CurrentTrain();
    engine::Node* parent = HudHintNode();
    if (train == nullptr || parent == nullptr || !train->IsFullLoad()) return;
    engine::Node* hint = engine::Node::create();
    PlaceLabel(hint, "点击这里", engine::Vec2(), kHint);
    Place(HINT_DEPART_FULL, hint, parent, SCR_W - 55.5f, 138);
    JumpDepartButton();
}

void NewbieGuideMgr::CSGLoadGoods() {
    Remove(HINT_LOAD_GOODS);
    if (!CheckLevelAndPanel(6, CUR_PANEL_STATION)) return;
    // A buy hint already on show takes precedence, and the load hint stays away.
    if (m_aNode[HINT_WILL_BUY_STATION] != nullptr || m_aNode[HINT_WILL_BUY_TRAIN] != nullptr) return;
    engine::Node* parent = HudHintNode();
    TrainData* train = CurrentTrain();
    if (train == nullptr || parent == nullptr) return;
    // Placed at the origin, so that the arrows and words added below use the coordinates of the
    // panel's hint node directly.
    engine::Node* hint = Place(HINT_LOAD_GOODS, engine::Node::create(), parent, 0, 0);
    // An arrow over the first loadable batch of each kind that still has
    // room aboard; without a platform view there is none to point at.
    SceneStation* view = screens::StationView();
    SceneStationPlatform* platform = view != nullptr ? view->GetStationPlatform() : nullptr;
    if (platform == nullptr) return;
    CGItemListElementTrain* element = train->GetTrainElement();
    // Seats per place are multiplied by the carriage count plus one: 3 carriages and 4 seats per
    // place give 4 * 4 = 16. A train without an element counts as one place.
    const int places = 1 + (element != nullptr ? element->GetCarriageNum() : 0);
    StaticTrainBean* row = train->GetStb();
    struct Kind_t {
        int subType;
        int aboard;
        int seats;
    };
    const Kind_t kinds[] = {
        {GOODS_SUB_TYPE_CARGO, train->GetCurCargo(), Func::getCargoSit(row) * places},
        {GOODS_SUB_TYPE_PASSENGERS, train->GetCurPerson(), Func::getPersionSit(row) * places},
    };
    bool arrow = false;
    float labelX = 0.f;
    for (const Kind_t& kind : kinds) {
        // A full kind is skipped on its own, so a train with no cargo room left can still get an
        // arrow for passengers.
        if (kind.aboard >= kind.seats) continue;
        SceneStationGoods* figure = platform->GetFirstCanLoadGoodsBySubType(kind.subType);
        if (figure == nullptr) continue;
        const float x = figure->GetCurFlyDestX() + 80.f;
        AniMgr::NewAniRF(hint, x, 80, "arrow_up", "arrow_up0001.png");
        // The words go below the first arrow. Cargo is tried first, so they sit under the cargo
        // arrow when both kinds have one.
        if (!arrow) labelX = x;
        arrow = true;
    }
    if (!arrow) return;
    PlaceLabel(hint, "点我上车", engine::Vec2(labelX, 39), kHint);
}

// The two forms of this hint, one over the depart button and one on the map, share a slot.
// Switching the flag therefore replaces one with the other.
void NewbieGuideMgr::CSGTargetStation(bool enabled) {
    Remove(HINT_TARGET_STATION);
    ResetDepartButton();
    if (!CheckLevelAndPanel(6, CUR_PANEL_MAP_WP)) return;
    TrainData* train = g_pGamePlayer->GetTrainData();
    if (train == nullptr) return;
    if (enabled) {
        engine::Node* parent = HudHintNode();
        if (parent == nullptr) return;
        engine::Node* hint = engine::Node::create();
        PlaceLabel(hint, "点击发车", engine::Vec2(), kHint);
        Place(HINT_TARGET_STATION, hint, parent, SCR_W - 55.5f, 138);
        JumpDepartButton();
        return;
    }
    std::vector<GoodsData*>& loaded = train->GetVecLoadGoodsData();
    // The first loaded batch decides which city is pointed at; an empty train has no destination
    // to suggest.
    if (loaded.empty() || loaded[0] == nullptr) return;
    engine::Vec2 at;
    engine::Node* parent = MapHintNode();
    if (!MarkerOf(loaded[0]->GetEndStationID(), &at) || parent == nullptr) return;
    engine::Node* hint = engine::Node::create();
    PlaceLabel(hint, "点击城市图标发车到目的地", engine::Vec2(0, 85), kHint);
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("yuanquankuang.png");
    if (ring != nullptr) hint->addChild(ring);
    Place(HINT_TARGET_STATION, hint, parent, at.x, at.y);
}

void NewbieGuideMgr::CSGOtherStation() {
    Remove(HINT_OTHER_STATION);
    if (m_aNode[HINT_WILL_BUY_STATION] != nullptr || !CheckLevelAndPanel(6, CUR_PANEL_RUN)) return;
    bool freeTrain = false;
    for (TrainData* train : g_pGamePlayer->GetTrainDataArray()) {
        // One train that is not running is enough, since the hint just sends the player to a
        // station to depart from.
        if (!train->IsRunning()) {
            freeTrain = true;
            break;
        }
    }
    engine::Node* parent = HudHintNode();
    engine::Node* button = g_pTitleInfoPanel->GetMbTrainListUiABC();
    if (!freeTrain || parent == nullptr || button == nullptr) return;
    Place(HINT_OTHER_STATION, CreateDownNode("点击这里去其他车站发车"), parent, button->getPosition().x,
          button->getPosition().y);
}

void NewbieGuideMgr::CSGWillBuyStation() {
    Remove(HINT_WILL_BUY_STATION);
    // Either panel will do, for levels up to 199; the quest test that follows is what really
    // narrows the hint.
    if (!CheckLevelAndPanel(200, CUR_PANEL_STATION) && !CheckLevelAndPanel(200, CUR_PANEL_RUN)) return;
    if (!OnMainQuest(4)) return;
    engine::Node* parent = HudHintNode();
    engine::Node* button = g_pTitleInfoPanel->GetMbRunMapUiABC();
    if (parent == nullptr || button == nullptr) return;
    Place(HINT_WILL_BUY_STATION, CreateDownNode("点击这里去购买车站"), parent, button->getPosition().x,
          button->getPosition().y);
}

void NewbieGuideMgr::CSGWillBuyTrain() {
    Remove(HINT_WILL_BUY_TRAIN);
    if (!CheckLevelAndPanel(200, CUR_PANEL_STATION) || !OnMainQuest(29)) return;
    engine::Node* parent = HudHintNode();
    if (parent == nullptr) return;
    // Fixed coordinates are used here, whereas the station hints take theirs from a button.
    Place(HINT_WILL_BUY_TRAIN, CreateDownNode("点击这里去买新车"), parent, 147, 49);
}

// Marks each station on the map that the player does not own, can afford and that lies close to an
// owned one. Nothing is marked while no station is owned, as there is nothing to be close to.
void NewbieGuideMgr::CSGBuyStation() {
    Remove(HINT_BUY_STATION);
    if (!CheckLevelAndPanel(200, CUR_PANEL_MAP)) return;
    std::vector<StationData*>& owned = g_pGamePlayer->GetStationDataVec();
    if (owned.empty() || !OnMainQuest(4)) return;
    engine::Node* parent = MapHintNode();
    const KeyVector<StaticStationBean>* rows = StaticMgr::GetStationVec();
    if (parent == nullptr || rows == nullptr) return;
    // The markers of the owned stations.
    std::vector<engine::Vec2> ownedAt;
    for (StationData* station : owned) {
        if (station->GetSle() == nullptr) continue;
        engine::Vec2 at;
        if (MarkerOf(static_cast<unsigned short>(station->GetSle()->GetStationID()), &at)) ownedAt.push_back(at);
    }
    double gold = g_pGamePlayer->GetPlayerInfo() != nullptr ? g_pGamePlayer->GetPlayerInfo()->GetGold() : 0;
    // One node at the origin carries the labels of several stations, so each label can use its
    // marker's place and a single Remove clears them together.
    engine::Node* hint = Place(HINT_BUY_STATION, engine::Node::create(), parent, 0, 0);
    for (StaticStationBean* row : rows->GetVec()) {
        engine::Vec2 at;
        bool active = false;
        // Stations without a marker have no place to label, and those whose marker shows them as
        // owned need no purchase.
        if (row == nullptr || !MarkerOf(row->StationID, &at, &active) || active) continue;
        // A price equal to the player's gold still passes: 500 gold is enough for a station
        // costing 500.
        if (Func::GetBuyStationGold(row->StationID) > gold) continue;
        bool near = false;
        for (const engine::Vec2& o : ownedAt) {
            // Straight-line distance between markers: offsets of 30 and 40 make 50. It must be
            // below kNearStation, and one owned station in reach is enough.
            if (std::hypot(at.x - o.x, at.y - o.y) < kNearStation) {
                near = true;
                break;
            }
        }
        if (!near) continue;
        MyLabelTTF* label = PlaceLabel(hint, "点击购买", engine::Vec2(at.x, at.y + 50), kHint);
        // Half a second fading out and half a second fading in make the label blink once per
        // second until the hint is removed.
        label->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    }
}
