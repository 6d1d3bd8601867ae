// GamePlayer: station operations. Opening stations (for gold, or for points
// after a confirmation), upgrading them and speeding an upgrade up,
// advertising, selling, visitors, the station events and the provinces.
#include <algorithm>
#include <climits>
#include <set>

#include "app/Globals.h"
#include "base/Log.h"
#include "data/EventData.h"
#include "data/GamePlayer_social.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "static/StaticMgr.h"
#include "ui/GuidePanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"

using namespace social;

namespace {

// Looks the name up in the static table and not among the player's stations, so it still works
// after the station's data has been deleted. An id without a row gives an empty string, and
// notices then show empty brackets.
std::string StationName(int stationId) {
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    return row != nullptr ? row->Name : std::string();
}

void Play(int sound) {
    if (SoundFactory* s = SoundFactory::SharedSoundFactory()) s->PlaySound(sound, false);
}

// The visitors request's target and its failure callback.
struct ComeCallback_t {
    // The destructor gives back the reference that reqSetStationCome takes with retain(). Handle
    // the struct by pointer: a copy would release the same reference a second time.
    engine::Ref* target = nullptr;  // one reference held
    engine::MenuHandler callback = nullptr;
    ~ComeCallback_t() {
        if (target != nullptr) target->release();
    }
};

}  // namespace

// ---- opening ------------------------------------------------------------------------------------

void GamePlayer::ReqOpenNewStation(int stationId, int reqType) {
    // A station the player already holds is refused here, before a request goes out. Otherwise the
    // request is kept under "OpenNewStationReq", because OnOpenNewStation reads the station id
    // from it and not from the reply.
    if (GetStationDataByID(stationId) != nullptr) {
        // The notice names the station only: no "[NaN]" placeholder of a
        // figure that does not exist is shown after it.
        Ok(Fmt("[%s]车站已经开通!", StationName(stationId).c_str()));
        return;
    }
    std::unique_ptr<CGOpenNewStationReq> req(new CGOpenNewStationReq());
    // Ids are stored as short and go through unsigned short before lookups. Id 40000 is stored as
    // -25536 and comes back as 40000; widened directly to int it would stay negative and match no
    // station.
    req->SetStationID(static_cast<short>(stationId));
    req->SetReqType(static_cast<short>(reqType));
    SendBefore(*this, "OpenNewStationReq", std::move(req));
}

// There are two ways in. A real id files a fresh request under "OpenNewStationReq_last"; INT_MIN
// reuses the one OnOpenNewStation left there after a refusal. The yes button reads the id from
// that same entry, so it must be filed before the box is shown.
void GamePlayer::TipsOpenNewStationByToken(int stationId) {
    auto* kept = static_cast<CGOpenNewStationReq*>(__fReq("OpenNewStationReq_last"));
    if (stationId == INT_MIN) {
        if (kept == nullptr) return;
        stationId = static_cast<unsigned short>(kept->GetStationID());
    } else {
        auto* req = new CGOpenNewStationReq();
        req->SetStationID(static_cast<short>(stationId));
        KeepReq("OpenNewStationReq_last", req);
    }
    if (stationId < 1) return;
    MyMsgBox* box = MsgBox();
    if (box == nullptr) return;
    // The price in points is the gold price divided by 500, with the remainder dropped: 1,000,000
    // gold shows as 2000, and 1,250 as 2. The figure is for display; no price is put into the
    // request.
    const std::string text = Fmt("开通[%s]站将消耗[%d]点卷，确实要开通么?", StationName(stationId).c_str(),
                                 Func::GetBuyStationGold(stationId) / 500);
    box->YesOrNo(this, text.c_str(), engine::handler(&GamePlayer::ReqOpenNewStationByToken), nullptr, "是", "否",
                 nullptr);
}

// Type 1 asks for the purchase with points. If the entry is gone, the yes button does nothing.
void GamePlayer::ReqOpenNewStationByToken(engine::Ref*) {
    auto* kept = static_cast<CGOpenNewStationReq*>(__fReq("OpenNewStationReq_last"));
    if (kept != nullptr) ReqOpenNewStation(static_cast<unsigned short>(kept->GetStationID()), 1);
}

