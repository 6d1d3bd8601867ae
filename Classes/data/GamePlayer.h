#pragma once
// GamePlayer: the player's state as the game sees it, reached through the
// global g_pGamePlayer (null until the game state is created).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "data/AchieveData.h"

class AchieveData;
class CaptainData;
class CGPlayerInfoNotice;
class ClientSocket;
class DailyNewsData;
class StationData;
class TrainData;

// A reference-counted engine object, so message boxes can call its
// member functions as button callbacks.
class GamePlayer : public engine::Ref {
public:
    GamePlayer();
    ~GamePlayer() override;
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // The game connection whose synchronised clock is the server clock;
    // null while there is none. Not owned.
    void SetSocketGame(ClientSocket* socket) { m_pSocketGame = socket; }
    ClientSocket* GetSocketGame() const { return m_pSocketGame; }

    // Server time in ms since 1970: the game connection's clock when one is
    // held, else the local clock.
    int64_t GetSvrTm() const;

    // ---- senders the message boxes start (least form: the requests are
    // recorded, in order, until they go out on the connection) ----------
    struct SentReq {
        std::string name;
        std::vector<int64_t> args;
    };
    const std::vector<SentReq>& GetSentReqs() const { return m_vSentReqs; }
    void RecordReq(const std::string& name, std::vector<int64_t> args);
    // Opening a station paid with points; INT_MIN reuses the kept one.
    void TipsOpenNewStationByToken(int stationId);
    // Box callback: the kept garage upgrade paid with points.
    void ReqOpenNewGarageByToken(engine::Ref* sender);
    // Opens the wait box and sends the fight-team answer; true when sent.
    bool reqFightGroupAnswer(int inviterId, int join);
    DailyNewsData* getDailyNewsData() const { return m_pDailyNews.get(); }

    // ---- the player's models (owned here) ----------------------------------
    // The kept player-info notice; null before the first one. Owned.
    CGPlayerInfoNotice* GetPlayerInfo() const { return m_pPlayerInfo; }
    void SetPlayerInfo(CGPlayerInfoNotice* info);
    // The owned station of that id, or null.
    StationData* GetStationDataByID(int stationId) const;
    void AddStationData(StationData* station);
    // The trains in service.
    std::vector<TrainData*>& GetTrainDataArray() { return m_vecTrainData; }
    // The train of that in-bag id, or null.
    TrainData* GetTrainDataByID(int trainId) const;
    void AddTrainData(TrainData* train);
    // The train selected in the station view, or null. Not owned.
    TrainData* GetTrainData() const { return m_pCurTrainData; }
    void SetTrainData(TrainData* train) { m_pCurTrainData = train; }
    // The driver of that in-bag id, or null.
    CaptainData* getCaptainDataByCapID(short captainId) const;
    // The driver assigned to the train of that in-bag id, or null.
    CaptainData* GetCaptainDataByTrainID(int trainId) const;
    void AddCaptainData(CaptainData* captain);
    AchieveData* getAchieveData() const { return m_pAchieveData.get(); }

private:
    ClientSocket* m_pSocketGame = nullptr;
    std::vector<SentReq> m_vSentReqs;
    std::unique_ptr<DailyNewsData> m_pDailyNews;

    void FreeModels();
    CGPlayerInfoNotice* m_pPlayerInfo = nullptr;
    std::vector<StationData*> m_vecStationData;
    std::vector<TrainData*> m_vecTrainData;
    TrainData* m_pCurTrainData = nullptr;
    std::vector<CaptainData*> m_vecCaptainData;
    std::unique_ptr<AchieveData> m_pAchieveData{new AchieveData()};
};

extern GamePlayer* g_pGamePlayer;
