// GamePlayer: the main road. The goods offered at the current station are
// fetched and refreshed, batches are loaded onto the current train and
// unloaded, a destination is picked on the map, the train departs, and an
// arrival notice lands it at a way station or at its destination with an
// income toast. A running train can be made to arrive at once for points.
//
// Before the tutorial is passed the goods-list and direct-arrival requests
// are answered inside the send, before their senders register: their
// handlers then find nothing pending and only close the sender's wait box.
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/NewbieGuideMgr.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "static/StaticMgr.h"
#include "ui/train/TrainTipsUI.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/net/msg/CGMsgs.h"

using namespace screens;

namespace {

// An unknown station gives an empty name, so callers can put the result into a message without a
// check.
std::string StationName(int stationId) {
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    return row != nullptr ? row->Name : std::string();
}

std::string TypeName(TrainData* train) {
    StaticTrainBean* row = train != nullptr ? train->GetStb() : nullptr;
    return row != nullptr ? row->Name : std::string();
}

// The format must hold exactly one %s. Text beyond 255 bytes is cut.
void HudTxtF(const char* format, const std::string& arg) {
    char text[256];
    snprintf(text, sizeof(text), format, arg.c_str());
    HudTxt(text);
}

void CloseTopBox() {
    if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
}
}  // namespace

// The pointer leads into the player's own map. It survives the saving of other routes but not the
// next routes answer, which clears the map, so it should not be stored.
WayPointData* GamePlayer::GetWayPointData(int wpid) {
    auto it = m_mapWayPoint.find(wpid);
    return it != m_mapWayPoint.end() ? &it->second : nullptr;
}

void GamePlayer::RefreshTrainTips() {
    if (UiRoot() != nullptr && UiRoot()->getTrainTipsUI() != nullptr) UiRoot()->getTrainTipsUI()->refresh();
}

// ---- goods list -------------------------------------------------------------------------------

void GamePlayer::ReqSrcStationGoodsList(int reqType) {
    StationData* station = m_pCurSrcStation;
    if (station == nullptr) {
        engine::log("GamePlayer : goods list without a current station");
        return;
    }
    const int64_t now = GetSvrTm();
    const int token = m_pPlayerInfo != nullptr ? m_pPlayerInfo->GetToken() : 0;
    // Three outcomes: a normal request that comes too early redraws what is there, a forced one
    // that cannot be paid shows an error, and the rest is sent unless one is pending. For a forced
    // request, 1 token with no free refresh is refused, while 1 token with one free refresh, or 2
    // tokens with none, goes through.
    if (reqType == REQ_TYPE_NORMAL && !station->CanRefresh(now)) {
        if (SceneStation* view = StationView()) view->RefreshData();
    } else if (reqType == REQ_TYPE_FORCE && token < 2 && m_iGoodsRefreshFree <= 0) {
        ShowError(101);
    } else if (__fReq("GoodsListReq") == nullptr) {
        WaitBox();
        CGGoodsListReq* req = new CGGoodsListReq();
        req->SetStationID(static_cast<short>(station->GetStationID()));
        req->SetReqType(static_cast<short>(reqType));
        std::vector<GoodsData*> aboard;
        for (GoodsData* batch : station->GetGoodsVec().GetVec()) {
            // Batches already assigned to a train are collected, and their ids go out with the
            // request. The list stays unset when there are none.
            if (batch->GetCurTrainData() != nullptr) aboard.push_back(batch);
        }
        if (!aboard.empty()) {
            auto** list = new CGUnFreshGoodsListElement*[aboard.size()];
            for (size_t i = 0; i < aboard.size(); ++i) {
                list[i] = new CGUnFreshGoodsListElement();
                list[i]->SetGoodsID(aboard[i]->GetGoodsID());
            }
            req->SetPUnfreshGoodsList(list);
            req->SetUnfreshGoodsListLen(static_cast<int>(aboard.size()));
        }
        // Only a normal request restarts the refresh interval; a forced one leaves it running. It
        // is marked before the send because the answer may be handled inside SendMsg.
        if (reqType == REQ_TYPE_NORMAL) station->Refreshed(now);
        SendMsg(req);
        // The player holds the request until SetGoodsList takes it back and deletes it.
        KeepReq("GoodsListReq", req);
    }
    // Reached on each branch above, so the number of free refreshes is asked for again even when
    // no goods request went out.
    reqGoodsRefreshTimes(station->GetStationID());
}

