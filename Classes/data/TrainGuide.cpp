/*
 * Runs the tutorial around one current step. Forced steps lead to each other through NextGuideID,
 * while optional steps wait in one map per type, filled by Init, until a CheckGuide call finds its
 * condition met. Screens report operations to TryDoGuide, which completes the current step, and
 * requests go to VirtualNetMessage, which builds replies locally and feeds them to the player's
 * own response handlers. InitForceGuide opens the forced chain, because it sets the cities that
 * ShowGuide focuses on and the fleet the steps play with. LeaveForceGuide closes the chain by
 * replacing the player, so code running after it must not rely on the old one.
 */
#include "data/TrainGuide.h"

#include "app/Globals.h"
#include "app/JniTavi.h"
#include "app/Main.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/SocketGame.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "static/StaticMgr.h"
#include "ui/GuidePanel.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"

using namespace screens;

// Entry i starts at entry i of the station table in InitForceGuide, so both need the same length.
const int TrainGuide::_iaryOriTrain[] = {5, 10, 10, 1};
const int TrainGuide::_iaryOriTrainLen = 4;
// Entry i travels along row i of the two-row route table in InitForceGuide; a third type needs a
// third row there.
const int TrainGuide::_iaryOriGoods[] = {3, 17};
const int TrainGuide::_iaryOriGoodsLen = 2;

namespace {

// Null while there is no UI root, so callers test it and the step logic still advances without a
// screen.
GuidePanel* Overlay() { return UiRoot() != nullptr ? UiRoot()->GetguidePanel() : nullptr; }

// Copies only the pointers into a new[] array for a message's list field; the elements are shared,
// not cloned. An empty vector gives null.
template <class T>
T** NewArray(const std::vector<T*>& v) {
    if (v.empty()) return nullptr;
    T** out = new T*[v.size()];
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i];
    return out;
}

CGGoodsListElement* Batch(int goodsId, int type, int begin, int end) {
    auto* e = new CGGoodsListElement();
    e->SetGoodsID(goodsId);
    e->SetGoodsTypeID(type);
    e->SetBeginStationID(static_cast<short>(begin));
    e->SetEndStationID(static_cast<short>(end));
    return e;
}

// The wait box on top of the main stack, when the top box is one.
void CloseWaitBox() {
    MyMsgBox* box = MsgBox();
    if (box == nullptr || box->GetStack().empty()) return;
    // Types from kTypeNonClose upward count as wait boxes; an ordinary message on top stays for
    // the player to close.
    if (box->GetStack().back()->type >= MyMsgBox::kTypeNonClose) box->SetShow(false, true);
}

}  // namespace

TrainGuide::TrainGuide(GamePlayer* owner) : m_pOwner(owner) {}

TrainGuide::~TrainGuide() = default;

// A guide built without an owner falls back to the current global player.
GamePlayer* TrainGuide::Owner() const { return m_pOwner != nullptr ? m_pOwner : g_pGamePlayer; }

// Forced steps have no map: the null result keeps them from being filed by Init or erased by
// TryDoGuide.
std::map<int, StaticGuideBean*>* TrainGuide::MapOf(int type) {
    switch (type) {
        case GuideType_Level:
            return &m_mapLevel;
        case GuideType_QuestComplete:
            return &m_mapQuestComplete;
        case GuideType_QuestTarget:
            return &m_mapQuestTarget;
        case GuideType_GetQuest:
            return &m_mapGetQuest;
        case GuideType_FreeTrain:
            return &m_mapFreeTrain;
        default:
            return nullptr;
    }
}

// The cast only reuses the lookup and changes nothing; the static empty map gives types without a
// map something to refer to.
const std::map<int, StaticGuideBean*>& TrainGuide::GetGuides(int type) const {
    static const std::map<int, StaticGuideBean*> none;
    const std::map<int, StaticGuideBean*>* map = const_cast<TrainGuide*>(this)->MapOf(type);
    return map != nullptr ? *map : none;
}

