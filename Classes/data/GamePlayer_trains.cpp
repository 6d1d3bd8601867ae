// GamePlayer: the fleet. Trains built from the item lists and filed in the
// in-service and out-of-service pairs, stations filed from the station list,
// the selection (current train, station and destination), putting trains
// into and out of service, garage places and other players' garages.
#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/NewbieGuideMgr.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "static/StaticMgr.h"
#include "ui/train/TrainGarageListUI.h"
#include "ui/train/TrainListUI.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/net/msg/CGMsgs.h"

using namespace screens;

namespace {

// The cast widens the 16-bit id without its sign, so an id of 40000, which a signed short holds as
// -25536, comes back as 40000. The result -1 for a missing train or record lies outside 0 to 65535
// and cannot be mistaken for an id the cast yields.
int SrcStationOf(TrainData* train) {
    return train != nullptr && train->GetTrainElement() != nullptr
               ? static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID())
               : -1;
}

// A missing train or record gives -1, not 0, because callers take place 0 as the mark of a train
// they may select.
int PlaceOf(TrainData* train) {
    return train != nullptr && train->GetTrainElement() != nullptr ? train->GetTrainElement()->GetTrainPlace() : -1;
}

}  // namespace

// ---- filing -------------------------------------------------------------------------------

void GamePlayer::FileTrain(std::vector<TrainData*>& vec, std::map<int, TrainData*>& map, TrainData* train) {
    // A null train is ignored, so callers need not check. When a different train already holds the
    // in-bag id, the vector lists both and the map leads only to the newcomer; the vector can
    // therefore be longer than the map.
    if (train == nullptr) return;
    auto it = map.find(train->GetInBagID());
    if (it != map.end()) {
        if (it->second == train) return;  // filed already: counted once
        // Both stay owned; the id finds the later one.
        engine::log("GamePlayer : two trains of in-bag id %d filed", train->GetInBagID());
    }
    map[train->GetInBagID()] = train;
    vec.push_back(train);
}

// Takes the train out of one vector and map pair without deleting it; the result tells whether the
// vector held it. The train must not be null.
bool GamePlayer::UnfileTrain(std::vector<TrainData*>& vec, std::map<int, TrainData*>& map, TrainData* train) {
    auto it = map.find(train->GetInBagID());
    // The entry goes only if it points at this very train. When two trains share an id, removing
    // the earlier one must leave the later one findable.
    if (it != map.end() && it->second == train) map.erase(it);
    auto v = std::find(vec.begin(), vec.end(), train);
    if (v == vec.end()) return false;
    vec.erase(v);
    return true;
}

void GamePlayer::AddTrainData(TrainData* train) { FileTrain(m_vecTrainData, m_mapTrain, train); }

void GamePlayer::AddBackupTrainData(TrainData* train) { FileTrain(m_vecBackupTrainData, m_mapBackupTrain, train); }

// Replaces the in-service pair through AddTrainData, so nulls and repeated pointers are skipped.
// Clearing drops the pointers only and deletes no train. The argument must not be m_vecTrainData
// itself, which is emptied before the loop reads it.
void GamePlayer::SetTrainDataArray(const std::vector<TrainData*>& trains) {
    m_vecTrainData.clear();
    m_mapTrain.clear();
    for (TrainData* train : trains) AddTrainData(train);
}

TrainData* GamePlayer::GetTrainDataByID(int trainId) const {
    auto it = m_mapTrain.find(trainId);
    return it != m_mapTrain.end() ? it->second : nullptr;
}

TrainData* GamePlayer::GetBackupTrainDataByID(int trainId) const {
    auto it = m_mapBackupTrain.find(trainId);
    return it != m_mapBackupTrain.end() ? it->second : nullptr;
}

StationData* GamePlayer::GetStationDataByID(int stationId) const {
    auto it = m_mapStation.find(stationId);
    return it != m_mapStation.end() ? it->second : nullptr;
}

