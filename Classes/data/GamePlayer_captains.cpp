// GamePlayer: captains. The drivers filed by id from the item lists, the
// train each drives, the working and free lists, the captain requests and
// their answers, routes and automatic departure.
#include <algorithm>

#include "app/Globals.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/GamePlayer_social.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "scene/SceneStation.h"
#include "scene/SceneTrain.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/CaptainSkillPanel.h"
#include "ui/train/TrainDetailPanel.h"
#include "util/FuncDefine.h"

using namespace social;

namespace {

const double kNeverExpiredDt = 253402271999000.0;

// Two different ids mean no train, and both must be ruled out before a driver goes into
// m_mapTrain2Cap, or drivers without a train would share a key.
bool OnTrain(int trainId) { return trainId != InvalidID && trainId != NetInvalidID; }

int TrainOf(const CaptainData* c) {
    // The id is stored as a short and read back unsigned: 40000 is held as -25536 and becomes
    // 40000 again, the form used as key in m_mapTrain2Cap. A driver without a record counts as
    // without a train.
    return c->getIec() != nullptr ? static_cast<unsigned short>(c->getIec()->GetTrainID()) : InvalidID;
}

int IdOf(const CaptainData* c) {
    return c->getIle() != nullptr ? static_cast<unsigned short>(c->getIle()->GetInBagID()) : InvalidID;
}

// The depot is redrawn whenever it exists: a reply may arrive while a
// pop-up (the driver's skills) hides it, and its cards must be current
// when it shows again.
void FreshGarage() {
    With(&MainPanel::GetCaptainGaragePanel, [](CaptainGaragePanel* p) { p->Fresh(); });
}

void FreshSkills() {
    With(&MainPanel::GetCaptainSkillPanel, [](CaptainSkillPanel* p) { p->Refresh(); });
}

void FreshSceneCaptains() {
    if (GameSceneLayer* scenes = screens::Scenes()) scenes->freshSceneCaptain();
}

// The platform's batches: which may board changes with the train's driver
// (a driven train takes only what begins at its station).
void FreshPlatformGoods() {
    if (SceneStation* view = screens::StationView()) view->freshGoodsState();
}

// The train the platform's picture shows, or null.
TrainData* PlatformTrain() {
    SceneStation* view = screens::StationView();
    SceneTrain* picture = view != nullptr ? view->GetSceneTrain() : nullptr;
    return picture != nullptr ? picture->GetCurTD() : nullptr;
}

// A reply of a sender without an entry: its wait box goes with any reply.
int Bare(int res, GamePlayer& player) {
    // The box closes before the result is looked at, so a refusal does not leave it open. Callers
    // go on only when the returned code is 0.
    CloseWait();
    if (res != 0) player.ShowError(res);
    return res;
}

}  // namespace

// ---- bookkeeping ------------------------------------------------------------------------------------

CaptainData* GamePlayer::getCaptainDataByCapID(short captainId) const {
    // The keys come from IdOf, which is unsigned, so the short must be widened the same way; a
    // negative one would find nothing.
    auto it = m_mapCaptain.find(static_cast<unsigned short>(captainId));
    return it != m_mapCaptain.end() ? it->second : nullptr;
}

CaptainData* GamePlayer::GetCaptainDataByTrainID(int trainId) const {
    auto it = m_mapTrain2Cap.find(trainId);
    return it != m_mapTrain2Cap.end() ? it->second : nullptr;
}

void GamePlayer::AddCaptainData(CaptainData* captain) {
    if (captain == nullptr || captain->getIle() == nullptr) return;
    const int id = IdOf(captain);
    auto it = m_mapCaptain.find(id);
    if (it != m_mapCaptain.end() && it->second != captain) {
        engine::log("GamePlayer : captain %d filed twice, the later one kept", id);
        // Dropped before the assignment below, which would overwrite the map's pointer to the
        // earlier driver. Filing the same object again skips this, so it is not released.
        DropCaptain(it->second);
    }
    m_mapCaptain[id] = captain;
    if (OnTrain(TrainOf(captain))) m_mapTrain2Cap[TrainOf(captain)] = captain;
}

