#pragma once
// GamePlayer: the single model of the logged-in player, reached through the
// global g_pGamePlayer (null until the first player info of a login).
//
// It holds the player-info notice, the player's trains, stations, captains
// and the managers of every feature, sends every request to the game server
// and applies every reply and notice. The game connection (SocketGame)
// creates it and re-creates it after a relogin or when the forced tutorial
// ends; see Replace for the hand-over.
//
// Requests follow one pattern: the sender opens the wait box, sends the
// request with SendMsg and registers it under its key (__sReq); the reply's
// handler closes the box, takes the entry back (__rReq) and shows a non-zero
// result with ShowError or applies the reply.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "scene/Callbacks.h"
#include "data/AchieveData.h"
#include "data/WayPointData.h"
#include "util/FuncDefine.h"

namespace engine {
class Node;
}

class AllianceMatchDataMgr;
class AllianceMgr;
class AwardData;
class CaptainData;
class ChatData;
class ClientSocket;
class CompanyReportData;
class DailyNewsData;
class DepotData;
class EventData;
class FightGroupMgr;
class HalfPriceNoticeData;
class LadderLog;
class LotteryData;
class MarketData;
class MsgBean;
class MyMsgBox;
class MyInput;
class NewbieGuideMgr;
class PHIManager;
class StationData;
class SystemAnnounceData;
class TaviOrderData;
class TopListData;
class TrainData;
class TrainGuide;
class GoodsData;
struct StaticStationBean;

#define ROUTE_PLAYER(Id, Name, Method) class CG##Name;
#include "data/GameMsgRoutes.def"
class CGFGOppLadderMatchInfoRes;
class CGFGUserLadderMatchInfoLogRes;
class CGGetAllianceAwardRes;
class CGGuideNotice;
class CGItemListElement;
class CGItemListElementTrain;
class CGMissionListElement;
class CGItemListRes;
class CGInvestElement;
class CGMuseumListElement;
class CGFameStoreNotice;
class CGMissionListElement;
class LadderLog;
class CGPlayerInfoNotice;
class CGPlayerAchieveListElement;
class CGPlayerTrainListElement;
class CGStationListElement;
class CGRmbTrainCoidListNotice;
class CGStationListNotice;
class CGSystemAnnounceNotice;
class CGTopListSelfNotice;
class CGProvinceOpenListElement;
class CGTrainChaoZaiListElement;
class CGTrainMaterialListElement;
class CGWordNumNotice;

// A reference-counted engine object, so message boxes can call its
// member functions as button callbacks (and keep it alive for the call).
// Ownership: the one who creates it holds the creation reference and gives
// it up with release(), never with delete; Replace and ReleaseCurrent do
// so for the published player.
class GamePlayer : public engine::Ref {
public:
    // Platform train commodity list and player info are shared with the game
    // connection that received them: either may go first.
    using PlayerInfoPtr = std::shared_ptr<CGPlayerInfoNotice>;
    using CoidListPtr = std::shared_ptr<CGRmbTrainCoidListNotice>;

    GamePlayer();
    ~GamePlayer() override;
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // ---- life cycle ----------------------------------------------------------
    // Publishes fresh as g_pGamePlayer at once. The previous player is not
    // deleted here (one of its own calls may be on the stack): it is retired
    // and deleted by FlushRetired, which the game connection runs at the end
    // of every dispatched message and the frame runs once per frame.
    static void Replace(GamePlayer* fresh);
    // Posted (NotificationCenter, the old player as object) when Replace
    // retires a player: long-lived panels drop their lists and model
    // pointers then, and find their models again by id (ModelRef).
    static const char* const kReplacedNotice;
    // Releases the retired players.
    static void FlushRetired();
    // Unpublishes g_pGamePlayer and releases it (nothing when there is none).
    static void ReleaseCurrent();
    static size_t RetiredCount();

    // Stores the ids to select again after a rebuild (-1 = none).
    void MyInit(int trainInBagId, int srcStationId, int destStationId);
    int GetRestoreTrainId() const { return m_iRestoreTrainId; }
    int GetRestoreSrcStationId() const { return m_iRestoreSrcStationId; }
    int GetRestoreDestStationId() const { return m_iRestoreDestStationId; }

    // ---- connection and clock ------------------------------------------------
    // The game connection; null while there is none. The player holds one
    // reference on it, so the connection never goes away under the player.
    void SetSocketGame(ClientSocket* socket);
    ClientSocket* GetSocketGame() const { return m_pSocketGame; }
    // True while the connection is set and neither failed nor closed.
    bool HasLiveSocket() const;

    // Server time in ms since 1970: the live game connection's synchronised
    // clock, else the local clock.
    int64_t GetSvrTm() const;

    // Routes a request: before the forced tutorial is passed it goes to the
    // tutorial's local simulation and never reaches the network (a request
    // the simulation drops leaves no wait box: the one its sender opens,
    // before or after sending, closes on the next frame); after, it goes
    // out on the live connection, or is dropped. The caller keeps msg.
    void SendMsg(MsgBean* msg);
    // Hands the message to the live connection whatever the tutorial state.
    void SendMsgForce(MsgBean* msg);
    // Records tutorial progress on the server (always sent).
    void ReqSynGuide(int guideId);

    // ---- pending requests ------------------------------------------------------
    // Stores obj under key. An entry already under the key is replaced and
    // returned, so the caller frees (or hands back) what it replaced; null
    // when there was none. The map never frees anything itself.
    void* __sReq(const std::string& key, void* obj);
    // Stores a request the map owns: freed with the player when no reply
    // took it back (__rReq hands ownership back to the caller). An owned
    // entry it replaces is freed.
    template <class T>
    void KeepReq(const std::string& key, T* obj) {
        KeepOwned(key, obj, [](void* p) { delete static_cast<T*>(p); });
    }
    // Removes the entry and returns it; null when absent.
    void* __rReq(const std::string& key);
    // The entry, left in place; null when absent.
    void* __fReq(const std::string& key) const;
    // A reply's first step: when an entry waits under key, closes the box on
    // top (the request's wait box) and takes the entry. A reply nobody waits
    // for gets null and leaves every box as it is. (A sender that registers
    // only after sending gets its tutorial reply inside the send, before the
    // entry exists: its handler closes its own wait box.)
    void* TakeReply(const std::string& key);
    size_t PendingCount() const { return m_mapReq.size(); }