// Files a station and takes ownership: another object already filed under the same id is deleted
// in its favour. The caller must not go on using a pointer to the earlier one.
void GamePlayer::AddStationData(StationData* station) {
    if (station == nullptr) return;
    auto it = m_mapStation.find(station->GetStationID());
    if (it != m_mapStation.end()) {
        if (it->second == station) return;
        engine::log("GamePlayer : station %d filed twice, the later one kept", station->GetStationID());
        StationData* old = it->second;
        m_vecStationData.erase(std::remove(m_vecStationData.begin(), m_vecStationData.end(), old),
                               m_vecStationData.end());
        // The selection moves to the new object before the old one is deleted, otherwise the
        // current source or destination would dangle.
        if (m_pCurSrcStation == old) m_pCurSrcStation = station;
        if (m_pCurDestStation == old) m_pCurDestStation = station;
        delete old;
    }
    m_mapStation[station->GetStationID()] = station;
    m_vecStationData.push_back(station);
}

// ---- building trains --------------------------------------------------------------------------

void GamePlayer::ForgetTrainGoods(TrainData* train) {
    // The loop walks a copy, so it does not depend on the train's own list while DoUnLoadGoods
    // takes batches off it.
    std::vector<GoodsData*> carried = train->GetVecLoadGoodsData();
    for (GoodsData* batch : carried) {
        if (batch == nullptr) continue;
        train->DoUnLoadGoods(batch);
        // The batch's link back to the train is cleared only if it still names this train; a link
        // to another train stays.
        if (batch->GetCurTrainData() == train) batch->DoUnload();
        bool listed = false;
        for (StationData* station : m_vecStationData) {
            // The comparison is by pointer, not by id alone. A station may list another batch
            // under the same goods id, and that one does not keep this batch alive.
            listed = listed || station->GetGoodsVec().Get(batch->GetGoodsID()) == batch;
        }
        // A batch that a station still lists belongs to that list and survives; one listed nowhere
        // has no other holder here and is deleted.
        if (!listed) delete batch;
    }
    train->SetVecLoadGoods({});
    train->RefreshSameCity();
}

// Builds a train from its two records, or refreshes the known train of that in-bag id in place so
// that pointers to it, such as the selection, stay valid. It takes over both records in every
// case: with one missing, the other is deleted and the result is null.
TrainData* GamePlayer::NewTrainData(CGItemListElement* item, CGItemListElementTrain* element) {
    if (item == nullptr || element == nullptr) {
        engine::log("GamePlayer : train item without its %s dropped", item == nullptr ? "bag item" : "train record");
        delete item;
        delete element;
        return nullptr;
    }
    const int bagId = static_cast<unsigned short>(item->GetInBagID());
    TrainData* train = GetTrainDataByID(bagId);
    // Both pairs are searched, so a stored train is refreshed as well and not created a second
    // time.
    if (train == nullptr) train = GetBackupTrainDataByID(bagId);
    const bool fresh = train == nullptr;
    if (fresh) {
        train = new TrainData(item, element);
    } else {
        // The batches it carried so far go, so lists and counts agree.
        ForgetTrainGoods(train);
        train->SetItemElement(item);
        train->SetTrainElement(element);
    }
    train->SetStb(StaticMgr::GetTrain(element->GetTrainTypeID()));
    train->SetStlbR(nullptr);
    train->SetStlbS(nullptr);
    train->SetStlbW(nullptr);
    train->SetStlbP(nullptr);
    train->SetCurCargo(0);
    train->SetCurPerson(0);
    for (int i = 0; i < element->GetGoodsListLen(); ++i) {
        CGGoodsListElement* e = element->GetPGoodsList() != nullptr ? element->GetPGoodsList()[i] : nullptr;
        if (e == nullptr) continue;
        GoodsData* batch = new GoodsData(e);
        // A result of 0 means the train did not take the batch, which is then still ours to
        // delete. After any other result the train holds it.
        if (train->LoadGoods(batch) == 0) {
            engine::log("GamePlayer : goods %d of train %d not loaded", e->GetGoodsID(), bagId);
            delete batch;
        }
    }
    // Without way stations in the record, SetTransferStationArray is not called at all, so an
    // empty route is not written.
    if (element->GetWayStationIDListLen() > 0 && element->GetPWayStationIDList() != nullptr) {
        std::vector<int> route;
        for (int i = 0; i < element->GetWayStationIDListLen(); ++i) {
            CGWayStationListElement* w = element->GetPWayStationIDList()[i];
            if (w != nullptr) route.push_back(static_cast<unsigned short>(w->GetStationID()));
        }
        train->SetTransferStationArray(route);
    }
    if (element->GetInService() == TRAIN_IN_SERVICE) {
        // Only a new train is filed, since a known one was found in one of the two pairs already.
        if (fresh) AddTrainData(train);
        if (train->IsRunning()) {
            engine::log("运行中的机车初始化!");
        } else if (StationData* station = GetStationDataByID(SrcStationOf(train))) {
            // Stations have to be filed before the trains. If the source id finds no station, the
            // train is still filed but no arrival is reported anywhere.
            station->TrainArrival(train);
        }
    } else if (fresh) {
        AddBackupTrainData(train);
    }
    // A train that is under way at place 0 with the cap-send mark set to 1 leaves its station at
    // once. The view follows only if it is the selected train, which a train created just now
    // cannot be.
    if (element->GetTrainPlace() == 0 && train->IsRunning() && element->GetIsCapSend() == 1) {
        if (StationData* station = GetStationDataByID(SrcStationOf(train))) station->TrainStart(train, false);
        if (StationView() != nullptr && train == m_pCurTrainData) {
            if (RunScene* run = RunView()) run->ShowTrain(train);
            if (UiRoot() != nullptr) UiRoot()->GotoRunning();
            if (Hud() != nullptr) Hud()->ShowRunInfo(train);
        }
    }
    return train;
}