void GamePlayer::reqGoodsRefreshTimes(int stationId) {
    CGGoodsRefreshTimesReq req;
    req.SetStationid(static_cast<short>(stationId));
    SendMsg(&req);
}

void GamePlayer::SetGoodsList(CGGoodsListRes* msg) {
    CGGoodsListReq* req = static_cast<CGGoodsListReq*>(TakeReply("GoodsListReq"));
    if (req == nullptr) {
        // Without a pending request the list is not applied here. The box is closed only before
        // the tutorial is passed, when this is the normal path.
        if (IsPassGuide() == 0) CloseTopBox();
        return;
    }
    if (m_pCurSrcStation != nullptr && msg != nullptr) {
        // Status 1 replaces the station's batches. With another status the old ones stay, and only
        // a player who forced the refresh is told so.
        if (msg->GetRefreshStatus() == 1) {
            m_pCurSrcStation->SetGoodsDataList(msg);
        } else if (req->GetReqType() == REQ_TYPE_FORCE) {
            ShowError(103);
        }
        if (SceneStation* view = StationView()) view->RefreshData();
    }
    // Freed only now because the request type is still needed above to choose the error.
    delete req;
    if (m_pNewbie != nullptr) m_pNewbie->CSGLoadGoods();
}

// With no kept request to name the station, it is taken from the first batch. An answer with a
// status other than 1, or without batches, changes nothing.
void GamePlayer::_goodsList_guide(CGGoodsListRes* msg) {
    if (msg == nullptr || msg->GetRefreshStatus() != 1 || msg->GetGoodsListLen() <= 0) return;
    CGGoodsListElement* first = msg->GetPGoodsList() != nullptr ? msg->GetPGoodsList()[0] : nullptr;
    if (first == nullptr) return;
    if (StationData* station = GetStationDataByID(static_cast<unsigned short>(first->GetBeginStationID()))) {
        station->SetGoodsDataList(msg);
        // A fresh list: the platform shows it on entry instead of asking the
        // simulation, whose goods answer finds no pending request.
        station->Refreshed(GetSvrTm());
        // The figures of the old batches go with them.
        if (station == m_pCurSrcStation) {
            if (SceneStation* view = StationView()) view->RefreshData();
        }
    }
}

void GamePlayer::onMsgGoodsRefreshTimesRes(CGGoodsRefreshTimesRes* msg) {
    if (msg == nullptr) return;
    // The number that ReqSrcStationGoodsList checks before it lets a forced refresh through
    // without tokens.
    m_iGoodsRefreshFree = msg->GetTimes();
    if (Hud() != nullptr) Hud()->ShowCurStation(m_pCurSrcStation, GetSvrTm());
}

// ---- loading ------------------------------------------------------------------------------------

int GamePlayer::LoadGoods(GoodsData* batch, bool refresh) {
    // Returns -1 without a current train, -2 when the train is already full, and 1 otherwise. The
    // first two show a message and move nothing.
    TrainData* train = m_pCurTrainData;
    if (train == nullptr) {
        HudTxtF("[%s]木有机车!", m_pCurSrcStation != nullptr ? StationName(m_pCurSrcStation->GetStationID()) : "");
        return -1;
    }
    if (train->IsFullLoad()) {
        HudTxtF("[%s]已经满载!", TypeName(train));
        return -2;
    }
    if (train->LoadGoods(batch) == 1) RefreshTrainTips();
    if (m_pCurSrcStation != nullptr) {
        std::vector<GoodsData*> shown;
        m_pCurSrcStation->GetShowGoodsVec(shown);
    }
    // With refresh false the caller can load several batches and call LoadGoodsRefsh once at the
    // end, instead of redrawing and playing the sound for each batch.
    if (refresh) {
        if (SceneStation* view = StationView()) view->OnLoadGoods(batch);
        LoadGoodsRefsh();
    }
    return 1;
}

