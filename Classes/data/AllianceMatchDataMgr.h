#pragma once
// AllianceMatchDataMgr: the knock-out league as the client knows it: the
// season and round of the last log reply, every match received (by round,
// then by left alliance), the own alliance's matches ordered by round, and
// the rounds list. Owned by GamePlayer; a log reply only adds and updates.
#include <map>
#include <vector>

#include "data/AllianceMatchData.h"
#include "data/AllianceMatchRound.h"

class CGGetAllianceMatchLogRes;

class AllianceMatchDataMgr {
public:
    using RoundLog = std::map<int, AllianceMatchData*>;  // left alliance id -> match

    AllianceMatchDataMgr();
    ~AllianceMatchDataMgr();
    AllianceMatchDataMgr(const AllianceMatchDataMgr&) = delete;
    AllianceMatchDataMgr& operator=(const AllianceMatchDataMgr&) = delete;

    // Merges a log reply (result 0).
    void SetAllLog(const CGGetAllianceMatchLogRes& res);
    // Deletes every match.
    void Clear();

    std::vector<AllianceMatchData*> GetMyAmdVec() const { return m_vMine; }
    // The matches of a round by left alliance id; empty when not held.
    std::vector<AllianceMatchData*> GetAmdVecByRound(int round) const;
    std::vector<AllianceMatchRound> GetRoundeVec() const { return m_vRounds; }
    std::map<int, RoundLog> GetDicRound() const { return m_log; }

    int GetSeason() const { return m_iSeason; }
    void SetSeason(int season) { m_iSeason = season; }
    int GetRound() const { return m_iRound; }
    void SetRound(int round) { m_iRound = round; }
    int GetIsHaveMatch() const { return m_iHaveMatch; }
    void SetIsHaveMatch(int have) { m_iHaveMatch = have; }
    int GetMyAllianceID() const { return m_iMyAllianceId; }
    void SetMyAllianceID(int id) { m_iMyAllianceId = id; }
    // The highest round in which the own alliance won; -1 when none.
    int GetMyAllianceRound() const { return m_iMyBestRound; }
    void SetMyAllianceRound(int round) { m_iMyBestRound = round; }
    // While set, the next log request asks for everything.
    bool GetFreshData() const { return m_bFresh; }
    void SetFreshData(bool fresh) { m_bFresh = fresh; }

private:
    // The match of a round by left alliance; created (and perhaps noted as
    // the own alliance's) when new.
    // The record of a match, made when new; a new own match joins the own
    // matches by the league's current round (a right-side element also
    // while that round is below 2).
    AllianceMatchData* Record(int round, int leftId, int rightId, bool rightSide);

    int m_iSeason = -1;
    int m_iRound = -1;
    int m_iHaveMatch = 0;
    int m_iMyAllianceId = -1;
    int m_iMyBestRound = -1;
    bool m_bFresh = true;
    std::map<int, RoundLog> m_log;
    std::vector<AllianceMatchData*> m_vMine;
    std::vector<AllianceMatchRound> m_vRounds;
};