void GamePlayer::DropCaptain(CaptainData* captain) {
    // Searched by value rather than by the record's train, because the record may already name
    // another train than the key the driver is filed under.
    for (auto it = m_mapTrain2Cap.begin(); it != m_mapTrain2Cap.end();) {
        if (it->second == captain) it = m_mapTrain2Cap.erase(it);
        else ++it;
    }
    auto it = m_mapCaptain.find(IdOf(captain));
    if (it != m_mapCaptain.end() && it->second == captain) m_mapCaptain.erase(it);
    for (std::vector<CaptainData*>* list : {&m_vecCapWork, &m_vecCapFree})
        list->erase(std::remove(list->begin(), list->end(), captain), list->end());
    // Comes last: the containers hold plain pointers, and IdOf still reads the driver above. The
    // caller must not use the pointer afterwards unless it holds a reference of its own.
    captain->release();
}

void GamePlayer::setCaptainList(CGItemListRes* msg) {
    if (msg == nullptr) return;
    // Items and records belong together by index, so the shorter length limits the walk: 5 items
    // with 3 records give 3 drivers at most.
    const int n = std::min(msg->GetItemListLen(), msg->GetItemListCaptainLen());
    if (msg->GetItemListLen() != msg->GetItemListCaptainLen())
        engine::log("GamePlayer : captain list of %d items and %d records", msg->GetItemListLen(),
                    msg->GetItemListCaptainLen());
    for (int i = 0; i < n; ++i) {
        CGItemListElement* item = msg->GetPItemList() != nullptr ? msg->GetPItemList()[i] : nullptr;
        CGItemListElementCaptain* rec = msg->GetPItemListCaptain() != nullptr ? msg->GetPItemListCaptain()[i] : nullptr;
        if (item == nullptr || rec == nullptr) continue;
        CaptainData* captain = getCaptainDataByCapID(item->GetInBagID());
        if (captain != nullptr) {
            // The rebuild replaces the record's values, so the old train has to be read first.
            const int oldTrain = TrainOf(captain);
            captain->rebuild(*item, *rec);
            // The old key is erased only while it still points to this driver. If A moves from
            // train 3 to 4 and B was filed on 3 earlier in the same list, B stays on 3.
            if (GetCaptainDataByTrainID(oldTrain) == captain) m_mapTrain2Cap.erase(oldTrain);
            if (OnTrain(TrainOf(captain))) m_mapTrain2Cap[TrainOf(captain)] = captain;
        } else {
            // Existing drivers are rebuilt in place, which keeps pointers to them valid; a new
            // object is made only for an unknown id. Drivers the message leaves out stay filed.
            AddCaptainData(CaptainData::build(*item, *rec));
        }
    }
    FreshSceneCaptains();
    m_bCapListChanged = true;
}

void GamePlayer::freshCapVector() {
    // The flag is not cleared here, so once it is set the getters rebuild on later calls too.
    // onMsgCapSetWorkRes depends on that: it changes a record without setting the flag, and the
    // next getter call sorts the driver anew.
    if (!m_bCapListChanged) return;
    m_vecCapWork.clear();
    m_vecCapFree.clear();
    for (const auto& entry : m_mapCaptain) {
        CGItemListElementCaptain* rec = entry.second->getIec();
        (rec != nullptr && rec->GetIsWork() != 0 ? m_vecCapWork : m_vecCapFree).push_back(entry.second);
    }
}

const std::map<int, CaptainData*>& GamePlayer::getTrain2CapDic() {
    freshCapVector();
    return m_mapTrain2Cap;
}

const std::vector<CaptainData*>& GamePlayer::getCapWorkVec() {
    // Each of these getters may refill both lists: a loop over the result must not call another of
    // them, since that would invalidate its iterators.
    freshCapVector();
    return m_vecCapWork;
}

const std::vector<CaptainData*>& GamePlayer::getCapWorkFree() {
    freshCapVector();
    return m_vecCapFree;
}