// ---- steps ------------------------------------------------------------------------------

void TrainGuide::Init(CGGuideNotice* notice) {
    m_pInitNotice = notice;
    ++m_iInitCount;
    if (notice == nullptr) return;
    for (int i = 0; i < notice->GetGuideListLen(); ++i) {
        CGGuideListElement* e = notice->GetPGuideList() != nullptr ? notice->GetPGuideList()[i] : nullptr;
        if (e == nullptr) continue;
        // Going through unsigned short keeps large ids positive if the field is a signed 16-bit
        // one: a stored -25536 is looked up as 40000.
        const int id = static_cast<unsigned short>(e->GetGuideID());
        StaticGuideBean* row = StaticMgr::GetGuide(id);
        if (row == nullptr) {
            engine::log("TrainGuide : guide %d has no row, skipped", id);
            continue;
        }
        // Keying by id gives the searches their ascending order, and an id listed twice is filed
        // once.
        if (std::map<int, StaticGuideBean*>* map = MapOf(row->GuideType)) (*map)[row->GuideID] = row;
    }
}

void TrainGuide::ShowGuideByID(int id) { ShowGuide(StaticMgr::GetGuide(id)); }

void TrainGuide::ShowGuide(StaticGuideBean* step) {
    // Set before the null test, so an unknown id also clears the current step and later operations
    // complete nothing.
    m_pCurGuide = step;
    if (step == nullptr) return;
    if (GuidePanel* overlay = Overlay()) overlay->ShowGuide(step);
    int city = 0;
    if (step->GuideID == 3 || step->GuideID == 14) city = m_aCity[0];
    if (step->GuideID == 6) city = m_aCity[1];
    if (city != 0) {
        if (ChinaMap* map = Map()) map->FocusToStation(city);
    }
}

// Shows the first match in id order and leaves it filed until TryDoGuide completes it. With steps
// 20 and 25 both triggered by 5, Check shows 20; once 20 is erased, the next check for 5 shows 25.
void TrainGuide::Check(int type, int value) {
    std::map<int, StaticGuideBean*>* map = MapOf(type);
    if (map == nullptr) return;
    for (const auto& entry : *map) {
        if (entry.second != nullptr && entry.second->Trigger == value) {
            ShowGuide(entry.second);
            return;
        }
    }
}

void TrainGuide::CheckGuide_LevelUp(int level) {
    m_iLastLevel = level;
    Check(GuideType_Level, level);
}

void TrainGuide::CheckGuide_QuestComplete(int questId) {
    m_iLastQuestComplete = questId;
    Check(GuideType_QuestComplete, questId);
}

void TrainGuide::CheckGuide_QuestTarget(int value) { Check(GuideType_QuestTarget, value); }

void TrainGuide::CheckGuide_GetQuest(int questId) {
    m_iLastGetQuest = questId;
    Check(GuideType_GetQuest, questId);
}

void TrainGuide::CheckGuide_FreeTrain() {
    ++m_iFreeTrainChecks;
    GamePlayer* player = Owner();
    if (player == nullptr || player->GetPlayerInfo() == nullptr) return;
    if (player->GetPlayerInfo()->GetLevel() > 3 || player->IsPassGuide() != 1) return;
    bool idle = false;
    for (TrainData* train : player->GetTrainDataArray()) {
        if (train != nullptr && train->GetTrainElement() != nullptr && train->GetTrainElement()->GetInService() > 0 &&
            !train->IsRunning()) {
            idle = true;
            break;
        }
    }
    if (!idle || Hud() == nullptr || m_mapFreeTrain.empty()) return;
    // Takes the lowest id without looking at its trigger, since an idle train is the whole
    // condition.
    ShowGuide(m_mapFreeTrain.begin()->second);
}