void GamePlayer::LoadGoodsRefsh() {
    if (SceneStation* view = StationView()) view->OnLoadRefreshData();
    GoodsMovedRefresh(SND_ABOARD);
}

// The common end of loading and unloading; only the sound differs. Callers refresh the station
// view first, then the HUD and the tutorial steps follow from the new load.
void GamePlayer::GoodsMovedRefresh(int sound) {
    if (Hud() != nullptr) Hud()->ShowCurTrain(m_pCurTrainData);
    if (SoundFactory* factory = SoundFactory::SharedSoundFactory()) factory->PlaySound(sound, false);
    if (m_pNewbie != nullptr) {
        m_pNewbie->CSGWillDepotTrain();
        m_pNewbie->CSGLoadGoods();
    }
    if (Hud() != nullptr) Hud()->checkUnLoadAllGoodsBtn();
}

int GamePlayer::UnloadGoods(GoodsData* batch, bool refresh) {
    // Mirrors LoadGoods: -1 without a train, -2 when the batch is locked in transit, 1 otherwise.
    // The lock is checked before the train is touched, so a refused batch stays aboard.
    TrainData* train = m_pCurTrainData;
    if (train == nullptr) {
        HudTxtF("[%s]木有机车!", m_pCurSrcStation != nullptr ? StationName(m_pCurSrcStation->GetStationID()) : "");
        return -1;
    }
    if (batch != nullptr && batch->GetIsTransitLock()) {
        char text[256];
        snprintf(text, sizeof(text), "客货滞留量已经达到[%d]引导去升级车站!",
                 m_pCurSrcStation != nullptr ? m_pCurSrcStation->GetMaxTransit() : 0);
        HudTxt(text);
        return -2;
    }
    train->UnloadGoods(batch);
    if (refresh) {
        if (SceneStation* view = StationView()) view->OnUnLoadGoods(batch);
        UnloadGoodsRefsh();
    }
    return 1;
}

void GamePlayer::UnloadGoodsRefsh() {
    if (m_pCurSrcStation != nullptr) {
        std::vector<GoodsData*> shown;
        m_pCurSrcStation->GetShowGoodsVec(shown);
    }
    if (SceneStation* view = StationView()) view->OnUnLoadRefreshData();
    GoodsMovedRefresh(SND_TAKE_OFF);
}

// ---- departure ------------------------------------------------------------------------------------

void GamePlayer::WillStartTrain() {
    TrainData* train = m_pCurTrainData;
    if (train == nullptr) return;
    if (ChinaMap* map = Map()) {
        // The use and the train are set before the map is shown, as for idle runs, but with the
        // use for a normal departure.
        map->SetUsetage(CHINA_MAP_USETAGE_START_TRAIN);
        map->InitTrainData(*train);
    }
    if (UiRoot() != nullptr) UiRoot()->GotoMap();
    if (GameSceneLayer* scenes = Scenes()) scenes->ShowMap();
    const int src = train->GetTrainElement() != nullptr
                        ? static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID())
                        : -1;
    StaticStationBean* row = StaticMgr::GetStation(src);
    if (ChinaMap* map = Map()) {
        // Without a train element the source is -1. The map then stays where it is if no station
        // row is found.
        if (row != nullptr) map->FocusTo(static_cast<float>(row->MapX), static_cast<float>(row->MapY));
    }
}

