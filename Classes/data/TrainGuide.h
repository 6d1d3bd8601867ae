#pragma once
// TrainGuide: the tutorial, owned by GamePlayer.
//
// A new player starts with the forced tutorial: a chain of steps (the
// static guide table, type Force, each naming the next) shown by the
// tutorial overlay and completed by one of the player's operations, which
// the screens report with TryDoGuide. It plays on a small simulated fleet:
// until the server reports the tutorial as passed, GamePlayer::SendMsg
// hands every request to VirtualNetMessage, which answers the start-train,
// direct-arrival and goods-list requests inside the send and drops the
// rest. The last forced step reports the role creation to the platform and
// rebuilds the player from the real data the server sent at login.
//
// Afterwards optional steps show when the player reaches a level, takes or
// completes a quest, or has an idle train.
#include <map>
#include <vector>

#include "base/Ref.h"

class CGGuideNotice;
class GamePlayer;
class MsgBean;
struct StaticGuideBean;
struct StaticProvinceBean;

// Operations the screens report to the tutorial.
const int GuideOp_ButtonNext = 1;
const int GuideOp_ClickCity = 2;
const int GuideOp_BoardTrain = 3;
const int GuideOp_StationDepartButton = 4;
const int GuideOp_DirectArrive = 5;
const int GuideOp_MapDepartButton = 6;
const int GuideOp_TrainListButton = 7;
const int GuideOp_TrainIcon = 8;
const int GuideOp_DirectArriveButton = 9;
const int GuideOp_FinishQuestButton = 10;
const int GuideOp_RunMapButton = 11;
const int GuideOp_StoreButton = 12;
const int GuideOp_SceneChange = 100;

// Kinds of guide step (column 1 of the guide table).
const int GuideType_Force = 0;
const int GuideType_Level = 1;
const int GuideType_QuestTarget = 2;
const int GuideType_QuestComplete = 3;
const int GuideType_GetQuest = 4;
const int GuideType_FreeTrain = 5;

class TrainGuide : public engine::Ref {
public:
    // The simulated fleet: train types and goods types of the tutorial.
    static const int _iaryOriTrain[];
    static const int _iaryOriTrainLen;
    static const int _iaryOriGoods[];
    static const int _iaryOriGoodsLen;
    static const int kFirstForceGuide = 1;

    explicit TrainGuide(GamePlayer* owner = nullptr);
    ~TrainGuide() override;

    // Files the optional steps of the server's list by type (forced steps
    // follow the chain instead; unknown ids are skipped). Not owned.
    void Init(CGGuideNotice* notice);
    // Sets up the simulated fleet and goods and shows the first forced step.
    void InitForceGuide();
    // Makes the step of that id the current one (none when unknown) and
    // shows it.
    void ShowGuideByID(int id);
    // Makes the step current and shows it through the overlay; nothing for
    // null. Steps 3 and 14 focus the map on the first city, 6 on the second.
    void ShowGuide(StaticGuideBean* step);
    // The step of that type with the lowest id whose trigger is the value.
    void CheckGuide_LevelUp(int level);
    void CheckGuide_QuestComplete(int questId);
    void CheckGuide_QuestTarget(int value);
    void CheckGuide_GetQuest(int questId);
    // The idle-train hint: up to level 3 after the tutorial, while a train
    // in service stands and the HUD exists.
    void CheckGuide_FreeTrain();
    // A screen reports an operation (GuideOp_...): completes the current
    // step when it is one of the step's two.
    void TryDoGuide(int op);
    // A request sent before the tutorial is passed; true when the local
    // simulation answered it (inside this call), false when it dropped it.
    bool VirtualNetMessage(MsgBean* msg);
    // Ends the forced tutorial: the player is rebuilt from the server's data.
    void LeaveForceGuide();
    // Reports a done step to the server (always sent).
    void Synchronize(int stepId);

    StaticGuideBean* GetCurGuide() const { return m_pCurGuide; }
    // The start province found by InitForceGuide; null when none.
    StaticProvinceBean* GetStartProvince() const { return m_pStartProvince; }
    // The tutorial's three cities (0 before InitForceGuide).
    int GetCity(int i) const { return i >= 0 && i < 3 ? m_aCity[i] : 0; }
    // The filed optional steps of a type, by id.
    const std::map<int, StaticGuideBean*>& GetGuides(int type) const;

    // What happened, for the screens' tests: the operations reported, in
    // order; the notice, force set-ups, last level checked (-1 before any)
    // and the quests checked (-1 before any); the requests handed over.
    const std::vector<int>& GetReportedOps() const { return m_vOps; }
    CGGuideNotice* GetInitNotice() const { return m_pInitNotice; }
    int GetInitCount() const { return m_iInitCount; }
    int GetForceGuideCount() const { return m_iForceCount; }
    int GetLastLevelChecked() const { return m_iLastLevel; }
    int GetLastGetQuest() const { return m_iLastGetQuest; }
    int GetLastQuestComplete() const { return m_iLastQuestComplete; }
    int GetFreeTrainCheckCount() const { return m_iFreeTrainChecks; }
    int GetVirtualCount() const { return m_iVirtualCount; }
    int GetLastVirtualId() const { return m_iLastVirtualId; }

private:
    std::map<int, StaticGuideBean*>* MapOf(int type);
    void Check(int type, int value);
    GamePlayer* Owner() const;

    GamePlayer* m_pOwner = nullptr;
    std::map<int, StaticGuideBean*> m_mapLevel;
    std::map<int, StaticGuideBean*> m_mapQuestComplete;
    std::map<int, StaticGuideBean*> m_mapQuestTarget;
    std::map<int, StaticGuideBean*> m_mapGetQuest;
    std::map<int, StaticGuideBean*> m_mapFreeTrain;
    StaticGuideBean* m_pCurGuide = nullptr;
    StaticProvinceBean* m_pStartProvince = nullptr;
    int m_aCity[3] = {0, 0, 0};

    CGGuideNotice* m_pInitNotice = nullptr;
    int m_iInitCount = 0;
    int m_iForceCount = 0;
    int m_iLastLevel = -1;
    int m_iLastGetQuest = -1;
    int m_iLastQuestComplete = -1;
    int m_iFreeTrainChecks = 0;
    int m_iVirtualCount = 0;
    int m_iLastVirtualId = -1;
    std::vector<int> m_vOps;
};