    // ---- error display ---------------------------------------------------------
    // A server or local error code as the error table says (failure box,
    // buy panel or HUD line; unknown codes with their number).
    void ShowError(int code);
    // The error's text as a rising HUD line.
    void ShowErrorFlyMsg(int code);

    // ---- player info -------------------------------------------------------------
    // The current player-info notice; null before the first one.
    CGPlayerInfoNotice* GetPlayerInfo() const { return m_pPlayerInfo.get(); }
    // Shares the notice with the connection that keeps it.
    void SetPlayerInfo(PlayerInfoPtr info);
    // Adopts a notice nobody else keeps.
    void SetPlayerInfo(CGPlayerInfoNotice* info);
    // 0 before any player info.
    int IsPassGuide() const;

    // ---- tutorial and start-up -----------------------------------------------------
    TrainGuide* GetGuide() const { return m_pGuide; }
    // Initialises the tutorial from the server's progress and starts the
    // forced part or checks the level-up steps.
    void OnMsgGuideNotice(CGGuideNotice* msg);
    bool IsOpenNotice() const { return m_bOpenNotice; }
    void setIsOpenNotice(bool value) { m_bOpenNotice = value; }
    bool IsOpenSecondBuy() const { return m_bOpenSecondBuy; }
    void setIsOpenSecondBuy(bool value) { m_bOpenSecondBuy = value; }
    bool IsOpenWelfare() const { return m_bOpenWelfare; }
    void setIsOpenWelfare(bool value) { m_bOpenWelfare = value; }
    bool IsOpenTodayLadderMatch() const { return m_bOpenTodayLadderMatch; }
    void setIsOpenTodayLadderMatch(bool value) { m_bOpenTodayLadderMatch = value; }

    // ---- lock code -----------------------------------------------------------------
    // 20000 while no code is remembered, -1 right after a change.
    int GetRememberedLockCode() const { return m_iLockCode; }
    void SetRememberedLockCode(int code) { m_iLockCode = code; }
    // The digits typed in the lock prompt as a number; 20000 when empty.
    int GetKeyIpt() const;
    // What a guarded request carries: the typed code after the prompt, else
    // the remembered one. A success makes the sent code the remembered one.
    int GuardedKeyCode() const;
    void StoreAcceptedCode(int keyCode);
    void ReqSetSecurePass(short oldPass, short newPass);

    // ---- managers --------------------------------------------------------------------
    DepotData* GetDepotData() const { return m_pDepot.get(); }
    MarketData* GetMarketData() const { return m_pMarket.get(); }
    AwardData* GetAwardData() const { return m_pAward.get(); }
    LotteryData* GetLotteryData() const { return m_pLottery.get(); }
    void SetLotteryData(LotteryData* data);
    PHIManager* GetPhiMgr() const { return m_pPhi.get(); }
    // The head-info cache's batch (GamePlayer_headInfo.cpp): always sent,
    // no wait box, no pending entry.
    void ReqPlayerHeadInfoList(const std::vector<int>& ids);
    NewbieGuideMgr* GetNewbieGuideMgr() const { return m_pNewbie.get(); }
    CompanyReportData* GetCrd() const { return m_pCrd.get(); }
    SystemAnnounceData* GetSystemAnnounceData() const { return m_pSysAnn.get(); }
    HalfPriceNoticeData* GetHalfPriceNoticeData() const { return m_pHalfPrice.get(); }
    ChatData* getChatData() const { return m_pChat.get(); }
    DailyNewsData* getDailyNewsData() const { return m_pDailyNews.get(); }
    AllianceMgr* GetAllianceMgr() const { return m_pAlliance.get(); }
    TaviOrderData* GetMod() const { return m_pTaviOrder.get(); }
    AllianceMatchDataMgr* GetAllianceMatchDataMgr() const { return m_pAllianceMatch.get(); }
    FightGroupMgr* GetFightGroupMgr() const { return m_pFightGroup.get(); }
    AchieveData* getAchieveData() { return &m_achieve; }
    const AchieveData* getAchieveData() const { return &m_achieve; }

    // ---- trains (GamePlayer_trains.cpp) ----------------------------------------------
    // The trains in service, in the order they were filed.
    std::vector<TrainData*>& GetTrainDataArray() { return m_vecTrainData; }
    // Replaces the in-service vector's contents (the map follows).
    void SetTrainDataArray(const std::vector<TrainData*>& trains);
    // The train in service of that in-bag id, or null.
    TrainData* GetTrainDataByID(int trainId) const;
    // Files a train in service (vector and map; once per in-bag id).
    void AddTrainData(TrainData* train);
    // The trains out of service.
    std::vector<TrainData*>& GetBackupTrainDataVec() { return m_vecBackupTrainData; }
    TrainData* GetBackupTrainDataByID(int trainId) const;
    void AddBackupTrainData(TrainData* train);
    // More than 139 trains out of service.
    bool IsTooMuchTrain() const { return m_vecBackupTrainData.size() > 139; }
    // The train selected in the station view, or null. Not owned.
    TrainData* GetTrainData() const { return m_pCurTrainData; }
    void SetTrainData(TrainData* train) { m_pCurTrainData = train; }
    bool GetCanPreTrain() const;

    // Builds or refreshes the train of the item (taking both elements).
    TrainData* NewTrainData(CGItemListElement* item, CGItemListElementTrain* element);

    // Selection.
    void SwitchTrain(TrainData* train);
    void ClickTrain(TrainData* train);
    void PreTrain();
    void NextTrain();
    void EnterStation();
    void RefreshEnterStation(StaticStationBean* station);
    void ClickStation(StaticStationBean* station);
    void ClickStationByID(int stationId);

    // Service.
    void ReqEnableTrain(int inBagId);
    void EnableTrain(int inBagId);
    void ReqDisableTrain(int inBagId);
    void DisableTrain(int inBagId);
    // Deletes a train (merged, extended or turned into material); its name
    // goes to outName.
    void DelTrain(int inBagId, std::string& outName);

    // Garage places (0 pays gold, 1 points) and other players' garages.
    void ReqGrarageUpgradeReq(int reqType);
    struct PlayerGarage_t {
        int stationNum = 0;
        // Copies of the answer's elements.
        std::vector<std::shared_ptr<CGPlayerTrainListElement>> trains;
        std::vector<std::shared_ptr<CGPlayerAchieveListElement>> achieves;
    };
    // The garage record of a player, or null.
    const PlayerGarage_t* GetPlayerData(int playerId) const;
    void ShowPlayerGarage(int playerId);
    void ReqPlayerTrainList(int playerId, bool fromRunningView);
    void OptPlayerTrainListRes(CGPlayerTrainListRes* msg);
    void ReqFriendTrainList(int) {}
    void ReqFriendCompleteEvent(int) {}
    void OnMsgFriendTrainListRes(MsgBean*) {}
    void OnMsgFriendCompleteEventRes(MsgBean*) {}