void GamePlayer::ReqStartTrain(int route) {
    // A route of -1 means the stations planned on the map; another value is the id of a saved
    // route. All checks come before WaitBox, so a refused departure leaves no wait box open.
    TrainData* train = m_pCurTrainData;
    if (train == nullptr || train->GetTrainElement() == nullptr) {
        engine::log("GamePlayer : departure without a current train");
        return;
    }
    if (route == -1 && m_pCurDestStation == nullptr) {
        HudTxt("请选择目标车站！！");
        return;
    }
    WayPointData* saved = route == -1 ? nullptr : GetWayPointData(route);
    if (route != -1 && saved == nullptr) {
        engine::log("GamePlayer : saved route %d not found, nothing sent", route);
        return;
    }
    WaitBox();
    CGStartTrainsReq req;
    // The destination is not sent as a chosen station. The request carries the way list, and
    // ResStartTrain fills in the destination on the train later.
    req.SetDestStationID(0);
    std::vector<int> way;
    if (saved == nullptr) {
        const std::vector<int>& stations = train->GetTransferStationArray();
        // Starts at 1 because the first planned station is the departure station: {5, 7, 9} sends
        // {7, 9}.
        for (size_t i = 1; i < stations.size(); ++i) way.push_back(stations[i]);
    } else {
        std::vector<int> r;
        for (short id : saved->getVec()) r.push_back(static_cast<unsigned short>(id));
        const size_t n = r.size();
        if (n >= 1) {
            std::vector<int> transfer;
            const int src = static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID());
            // A saved route can be run in both directions, provided that the train stands at one
            // of its ends. For {5, 7, 9}, a train at 5 sends {7, 9} and heads for 9.
            if (src == r[0]) {
                m_pCurDestStation = GetStationDataByID(r[n - 1]);
                for (size_t i = 1; i < n; ++i) way.push_back(r[i]);
                transfer = r;
            } else {
                m_pCurDestStation = GetStationDataByID(r[0]);
                // The return direction starts at the last but one station and runs down to index
                // 0. For {5, 7, 9} this sends {7, 5}, with 5 as the destination and {9, 7, 5}
                // stored on the train.
                for (size_t i = n - 1; i-- > 0;) way.push_back(r[i]);
                transfer.assign(r.rbegin(), r.rend());
            }
            // The train must hold the full route with its departure station, since OnTrainArrival
            // counts stops in this array.
            train->SetTransferStationArray(transfer);
        }
    }
    if (!way.empty()) {
        auto** list = new CGWayStationListElement*[way.size()];
        for (size_t i = 0; i < way.size(); ++i) {
            list[i] = new CGWayStationListElement();
            list[i]->SetStationID(static_cast<short>(way[i]));
        }
        req.SetPWayStationIDList(list);
        req.SetWayStationIDListLen(static_cast<int>(way.size()));
    }
    std::vector<CGLoadedGoodsListElement*> loaded;
    train->GetVecLoadGoods(loaded);
    if (!loaded.empty()) {
        auto** list = new CGLoadedGoodsListElement*[loaded.size()];
        // Each element is copied, so the request does not share objects with the goods still
        // loaded on the train.
        for (size_t i = 0; i < loaded.size(); ++i) list[i] = new CGLoadedGoodsListElement(*loaded[i]);
        req.SetPLoadedGoodsIDList(list);
        req.SetLoadedGoodsIDListLen(static_cast<int>(loaded.size()));
    }
    req.SetTrainID(static_cast<short>(train->GetInBagID()));
    // Registered before the send, so the tutorial's answer inside the send
    // finds them too.
    __sReq("StartTrainsReq_sd", m_pCurSrcStation);
    // These two entries point at the live station and train, not at request copies. ResStartTrain
    // takes them out without deleting them, and no other code may free them through the map.
    __sReq("StartTrainsReq_td", train);
    SendMsg(&req);
}

