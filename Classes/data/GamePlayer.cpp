#include "data/GamePlayer.h"

#include "app/Main.h"
#include "data/CaptainData.h"
#include "data/DailyNewsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "zel/control/MyMsgBox.h"

#include "util/Func.h"
#include "zel/net/ClientSocket.h"
#include "zel/net/msg/CGMsgs.h"

GamePlayer* g_pGamePlayer = nullptr;

int64_t GamePlayer::GetSvrTm() const {
    if (m_pSocketGame != nullptr) return m_pSocketGame->SvrTm();
    return Func::MillisecondNow();
}

// ---- senders the message boxes start ------------------------------------------

GamePlayer::GamePlayer() : m_pDailyNews(new DailyNewsData()) {}

GamePlayer::~GamePlayer() {
    FreeModels();
    // Boxes still up must not call back into a game state that is gone.
    if (g_pMain != nullptr && g_pMain->GetMbx() != nullptr) g_pMain->GetMbx()->DropTarget(this);
    if (g_pGamePlayer == this) g_pGamePlayer = nullptr;
}

void GamePlayer::RecordReq(const std::string& name, std::vector<int64_t> args) {
    m_vSentReqs.push_back(SentReq{name, std::move(args)});
}

void GamePlayer::TipsOpenNewStationByToken(int stationId) { RecordReq("TipsOpenNewStationByToken", {stationId}); }

void GamePlayer::ReqOpenNewGarageByToken(engine::Ref* /*sender*/) { RecordReq("ReqOpenNewGarageByToken", {}); }

bool GamePlayer::reqFightGroupAnswer(int inviterId, int join) {
    if (g_pMain != nullptr && g_pMain->GetMbx() != nullptr) g_pMain->GetMbx()->NonClose("请稍后……");
    RecordReq("FightGroupAnswerReq", {inviterId, join});
    return true;
}

// ---- the player's models --------------------------------------------------------

void GamePlayer::FreeModels() {
    delete m_pPlayerInfo;
    m_pPlayerInfo = nullptr;
    for (StationData* station : m_vecStationData) delete station;
    m_vecStationData.clear();
    for (TrainData* train : m_vecTrainData) train->release();
    m_vecTrainData.clear();
    m_pCurTrainData = nullptr;
    for (CaptainData* captain : m_vecCaptainData) captain->release();
    m_vecCaptainData.clear();
}

void GamePlayer::SetPlayerInfo(CGPlayerInfoNotice* info) {
    if (info != m_pPlayerInfo) delete m_pPlayerInfo;
    m_pPlayerInfo = info;
}

StationData* GamePlayer::GetStationDataByID(int stationId) const {
    for (StationData* station : m_vecStationData) {
        if (station->GetSle() != nullptr && station->GetSle()->GetStationID() == stationId) return station;
    }
    return nullptr;
}

void GamePlayer::AddStationData(StationData* station) {
    if (station != nullptr) m_vecStationData.push_back(station);
}

TrainData* GamePlayer::GetTrainDataByID(int trainId) const {
    for (TrainData* train : m_vecTrainData) {
        if (train->GetItemElement() != nullptr && train->GetItemElement()->GetInBagID() == trainId) return train;
    }
    return nullptr;
}

void GamePlayer::AddTrainData(TrainData* train) {
    if (train != nullptr) m_vecTrainData.push_back(train);
}

CaptainData* GamePlayer::getCaptainDataByCapID(short captainId) const {
    for (CaptainData* captain : m_vecCaptainData) {
        if (captain->getIle() != nullptr && captain->getIle()->GetInBagID() == captainId) return captain;
    }
    return nullptr;
}

CaptainData* GamePlayer::GetCaptainDataByTrainID(int trainId) const {
    for (CaptainData* captain : m_vecCaptainData) {
        if (captain->getIec() != nullptr && captain->getIec()->GetTrainID() == trainId) return captain;
    }
    return nullptr;
}

void GamePlayer::AddCaptainData(CaptainData* captain) {
    if (captain != nullptr) m_vecCaptainData.push_back(captain);
}