    // ---- stations ------------------------------------------------------------------------
    std::vector<StationData*>& GetStationDataVec() { return m_vecStationData; }
    const std::map<int, StationData*>& GetStationDataDict() const { return m_mapStation; }
    // The owned station of that id, or null.
    StationData* GetStationDataByID(int stationId) const;
    // Files a station (vector and map; once per id).
    void AddStationData(StationData* station);
    // Files a new station for the element, or updates the one filed.
    StationData* ActiveStation(CGStationListElement* element);
    StationData* GetCurSrcStationData() const { return m_pCurSrcStation; }
    void SetCurSrcStationData(StationData* station) { m_pCurSrcStation = station; }
    StationData* GetCurDestStationData() const { return m_pCurDestStation; }
    void SetCurDestStationData(StationData* station) { m_pCurDestStation = station; }

    // ---- goods, departure and arrival (GamePlayer_startTrain.cpp) -------------------------
    // reqType: REQ_TYPE_NORMAL or REQ_TYPE_FORCE (util/FuncDefine.h).
    void ReqSrcStationGoodsList(int reqType);
    void reqGoodsRefreshTimes(int stationId);
    void _goodsList_guide(CGGoodsListRes* msg);
    // 1 loaded (or refused by the train); -1 no train; -2 train full.
    int LoadGoods(GoodsData* batch, bool refresh);
    // 1 done; -1 no train; -2 batch held.
    int UnloadGoods(GoodsData* batch, bool refresh);
    void LoadGoodsRefsh();
    void UnloadGoodsRefsh();
    void WillStartTrain();
    // -1: the drawn route; else a saved route's id.
    void ReqStartTrain(int route);
    void ReqDirectArrival(int trainId);
    void ReqBuyTrainPower(int) {}
    // The load card of the current train is redrawn (when it exists).
    void RefreshTrainTips();
    // Saved routes by id (filled by the saved-route answers).
    std::map<int, WayPointData>& GetWayPoints() { return m_mapWayPoint; }
    WayPointData* GetWayPointData(int wpid);

    // ---- captains (GamePlayer_captains.cpp) --------------------------------------------------
    // The driver of that in-bag id, or null.
    CaptainData* getCaptainDataByCapID(short captainId) const;
    // The driver assigned to the train of that in-bag id, or null.
    CaptainData* GetCaptainDataByTrainID(int trainId) const;
    // Files a driver (the player owns it) and the train it drives.
    void AddCaptainData(CaptainData* captain);
    bool IsCapSkillUpgradeHalf() const { return m_bCapSkillUpgradeHalf; }
    bool IsCapAddSkillHalf() const { return m_bCapAddSkillHalf; }
    // Drivers by id, ascending.
    const std::map<int, CaptainData*>& getCapDic() const { return m_mapCaptain; }
    int getCaptainNum() const { return static_cast<int>(m_mapCaptain.size()); }
    // These three rebuild the working and free lists first.
    const std::map<int, CaptainData*>& getTrain2CapDic();
    const std::vector<CaptainData*>& getCapWorkVec();
    const std::vector<CaptainData*>& getCapWorkFree();
    // Once the first captain list came: the lists again from the drivers.
    void freshCapVector();
    void clearCapDic();
    void clearTrain2CapDic() { m_mapTrain2Cap.clear(); }
    void clearCapWork() { m_vecCapWork.clear(); }
    void clearCapFree() { m_vecCapFree.clear(); }
    void AppointCapReq(int captainId, int trainId);
    void CapSetWorkReq(int captainId, int work);
    void DispointCapReq(int captainId);
    void CapSoldReq(int captainId);
    // The current train's driver on the drawn route (-1) or a saved one.
    void CapSetWPReq(int route);
    // 0 (nothing sent) when a driver has that name.
    int ReqCaptainRename(const std::string& name, int captainId);
    void CapRandomDreamReq(int captainId);
    void reqCapCurTrainDream(int captainId);
    void CapRandomSkillReq(int captainId, int slot, int skill);
    void BuyCapReq(int captainClass);
    void CapCashReq(int captainId);
    void reqCapCashAll();
    void CapSendReq(int captainId);
    void CapStopAutoSendReq(int captainId);
    void AddCapSlotReq();
    void CapSkillUpgradeReq(int captainId, int slot);
    void CapAddSkillSlotReq(int captainId);
    void ReqCaptainHalfPrice();

    // ---- provinces and routes ----------------------------------------------------------------
    // Province id -> its kept element (status 0: waiting to open).
    using ProvinceMap = std::map<int, std::unique_ptr<CGProvinceOpenListElement>>;
    const ProvinceMap& GetProvinceOpentListElement() const { return m_mapProvinceOpen; }
    // Province id -> status, ascending.
    std::map<int, int> GetProvinceStatuses() const;
    // Files a province or updates its status; the neighbours become stale.
    void FileProvince(int provinceId, int status);
    void SetProvinceOpenListNotice(const std::map<int, int>& provinces);
    void clearMapProvinceOpenElement();
    int GetWaitOpenProvince() const { return m_iWaitOpenProvince; }
    void SetWaitOpenProvince(int provinceId) { m_iWaitOpenProvince = provinceId; }
    int GetOpenGuaJiStartTrainType() const { return m_iOpenGuaJiStartTrainType; }
    bool IsEnterStation() const { return m_bEnterStation; }

    // ---- competitions, shops ---------------------------------------------------------------------
    // Celebration total i (0..4); 0 for any other i.
    double GetWorldCelebrationPoint(int i) const;
    int GetToplistIndex() const { return m_iToplistIndex; }
    int64_t GetFameNum() const { return m_lFameNum; }
    int GetFirstBuy() const { return m_iFirstBuy; }
    int GetSecondBuy() const { return m_iSecondBuy; }
    int GetTimeBuy() const { return m_iTimeBuy; }
    int GetGoodsRefreshFreeTimes() const { return m_iGoodsRefreshFree; }
    bool IsUpgradeTrainHalfUse() const { return m_bUpgradeTrainHalf; }
    int GetAddCarrigeDicount() const { return m_iCarriageDiscount; }
    int GetPowerRecharge() const { return m_iPowerRecharge; }
    // The platform train commodity list (shared with the connection).
    CGRmbTrainCoidListNotice* GetRmbTrainCoidList() const { return m_pCoidList.get(); }
    // The first list given is kept; later ones leave it (the connection
    // keeps the last one for the next player it builds).
    void SetRmbTrainCoidList(CoidListPtr list) {
        if (m_pCoidList == nullptr) m_pCoidList = std::move(list);
    }