void GamePlayer::ResStartTrain(CGStartTrainsRes* msg) {
    TrainData* train = nullptr;
    StationData* station = nullptr;
    // The train entry decides whether a departure is pending; the station entry is then taken
    // along with it, so neither stays behind for the next departure.
    if (__fReq("StartTrainsReq_td") != nullptr) {
        train = static_cast<TrainData*>(TakeReply("StartTrainsReq_td"));
        station = static_cast<StationData*>(__rReq("StartTrainsReq_sd"));
    } else if (IsPassGuide() == 1) {
        // After the tutorial a reply nobody waits for changes nothing.
        engine::log("GamePlayer : departure answer that nobody waits for ignored");
        return;
    } else {
        CloseTopBox();
    }
    const int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : 0;
    // A refused departure brings the player back to the station before the error is shown. The
    // train has not been changed at this point, so it can depart again.
    if (res != 0) {
        if (UiRoot() != nullptr) UiRoot()->GotoStation();
        EnterStation();
        if (GameSceneLayer* scenes = Scenes()) scenes->ShowStation();
        ShowError(res);
        return;
    }
    // Until the tutorial is passed, the current train and station are used, whether or not
    // registered ones were found above.
    if (IsPassGuide() != 1) {
        train = m_pCurTrainData;
        station = m_pCurSrcStation;
    }
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    CGItemListElementTrain* e = train->GetTrainElement();
    const int64_t now = GetSvrTm();
    int dest = m_pCurDestStation != nullptr ? m_pCurDestStation->GetStationID() : 0;
    // Falls back to the last planned station when no destination is chosen: {5, 7, 9} gives 9.
    // With no plan either, the destination stays 0.
    if (dest == 0 && !train->GetTransferStationArray().empty()) dest = train->GetTransferStationArray().back();
    e->SetDestStationID(static_cast<short>(dest));
    e->SetDepartTm(static_cast<double>(now));
    if (station != nullptr) station->TrainStart(train, true);
    // GetArrivalTime gets nothing but the train, so destination and departure time are stored on
    // it first. Moving this call up would calculate from the values of the previous run.
    e->SetArriveTm(static_cast<double>(Func::GetArrivalTime(train)));
    const int use = Func::GetPowerUse(train);
    const int power = static_cast<unsigned short>(e->GetTrainPower());
    // The stored power is used when it exceeds the need: 300 with a use of 120 leaves 180. A
    // stored power equal to or below the use goes to the other branch.
    if (power > use) {
        e->SetTrainPower(static_cast<short>(power - use));
    } else {
        // A full power below the use leaves the train empty, never wrapped.
        const int left = static_cast<int>(train->GetTrainPower()) - use;
        // Here the train's own figure counts, clamped to what 16 bits can hold: 200 with a use of
        // 120 leaves 80, 100 leaves 0, and 70000 leaves 65535 instead of a wrapped 69880.
        e->SetTrainPower(static_cast<short>(left > 0 ? (left > 65535 ? 65535 : left) : 0));
    }
    e->SetIsCapSend(0);
    // Ends the map's departure use, set by WillStartTrain, before the run scene is shown with the
    // train's new times.
    if (ChinaMap* map = Map()) map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    if (RunScene* run = RunView()) run->ShowTrain(train);
    if (GameSceneLayer* scenes = Scenes()) scenes->ShowRunScene();
    if (UiRoot() != nullptr) UiRoot()->GotoRunning();
    if (Hud() != nullptr) Hud()->ShowRunInfo(train);
    if (m_pGuide != nullptr) m_pGuide->CheckGuide_FreeTrain();
    SoundFactory::OnDepart();
}

// ---- arrival ---------------------------------------------------------------------------------------