void GamePlayer::SetTrainListData(CGItemListRes* msg) {
    if (msg == nullptr) return;
    // Item i and train record i describe the same train, so only the common length is used. With 5
    // items and 4 records, 4 trains are built and the fifth item stays in the message.
    const int n = std::min(msg->GetItemListLen(), msg->GetItmeListTrainLen());
    if (msg->GetItemListLen() != msg->GetItmeListTrainLen()) {
        engine::log("GamePlayer : train list with %d items and %d train records", msg->GetItemListLen(),
                    msg->GetItmeListTrainLen());
    }
    for (int i = 0; i < n; ++i) {
        // The train takes both elements, moved out of the reply's lists.
        CGItemListElement* item = msg->TakeItemList(i).release();
        CGItemListElementTrain* element = msg->TakeItmeListTrain(i).release();
        TrainData* train = NewTrainData(item, element);
        // The selection is restored by in-bag id as soon as its train exists; without a match the
        // current selection is left alone.
        if (train != nullptr && train->GetInBagID() == m_iRestoreTrainId) SetTrainData(train);
    }
    // Done after the loop, so the map panel and the station states work from the complete fleet.
    if (Hud() != nullptr && Hud()->GetCurPannel() == CUR_PANEL_MAP_WP) WillStartTrain();
    if (ChinaMap* map = Map()) map->UpdateStationState();
}

void GamePlayer::OnAddItemTrainNotice(CGAddItemTrainNotice* msg) {
    if (msg == nullptr) return;
    CGItemListElement* item = msg->GetPItemElement();
    CGItemListElementTrain* element = msg->GetPItmeTrain();
    // The message gives up both pointers before NewTrainData takes them over. Otherwise records
    // now owned by the train, or already deleted, would still be reachable through the message.
    msg->SetPItemElement(nullptr);
    msg->SetPItmeTrain(nullptr);
    TrainData* train = NewTrainData(item, element);
    if (train == nullptr) return;
    // If one of these requests is waiting, the new train is left under a key of its own for
    // whoever finishes that request. DelTrain removes the entry again if the train goes first.
    if (__fReq("CGMaterialToTrainReq") != nullptr || __fReq("BuyTrainReq") != nullptr ||
        __fReq("TrainFillPartReq") != nullptr) {
        __sReq("AddItemTrainNotice_TrainData", train);
    }
}

// ---- stations -------------------------------------------------------------------------------------

StationData* GamePlayer::ActiveStation(CGStationListElement* element) {
    if (element == nullptr) return nullptr;
    const int id = static_cast<unsigned short>(element->GetStationID());
    if (StationData* filed = GetStationDataByID(id)) {
        filed->SetSle(element);
        return filed;
    }
    StationData* station = new StationData(element);
    AddStationData(station);
    return station;
}