void GamePlayer::clearCapDic() {
    clearTrain2CapDic();
    clearCapWork();
    clearCapFree();
    // Only m_mapCaptain is walked for the release, as the other containers hold the same pointers;
    // releasing from each would release a driver several times.
    for (auto& entry : m_mapCaptain) entry.second->release();
    m_mapCaptain.clear();
}

// ---- requests with an entry -------------------------------------------------------------------------

void GamePlayer::AppointCapReq(int captainId, int trainId) {
    std::unique_ptr<CGAppointCapReq> req(new CGAppointCapReq());
    req->SetCaptainID(static_cast<short>(captainId));
    req->SetTrainID(static_cast<short>(trainId));
    // The request is kept under this key because the answer handler uses only the result code of
    // the reply and takes driver and train from here.
    SendBefore(*this, "CGAppointCapReq", std::move(req));
}

void GamePlayer::onMsgAppointCapRes(CGAppointCapRes* msg) {
    // Taken before any test, so a refusal uses up the entry too; a reply with no entry is ignored.
    std::unique_ptr<CGAppointCapReq> req = Take<CGAppointCapReq>(*this, "CGAppointCapReq");
    if (req == nullptr || msg == nullptr) return;
    if (msg->GetRes() != 0) {
        ShowError(msg->GetRes());
        return;
    }
    CaptainData* captain = getCaptainDataByCapID(req->GetCaptainID());
    if (captain == nullptr || captain->getIec() == nullptr) return;
    const int trainId = static_cast<unsigned short>(req->GetTrainID());
    // Has to precede SetTrainID: afterwards TrainOf would give the new train and the old key would
    // keep pointing to this driver.
    if (GetCaptainDataByTrainID(TrainOf(captain)) == captain) m_mapTrain2Cap.erase(TrainOf(captain));
    captain->getIec()->SetTrainID(req->GetTrainID());
    m_mapTrain2Cap[trainId] = captain;
    if (m_pCurTrainData != nullptr && screens::StationView() != nullptr && screens::StationView()->isVisible()) {
        if (TitleInfoPanel* hud = screens::Hud()) hud->ShowCurTrain(m_pCurTrainData);
    }
    FreshSceneCaptains();
    FreshPlatformGoods();
}

void GamePlayer::CapSetWorkReq(int captainId, int work) {
    std::unique_ptr<CGCapSetWorkReq> req(new CGCapSetWorkReq());
    req->SetCaptainID(static_cast<short>(captainId));
    req->SetIsWork(static_cast<short>(work));
    SendBefore(*this, "CGCapSetWorkReq", std::move(req));
}

void GamePlayer::onMsgCapSetWorkRes(CGCapSetWorkRes* msg) {
    std::unique_ptr<CGCapSetWorkReq> req = Take<CGCapSetWorkReq>(*this, "CGCapSetWorkReq");
    if (req == nullptr || msg == nullptr) return;
    if (msg->GetRes() != 0) {
        ShowError(msg->GetRes());
        return;
    }
    CaptainData* captain = getCaptainDataByCapID(req->GetCaptainID());
    if (captain != nullptr && captain->getIec() != nullptr) captain->getIec()->SetIsWork(req->GetIsWork());
    FreshGarage();
}

void GamePlayer::DispointCapReq(int captainId) {
    std::unique_ptr<CGDispointCapReq> req(new CGDispointCapReq());
    req->SetCaptainID(static_cast<short>(captainId));
    SendBefore(*this, "CGDispointCapReq", std::move(req));
}