    // ---- quests, awards and achievements (GamePlayer_quests.cpp) -----------------------
    // Mission type id -> its mission, in id order. The elements of the
    // mission list notices are used in place (the notices are kept with the
    // player); a mission first told by a mission notice is the player's own.
    const std::map<int, CGMissionListElement*>& GetMissionMap() const { return m_mapMission; }
    // The mission of that type id, or null.
    CGMissionListElement* GetMission(int missionTypeId) const;
    // Append, in id order: the normal quests in progress; the daily quests
    // the player has seen and accepted (any later state). Missions without a
    // static quest row are skipped.
    void GetNormalQuestVec(std::vector<CGMissionListElement*>& out) const;
    void GetDailyQuestVec(std::vector<CGMissionListElement*>& out) const;
    // The number of completed daily quests.
    int GetFinishDailyQuestNumber() const;
    // True when a daily quest of the list above asks for cargo of that goods
    // type (a batch of it is mission goods).
    bool isMissionGoods(GoodsData* batch) const;
    // Asks to complete a mission. With a target, callback is called on it
    // with the player as argument when the answer comes, whatever the
    // result, unless the target has left the scene by then (it is held
    // until the answer).
    void ReqMissionComplete(int missionTypeId, engine::Ref* target = nullptr, engine::MenuHandler callback = nullptr);
    // Reports a MissionTrigger_* action (no answer).
    void ReqMissionTrigger(int triggerId);
    void ReqDailyFinalReward();
    void ReqGetAward(int source, int srcExt);
    // Opens the achievement hall of a train type (open true), asking for
    // the achievements first when they are not known yet.
    void reqAchieveInfo(unsigned char type, bool open);
    void reqAchieveLvUp(short trainTypeId);
    void reqAchieveAttention(short trainTypeId);

    // ---- item lists and the handlers the game connection calls ---------------------------------
    // The station list: stations are filed (or updated) from copies of its
    // elements; the notice stays the caller's.
    void SetStationList(CGStationListNotice* msg);
    // The item list of trains: each train takes its two elements out of the
    // reply (whose lists are then emptied); the reply stays the caller's.
    void SetTrainListData(CGItemListRes* msg);
    // Item list of parts: the reply is handed over to the depot.
    void SetPartList(CGItemListRes* msg);  // to the depot
    // Item list of captains (the reply stays the caller's).
    void setCaptainList(CGItemListRes* msg);
    void OnMsgRmbTrainCoidListNotice(CGRmbTrainCoidListNotice* msg);
    void OnMsgSystemAnnounceNotice(CGSystemAnnounceNotice* msg);

    // One handler per forwarded game-server message (see GameMsgRoutes.def).
#define ROUTE_PLAYER(Id, Name, Method) void Method(CG##Name* msg);
#include "data/GameMsgRoutes.def"

    // ---- alliances (GamePlayer_alliance.cpp) ------------------------------------------
    // The settlement guards: true (after showing why) when alliance requests
    // are refused now. The first covers 00:00-00:29:59 UTC+8; the second
    // also 20:00-20:29:59 (city contest, alliance shop, donations).
    bool isInAllianceBalanceTm();
    bool isInAllianceBalanceTm2();
    void ReqAlliedInfo(int playerId);
    // Page 0 asks for the alliances applied to.
    void ReqAlliedList(int page);
    void ReqAlliedFind(const std::string& name);
    // A negative page asks for the held one.
    void ReqAlliedApplicantList(int page);
    // Page -1 asks for the held one. The running view asks without a wait
    // box, one request at a time.
    void ReqAlliiedMemberList(int page, bool byRunningView);
    void ReqCreateAlliance(const std::string& name, const std::string& desc, int members);
    void ReqJoinToAllied(int alliedId);
    void ReqCancelJoin(int alliedId);
    void ReqAlliedApproval(int applicantId);
    // Applicant 0 refuses the next applicant (refuse-all mode).
    void ReqRefusedApplicant(int applicantId);
    void ReqImproveAllied(int members);
    void ReqAlliedDisband();
    // The own id leaves the alliance.
    void ReqAlliedRemoveMember(int memberId);
    void ReqAlliedUpdateAnn(const std::string& text);
    void ReqAlliedUpdateDesc(const std::string& text);
    void ReqAlliedInvitedToJoin(int playerId);
    void ReqAlliedInviteAccept(int alliedId, int guestId);
    void ReqAlliedInviteRefused(int alliedId, int guestId);
    void ReqAlliedPayMgrFee(int amount);
    void ReqAlliedUpdateRecruitStatusReq(int status);
    void ReqSetAllianceMgr(int playerId);
    void ReqChgAllianceOwner(int playerId);
    // Type 1 league award, 2 knock-out award.
    void ReqGiveAwardToSomeone(int playerId, int type);
    void ReqGetAllianceAward();
    // The invitation box's buttons (param: the invitation's holder).
    void OnAlliedInviteToJoinNoticeOk(engine::Node* node, engine::Ref* param);
    void OnAlliedInviteToJoinNoticeCancel(engine::Node* node, engine::Ref* param);
    // Buttons of the result boxes.
    void OnCreateAlliedOk(engine::Ref* sender);
    void OnAskApplicantPage(engine::Ref* sender);
    void OnAskMemberPage(engine::Ref* sender);
    void OnHideAllianceWindow(engine::Ref* sender);
    CGGetAllianceAwardRes* GetAllianceAwardRes() const { return m_pAllianceAward.get(); }