void GamePlayer::OnTrainArrival(CGArrivalNotice* msg) {
    if (msg == nullptr) return;
    TrainData* train = GetTrainDataByID(static_cast<unsigned short>(msg->GetTrainID()));
    if (train == nullptr || train->GetTrainElement() == nullptr) {
        engine::log("GamePlayer : arrival of train %d, not in service", static_cast<unsigned short>(msg->GetTrainID()));
        return;
    }
    CGItemListElementTrain* e = train->GetTrainElement();
    const std::vector<int>& route = train->GetTransferStationArray();
    // The index counts stops from 1, with the departure station as the first. On {5, 7, 9}, 2 is
    // way station 7 and 3, the size of the route, is the destination.
    const size_t index = static_cast<unsigned short>(msg->GetStationIndex());
    int points = 0;
    StationData* station = nullptr;
    int stationId = 0;
    // An empty route has size 0, so index 0 then also means the destination, which is read from
    // the train element and not from the route.
    if (index == route.size()) {
        stationId = static_cast<unsigned short>(e->GetDestStationID());
        station = GetStationDataByID(stationId);
        if (station != nullptr) points = station->TrainArrival(train);
        if (m_pGuide != nullptr) m_pGuide->CheckGuide_FreeTrain();
        if (SoundFactory* sound = SoundFactory::SharedSoundFactory()) sound->PlaySound(SND_ARRIVE, false);
        const int captainId = static_cast<unsigned short>(e->GetCaptainID());
        // Two values mean that no captain is aboard, and both must be excluded before the lookup.
        if (captainId != NetInvalidID && captainId != 0xFFFF) {
            CaptainData* captain = getCaptainDataByCapID(static_cast<short>(captainId));
            if (captain != nullptr && captain->getIec() != nullptr && Func::CanCaptainAutoSend(static_cast<short>(captainId))) {
                // Gives a captain who can send trains by himself his next boarding time, counted
                // from the server time of this arrival.
                captain->getIec()->SetSendDt(static_cast<double>(GetSvrTm() + CaptainAutoBoardTm));
            }
        }
    } else if (index >= 1 && index < route.size()) {
        // The index is one ahead of the array: stop 2 of {5, 7, 9} reads route[1], which is 7. The
        // lower bound of 1 keeps this from reading before the start.
        stationId = route[index - 1];
        station = GetStationDataByID(stationId);
        if (station != nullptr) points = train->ArrivedWp(station);
    } else {
        // An index beyond the route, or 0 on a route that has stations, changes neither train nor
        // station and shows no toast.
        engine::log("GamePlayer : arrival of train %d at stop %zu of %zu ignored", train->GetInBagID(), index,
                    route.size());
        return;
    }
    std::string text;
    const double gold = msg->GetGold();
    // Gold comes from the notice and points from the local arrival calls. A gold of 1500.7 with 3
    // points gives "收入1500金币3点卷", since the cast drops the fraction; a part that is 0 is left out.
    if (gold <= 0 && points <= 0) {
        text = "没有收入";
    } else {
        char part[64];
        text = "收入";
        if (gold > 0) {
            snprintf(part, sizeof(part), "%lld金币", static_cast<long long>(gold));
            text += part;
        }
        if (points > 0) {
            snprintf(part, sizeof(part), "%d点卷", points);
            text += part;
        }
    }
    char title[256];
    if (station != nullptr) {
        snprintf(title, sizeof(title), "%s火车已经到达%s车站", TypeName(train).c_str(), StationName(stationId).c_str());
    } else {
        // An unknown station still gets a toast, just without a name in its title.
        snprintf(title, sizeof(title), "%s火车已经到达车站", TypeName(train).c_str());
    }
    if (TitleInfoEventPanel* bar = EventBar()) bar->ShowEventShort(title, text.c_str(), 8000);
    // Delivered batches are gone: the views draw what is left.
    if (SceneStation* view = StationView()) {
        // A hidden station view is not redrawn, whereas the run scene below is told about the
        // changed load whenever it exists.
        if (view->isVisible()) view->RefreshData();
    }
    if (RunScene* run = RunView()) run->OnTrainGoodsChanged(train);
}

// ---- arrive at once -------------------------------------------------------------------------------