void GamePlayer::SetStationList(CGStationListNotice* msg) {
    if (msg == nullptr) return;
    StationData* last = nullptr;
    for (int i = 0; i < msg->GetStationListLen(); ++i) {
        CGStationListElement* e = msg->GetPStationList() != nullptr ? msg->GetPStationList()[i] : nullptr;
        StationData* station = ActiveStation(e);
        if (station == nullptr) continue;
        last = station;
        // The restore ids take precedence over a selection that is already set.
        if (station->GetStationID() == m_iRestoreSrcStationId) m_pCurSrcStation = station;
        if (station->GetStationID() == m_iRestoreDestStationId) m_pCurDestStation = station;
    }
    // With no source station set or restored, the last usable one in the list is taken: for
    // stations 5, 8 and 12 and no match, that is 12.
    if (m_pCurSrcStation == nullptr && last != nullptr) {
        m_pCurSrcStation = last;
        if (Hud() != nullptr) Hud()->checkGotoStationBtnEnable();
    }
    if (GameSceneLayer* scenes = Scenes()) scenes->ShowMap();
}

// ---- selection ---------------------------------------------------------------------------------------

void GamePlayer::SwitchTrain(TrainData* train) {
    SetTrainData(train);
    if (train != nullptr) {
        if (train->IsRunning()) {
            if (RunScene* run = RunView()) run->ShowTrain(train);
            if (GameSceneLayer* scenes = Scenes()) scenes->ShowRunScene();
            if (UiRoot() != nullptr) UiRoot()->GotoRunning();
            if (Hud() != nullptr) Hud()->ShowRunInfo(train);
        } else if (StationData* station = GetStationDataByID(SrcStationOf(train))) {
            SetCurSrcStationData(station);
            // The station's current train is set before EnterStation, because EnterStationOf shows
            // whatever GetCurTd returns at that moment.
            station->SetCurTd(train);
            EnterStation();
        } else {
            // The server places standing trains only at owned stations.
            engine::log("GamePlayer : train %d stands at station %d, not owned", train->GetInBagID(),
                        SrcStationOf(train));
        }
    }
    if (Hud() != nullptr) Hud()->ShowCurTrain(train);
}

void GamePlayer::ClickTrain(TrainData* train) {
    if (UiRoot() != nullptr) UiRoot()->OnHideTrainList();
    SwitchTrain(train);
}

// True with nothing selected, even if the fleet is empty. Otherwise the selected train must be in
// service and have another before it in filing order.
bool GamePlayer::GetCanPreTrain() const {
    if (m_pCurTrainData == nullptr) return true;
    auto it = std::find(m_vecTrainData.begin(), m_vecTrainData.end(), m_pCurTrainData);
    return it != m_vecTrainData.end() && it != m_vecTrainData.begin();
}

// Steps back in filing order and wraps: with A, B, C in service, C leads to B and A leads to C.
// With nothing selected it starts at the last train; a selected train that is not in service
// changes nothing.
void GamePlayer::PreTrain() {
    if (m_vecTrainData.empty()) return;
    if (m_pCurTrainData == nullptr) {
        SwitchTrain(m_vecTrainData.back());
        return;
    }
    auto it = std::find(m_vecTrainData.begin(), m_vecTrainData.end(), m_pCurTrainData);
    if (it == m_vecTrainData.end()) return;
    SwitchTrain(it == m_vecTrainData.begin() ? m_vecTrainData.back() : *(it - 1));
}

// Cycles through the standing trains at the current train's station. With A and B at station 3 and
// C at station 7, A leads to B and B back to A, never to C. If the current train is missing,
// running or not at place 0, the first standing train anywhere is chosen, and failing that the
// first running one.
void GamePlayer::NextTrain() {
    std::vector<TrainData*> standing;
    std::vector<TrainData*> running;
    for (TrainData* train : m_vecTrainData) {
        // Trains at another place, or without a record (-1), are left out of both groups.
        if (PlaceOf(train) != 0) continue;
        (train->IsRunning() ? running : standing).push_back(train);
    }
    TrainData* cur = m_pCurTrainData;
    TrainData* next = nullptr;
    if (cur != nullptr && PlaceOf(cur) == 0 && !cur->IsRunning()) {
        std::vector<TrainData*> here;
        for (TrainData* train : standing) {
            if (SrcStationOf(train) == SrcStationOf(cur)) here.push_back(train);
        }
        auto it = std::find(here.begin(), here.end(), cur);
        // A train alone at its station is its own successor, so it is simply selected again.
        if (it != here.end()) next = it + 1 != here.end() ? *(it + 1) : here.front();
    }
    if (next == nullptr) {
        if (!standing.empty()) {
            next = standing.front();
        } else if (!running.empty()) {
            next = running.front();
        }
    }
    if (next != nullptr) SwitchTrain(next);
}