    // ---- alliance contests, store, donations, tasks (GamePlayer_allianceMatch.cpp) --------
    void ReqGetAllianceMatchLog();
    void ReqGetMyAllianceMatch();
    void ReqSetAllianceMatchBets(int64_t amount);
    void reqAllianceStationFightMemberInfo(int page, int alliedId, int stationId);
    void reqAllianceStationFightMyInfo();
    void reqAllianceStationFightMainTls(int stationId, int page);
    void reqAllianceStationFightHelpTls(int stationId, int page);
    void reqAllianceStationFightAllPlayer(int stationId, int page);
    void reqAllianceMemberStationFightSign(int index);
    void reqAllianceStationFightGroup();
    void reqAllianceStationFightInvite(int leaderId);
    void reqAllianceStationFightAnswer(int inviterId, int agree);
    void reqAllianceStationFightQuitHelp();
    void reqAllianceStationFightKickHelp(int alliedId);
    void reqAllianceStationFightSendAward(int typeId, int playerId);
    void reqAllianceStationFightAward();
    void reqAllianceStoreGoods();
    void reqAllianceStoreBuyGood(int goodsId);
    void reqAllianceDonate();
    // Kind 1 gold, 2 points, 3 red gems.
    void reqAllianceMemberDonate(int kind);
    void reqAllianceTaskInfo();
    void reqAllianceTaskTopList(int page);
    void reqAllianceSendAwardLog();
    void reqAllianceStoreBuyLog(int page);
    // The assistance request box's buttons.
    void onAsfAnswerAgree(engine::Ref* sender);
    void onAsfAnswerRefruse(engine::Ref* sender);
    // The alliance leader whose city-contest assistance request is on screen; 0 for none.
    int GetStationFightInvite() const { return m_iStationFightInvite; }

    // ---- fight groups (GamePlayer_fightGroup.cpp) ------------------------------------------
    void reqFightGroupInfo();
    void reqFightGroupCreate(const std::string& name);
    void reqFightGroupInvite(int playerId);
    void reqFightGroupKick(int playerId);
    void reqFightGroupLeave();
    void reqFightGroupOpp(int page);
    void reqFightGroupBuyLog();
    void reqFightGroupGetList(int page);
    void reqFightGroupWinList(int page);
    void reqFightGroupBuy(int goodId);

    // ---- ladder matches and toplists (GamePlayer_ladder.cpp) ---------------------------------
    void ReqFGUserLadderMatchInfo(int playerId);
    void ReqFGUserLadderMatchInfoLog();
    void ReqFGOppLadderMatchInfo();
    void ReqFGSignUpLadderMatch();
    void ReqAutoSignUp(int state);
    // LADDER_CLASS_UPGRADE_COIN_TYPE_GOLD or _TOKEN.
    void ReqLadderClassUpgrade(int coinType);
    // The ladder information of a player; null when none was received.
    CGFGOppLadderMatchInfoRes* GetPlayerLadderInfo(int playerId) const;
    // The own log of a round; null when absent.
    LadderLog* GetMatchLog(int roundId) const;
    // The own logs, the round named last in the reply first.
    const std::vector<LadderLog*>& GetMatchLogVec() const { return m_vLadderLogs; }
    // Wins 3, draws 1 over the finished rounds with an opponent; 0 unless signed up.
    int GetLadderScore() const;
    int getAutoSignUpState() const { return m_iAutoSignUp; }
    void setAutoSignUpState(int state) { m_iAutoSignUp = state; }
    // Pages are 0-based; a negative page asks for page 0.
    void ReqWeeklyIncomeToplist(int page);
    void ReqWeeklyIncomePerDepartToplist(int page);
    void ReqWeeklyCashToplist(int page);
    void ReqWeeklyIncomeToplistBeginner(int page);
    void ReqWeeklyIncomePerDepartToplistBeginner(int page);
    void ReqWeeklyCashToplistBeginner(int page);
    // A cache is empty until asked for, then 100 slots (slot i = rank i + 1).
    std::vector<TopListData*>& GetWeeklyIncomeToplist() { return m_vToplist[0]; }
    std::vector<TopListData*>& GetWeeklyIncomeSingleDepartToplist() { return m_vToplist[1]; }
    std::vector<TopListData*>& GetWeeklyCashToplist() { return m_vToplist[2]; }
    std::vector<TopListData*>& GetWeeklyIncomeToplistBeginner() { return m_vToplist[3]; }
    std::vector<TopListData*>& GetWeeklyIncomeSingleDepartToplistBeginner() { return m_vToplist[4]; }
    std::vector<TopListData*>& GetWeeklyCashToplistBeginner() { return m_vToplist[5]; }
    void clearTopListCache();
    CGTopListSelfNotice* GetTopListSelfNotice() const { return m_pTopListSelf.get(); }

    // ---- celebrations (GamePlayer_celebration.cpp) --------------------------------------------
    void ReqGetWorldCelebrationPoint();
    void reqCeleScore();
    void reqWorldCeleNum();
    void reqBuyCeleGoods(int goodsId);
    void reqBuyWorldCeleGoods(int goodsId);
    CGWordNumNotice* GetWordNumNotice() const { return m_pWordNum.get(); }

    // State kept for features not built yet, readable as the model says.
    bool IsLockPromptShown() const { return m_bLockPromptShown; }
    // The first captain list has arrived.
    bool IsCapListChanged() const { return m_bCapListChanged; }
    bool IsNearProvinceDone() const { return m_bNearProvinceDone; }
    bool IsRechargeShopShown() const { return m_bRechargeShopShown; }

    // Methods with no behaviour.
    void ReqExchangeAccounts(const std::string&) {}
    const std::string& getMyIP() const { return m_sMyIP; }
    void setMyIP(const std::string&) {}
    void OnMsgFriendListNotice(MsgBean*) {}
    void OnMsgAddFriendNotice(MsgBean*) {}

    // ---- senders the message boxes start ------------------------------------
    // The fight-team and daily-city answers are also kept here, in order, by
    // name and arguments.
    struct SentReq {
        std::string name;
        std::vector<int64_t> args;
    };
    const std::vector<SentReq>& GetSentReqs() const { return m_vSentReqs; }
    void RecordReq(const std::string& name, std::vector<int64_t> args);
    // ---- station operations (GamePlayer_stations.cpp) -------------------------
    // Ids of the filed provinces, ascending, appended to out.
    void GetProvinceOpenElementVec(std::vector<int>& out) const;
    // Neighbours of the opened provinces, rebuilt when the provinces changed.
    // The neighbouring provinces, rebuilt first when stale.
    const std::vector<int>& GetNearProvinceVec();
    // The neighbouring provinces as last computed.
    const std::vector<int>& getVecNearProvince() const { return m_vNearProvince; }
    void SetNearProvinceVec(const std::vector<int>& ids) { m_vNearProvince = ids; }
    // reqType 0 gold, 1 points.
    void ReqOpenNewStation(int stationId, int reqType);
    void ReqOpenNewStationByToken(engine::Ref* sender);
    void ReqSaleStation(int stationId);
    void InactiveStation(int stationId);
    void reqUpgradeStation(int stationId);
    void ReqDirectStationUpgrade(int stationId);
    void ReqPostAdCurStation();
    void ReqPostDirectAdCurStation();
    // With a target, a refusal calls callback on it with the player.
    void reqSetStationCome(int open, engine::Ref* target = nullptr, engine::MenuHandler callback = nullptr);
    void ReqSetWaitOpenProvince(int provinceId);
    // Files an event (an advertisement drops the opposite kind).
    void SetStationEvent(int stationId, EventData* event);
    // The station's valid events, in arrival order, given to it.
    void AttachValidStationEvent(StationData* station);
    // The filed events of a station; null when none.
    const std::vector<EventData*>* GetStationEvents(int stationId) const;
    // True when it opened the lock prompt (its "确定" runs action on
    // target); false when the caller runs the action itself now.
    bool tryDoUnlock(engine::MenuHandler action, engine::Ref* target);