void GamePlayer::OnOpenNewStation(CGOpenNewStationRes* msg) {
    // The request is taken out before anything is checked, so the slot is free again even after a
    // refusal. A reply without a request is ignored, since nothing would tell which station it is
    // about.
    std::unique_ptr<CGOpenNewStationReq> req = Take<CGOpenNewStationReq>(*this, "OpenNewStationReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        // Kept so that a points purchase can follow.
        const int code = Res(msg->GetRes());
        // release() passes the request to the kept entry, where TipsOpenNewStationByToken(INT_MIN)
        // can find its id.
        KeepReq("OpenNewStationReq_last", req.release());
        ShowError(code);
        return;
    }
    const int stationId = static_cast<unsigned short>(req->GetStationID());
    // The record of the new station is written here with its starting values: level 1, nothing in
    // transit, visitors open.
    CGStationListElement element;
    element.SetStationID(req->GetStationID());
    element.SetLevel(1);
    element.SetTransitNum(0);
    element.SetIsOpenCome(1);
    // The station must exist before the map and the panels are told. Its pointer is also needed
    // below: an event notice may have come before the opening, and AttachValidStationEvent puts
    // such a filed event on the station.
    StationData* station = ActiveStation(&element);
    if (ChinaMap* map = screens::Map()) map->ActiveStation(stationId);
    Open(&MainPanel::OnHideOpenStation);
    Open(&MainPanel::OnShowOpenStationSucceed, StaticMgr::GetStation(stationId));
    AttachValidStationEvent(station);
    Play(SND_BUY_STATION);
}

// ---- upgrading ----------------------------------------------------------------------------------

void GamePlayer::reqUpgradeStation(int stationId) {
    std::unique_ptr<CGStationUpgradeReq> req(new CGStationUpgradeReq());
    req->SetStationID(static_cast<short>(stationId));
    SendBefore(*this, "StationUpgradeReq", std::move(req));
}