void TrainGuide::TryDoGuide(int op) {
    // Recorded before the test below, so operations that complete no step are listed too.
    m_vOps.push_back(op);
    StaticGuideBean* step = m_pCurGuide;
    if (step == nullptr || (op != step->Op1 && op != step->Op2)) return;
    // Kept alive through the hand-over below, which retires our player.
    engine::CalleeGuard keep(this);
    if (GuidePanel* overlay = Overlay()) overlay->HideAllGuide();
    // Must come before LeaveForceGuide: the report goes out through the player that played the
    // step, which the hand-over replaces.
    Synchronize(step->GuideID);
    if (std::map<int, StaticGuideBean*>* map = MapOf(step->GuideType)) {
        // Other optional steps are used up here; the idle-train hint stays filed so that it can
        // show again.
        if (step->GuideType != GuideType_FreeTrain) map->erase(step->GuideID);
    }
    if (step->GuideType != GuideType_Force) return;
    if (step->NextGuideID != 0) {
        ShowGuideByID(step->NextGuideID);
    } else {
        LeaveForceGuide();
    }
}

void TrainGuide::Synchronize(int stepId) {
    if (GamePlayer* player = Owner()) player->ReqSynGuide(stepId);
}

// ---- the forced part ---------------------------------------------------------------------

void TrainGuide::InitForceGuide() {
    ++m_iForceCount;
    GamePlayer* player = Owner();
    if (player == nullptr) return;
    std::vector<StationData*>& stations = player->GetStationDataVec();
    if (stations.empty()) engine::log("Guide InitForce Failed. Data Null.");
    int ids[3] = {0, 0, 0};
    // A null station leaves id 0 in its place, so the positions of the others do not shift.
    for (size_t i = 0; i < 3 && i < stations.size(); ++i) ids[i] = stations[i] != nullptr ? stations[i]->GetStationID() : 0;
    if (stations.size() < 3) {
        // Without three stations the tutorial cannot be played: tell the
        // player rather than leave every request unanswered.
        if (!stations.empty()) engine::log("Guide InitForce Cant find province.");
        if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, "车站信息错误，请重新登录！", nullptr, "确定", nullptr, 24);
        return;
    }
    m_pStartProvince = Func::GetStartProvince(ids[0], ids[1], ids[2]);
    if (m_pStartProvince != nullptr) {
        // The province row's own order decides which city is first, second and third, not the
        // order of the player's stations.
        for (int i = 0; i < 3; ++i) m_aCity[i] = m_pStartProvince->StartStationID[i];
    } else {
        // The player's own first three stations serve as the cities.
        engine::log("Guide InitForce Cant find province.");
        for (int i = 0; i < 3; ++i) m_aCity[i] = ids[i];
    }

    // The simulated fleet.
    CGItemListRes trains;
    trains.SetPacketType(BagType_Train);
    std::vector<CGItemListElement*> items;
    std::vector<CGItemListElementTrain*> elements;
    // The second and third cities get one train each and the first gets two, the trains with index
    // 1 and 3.
    const int at[] = {m_aCity[1], m_aCity[0], m_aCity[2], m_aCity[0]};
    for (int i = 0; i < _iaryOriTrainLen; ++i) {
        auto* item = new CGItemListElement();
        // The loop index serves as the train's identity, so the simulated trains have ids 0 to 3.
        item->SetInBagID(static_cast<short>(i));
        item->SetBagID(BagType_Train);
        item->SetExpiredTm(NeverExpiredDt);
        item->SetNumber(1);
        items.push_back(item);
        auto* e = new CGItemListElementTrain();
        e->SetTrainTypeID(static_cast<short>(_iaryOriTrain[i]));
        e->SetTrainName("");
        e->SetTrainPower(240);
        e->SetInService(1);
        e->SetSpeedLevel(1);
        e->SetRangeLevel(1);
        e->SetWeightLevel(1);
        e->SetPowerLevel(1);
        e->SetSrcStationID(static_cast<short>(at[i]));
        elements.push_back(e);
    }
    trains.SetPItemList(NewArray(items));
    trains.SetItemListLen(static_cast<int>(items.size()));
    trains.SetPItmeListTrain(NewArray(elements));
    trains.SetItmeListTrainLen(static_cast<int>(elements.size()));
    player->SetTrainListData(&trains);

    // One batch waiting at each of the first two cities, bound for the other.
    const int route[2][2] = {{m_aCity[0], m_aCity[1]}, {m_aCity[1], m_aCity[0]}};
    // Sends one list per city: batch 0 of type 3 goes from the first city to the second, batch 1
    // of type 17 goes back.
    for (int i = 0; i < _iaryOriGoodsLen; ++i) {
        CGGoodsListRes goods;
        goods.SetRefreshStatus(1);
        goods.SetPGoodsList(NewArray(std::vector<CGGoodsListElement*>{Batch(i, _iaryOriGoods[i], route[i][0], route[i][1])}));
        goods.SetGoodsListLen(1);
        player->_goodsList_guide(&goods);
    }

    if (ChinaMap* map = Map()) map->InitFocus();
    // Comes last because showing a step may focus the map on a city, and the step expects trains
    // and goods in place.
    ShowGuideByID(kFirstForceGuide);
}

