// GamePlayer: saved routes and idle runs. The routes are loaded on demand
// and replaced by each routes answer; an idle run starts one train on a
// saved route, or several trains at once, for the player's bought time.
#include "app/Globals.h"
#include "data/GamePlayer_social.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "ui/train/GjBuyTimePanel.h"
#include "ui/train/GjTrainInfoPanel.h"
#include "ui/train/TrainListUI.h"
#include "ui/train/WayPointPanel.h"
#include "util/SafeNum.h"

using namespace social;

namespace {

// Rebuilds the list whether or not it is visible, unlike the routes answer, which skips a hidden
// one.
void RebuildTrainList() {
    With(&MainPanel::GettrainList, [](TrainListUI* p) { p->RefreshList(); });
}

}  // namespace

// Null means that no routes answer has come yet, while an empty map means that one came without a
// usable route. Callers have to tell the two apart.
std::map<int, WayPointData>* GamePlayer::GetMapSaveWp() { return m_bSaveWpLoaded ? &m_mapWayPoint : nullptr; }

void GamePlayer::ReqGetSaveWp() {
    CGGetSaveWpReq req;
    SendBare(*this, req, "请稍候……");
}

// The answer counts as the complete list. The map is emptied first, so a route missing from the
// answer disappears, and a pointer obtained from GetWayPointData before this point is no longer
// valid.
void GamePlayer::onMsgGetSaveWpRes(CGGetSaveWpRes* msg) {
    CloseWait();
    if (msg == nullptr) return;
    m_mapWayPoint.clear();
    // Set before the list is read, so an answer with no routes still counts as loaded.
    m_bSaveWpLoaded = true;
    for (int i = 0; i < msg->GetAllWpListLen(); ++i) {
        CGWpListElement* e = msg->GetPAllWpList() != nullptr ? msg->GetPAllWpList()[i] : nullptr;
        if (e == nullptr) continue;
        const int id = e->GetWpid();
        // operator[] finds or creates the entry. If an id comes twice, the clear below drops the
        // first station list and the later one wins.
        WayPointData& route = m_mapWayPoint[id];
        route.setWpid(id);
        route.getVec().clear();
        for (int k = 0; k < e->GetWpListLen(); ++k) {
            CGWayStationListElement* s = e->GetPWpList() != nullptr ? e->GetPWpList()[k] : nullptr;
            if (s != nullptr) route.getVec().push_back(s->GetStationID());
        }
    }
    // The route panel and the train list are redrawn only while visible, the idle-run info panel
    // whenever it exists. All three run after the map is filled.
    With(&MainPanel::GetWayPointPanel, [](WayPointPanel* p) {
        if (p->isVisible()) p->Fresh(true);
    });
    With(&MainPanel::GetGjTrainInfoPanel, [](GjTrainInfoPanel* p) { p->Fresh(); });
    With(&MainPanel::GettrainList, [](TrainListUI* p) {
        if (p->isVisible()) p->RefreshList();
    });
}

void GamePlayer::ReqSetSaveWp(int wpid, TrainData* train) {
    // The pending check stands here because the SendBefore used below replaces a request kept
    // under the same key without asking.
    if (train == nullptr || train->GetTrainElement() == nullptr || __fReq("SetSaveWpReq") != nullptr) return;
    // The planned stations start with the departure station.
    std::vector<int> stations = train->GetTransferStationArray();
    const int src = static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID());
    // With source 5, a plan of {7, 9} becomes {5, 7, 9}, a plan of {5, 7} stays as it is, and an
    // empty plan becomes {5}.
    if (stations.empty() || stations.front() != src) stations.insert(stations.begin(), src);
    std::unique_ptr<CGSetSaveWpReq> req(new CGSetSaveWpReq());
    // The route id travels as one byte, so it has to lie in 0 to 255; 256 would arrive as 0.
    req->SetWpid(static_cast<unsigned char>(wpid));
    auto** list = new CGWayStationListElement*[stations.size()];
    for (size_t i = 0; i < stations.size(); ++i) {
        list[i] = new CGWayStationListElement();
        list[i]->SetStationID(static_cast<short>(stations[i]));
    }
    req->SetPList(list);
    req->SetListLen(static_cast<int>(stations.size()));
    SendBefore(*this, "SetSaveWpReq", std::move(req));
}

