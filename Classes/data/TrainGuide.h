#pragma once
// TrainGuide: the tutorial. Before the server reports the tutorial as
// passed, requests go to its local simulation of the server instead of the
// network. This form keeps what it was told, so callers can see it.
#include <vector>

class CGGuideNotice;
class MsgBean;

// Operations the screens report to the tutorial.
const int GuideOp_ClickCity = 2;
const int GuideOp_StationDepartButton = 4;
const int GuideOp_DirectArrive = 5;
const int GuideOp_TrainListButton = 7;
const int GuideOp_DirectArriveButton = 9;
const int GuideOp_RunMapButton = 11;
const int GuideOp_StoreButton = 12;
const int GuideOp_SceneChange = 100;

class TrainGuide {
public:
    TrainGuide();
    virtual ~TrainGuide();
    TrainGuide(const TrainGuide&) = delete;
    TrainGuide& operator=(const TrainGuide&) = delete;

    // The server's tutorial progress (not owned).
    void Init(CGGuideNotice* notice);
    // Starts the forced part of the tutorial.
    void InitForceGuide();
    // Checks the tutorial steps unlocked at the player's level.
    void CheckGuide_LevelUp(int level);
    // A request sent before the tutorial is passed; the local simulation
    // answers the ones it knows and drops the rest.
    void VirtualNetMessage(MsgBean* msg);
    // A screen reports the player's operation (GuideOp_...).
    void TryDoGuide(int op) { m_vOps.push_back(op); }
    const std::vector<int>& GetReportedOps() const { return m_vOps; }

    // The tutorial steps a quest accepted or completed may start (this
    // form keeps the last quest id; -1 before any).
    void CheckGuide_GetQuest(int questId) { m_iLastGetQuest = questId; }
    void CheckGuide_QuestComplete(int questId) { m_iLastQuestComplete = questId; }
    int GetLastGetQuest() const { return m_iLastGetQuest; }
    int GetLastQuestComplete() const { return m_iLastQuestComplete; }
    // Checks the free-train step (after a departure or an arrival).
    void CheckGuide_FreeTrain() { ++m_iFreeTrainChecks; }
    int GetFreeTrainCheckCount() const { return m_iFreeTrainChecks; }

    CGGuideNotice* GetInitNotice() const { return m_pInitNotice; }
    int GetInitCount() const { return m_iInitCount; }
    int GetForceGuideCount() const { return m_iForceCount; }
    // -1 before any check.
    int GetLastLevelChecked() const { return m_iLastLevel; }
    int GetVirtualCount() const { return m_iVirtualCount; }
    // -1 before any request.
    int GetLastVirtualId() const { return m_iLastVirtualId; }

private:
    CGGuideNotice* m_pInitNotice = nullptr;
    int m_iInitCount = 0;
    int m_iForceCount = 0;
    int m_iLastLevel = -1;
    int m_iVirtualCount = 0;
    int m_iLastVirtualId = -1;
    int m_iLastGetQuest = -1;
    int m_iLastQuestComplete = -1;
    std::vector<int> m_vOps;
    int m_iFreeTrainChecks = 0;
};