void GamePlayer::onMsgDispointCapRes(CGDispointCapRes* msg) {
    std::unique_ptr<CGDispointCapReq> req = Take<CGDispointCapReq>(*this, "CGDispointCapReq");
    if (req == nullptr || msg == nullptr) return;
    if (msg->GetRes() != 0) {
        ShowError(msg->GetRes());
        return;
    }
    CaptainData* captain = getCaptainDataByCapID(req->GetCaptainID());
    if (captain != nullptr && captain->getIec() != nullptr) {
        // Kept aside because the record loses it on the next line, while the index and the
        // platform test below still need it.
        const int former = TrainOf(captain);
        captain->getIec()->SetTrainID(static_cast<short>(InvalidID));
        captain->clearCwe();
        if (GetCaptainDataByTrainID(former) == captain) m_mapTrain2Cap.erase(former);
        // A train from here proves that the station view and its picture exist, so the two calls
        // below need no test of their own.
        TrainData* shown = PlatformTrain();
        if (shown != nullptr && shown->GetInBagID() == former) {
            // The made-up goods were the driver's: the train stands empty.
            screens::StationView()->GetSceneTrain()->ClearFakeGoods();
            screens::StationView()->loadCaptain();
        }
    }
    if (m_pCurTrainData != nullptr) {
        With(&MainPanel::GettrainDetailPanel, [this](TrainDetailPanel* p) { p->RefreshData(m_pCurTrainData); });
    }
    FreshGarage();
    if (TitleInfoPanel* hud = screens::Hud()) hud->ShowCurTrain(m_pCurTrainData);
    FreshPlatformGoods();
}

void GamePlayer::CapSoldReq(int captainId) {
    std::unique_ptr<CGCapSoldReq> req(new CGCapSoldReq());
    req->SetCapID(static_cast<short>(captainId));
    req->SetKeyCode(static_cast<short>(GuardedKeyCode()));
    SendBefore(*this, "CGCapSoldReq", std::move(req));
}

void GamePlayer::onMsgCapSoldRes(CGCapSoldRes* msg) {
    std::unique_ptr<CGCapSoldReq> req = Take<CGCapSoldReq>(*this, "CGCapSoldReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // Reached only after an accepted sale, so a refused one leaves the stored code as it was.
    StoreAcceptedCode(req->GetKeyCode());
    if (CaptainData* captain = getCaptainDataByCapID(req->GetCapID())) DropCaptain(captain);
    FreshGarage();
}

// Sends a way to follow for the driver of the current train. Route -1 takes the way already set on
// the train; any other number names a saved route, which can be run in both directions. The list
// sent leaves out the first station of the way.
void GamePlayer::CapSetWPReq(int route) {
    TrainData* train = m_pCurTrainData;
    CaptainData* captain = train != nullptr ? GetCaptainDataByTrainID(train->GetInBagID()) : nullptr;
    if (route == -1 && m_pCurDestStation == nullptr) {
        Ok("请选择目标车站！");
        return;
    }
    if (captain == nullptr || train->GetTrainElement() == nullptr) return;
    std::vector<int> list;
    if (route == -1) {
        const std::vector<int>& way = train->GetTransferStationArray();
        // Index 0 is skipped: the way 3, 7, 9 sends 7, 9. A way of one station or none leaves the
        // list empty, and the request then goes out without one.
        if (way.size() > 1) list.assign(way.begin() + 1, way.end());
    } else {
        WayPointData* saved = GetWayPointData(route);
        // A route of fewer than two stations has no leg to travel, and testing it here also keeps
        // front and back below off an empty vector.
        if (saved == nullptr || saved->getVec().size() < 2) {
            engine::log("GamePlayer : captain route %d unknown, nothing sent", route);
            return;
        }
        const std::vector<short>& r = saved->getVec();
        const int src = static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID());
        int dest = 0;
        // Forward: for the route 3, 7, 9 and a train starting at 3 the list is 7, 9 and the
        // destination 9.
        if (src == static_cast<unsigned short>(r.front())) {
            for (size_t i = 1; i < r.size(); ++i) list.push_back(static_cast<unsigned short>(r[i]));
            dest = static_cast<unsigned short>(r.back());
        } else {
            // Backward: the same route for a train starting at 9 gives 7, 3 with destination 3.
            // The index is tested and then lowered, so i runs 1, 0 and the unsigned value never
            // wraps inside the loop body.
            for (size_t i = r.size() - 1; i-- > 0;) list.push_back(static_cast<unsigned short>(r[i]));
            dest = static_cast<unsigned short>(r.front());
        }
        train->SetTransferStationArray(list);
        if (StationData* owned = GetStationDataByID(dest)) m_pCurDestStation = owned;
    }
    std::unique_ptr<CGCapSetWPReq> req(new CGCapSetWPReq());
    req->SetCaptainID(static_cast<short>(IdOf(captain)));
    if (!list.empty()) {
        auto** items = new CGWayStationListElement*[list.size()];
        for (size_t i = 0; i < list.size(); ++i) {
            items[i] = new CGWayStationListElement();
            items[i]->SetStationID(static_cast<short>(list[i]));
        }
        req->SetPList(items);
        req->SetListLen(static_cast<int>(list.size()));
    }
    SendBefore(*this, "CGCapSetWPReq", std::move(req));
}