bool TrainGuide::VirtualNetMessage(MsgBean* msg) {
    ++m_iVirtualCount;
    m_iLastVirtualId = msg != nullptr ? msg->GetID() : -1;
    if (msg == nullptr) return false;
    engine::CalleeGuard keep(this);
    if (auto* req = dynamic_cast<CGStartTrainsReq*>(msg)) {
        // Remembered to detect below whether the operation replaced the player.
        GamePlayer* sender = Owner();
        // The start request itself counts as pressing the depart button, and the step is completed
        // before the reply is delivered.
        TryDoGuide(GuideOp_MapDepartButton);
        // The operation may have ended the tutorial: the reply goes to the
        // player there is now, which waits for nothing when it is new.
        GamePlayer* player = g_pGamePlayer;
        CGStartTrainsRes res;
        res.SetTrainID(req->GetTrainID());
        res.SetRes(0);
        if (player != nullptr) player->ResStartTrain(&res);
        // The box was opened for the old player's request; the new player is not waiting for the
        // reply, so the box is closed here.
        if (player != sender) CloseWaitBox();
        return true;
    }
    GamePlayer* player = Owner();
    if (player == nullptr) return false;
    if (dynamic_cast<CGDirectArrivalReq*>(msg) != nullptr) {
        CGDirectArrivalRes res;
        res.SetRes(0);
        player->OnMsgDirectArrivalRes(&res);
        return true;
    }
    if (dynamic_cast<CGGoodsListReq*>(msg) != nullptr) {
        // Carries no batches: a goods request during the tutorial is answered with an empty list.
        CGGoodsListRes res;
        res.SetRefreshStatus(0);
        player->SetGoodsList(&res);
        return true;
    }
    return false;
}

void TrainGuide::LeaveForceGuide() {
    engine::CalleeGuard keep(this);
    if (GuidePanel* overlay = Overlay()) overlay->OnLeaveForceGuide();
    SocketGame* game = g_pMain != nullptr ? g_pMain->GetSocketGame() : nullptr;
    // Without a connection there is no login data to rebuild from, so the simulated player stays.
    if (game == nullptr) {
        engine::log("TrainGuide : no game connection to rebuild the player from");
        return;
    }
    // From here on the code uses g_pGamePlayer instead of Owner(), because m_pOwner still names
    // the replaced player.
    game->RebuildPlayerSelf();
    if (ChinaMap* map = Map()) map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    if (MainPanel* panel = UiRoot()) {
        panel->ShowPublicButton();
        panel->GotoMap();
    }
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr) {
        // Reported after the rebuild so that the id comes from the real player data.
        JniTavi_onVxCreateRole(g_pGamePlayer->GetPlayerInfo()->GetPlayerID());
    }
}