void GamePlayer::OnUpgradeStationRes(CGStationUpgradeRes* msg) {
    std::unique_ptr<CGStationUpgradeReq> req = Take<CGStationUpgradeReq>(*this, "StationUpgradeReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    const int stationId = static_cast<unsigned short>(req->GetStationID());
    // The new level is the old one plus 1, as the handler reads just the result from the reply. It
    // is raised before SetSs gets its own value back, so the setter runs with the new level.
    // Without station data the notice and the map update still follow.
    if (StationData* station = GetStationDataByID(stationId)) {
        station->GetSle()->SetLevel(static_cast<short>(station->GetSle()->GetLevel() + 1));
        // The level sets the transit room.
        station->SetSs(station->GetSs());
    }
    Ok(Fmt("[%s]车站升级成功!", StationName(stationId).c_str()));
    if (ChinaMap* map = screens::Map()) map->StationUpgrade(stationId);
}

void GamePlayer::ReqDirectStationUpgrade(int stationId) {
    // No player notice or a token balance of 0 or less shows the error at once and sends nothing.
    // A positive balance is not compared with a price here; a refusal comes with the reply.
    const CGPlayerInfoNotice* info = GetPlayerInfo();
    if (info == nullptr || info->GetToken() <= 0) {
        ShowError(101);
        return;
    }
    std::unique_ptr<CGDirectStationUpgradeReq> req(new CGDirectStationUpgradeReq());
    req->SetStationID(static_cast<short>(stationId));
    SendBefore(*this, "DirectStationUpgradeReq", std::move(req));
}

void GamePlayer::OnMsgDirectStationUpgradeRes(CGDirectStationUpgradeRes* msg) {
    std::unique_ptr<CGDirectStationUpgradeReq> req = Take<CGDirectStationUpgradeReq>(*this, "DirectStationUpgradeReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    const int stationId = static_cast<unsigned short>(req->GetStationID());
    Ok("加速成功！");
    if (ChinaMap* map = screens::Map()) map->StationUpgradeOver(stationId);
    StationData* station = GetStationDataByID(stationId);
    if (station == nullptr) return;
    // Moving the end time to the current server time ends the upgrade event now. This comes before
    // the bar is refreshed, so that the bar shows the new time if this is the station's current
    // event.
    if (EventData* upgrade = station->GetEdUpgrade()) {
        if (upgrade->GetEn() != nullptr) upgrade->GetEn()->SetEndTime(static_cast<double>(GetSvrTm()));
    }
    if (TitleInfoEventPanel* bar = screens::EventBar()) {
        if (EventData* shown = station->GetCurEd()) bar->ShowEventLong(shown);
    }
}

// ---- advertising ----------------------------------------------------------------------------------

void GamePlayer::ReqPostAdCurStation() {
    // The advert goes to the selected source station. The answer names the station from the kept
    // request, because the selection may have changed by then.
    if (m_pCurSrcStation == nullptr) return;
    std::unique_ptr<CGPostADReq> req(new CGPostADReq());
    req->SetStationID(static_cast<short>(m_pCurSrcStation->GetStationID()));
    SendBefore(*this, "PostADReq", std::move(req));
}

void GamePlayer::ReqPostDirectAdCurStation() {
    if (m_pCurSrcStation == nullptr) return;
    std::unique_ptr<CGPostDirectADReq> req(new CGPostDirectADReq());
    req->SetStationID(static_cast<short>(m_pCurSrcStation->GetStationID()));
    SendBefore(*this, "PostDirectADReq", std::move(req));
}

namespace {

// Serves both advert replies, which differ in request type and key. It just reports the outcome;
// the advert event itself is filed by OnEventNotice.
template <class Req, class ResMsg>
void AdvertAnswer(GamePlayer& player, const char* key, ResMsg* msg) {
    std::unique_ptr<Req> req = Take<Req>(player, key);
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        player.ShowError(Res(msg->GetRes()));
        return;
    }
    Ok("车站[" + StationName(static_cast<unsigned short>(req->GetStationID())) + "]广告拉客成功");
}

}  // namespace

void GamePlayer::OnPostAdRes(CGPostADRes* msg) { AdvertAnswer<CGPostADReq>(*this, "PostADReq", msg); }

void GamePlayer::OnMsgPostDirectADRes(CGPostDirectADRes* msg) {
    AdvertAnswer<CGPostDirectADReq>(*this, "PostDirectADReq", msg);
}

// ---- selling ---------------------------------------------------------------------------------------

void GamePlayer::ReqSaleStation(int stationId) {
    // The key code travels in the request, and OnSaleStationRes hands the same value to
    // StoreAcceptedCode after a success. A refused code is not stored.
    std::unique_ptr<CGCloseStationReq> req(new CGCloseStationReq());
    req->SetStationID(static_cast<short>(stationId));
    req->SetKeyCode(static_cast<short>(GuardedKeyCode()));
    SendBefore(*this, "CloseStationReq", std::move(req));
}

void GamePlayer::OnSaleStationRes(CGCloseStationRes* msg) {
    std::unique_ptr<CGCloseStationReq> req = Take<CGCloseStationReq>(*this, "CloseStationReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    StoreAcceptedCode(req->GetKeyCode());
    const int stationId = static_cast<unsigned short>(req->GetStationID());
    // This deletes the station data, so the steps below work with the id alone.
    InactiveStation(stationId);
    if (ChinaMap* map = screens::Map()) map->DisableStation(stationId);
    Ok("车站[" + StationName(stationId) + "]已关闭!");
    if (TitleInfoPanel* hud = screens::Hud()) hud->OnShowMap(nullptr);
    Open(&MainPanel::OnHideStationSysPanel);
}

// The order matters: the station leaves the map and the list, the current pointers move off it,
// and then it is deleted. With stations A and B and A selected as source, removing A selects B;
// removing the last one leaves null. A removed destination becomes null.
void GamePlayer::InactiveStation(int stationId) {
    auto it = m_mapStation.find(stationId);
    if (it == m_mapStation.end()) return;
    StationData* station = it->second;
    m_mapStation.erase(it);
    m_vecStationData.erase(std::remove(m_vecStationData.begin(), m_vecStationData.end(), station),
                           m_vecStationData.end());
    if (m_pCurSrcStation == station) m_pCurSrcStation = m_vecStationData.empty() ? nullptr : m_vecStationData.front();
    if (m_pCurDestStation == station) m_pCurDestStation = nullptr;
    delete station;
}

// ---- visitors ----------------------------------------------------------------------------------------

void GamePlayer::reqSetStationCome(int open, engine::Ref* target, engine::MenuHandler callback) {
    // While one request waits for its reply, further calls return without sending, so a second
    // callback cannot replace the first one under the shared key.
    if (__fReq("SetStationCome") != nullptr || m_pCurSrcStation == nullptr) return;
    std::unique_ptr<CGSetStationComeReq> req(new CGSetStationComeReq());
    req->SetIsOpenCome(static_cast<unsigned char>(open));
    req->SetStationID(static_cast<short>(m_pCurSrcStation->GetStationID()));
    SendAfter(*this, "SetStationCome", std::move(req));
    if (target != nullptr) {
        auto* cct = new ComeCallback_t();
        target->retain();
        cct->target = target;
        cct->callback = callback;
        KeepReq("SetStationCome_cct", cct);
    }
}

void GamePlayer::onMsgSetStationCome(CGSetStationComeRes* msg) {
    // The callback entry is taken right after the request and before the reply is checked, so the
    // unique_ptr frees it, and with it the target's reference, on the returns below. The handler
    // is called for a refusal, not for a success.
    std::unique_ptr<CGSetStationComeReq> req = Take<CGSetStationComeReq>(*this, "SetStationCome");
    if (req == nullptr) return;
    std::unique_ptr<ComeCallback_t> cct(static_cast<ComeCallback_t*>(__rReq("SetStationCome_cct")));
    if (msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        if (cct != nullptr && cct->target != nullptr && cct->callback != nullptr) {
            engine::CalleeGuard keep(cct->target);
            (cct->target->*cct->callback)(this);
        }
        return;
    }
    // Looked up by the id in the request, not through the selected station, which may be another
    // one by now.
    if (StationData* station = GetStationDataByID(static_cast<unsigned short>(req->GetStationID())))
        station->GetSle()->SetIsOpenCome(req->GetIsOpenCome());
}

// ---- station events -----------------------------------------------------------------------------------

void GamePlayer::OnEventNotice(CGEventNotice* msg) {
    if (msg == nullptr) return;
    StaticEventBean* row = StaticMgr::GetEvent(static_cast<unsigned short>(msg->GetEventTypeID()));
    if (row == nullptr) {
        engine::log("GamePlayer : event of unknown type %d dropped", static_cast<unsigned short>(msg->GetEventTypeID()));
        return;
    }
    // Friends' and other events are not filed: the notice stays the reader's.
    const int kind = row->EventClass;
    if (kind != EVENT_CLASS_STATION_UPGRADE && kind != EVENT_CLASS_AD && kind != EVENT_CLASS_TARGET_STATION_AD) return;
    // From here on the EventData works with the notice, so it must outlive the dispatch. The flag
    // is changed after the class check, which leaves the notices dropped above to be deleted as
    // usual.
    msg->deleteAfterDispatch = false;
    auto* event = new EventData(msg);
    const int stationId = static_cast<unsigned short>(msg->GetStationID());
    SetStationEvent(stationId, event);
    StationData* station = GetStationDataByID(stationId);
    if (station != nullptr) station->SetCurEd(event);
    if (kind == EVENT_CLASS_STATION_UPGRADE) {
        Play(SND_STATION_UPGRADE);
        if (ChinaMap* map = screens::Map()) map->StationUpgrade(stationId);
    } else {
        Play(SND_AD);
    }
    // The bar changes when the station panel is open on this very station. Events of other
    // stations are filed without touching it.
    TitleInfoPanel* hud = screens::Hud();
    if (hud != nullptr && hud->GetCurPannel() == CUR_PANEL_STATION && station != nullptr &&
        station == m_pCurSrcStation) {
        if (TitleInfoEventPanel* bar = screens::EventBar()) bar->ShowEventLong(event);
    }
}

// Takes ownership of the event. The two advert classes exclude each other: filing a target advert
// into a list of upgrade and advert leaves upgrade and target advert. Events of the same class are
// not removed, and an upgrade has no opposite, which the 0 stands for.
void GamePlayer::SetStationEvent(int stationId, EventData* event) {
    if (event == nullptr) return;
    std::vector<EventData*>& events = m_mapStationEvent[stationId];
    const int kind = event->GetEventClass();
    const int opposite = kind == EVENT_CLASS_AD                  ? EVENT_CLASS_TARGET_STATION_AD
                         : kind == EVENT_CLASS_TARGET_STATION_AD ? EVENT_CLASS_AD
                                                                 : 0;
    if (opposite != 0) {
        TitleInfoEventPanel* bar = screens::EventBar();
        StationData* station = GetStationDataByID(stationId);
        for (auto it = events.begin(); it != events.end();) {
            if ((*it)->GetEventClass() != opposite) {
                ++it;
                continue;
            }
            EventData* gone = *it;
            // erase() returns the next position, so this branch needs no increment. The bar and
            // the station are told about the change before the delete, while the old pointer is
            // still valid.
            it = events.erase(it);
            if (bar != nullptr) bar->OnDeleteEd(gone);
            if (station != nullptr && station->GetEdAd() == gone) station->SetCurEd(event);
            if (station != nullptr && station->GetEdTargetAd() == gone) station->SetCurEd(event);
            delete gone;
        }
    }
    events.push_back(event);
}

const std::vector<EventData*>* GamePlayer::GetStationEvents(int stationId) const {
    auto it = m_mapStationEvent.find(stationId);
    return it != m_mapStationEvent.end() ? &it->second : nullptr;
}

// Walks the events in the order they were filed and skips expired ones. With several valid events,
// the latest filed is set last.
void GamePlayer::AttachValidStationEvent(StationData* station) {
    if (station == nullptr) return;
    const std::vector<EventData*>* events = GetStationEvents(station->GetStationID());
    if (events == nullptr) return;
    const int64_t now = GetSvrTm();
    for (EventData* event : *events)
        if (event->IsValid(now)) station->SetCurEd(event);
}

// The bar hears of an event before it is deleted, so that it can let go of the pointer.
void GamePlayer::FreeStationEvents() {
    TitleInfoEventPanel* bar = screens::EventBar();
    for (auto& entry : m_mapStationEvent) {
        for (EventData* event : entry.second) {
            if (bar != nullptr) bar->OnDeleteEd(event);
            delete event;
        }
    }
    m_mapStationEvent.clear();
}

// ---- provinces ----------------------------------------------------------------------------------------

void GamePlayer::onMsgProvinceOpenListNotice(CGProvinceOpenListNotice* msg) {
    // Status 0 makes a province the awaited one without filing a record. If 12 is awaited and
    // arrives with status 1, it is filed as 1, the wait goes back to 0 and the boss marks are
    // hidden.
    if (msg == nullptr) return;
    ChinaMap* map = screens::Map();
    for (int i = 0; i < msg->GetListLen(); ++i) {
        CGProvinceOpenListElement* e = msg->GetPList() != nullptr ? msg->GetPList()[i] : nullptr;
        if (e == nullptr) continue;
        const int province = static_cast<unsigned short>(e->GetProvinceID());
        if (e->GetStatus() == 0) {
            m_iWaitOpenProvince = province;
            continue;
        }
        FileProvince(province, e->GetStatus());
        if (province == m_iWaitOpenProvince) {
            m_iWaitOpenProvince = 0;
            if (map != nullptr) map->HideAllBoss();
        }
    }
    m_bNearProvinceDone = false;
    if (map != nullptr) map->ShowOpenProvinceStation();
}

// Files id and status pairs in the form GetProvinceStatuses returns. Unlike the notice above, it
// files status 0 too and leaves the awaited province alone.
void GamePlayer::SetProvinceOpenListNotice(const std::map<int, int>& provinces) {
    for (const auto& entry : provinces) FileProvince(entry.first, entry.second);
    m_bNearProvinceDone = false;
    if (ChinaMap* map = screens::Map()) map->ShowOpenProvinceStation();
}

// Creates the record on first use and afterwards changes just its status. Clearing the flag makes
// GetNearProvinceVec build its list again.
void GamePlayer::FileProvince(int provinceId, int status) {
    std::unique_ptr<CGProvinceOpenListElement>& kept = m_mapProvinceOpen[provinceId];
    if (kept == nullptr) {
        kept.reset(new CGProvinceOpenListElement());
        kept->SetProvinceID(static_cast<short>(provinceId));
    }
    kept->SetStatus(static_cast<unsigned char>(status));
    m_bNearProvinceDone = false;
}

std::map<int, int> GamePlayer::GetProvinceStatuses() const {
    std::map<int, int> out;
    for (const auto& entry : m_mapProvinceOpen) out[entry.first] = entry.second->GetStatus();
    return out;
}

void GamePlayer::clearMapProvinceOpenElement() {
    m_mapProvinceOpen.clear();
    m_bNearProvinceDone = false;
}

void GamePlayer::GetProvinceOpenElementVec(std::vector<int>& out) const {
    for (const auto& entry : m_mapProvinceOpen) out.push_back(entry.first);
}

// Rebuilds the list after a province change and otherwise returns the stored one. Once all
// stations are open the stored list is returned as it is. The reference points to the member, so a
// later rebuild changes what the caller sees.
const std::vector<int>& GamePlayer::GetNearProvinceVec() {
    CGPlayerInfoNotice* info = GetPlayerInfo();
    if (m_bNearProvinceDone || (info != nullptr && info->GetAllStationOpen() != 0)) return m_vNearProvince;
    m_bNearProvinceDone = true;
    // The set sorts the ids and drops duplicates. If province 3 lists 2, 5 and 0, and province 5
    // lists 3 and 2, the result is 2, 3, 5: the 0 is skipped, and provinces already open are not
    // taken out.
    std::set<int> ids;
    for (const auto& entry : m_mapProvinceOpen) {
        if (entry.second->GetStatus() == 0) continue;
        StaticProvinceNearBean* row = StaticMgr::GetProvinceNear(entry.first);
        if (row == nullptr) continue;
        for (int near : row->NearProvinceID)
            if (near > 0) ids.insert(near);
    }
    m_vNearProvince.assign(ids.begin(), ids.end());
    return m_vNearProvince;
}

void GamePlayer::ReqSetWaitOpenProvince(int provinceId) {
    std::unique_ptr<CGSetWaitOpenProvinceReq> req(new CGSetWaitOpenProvinceReq());
    req->SetPorvinceID(static_cast<short>(provinceId));
    SendAfter(*this, "SetWaitOpenProvinceReq", std::move(req));
}

void GamePlayer::onMsgSetWaitOpenProvinceRes(CGSetWaitOpenProvinceRes* msg) {
    std::unique_ptr<CGSetWaitOpenProvinceReq> req = Take<CGSetWaitOpenProvinceReq>(*this, "SetWaitOpenProvinceReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    const int province = static_cast<unsigned short>(req->GetPorvinceID());
    // Filed with status 0, so GetNearProvinceVec passes over it until another status is filed.
    FileProvince(province, 0);
    m_iWaitOpenProvince = province;
    ChinaMap* map = screens::Map();
    if (map != nullptr) map->HideAllBoss();
    // The picked province's tutorial step (none for an unknown row or step).
    if (StaticProvinceNearBean* row = StaticMgr::GetProvinceNear(province)) {
        MainPanel* panel = UiRoot();
        GuidePanel* guide = panel != nullptr ? panel->GetguidePanel() : nullptr;
        if (guide != nullptr) guide->ShowGuide(StaticMgr::GetGuide(row->GuideID));
    }
    // Comes after HideAllBoss, which would otherwise hide the mark just set.
    if (map != nullptr) map->SetBossProgress(province, 0);
}