    // Opening a station paid with points; INT_MIN reuses the kept one.
    void TipsOpenNewStationByToken(int stationId);
    // Box callback: the kept garage upgrade paid with points.
    void ReqOpenNewGarageByToken(engine::Ref* sender);
    // Opens the wait box and sends the fight-team answer; true when sent
    // (false, and no wait box, when nothing could answer it).
    bool reqFightGroupAnswer(int inviterId, int join);

    // ---- the start-up pop-up chain (GamePlayer_attributes.cpp) ---------------
    // The start-up pop-up chain from its step (1 gift packs, 2 welfare,
    // 3 today's ladder match), each shown once per player object.
    void checkOpenUI(int step);

    // ---- market and depot (GamePlayer_market.cpp) --------------------------------
    // num <= 0 sells or assembles one.
    void ReqBuyTrain(int type, int num, int isMaterial);
    void ReqBuyPart(int partType, int coid, int num);
    void ReqSalePart(int inBagId, int num);
    void ReqInstallTrain(int type, int num);
    void ReqTrainFillPart(int type);
    // The fill of the type's missing parts: sent when the player can pay,
    // else error 102 (gems) or 109 (crystals) shows; false when not sent.
    bool TryTrainFillPart(int type);
    void ReqTrainGroupCompose(int train0, int train1, int isTrain);
    void ReqAddCarriage(int train0, int train1, int isTrain);
    // Opens the market list (nothing is sent).
    void ReqMarketList(int reqType);
    void StartBuyTrain();
    // The buy reply's lines "[name×count]" of the parts the notices added
    // while "BuyPartReq" was pending, after a "\n"; empty without them.
    // Takes both lists.
    std::string TakeAddedPartsText();

    // ---- museum, investments, fame store, vouchers (GamePlayer_museum.cpp) -------
    void ReqMuseum();
    // moneyType 0 pays gold, 1 points.
    void ReqMuseumOpen(int slotId, int moneyType);
    void ReqMuseumPut(int slotId);
    void ReqBuyFameProduct(int productId);
    void ReqRandomFameProduct();
    void reqMoneyScore();
    void reqMoneyScoreBuy(int index);
    // Slot ids: (hall * 100 + page) * 1000 + slot.
    static int MuseumHallOf(int slotId) { return slotId / 100000; }
    static int MuseumGroupOf(int slotId) { return slotId / 1000; }
    static int MuseumSlotOf(int slotId) { return slotId % 1000; }
    // Hall key -> the kept element (the slot last opened, trains put).
    const std::map<int, CGMuseumListElement*>& GetMuseumElementMap() const { return m_mapMuseum; }
    const std::map<int, CGInvestElement*>& GetInvestElementMap() const { return m_mapInvest; }
    void clearMapInvest();
    void clearMapMuseumElement();
    CGFameStoreNotice* GetFameNotice() const { return m_pFameNotice.get(); }
    // The voucher balance.
    int GetMoneyScore() const { return m_iMoneyScore; }

    // ---- currencies, level and experience (GamePlayer_attributes.cpp) --------
    // Apply a change at once (the handlers may hold gold and points back
    // while a lottery run shows).
    void DoGoldChange(CGGoldChangeNotice* msg);
    void DoTokenChangeNotice(CGTokenChangeNotice* msg);
    void DoExpChangeNotice(CGExpChangeNotice* msg);
    // The end of a lottery run: the held point changes, then the held gold
    // changes, in arrival order, and frees them.
    void ApplyHeldLotteryNotices();
    size_t HeldLotteryNoticeCount() const;

    // ---- welfare and shop state (GamePlayer_shops.cpp) ----------------------
    void ReqMonthAndWeekCard();
    // 0 month card, 1 week card.
    void ReqGetMonthAndWeekAward(int type);
    void ReqSevenDays();
    void ReqSevenDaysGetAward(int type);
    void ReqTotalNumAndVip();
    // Opens the recharge gift tab once per run, inside its period.
    void checkLoginOpenRechargeShop();
    // The task event's ranking (Round -100 before any is held) and counts.
    void reqTaskTls();
    void reqTaskBuyNum();
    void reqTaskBuy(int goodsId);
    void reqTaskGiftBuyNum();
    void reqTaskGiftBuy(int goodsId, int toPlayer);
    CGTaskTlsRes* getTaskTls() const { return m_pTaskTls.get(); }
    int GetTaskBuyNumByGoodsID(int goodsId) const;
    int getTaskGiftNumByIdx(int idx) const;
    void reqRechargeDailyBuyNum();
    void reqRechargeDailyGiftBuy(int goodsId, int toPlayer);
    void reqTransportNum();
    // ---- gift shops, their logs and gem-paid commodities (GamePlayer_gifts.cpp)
    // toPlayer 0 or the own id buys for oneself; pages of the received logs
    // come from the server.
    void reqVipGiftNum();
    void reqVipGiftBuy(int goodsId, int toPlayer);
    void reqVipGiftGiveInfo();
    void reqVipGiftGetInfo(int page);
    void reqRechargeShop();
    void reqRechargeGiftBuy(int goodsId, int toPlayer);
    void reqRechargeGiftGiveInfo();
    void reqRechargeGiftGetInfo(int page);
    void reqRechargeDailyGiftGiveInfo();
    void reqRechargeDailyGiftGetInfo(int page);
    void reqTaskGiftGiveInfo();
    void reqTaskGiftGetInfo(int page);
    // A commodity paid in gems; nothing while one is pending.
    void ReqThirdBuy(int commodityId, int count);
    void ReqTokenExchangeGold() {}
    void JsSendFreeGift() {}
    void JsSendFreeGiftReq() {}
    // The company report is not asked of the server.
    void ReqCompanyReport() {}
    // The transport missions (10..19) or the word collection (x1) run.
    bool GetIsTransportBtnOpen() const;