void GamePlayer::EnterStation() { EnterStationOf(m_pCurSrcStation); }

// The interface changes to the station view before the null check, so a missing station still
// changes the screen and then only logs.
void GamePlayer::EnterStationOf(StationData* station) {
    if (UiRoot() != nullptr) UiRoot()->GotoStation();
    if (GameSceneLayer* scenes = Scenes()) scenes->ShowStation();
    if (station == nullptr) {
        engine::log("GamePlayer : no station to enter");
        return;
    }
    if (SceneStation* view = StationView()) {
        view->ShowStation(station);
        view->ShowTrain(station->GetCurTd());
    }
    if (EventData* event = station->GetCurEd()) {
        if (TitleInfoEventPanel* bar = EventBar()) bar->ShowEventLong(event);
    }
    // A station without its static row sounds like class 0.
    SoundFactory::OnStation(station->GetSs() != nullptr ? station->GetSs()->StationClass : 0);
    if (m_pNewbie != nullptr) m_pNewbie->OnEnterStation();
    const int level = m_pPlayerInfo != nullptr ? m_pPlayerInfo->GetLevel() : 0;
    // The mission panel opens once, and the flag is used up only when every condition holds. A
    // level 12 player leaves it set; a missing player record counts as level 0 and passes the
    // level test.
    if (m_bFirstEnter && IsPassGuide() == 1 && level <= 9) {
        m_bFirstEnter = false;
        if (UiRoot() != nullptr) UiRoot()->OnShowMission(0);
    }
}

// Null entries and trains without a record are passed over, since PlaceOf gives -1 for them before
// IsRunning is called. The station itself must not be null.
TrainData* GamePlayer::FirstStandingTrain(StationData* station) {
    for (TrainData* train : station->GetTrainVec()) {
        if (PlaceOf(train) == 0 && !train->IsRunning()) return train;
    }
    return nullptr;
}

void GamePlayer::RefreshEnterStation(StaticStationBean* row) {
    StationData* station = row != nullptr ? GetStationDataByID(row->StationID) : m_pCurSrcStation;
    if (station == nullptr) {
        OkBox("车站信息错误，请重新登录！");
        return;
    }
    if (TrainData* train = FirstStandingTrain(station)) {
        // SwitchTrain enters the station of the train's own record, so nothing more is needed on
        // this path.
        SwitchTrain(train);
        return;
    }
    SetCurSrcStationData(station);
    // Without a standing train the selection is cleared. SwitchTrain enters no station for null,
    // hence the separate call after it, which relies on the source station set just before.
    SwitchTrain(nullptr);
    EnterStation();
}

// A null row re-enters the current station in normal use and does nothing
// while a route is being drawn.
void GamePlayer::ClickStation(StaticStationBean* row) {
    const int use = MapUsage();
    switch (use) {
        case CHINA_MAP_USETAGE_NORMAL:
            RefreshEnterStation(row);
            break;
        // Both route modes accept owned stations only and make the clicked one the destination.
        // They differ only in the train the panel describes: m_pTrainGuaJi or the selected one.
        case CHINA_MAP_USETAGE_START_TRAIN:
        case CHINA_MAP_USETAGE_START_TRAIN_GUAJI: {
            if (row == nullptr) return;
            StationData* station = GetStationDataByID(row->StationID);
            if (station == nullptr) return;
            if (ChinaMap* map = Map()) map->SetTargetStation(row->StationID);
            SetCurDestStationData(station);
            if (Hud() != nullptr) {
                TrainData* train = use == CHINA_MAP_USETAGE_START_TRAIN_GUAJI ? m_pTrainGuaJi : m_pCurTrainData;
                Hud()->ShowStationInfo(train, row->StationID);
                Hud()->FreshWayPointStartTrainBtn();
            }
            break;
        }
        default:
            break;
    }
}

void GamePlayer::ClickStationByID(int stationId) {
    // An unknown id stops here. Passing its null row on would make ClickStation re-enter the
    // current station in normal use.
    if (StaticStationBean* row = StaticMgr::GetStation(stationId)) ClickStation(row);
}