void GamePlayer::onMsgCapSetWPRes(CGCapSetWPRes* msg) {
    std::unique_ptr<CGCapSetWPReq> req = Take<CGCapSetWPReq>(*this, "CGCapSetWPReq");
    if (req == nullptr || msg == nullptr) return;
    if (msg->GetRes() != 0) {
        ShowError(msg->GetRes());
        return;
    }
    if (ChinaMap* map = screens::Map()) map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    EnterStation();
    CaptainData* captain = getCaptainDataByCapID(req->GetCaptainID());
    TrainData* train = captain != nullptr ? GetTrainDataByID(TrainOf(captain)) : nullptr;
    if (train != nullptr) {
        // A copy, because UnloadGoods may take batches out of the train's own list, which would
        // invalidate the loop's iterators.
        std::vector<GoodsData*> carried = train->GetVecLoadGoodsData();
        for (GoodsData* batch : carried) UnloadGoods(batch, true);
    }
    FreshGarage();
}

int GamePlayer::ReqCaptainRename(const std::string& name, int captainId) {
    // A rename still waiting for its answer counts as 1 although nothing new is sent; 0 is
    // returned only for a name already in use.
    if (__fReq("CaptainRename") != nullptr) return 1;
    for (const std::vector<CaptainData*>* list : {&m_vecCapFree, &m_vecCapWork}) {
        // The driver being renamed is not left out, so giving its present name again also returns
        // 0.
        for (CaptainData* c : *list)
            if (c->getIec() != nullptr && c->getIec()->GetName() == name) return 0;
    }
    std::unique_ptr<CGCaptainRenameReq> req(new CGCaptainRenameReq());
    req->SetCapID(static_cast<short>(captainId));
    req->SetNewName(name);
    SendAfter(*this, "CaptainRename", std::move(req));
    return 1;
}

void GamePlayer::onMsgCaptainRenameRes(CGCaptainRenameRes* msg) {
    std::unique_ptr<CGCaptainRenameReq> req = Take<CGCaptainRenameReq>(*this, "CaptainRename");
    if (req == nullptr || msg == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 2) {
        Ok("输入的司机名字不合法！！!");
        return;
    }
    if (res != 0) {
        ShowError(res);
        return;
    }
    Ok("司机名称已修改");
    CaptainData* captain = getCaptainDataByCapID(req->GetCapID());
    if (captain != nullptr && captain->getIec() != nullptr) captain->getIec()->SetName(req->GetNewName());
    m_bCapListChanged = true;
    FreshSkills();
    FreshGarage();
}

// ---- requests without an entry ----------------------------------------------------------------------

#define CAP_SENDER(Method, Msg, Setters, Params) \
    void GamePlayer::Method Params {             \
        Msg req;                                 \
        Setters;                                 \
        SendBare(*this, req, "请稍候……");        \
    }

// Each use makes one method: the request lives on the stack and no entry is kept, so its answer
// handler has no request to read back. Several setters are joined by the comma operator inside
// parentheses to pass as one macro argument, and (void)0 stands where there is nothing to set.
CAP_SENDER(CapRandomDreamReq, CGCapRandomDreamReq, req.SetCaptainID(static_cast<short>(captainId)), (int captainId))
CAP_SENDER(reqCapCurTrainDream, CGCapCurTrainDreamReq, req.SetCaptainID(static_cast<short>(captainId)),
           (int captainId))