    // ---- platform orders, lottery, black market, discounts -------------------
    // (GamePlayer_orders.cpp, GamePlayer_lottery.cpp)
    // Order operation TAVI_ORDER_OPTTAG_*: data is the commodity (NEW) or
    // the order id; with an ip text the newer request form. Nothing while
    // an order request is pending.
    void ReqTaviOrderOpt(int tag, int64_t data, const char* ip = nullptr);
    void ReqBuyGem(int commodityId);
    void StartBuyGem();
    // The receipt goes to the server only (never to the log).
    void ReqIosDelivery(const char* receipt);
    void OnJsDoBuyCallBack() {}
    void CancelRmbBuyReq() {}
    // The commodity of a train type in the platform train list; -1 for none.
    int GetRmbCoid(int itemTypeId) const;
    const std::string& GetOrderOptData() const { return m_sOrderOptData; }
    void reqLotteryInfo();
    // True when the draws went out: the price (64-bit) is held in the
    // currency of the lottery and no draw is in flight.
    bool ReqLotteryRun(int count);
    // The lottery screen has shown a successful draw.
    void OnRunLotteryOver();
    void ReqBlackmarket();
    void ReqBlackmarketBuy(int trainTypeId);
    CGBlackmarketRes* GetBlackmarketData() const { return m_pBlackmarket.get(); }
    // Keeps the reply (owned), deleting the one held before.
    void SetBlackmarketData(CGBlackmarketRes* data);
    void reqDiscountInfo();
    void reqDiscountTicketBuy(int foldType);
    // "1折券" .. "5折券", else "未知".
    static std::string DiscountTicketName(int foldType);

    // ---- train upgrades and conversions (GamePlayer_trainUpgrade.cpp) ----------
    // Types TRAINUPDATE_…; the current train.
    void ReqUpgradeTrain(int type);
    void ReqTrainLevelDown(int type);
    // 0 (nothing sent) when one of the player's trains has that name.
    int ReqTrainRename(const std::string& name);
    void reqTrainUpgradeHalfPrice();
    // Overload kinds 1..4; kind 0 the auto-renew of all.
    void reqTrainChaoZaiLvUp(int trainId, int kind);
    void reqTrainChaoZaiSet(int trainId, int kind, int on);
    void reqTrainChaoZaiAll();
    void reqTrainJinHuaLvUp(int trainId, int type);
    void reqTrainToMaterial(int trainId);
    void reqTrainToMaterialAll(int ignored);
    void reqMaterialToTrain(int typeId);
    void reqSellMaterial(int typeId, int num);
    void reqPutTrainPlace(int trainId, int place);
    void reqTrainAutoRechange(int trainId, int on);
    // Overload settings by train id.
    const std::map<int, std::unique_ptr<CGTrainChaoZaiListElement>>& getChaoZaiMap() const { return m_mapChaoZai; }
    CGTrainChaoZaiListElement* getChaoZai(int trainId) const;
    void setChaoZai(const CGTrainChaoZaiListElement& element);
    void setChaoZai2(int trainId, int lv1, int lv2, int lv3, int lv4, double endDt);
    void setChaoZai3(int trainId, int kind, int on);
    void delChaoZai(int trainId);
    void clearChaoZaiMap();
    // Train materials by train type.
    const std::map<int, std::unique_ptr<CGTrainMaterialListElement>>& getMaterialMap() const { return m_mapMaterial; }
    int getMaterialNum(int typeId) const;
    void setMaterialNum(const CGTrainMaterialListElement& element);

    // ---- saved routes and idle runs (GamePlayer_routes.cpp) ------------------------
    // Null until the first routes answer.
    std::map<int, WayPointData>* GetMapSaveWp();
    void ReqGetSaveWp();
    // Stores the train's planned stations, its departure station first.
    void ReqSetSaveWp(int wpid, TrainData* train);
    void WillStartTrainGuaJi(TrainData* train);
    TrainData* GetTrainDataGuaJi() const { return m_pTrainGuaJi; }
    void ClearTrainDataGuaJi() { m_pTrainGuaJi = nullptr; }
    void reqGjStart(int trainId, int wpid);
    void reqGjStartAll(const std::vector<int>& trainIds);
    void reqGjTimeBuy(int type);

    // ---- level experience and finished events (GamePlayer_levelEvents.cpp) ----
    // The experience that belongs to a level.
    static int64_t CountLevelExp(int level);
    // CountLevelExp(level + 1); 0 before any player info.
    int64_t GetNextLevelExp() const;
    // Appends the upgrade events of the owned stations that are not marked
    // ended and are no longer valid at t, and marks them ended.
    void GetEndEvent(int64_t t, std::vector<EventData*>& out);

private:
    struct OldLevel_t;
    // The wait boxes a dropped tutorial request leaves: those above depth
    // and top (the box on top at the send) when they are wait boxes.
    static void DropWaitBoxesLater(MyMsgBox* box, engine::Node* top, size_t depth);
    void FreeModels();
    void FreeStationEvents();
    // Unfiles and releases a driver.
    void DropCaptain(CaptainData* captain);
    // The kept overload element of a train, made when missing.
    CGTrainChaoZaiListElement& ChaoZaiOf(int trainId);
    // Frees the missions.
    void FreeQuests();
    // The HUD's main quest label shows the first normal quest in progress,
    // or hides when there is none.
    void RefreshMainQuestLabel();
    // The hints a mission change may bring or take away.
    void QuestHints();
    // Boss quests while not every station is open.
    void OnBossQuest(const CGMissionListElement& mission, bool fromNotice);
    // Frees the ladder logs and the toplist caches.
    void FreeSocial();
    void KeepOwned(const std::string& key, void* obj, void (*deleter)(void*));
    // The map's fleet filing (in-service or out-of-service pair).
    static void FileTrain(std::vector<TrainData*>& vec, std::map<int, TrainData*>& map, TrainData* train);
    static bool UnfileTrain(std::vector<TrainData*>& vec, std::map<int, TrainData*>& map, TrainData* train);
    // The first standing train at the station with no special place.
    static TrainData* FirstStandingTrain(StationData* station);
    void EnterStationOf(StationData* station);
    // The screens after batches were loaded or unloaded, with that sound.
    void GoodsMovedRefresh(int sound);
    // Drops a train's batches from its lists before it is refreshed.
    void ForgetTrainGoods(TrainData* train);