// ---- service -----------------------------------------------------------------------------------------

void GamePlayer::ReqEnableTrain(int inBagId) {
    WaitBox();
    CGEnableTrainReq* req = new CGEnableTrainReq();
    req->SetInBagID(static_cast<short>(inBagId));
    req->SetStationID(static_cast<short>(m_pCurSrcStation != nullptr ? m_pCurSrcStation->GetStationID() : 0));
    SendMsg(req);
    KeepReq("EnableTrainReq", req);
}

void GamePlayer::OnEnableTrainRes(CGEnableTrainRes* msg) {
    // A reply with no request waiting is ignored, so a repeated reply cannot enable anything
    // twice.
    CGEnableTrainReq* req = static_cast<CGEnableTrainReq*>(TakeReply("EnableTrainReq"));
    if (req == nullptr) return;
    // Undoes the narrowing to short made when the request was filled, so ids above 32767 match the
    // map keys again.
    const int inBagId = static_cast<unsigned short>(req->GetInBagID());
    delete req;
    const int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : 0;
    if (res != 0) {
        ShowError(res);
        return;
    }
    EnableTrain(inBagId);
    if (UiRoot() != nullptr && UiRoot()->GetgaragePanel() != nullptr) UiRoot()->GetgaragePanel()->Fresh(false);
    OkBox("机车启用成功！");
    // EnableTrain has already switched to a train it moved. This lookup also covers one that was
    // in service before the reply, for which EnableTrain returns early.
    if (TrainData* train = GetTrainDataByID(inBagId)) SwitchTrain(train);
}

// Moves a train from the out-of-service pair to the in-service pair. A train not found among the
// stored ones is left alone, so a second call does nothing.
void GamePlayer::EnableTrain(int inBagId) {
    TrainData* train = GetBackupTrainDataByID(inBagId);
    if (train == nullptr) return;
    UnfileTrain(m_vecBackupTrainData, m_mapBackupTrain, train);
    AddTrainData(train);
    if (train->GetTrainElement() != nullptr) train->GetTrainElement()->SetInService(TRAIN_IN_SERVICE);
    // The arrival is reported to the station before SwitchTrain, which then looks up the train's
    // source station to show it.
    if (m_pCurSrcStation != nullptr) m_pCurSrcStation->TrainArrival(train);
    SwitchTrain(train);
}

void GamePlayer::ReqDisableTrain(int inBagId) {
    WaitBox();
    CGDisableTrainReq* req = new CGDisableTrainReq();
    req->SetInBagID(static_cast<short>(inBagId));
    req->SetKeyCode(static_cast<short>(GuardedKeyCode()));
    SendMsg(req);
    KeepReq("DisableTrainReq", req);
}

void GamePlayer::OnDisableTrainRes(CGDisableTrainRes* msg) {
    CGDisableTrainReq* req = static_cast<CGDisableTrainReq*>(TakeReply("DisableTrainReq"));
    if (req == nullptr) return;
    const int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : 0;
    if (res != 0) {
        delete req;
        ShowError(res);
        return;
    }
    // The key code is stored only after the server accepted the request, so a refused code is not
    // kept. It has to be read before the request is deleted.
    StoreAcceptedCode(req->GetKeyCode());
    const int inBagId = static_cast<unsigned short>(req->GetInBagID());
    delete req;
    DisableTrain(inBagId);
    OkBox("机车封存成功！");
}

// Moves a train out of service, then takes it off its station. The selection is cleared whichever
// train was disabled, and the view goes to the station if it still has a current train, or else to
// the map.
void GamePlayer::DisableTrain(int inBagId) {
    TrainData* train = GetTrainDataByID(inBagId);
    if (train == nullptr) return;
    UnfileTrain(m_vecTrainData, m_mapTrain, train);
    AddBackupTrainData(train);
    if (train->GetTrainElement() != nullptr) train->GetTrainElement()->SetInService(TRAIN_NOT_IN_SERVICE);
    if (MyButton* icon = train->PeekTrainIcon()) {
        if (icon->isVisible()) icon->setVisible(false);
    }
    SetTrainData(nullptr);
    StationData* station = GetStationDataByID(SrcStationOf(train));
    if (station == nullptr) return;
    station->TrainStart(train, false);
    if (station->GetCurTd() != nullptr) {
        // RefreshEnterStation falls back on the current source station when the static row is
        // null, so setting it first makes both ways lead to this station.
        m_pCurSrcStation = station;
        RefreshEnterStation(station->GetSs());
    } else if (Hud() != nullptr) {
        Hud()->DoShowMap();
    }
}