void GamePlayer::onMsgSetSaveWpRes(CGSetSaveWpRes* msg) {
    // The kept request is taken before the message is checked, so it is released on each path out
    // of this handler.
    std::unique_ptr<CGSetSaveWpReq> req = Take<CGSetSaveWpReq>(*this, "SetSaveWpReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The route is rebuilt from the request that was sent, since the reply is read only for its
    // result. Saving under an id already in use overwrites that route.
    WayPointData& route = m_mapWayPoint[req->GetWpid()];
    route.setWpid(req->GetWpid());
    route.getVec().clear();
    for (int i = 0; i < req->GetListLen(); ++i)
        if (req->GetPList()[i] != nullptr) route.getVec().push_back(req->GetPList()[i]->GetStationID());
    With(&MainPanel::GetWayPointPanel, [](WayPointPanel* p) { p->Fresh(false); });
}

// ---- idle runs ---------------------------------------------------------------------------------

void GamePlayer::WillStartTrainGuaJi(TrainData* train) {
    // Stored before the null check, so a null train clears the earlier choice and still hides the
    // train list.
    m_pTrainGuaJi = train;
    if (TitleInfoPanel* hud = screens::Hud()) m_iOpenGuaJiStartTrainType = hud->GetCurPannel();
    Open(&MainPanel::OnHideTrainList);
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    // The map plans the idle-run train's route; in this use the root puts
    // the HUD in route mode.
    if (ChinaMap* map = screens::Map()) {
        // The map gets its use and its train before it is brought to the front, so it does not
        // open with the plan of an earlier train.
        map->SetUsetage(CHINA_MAP_USETAGE_START_TRAIN_GUAJI);
        map->InitTrainData(*train);
    }
    if (MainPanel* root = UiRoot()) root->GotoMap();
    if (GameSceneLayer* scenes = screens::Scenes()) scenes->ShowMap();
    if (ChinaMap* map = screens::Map())
        map->FocusToStation(static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID()));
}

// Goes out through SendAfter: while one start is pending, a second call is dropped and its request
// freed.
void GamePlayer::reqGjStart(int trainId, int wpid) {
    std::unique_ptr<CGGjStartReq> req(new CGGjStartReq());
    req->SetTrainID(static_cast<short>(trainId));
    req->SetWpid(static_cast<unsigned char>(wpid));
    SendAfter(*this, "CGGjStartReq", std::move(req));
}

void GamePlayer::onMsgGjStartRes(CGGjStartRes* msg) {
    std::unique_ptr<CGGjStartReq> req = Take<CGGjStartReq>(*this, "CGGjStartReq");
    if (req == nullptr || msg == nullptr) return;
    // An error returns here with m_pTrainGuaJi and the open panels untouched, so the player can
    // pick another route for the same train.
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    m_iPowerRecharge = msg->GetPower();
    // The gold is converted to long long because %lld reads exactly that type from the variable
    // arguments.
    Ok(Fmt("发车成功，获得%lld金币。", SafeNum::ToInt<long long>(msg->GetChgGold())));
    m_pTrainGuaJi = nullptr;
    Open(&MainPanel::OnHideWayPointPanel);
    if (TitleInfoPanel* hud = screens::Hud()) hud->OnGoBackStation(nullptr);
    With(&MainPanel::GettrainList, [](TrainListUI* p) {
        p->setVisible(true);
        p->RefreshList();
    });
}

void GamePlayer::reqGjStartAll(const std::vector<int>& trainIds) {
    std::unique_ptr<CGGjStartAllReq> req(new CGGjStartAllReq());
    // An empty vector still sends the request, just without a list. The ids keep their low 16
    // bits, so 40000 is stored as -25536 and carries the same bits.
    if (!trainIds.empty()) {
        auto** list = new CGGjStartAllListElement*[trainIds.size()];
        for (size_t i = 0; i < trainIds.size(); ++i) {
            list[i] = new CGGjStartAllListElement();
            list[i]->SetTrainID(static_cast<short>(trainIds[i]));
        }
        req->SetPList(list);
        req->SetListLen(static_cast<int>(trainIds.size()));
    }
    SendAfter(*this, "CGGjStartAllReq", std::move(req));
}

void GamePlayer::onMsgGjStartAllRes(CGGjStartAllRes* msg) {
    std::unique_ptr<CGGjStartAllReq> req = Take<CGGjStartAllReq>(*this, "CGGjStartAllReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // A result of 0 with an empty list is no error: the request was accepted but no train left, so
    // the player gets a notice and the train list is not rebuilt.
    if (msg->GetListLen() <= 0) {
        Ok("没有机车发出");
        return;
    }
    Ok(Fmt("成功发出%d辆机车。\n获得%lld金币", msg->GetListLen(), SafeNum::ToInt<long long>(msg->GetChgGold())));
    RebuildTrainList();
}

void GamePlayer::reqGjTimeBuy(int type) {
    std::unique_ptr<CGGjTimeBuyReq> req(new CGGjTimeBuyReq());
    req->SetType(static_cast<unsigned char>(type));
    SendAfter(*this, "CGGjTimeBuyReq", std::move(req));
}

void GamePlayer::onMsgGjTimeBuyRes(CGGjTimeBuyRes* msg) {
    std::unique_ptr<CGGjTimeBuyReq> req = Take<CGGjTimeBuyReq>(*this, "CGGjTimeBuyReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The new end time is written before the panel is refreshed, so a redraw that reads the player
    // info shows the bought time.
    if (CGPlayerInfoNotice* info = GetPlayerInfo()) info->SetGjEndTm(msg->GetGjEndTm());
    With(&MainPanel::GetGjBuyTimePanel, [](GjBuyTimePanel* p) { p->Fresh(); });
}