    // Connection and tutorial.
    ClientSocket* m_pSocketGame = nullptr;  // one reference held
    TrainGuide* m_pGuide = nullptr;  // one reference held
    PlayerInfoPtr m_pPlayerInfo;
    std::map<std::string, void*> m_mapReq;
    std::map<std::string, void (*)(void*)> m_mapReqDeleter;
    // Lock code.
    int m_iLockCode = 20000;
    bool m_bLockPromptShown = false;
    MyInput* m_pKeyIpt = nullptr;  // one reference held
    // Start-up pop-ups.
    bool m_bOpenNotice = false;
    bool m_bOpenSecondBuy = false;
    bool m_bOpenWelfare = false;
    bool m_bOpenTodayLadderMatch = false;
    // Trains, stations, captains.
    std::vector<TrainData*> m_vecTrainData;
    std::map<int, TrainData*> m_mapTrain;
    std::vector<TrainData*> m_vecBackupTrainData;
    std::map<int, TrainData*> m_mapBackupTrain;
    TrainData* m_pCurTrainData = nullptr;
    bool m_bFirstEnter = true;
    std::map<int, PlayerGarage_t> m_mapGarage;
    std::map<int, WayPointData> m_mapWayPoint;
    int m_iRestoreTrainId = -1;
    int m_iRestoreSrcStationId = -1;
    int m_iRestoreDestStationId = -1;
    std::vector<StationData*> m_vecStationData;
    std::map<int, StationData*> m_mapStation;
    StationData* m_pCurSrcStation = nullptr;
    StationData* m_pCurDestStation = nullptr;
    std::map<int, CaptainData*> m_mapCaptain;  // one reference each
    std::map<int, CaptainData*> m_mapTrain2Cap;
    std::vector<CaptainData*> m_vecCapWork;
    std::vector<CaptainData*> m_vecCapFree;
    bool m_bCapListChanged = false;
    bool m_bCapSkillUpgradeHalf = false;
    bool m_bCapAddSkillHalf = false;
    // Provinces and routes.
    ProvinceMap m_mapProvinceOpen;
    std::map<int, std::vector<EventData*>> m_mapStationEvent;
    int m_iWaitOpenProvince = 0;
    bool m_bNearProvinceDone = false;
    std::vector<int> m_vNearProvince;
    int m_iOpenGuaJiStartTrainType = 2;  // the map
    bool m_bSaveWpLoaded = false;
    TrainData* m_pTrainGuaJi = nullptr;  // not owned
    bool m_bEnterStation = true;
    // Managers, in construction order.
    std::unique_ptr<DepotData> m_pDepot;
    std::unique_ptr<MarketData> m_pMarket;
    std::unique_ptr<AwardData> m_pAward;
    std::unique_ptr<LotteryData> m_pLottery;
    std::unique_ptr<PHIManager> m_pPhi;
    std::unique_ptr<NewbieGuideMgr> m_pNewbie;
    std::unique_ptr<CompanyReportData> m_pCrd;
    std::unique_ptr<SystemAnnounceData> m_pSysAnn;
    std::unique_ptr<HalfPriceNoticeData> m_pHalfPrice;
    std::unique_ptr<ChatData> m_pChat;
    std::unique_ptr<DailyNewsData> m_pDailyNews;
    std::unique_ptr<AllianceMgr> m_pAlliance;
    std::unique_ptr<TaviOrderData> m_pTaviOrder;
    std::unique_ptr<AllianceMatchDataMgr> m_pAllianceMatch;
    std::unique_ptr<FightGroupMgr> m_pFightGroup;
    AchieveData m_achieve;
    // Missions.
    std::map<int, CGMissionListElement*> m_mapMission;
    std::vector<std::unique_ptr<MsgBean>> m_vMissionKept;  // list notices and own elements
    // Competitions, shops, payment.
    int m_iToplistIndex = -1;
    double m_aCelePoint[5] = {0, 0, 0, 0, 0};
    int64_t m_lFameNum = 0;
    int m_iFirstBuy = 0;
    int m_iSecondBuy = 0;
    int m_iTimeBuy = 0;
    int m_iGoodsRefreshFree = 0;
    bool m_bUpgradeTrainHalf = false;
    int m_iMoneyScore = 0;
    int m_iPowerRecharge = 0;
    int m_iCarriageDiscount = 0;
    std::map<int, std::unique_ptr<CGTrainChaoZaiListElement>> m_mapChaoZai;
    std::map<int, std::unique_ptr<CGTrainMaterialListElement>> m_mapMaterial;
    bool m_bRechargeShopShown = false;
    int m_iStationFightInvite = 0;
    CoidListPtr m_pCoidList;
    std::string m_sOrderOptData;
    std::unique_ptr<CGBlackmarketRes> m_pBlackmarket;
    std::unique_ptr<CGTaskTlsRes> m_pTaskTls;
    std::map<int, int> m_mapTaskBuy;
    bool m_bTaskBuyLoaded = false;  // the task shop's counts arrived once
    std::map<int, int> m_mapTaskGift;

    // Alliances, contests, fight groups, ladder, toplists, celebrations.
    std::unique_ptr<CGGetAllianceAwardRes> m_pAllianceAward;
    std::map<int, std::unique_ptr<CGFGOppLadderMatchInfoRes>> m_mapLadderInfo;
    std::unique_ptr<CGFGUserLadderMatchInfoLogRes> m_pLadderLogRes;
    std::map<int, LadderLog*> m_mapLadderLogs;
    std::vector<LadderLog*> m_vLadderLogs;
    int m_iAutoSignUp = 0;
    std::vector<TopListData*> m_vToplist[6];
    std::unique_ptr<CGTopListSelfNotice> m_pTopListSelf;
    std::unique_ptr<CGWordNumNotice> m_pWordNum;
    // Museum, investments, fame store.
    std::map<int, CGMuseumListElement*> m_mapMuseum;
    std::map<int, CGInvestElement*> m_mapInvest;
    std::unique_ptr<CGFameStoreNotice> m_pFameNotice;

    std::string m_sMyIP;
    std::vector<SentReq> m_vSentReqs;
};

extern GamePlayer* g_pGamePlayer;