// Removes a train from either pair and then from every place here that refers to it, before
// releasing it. The name is written only for an in-service train with a record; in all other cases
// outName stays as the caller left it.
void GamePlayer::DelTrain(int inBagId, std::string& outName) {
    TrainData* train = GetTrainDataByID(inBagId);
    if (train != nullptr) {
        if (train->GetTrainElement() != nullptr) outName = train->GetTrainElement()->GetTrainName();
        UnfileTrain(m_vecTrainData, m_mapTrain, train);
        if (StationData* station = GetStationDataByID(SrcStationOf(train))) station->TrainStart(train, false);
    } else {
        train = GetBackupTrainDataByID(inBagId);
        if (train == nullptr) return;
        UnfileTrain(m_vecBackupTrainData, m_mapBackupTrain, train);
    }
    // Nothing may point at it any more.
    for (StationData* station : m_vecStationData) {
        std::vector<TrainData*>& present = station->GetTrainVec();
        // Every station is searched, not only the source station, and the erase comes before
        // FirstStandingTrain so that the removed train cannot be chosen as its own replacement.
        present.erase(std::remove(present.begin(), present.end(), train), present.end());
        if (station->GetCurTd() == train) station->SetCurTd(FirstStandingTrain(station));
    }
    if (m_pCurTrainData == train) m_pCurTrainData = nullptr;
    if (m_pTrainGuaJi == train) m_pTrainGuaJi = nullptr;
    // A start request still waiting for this train is dropped. The train and station entries are
    // removed together, as one is of no use without the other.
    if (__fReq("StartTrainsReq_td") == train) {
        __rReq("StartTrainsReq_td");
        __rReq("StartTrainsReq_sd");
    }
    if (__fReq("AddItemTrainNotice_TrainData") == train) __rReq("AddItemTrainNotice_TrainData");
    delChaoZai(inBagId);
    // The release comes last, because the comparisons above still need the pointer and nothing
    // here may use it afterwards.
    train->release();
}

// ---- garage places -----------------------------------------------------------------------------------

void GamePlayer::ReqGrarageUpgradeReq(int reqType) {
    WaitBox();
    CGGarageUpgradeReq* req = new CGGarageUpgradeReq();
    req->SetReqType(static_cast<short>(reqType));
    SendMsg(req);
    KeepReq("GarageUpgradeReq", req);
}

void GamePlayer::OnMsgGarageUpgradeRes(CGGarageUpgradeRes* msg) {
    // The request is only looked up here, not taken, since the error path needs it to be still
    // waiting.
    if (__fReq("GarageUpgradeReq") == nullptr) return;
    const int res = msg != nullptr ? static_cast<unsigned short>(msg->GetRes()) : 0;
    if (res != 0) {
        // Shown while the request still waits: a lack of gold offers the
        // garage paid with points.
        if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
        ShowError(res);
        delete static_cast<CGGarageUpgradeReq*>(__rReq("GarageUpgradeReq"));
        return;
    }
    CGGarageUpgradeReq* req = static_cast<CGGarageUpgradeReq*>(TakeReply("GarageUpgradeReq"));
    OkBox("车库升级成功！");
    if (m_pPlayerInfo != nullptr) {
        const int max = static_cast<unsigned short>(m_pPlayerInfo->GetTrainMaxNum());
        // The new limit is counted locally, one place for each accepted upgrade: 12 becomes 13.
        // The list is refreshed afterwards so that it reads the raised number.
        m_pPlayerInfo->SetTrainMaxNum(static_cast<short>(max + 1));
    }
    if (UiRoot() != nullptr && UiRoot()->GettrainList() != nullptr) UiRoot()->GettrainList()->RefreshList();
    // The finished request is not deleted but kept under a second key, whose presence
    // ReqOpenNewGarageByToken tests.
    KeepReq("GarageUpgradeReq_last", req);
}