CAP_SENDER(CapRandomSkillReq, CGCapRandomSkillReq,
           (req.SetCaptainID(static_cast<short>(captainId)), req.SetSlotID(static_cast<short>(slot)),
            req.SetSkillID(skill)),
           (int captainId, int slot, int skill))
CAP_SENDER(BuyCapReq, CGBuyCapReq, req.SetCaptainClass(static_cast<short>(captainClass)), (int captainClass))
CAP_SENDER(CapCashReq, CGCapCashReq, req.SetCaptainID(static_cast<short>(captainId)), (int captainId))
CAP_SENDER(reqCapCashAll, CGCapCashAllReq, (void)0, ())
CAP_SENDER(CapSendReq, CGCapSendReq, req.SetCapID(static_cast<short>(captainId)), (int captainId))
CAP_SENDER(CapStopAutoSendReq, CGCapStopAutoSendReq, req.SetCapID(static_cast<short>(captainId)), (int captainId))
CAP_SENDER(AddCapSlotReq, CGAddCapSlotReq, (void)0, ())
CAP_SENDER(CapSkillUpgradeReq, CGCapSkillUpgradeReq,
           (req.SetCapID(static_cast<short>(captainId)), req.SetSlotID(static_cast<short>(slot))),
           (int captainId, int slot))
CAP_SENDER(CapAddSkillSlotReq, CGCapAddSkillSlotReq, req.SetCapID(static_cast<short>(captainId)), (int captainId))
#undef CAP_SENDER

void GamePlayer::ReqCaptainHalfPrice() {
    // Sent without the wait text of the senders above; accordingly onMsgGetCaptainHalfPriceRes
    // closes no box.
    CGGetCaptainHalfPriceReq req;
    SendMsg(&req);
}

void GamePlayer::onMsgCapRandomDreamRes(CGCapRandomDreamRes* msg) {
    if (msg != nullptr && Bare(msg->GetRes(), *this) == 0) FreshSkills();
}

void GamePlayer::onMsgCapCurTrainDreamRes(CGCapCurTrainDreamRes* msg) {
    if (msg == nullptr) return;
    // Bare is not used because it would report 1 through ShowError, and that code has its own text
    // here.
    CloseWait();
    if (msg->GetRes() == 1) {
        Ok("只有在车上的司机才能指定梦想！");
    } else if (msg->GetRes() != 0) {
        ShowError(msg->GetRes());
    } else {
        FreshSkills();
    }
}

void GamePlayer::onMsgCapRandomSkillRes(CGCapRandomSkillRes* msg) {
    if (msg == nullptr || Bare(msg->GetRes(), *this) != 0) return;
    MainPanel* ui = UiRoot();
    if (ui != nullptr && ui->GetCaptainSkillPanel() != nullptr) {
        ui->GetCaptainSkillPanel()->Refresh();
        ui->OnHideCaptainRandomSKillPanel();
    }
}

void GamePlayer::onMsgBuyCapRes(CGBuyCapRes* msg) {
    if (msg != nullptr) Bare(msg->GetRes(), *this);
}

void GamePlayer::onMsgCapCashRes(CGCapCashRes* msg) {
    if (msg != nullptr && Bare(msg->GetRes(), *this) == 0) FreshGarage();
}

void GamePlayer::onMsgCapCashAllRes(CGCapCashAllRes* msg) {
    if (msg != nullptr && Bare(msg->GetRes(), *this) == 0) FreshGarage();
}

void GamePlayer::onMsgCapSendRes(CGCapSendRes* msg) {
    if (msg == nullptr || Bare(Res(msg->GetRes()), *this) != 0) return;
    if (RunScene* run = screens::RunView()) run->ShowTrain(m_pCurTrainData);
    if (GameSceneLayer* scenes = screens::Scenes()) scenes->ShowRunScene();
    Open(&MainPanel::GotoRunning);
    if (TitleInfoPanel* hud = screens::Hud()) hud->ShowRunInfo(m_pCurTrainData);
}