void GamePlayer::ReqDirectArrival(int trainId) {
    TrainData* train = GetTrainDataByID(trainId);
    const int level = m_pPlayerInfo != nullptr ? m_pPlayerInfo->GetLevel() : 0;
    const int token = m_pPlayerInfo != nullptr ? m_pPlayerInfo->GetToken() : 0;
    // The price is checked here only above level 40. At level 40 or below, or without player info,
    // the request goes out whatever the token count is.
    if (level > 40 && token < Func::GetTrainAccToken(train)) {
        ShowError(101);
        return;
    }
    WaitBox();
    CGDirectArrivalReq* req = new CGDirectArrivalReq();
    req->SetTrainID(static_cast<short>(trainId));
    SendMsg(req);
    // Kept after the send; OnMsgDirectArrivalRes takes it back to learn which train was meant.
    KeepReq("DirectArrivalReq", req);
}

void GamePlayer::OnMsgDirectArrivalRes(CGDirectArrivalRes* msg) {
    CGDirectArrivalReq* req = static_cast<CGDirectArrivalReq*>(TakeReply("DirectArrivalReq"));
    if (req == nullptr) {
        if (IsPassGuide() == 0) CloseTopBox();
        return;
    }
    // The train id is copied out before the request is deleted, since the success path below still
    // needs it.
    const int trainId = static_cast<unsigned short>(req->GetTrainID());
    delete req;
    const int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : 0;
    if (res != 0) {
        ShowError(res);
        return;
    }
    OkBox("加速成功！");
    if (CaptainData* captain = GetCaptainDataByTrainID(trainId)) captain->getCwe().clear();
    // Both lookups go by id again, so a train or captain that is gone by now is skipped, while the
    // success box has already been shown.
    if (TrainData* train = GetTrainDataByID(trainId)) SwitchTrain(train);
}

// ---- power ------------------------------------------------------------------------------------------

void GamePlayer::OnMsgPowerChangeNotice(CGPowerChangeNotice* msg) {
    if (msg == nullptr) return;
    TrainData* train = GetTrainDataByID(static_cast<unsigned short>(msg->GetTrainID()));
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    const int old = static_cast<unsigned short>(train->GetTrainElement()->GetTrainPower());
    // While a purchase is pending, the gain is stored for its reply: from 80 to 200 keeps 120. The
    // old value has to be read before the new one is set below.
    if (__fReq("BuyTrainPowerReq") != nullptr) KeepReq("BuyTrainPowerReq_powerChange", new int(msg->GetPower() - old));
    // Stored in a signed 16-bit field, so readers widen it through unsigned short, as the old
    // value above does.
    train->GetTrainElement()->SetTrainPower(static_cast<short>(msg->GetPower()));
    if (train == m_pCurTrainData && Hud() != nullptr) Hud()->ShowCurTrain(train);
}

void GamePlayer::OnMsgBuyTrainPowerRes(CGBuyTrainPowerRes* msg) {
    // Relies on the power notice arriving before this reply: the notice sets the power and leaves
    // the gain, while this handler only reports it.
    CGBuyTrainPowerReq* req = static_cast<CGBuyTrainPowerReq*>(TakeReply("BuyTrainPowerReq"));
    if (req == nullptr) return;
    // Taken before the result is checked, so a refused purchase does not leave its number for the
    // next one. If no notice came, the text reports a gain of 0.
    int* gain = static_cast<int*>(__rReq("BuyTrainPowerReq_powerChange"));
    const int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : 0;
    if (res != 0) {
        ShowError(res);
    } else {
        TrainData* train = GetTrainDataByID(static_cast<unsigned short>(req->GetTrainID()));
        char text[256];
        snprintf(text, sizeof(text), "[%s]电力购买成功！获得了%d电力", train != nullptr ? train->GetShowName().c_str() : "",
                 gain != nullptr ? *gain : 0);
        OkBox(text);
    }
    // Both objects were taken out of the player's map and belong to this handler now. Deleting a
    // null gain is harmless.
    delete gain;
    delete req;
}

void GamePlayer::OnMsgTrainPowerRechargeNotice(CGTrainPowerRechargeNotice*) {}