void GamePlayer::ReqOpenNewGarageByToken(engine::Ref* /*sender*/) {
    if (__fReq("GarageUpgradeReq_last") != nullptr) ReqGrarageUpgradeReq(1);
}

// ---- other players' garages --------------------------------------------------------------------------

const GamePlayer::PlayerGarage_t* GamePlayer::GetPlayerData(int playerId) const {
    auto it = m_mapGarage.find(playerId);
    return it != m_mapGarage.end() ? &it->second : nullptr;
}

// A garage received once is shown from the stored copy without asking the server again.
void GamePlayer::ShowPlayerGarage(int playerId) {
    if (GetPlayerData(playerId) != nullptr) {
        if (UiRoot() != nullptr) UiRoot()->ShowPlayerGarage(playerId);
        return;
    }
    ReqPlayerTrainList(playerId, false);
}

void GamePlayer::ReqPlayerTrainList(int playerId, bool fromRunningView) {
    // Each caller has its own key, so a garage view and a passing train can wait at the same time.
    // Under one key only one request waits: a second is dropped, even for another player.
    const char* key = fromRunningView ? "reqPlayerTrainList_callByRunScene" : "reqPlayerTrainList";
    if (__fReq(key) != nullptr) return;
    if (!fromRunningView) WaitBox();
    CGPlayerTrainListReq* req = new CGPlayerTrainListReq();
    req->SetPlayerID(playerId);
    SendMsg(req);
    KeepReq(key, req);
}

// Matches a reply to its request by player id and drops it if neither key waits for that player.
// If both wait for player 7, the first reply opens the garage and returns, and the second one
// serves the run scene.
void GamePlayer::OnMsgPlayerTrainListRes(CGPlayerTrainListRes* msg) {
    if (msg == nullptr) return;
    const int res = static_cast<unsigned short>(msg->GetRes());
    auto* asked = static_cast<CGPlayerTrainListReq*>(__fReq("reqPlayerTrainList"));
    if (asked != nullptr && asked->GetPlayerID() == msg->GetPlayerID()) {
        delete static_cast<CGPlayerTrainListReq*>(TakeReply("reqPlayerTrainList"));
        if (res != 0) {
            ShowError(res);
        } else {
            OptPlayerTrainListRes(msg);
            if (UiRoot() != nullptr) UiRoot()->ShowPlayerGarage(msg->GetPlayerID());
        }
        return;
    }
    auto* passing = static_cast<CGPlayerTrainListReq*>(__fReq("reqPlayerTrainList_callByRunScene"));
    if (passing != nullptr && passing->GetPlayerID() == msg->GetPlayerID()) {
        delete static_cast<CGPlayerTrainListReq*>(__rReq("reqPlayerTrainList_callByRunScene"));
        // A failure for a passing train stays silent, as the player did not open anything and saw
        // no wait box.
        if (res != 0) return;
        OptPlayerTrainListRes(msg);
        if (RunScene* run = RunView()) run->ShowOtherPlayerTrain(msg->GetPlayerID());
    }
}

void GamePlayer::OptPlayerTrainListRes(CGPlayerTrainListRes* msg) {
    if (msg == nullptr) return;
    // Creates the entry on the first reply and refills the same one later. Both lists are cleared
    // first, so trains from an earlier reply do not pile up.
    PlayerGarage_t& garage = m_mapGarage[msg->GetPlayerID()];
    garage.stationNum = static_cast<unsigned short>(msg->GetPlayerStationNum());
    garage.trains.clear();
    garage.achieves.clear();
    for (int i = 0; i < msg->GetPlayerTrainListLen(); ++i) {
        CGPlayerTrainListElement* e = msg->GetPPlayerTrainList() != nullptr ? msg->GetPPlayerTrainList()[i] : nullptr;
        // The garage holds its own element objects, so it does not keep pointers into the message.
        // Null entries are skipped, and the stored list can be shorter than the announced length.
        if (e != nullptr) garage.trains.push_back(std::make_shared<CGPlayerTrainListElement>(*e));
    }
    for (int i = 0; i < msg->GetAchieveListLen(); ++i) {
        CGPlayerAchieveListElement* e = msg->GetPAchieveList() != nullptr ? msg->GetPAchieveList()[i] : nullptr;
        if (e != nullptr) garage.achieves.push_back(std::make_shared<CGPlayerAchieveListElement>(*e));
    }
}