void GamePlayer::onMsgCapStopAutoSendRes(CGCapStopAutoSendRes* msg) {
    CloseWait();
    if (msg != nullptr && msg->GetRes() == 0) Ok("机车到站后，将会停止自动发车。");
}

void GamePlayer::onMsgCapStopAutoSendNotice(CGCapStopAutoSendNotice* msg) {
    if (msg == nullptr) return;
    CaptainData* captain = getCaptainDataByCapID(msg->GetCapID());
    if (captain == nullptr || captain->getIec() == nullptr) return;
    // Both resets come before the result test, so they also hold when the notice carries an error;
    // only the switch of train is then left out.
    captain->clearCwe();
    captain->getIec()->SetSendDt(kNeverExpiredDt);
    if (Res(msg->GetRes()) != 0) {
        ShowErrorFlyMsg(Res(msg->GetRes()));
        return;
    }
    // Followed only from the platform that shows the driver's train: a player
    // on the map or in another train's run stays where he is.
    TrainData* train = GetTrainDataByID(TrainOf(captain));
    // A null PlatformTrain never equals the non-null train, so without a platform picture nothing
    // is switched. A destination of 0 also leaves the view as it is.
    if (train != nullptr && train == PlatformTrain() && train->GetTrainElement() != nullptr &&
        train->GetTrainElement()->GetDestStationID() != 0)
        SwitchTrain(train);
}

void GamePlayer::onMsgAddCapSlotRes(CGAddCapSlotRes* msg) {
    if (msg == nullptr || Bare(Res(msg->GetRes()), *this) != 0) return;
    // The local limit is raised by one without waiting for new player info, so FreshGarage already
    // runs with the added place: 5 becomes 6.
    if (CGPlayerInfoNotice* info = GetPlayerInfo()) info->SetCapMaxNum(static_cast<short>(info->GetCapMaxNum() + 1));
    FreshGarage();
    Ok("仓位扩充成功");
}

void GamePlayer::onMsgCapSkillUpgradeRes(CGCapSkillUpgradeRes* msg) {
    if (msg == nullptr || Bare(Res(msg->GetRes()), *this) != 0) return;
    FreshSkills();
    Ok("恭喜你！技能升级成功！");
}

void GamePlayer::onMsgCapAddSkillSlotRes(CGCapAddSkillSlotRes* msg) {
    if (msg == nullptr || Bare(Res(msg->GetRes()), *this) != 0) return;
    FreshSkills();
    Ok("恭喜你！技能扩充成功！");
}

void GamePlayer::onMsgGetCaptainHalfPriceRes(CGGetCaptainHalfPriceRes* msg) {
    if (msg == nullptr) return;
    // Status 0 to 3 sets both flags each time, so an earlier discount does not linger; 3 turns on
    // both, and an unknown status keeps the previous values.
    switch (msg->GetStatus()) {
        case 0: m_bCapSkillUpgradeHalf = m_bCapAddSkillHalf = false; break;
        case 1: m_bCapSkillUpgradeHalf = true; m_bCapAddSkillHalf = false; break;
        case 2: m_bCapSkillUpgradeHalf = false; m_bCapAddSkillHalf = true; break;
        case 3: m_bCapSkillUpgradeHalf = m_bCapAddSkillHalf = true; break;
        default: break;
    }
}

void GamePlayer::onMsgCapWpNotice(CGCapWpNotice* msg) {
    if (msg == nullptr || msg->GetPCapList() == nullptr) return;
    for (int i = 0; i < msg->GetCapListLen(); ++i) {
        CGCapWpElement* e = msg->GetPCapList()[i];
        // Null elements and ids that are not filed are passed over; the remaining drivers still
        // get their stations.
        CaptainData* captain = e != nullptr ? getCaptainDataByCapID(e->GetCaptainID()) : nullptr;
        if (captain != nullptr) captain->setCwe(e->GetPWayStationIDList(), e->GetWayStationIDListLen());
    }
}
