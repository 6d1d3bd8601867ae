/*
 * Merges log replies into one record per match, although each reply element tells of a match from
 * one side only. SetAllLog has Record find or make the record by round and left alliance, then
 * fills in that side's name and leader. The round log owns the records; the list of own matches
 * only points to them. The own alliance id must be set before a merge, as the own list and the
 * best round depend on it.
 */
#include "data/AllianceMatchDataMgr.h"

#include <algorithm>

#include "zel/net/msg/CGMsgs.h"

AllianceMatchDataMgr::AllianceMatchDataMgr() {
    for (int r : {1, 2, 4, 6, 8, 10, 12, 14}) m_vRounds.emplace_back(r);
}

AllianceMatchDataMgr::~AllianceMatchDataMgr() { Clear(); }

void AllianceMatchDataMgr::Clear() {
    for (auto& round : m_log) {
        for (auto& match : round.second) delete match.second;
    }
    m_log.clear();
    m_vMine.clear();
}

AllianceMatchData* AllianceMatchDataMgr::Record(int round, int leftId, int rightId, bool rightSide) {
    // An unknown match gets a null slot here, and the reference lets the new record be stored in
    // it.
    AllianceMatchData*& match = m_log[round][leftId];
    if (match != nullptr) return match;
    match = new AllianceMatchData();
    // A new match the own alliance plays joins when the league's round is
    // odd or not earlier than the match's; one first named by its right
    // side also while the league's round is below 2.
    const bool own = m_iMyAllianceId == leftId || m_iMyAllianceId == rightId;
    const bool now = m_iRound % 2 != 0 || m_iRound >= round || (rightSide && m_iRound < 2);
    if (own && now) m_vMine.push_back(match);
    return match;
}

void AllianceMatchDataMgr::SetAllLog(const CGGetAllianceMatchLogRes& res) {
    m_iSeason = res.GetSeason();
    // Set before the loop, because Record compares it with the round of each new match.
    m_iRound = res.GetRound();
    m_iHaveMatch = res.GetIsHaveMatch();
    CGAllianceMatchLogElement* const* list = res.GetPAllList();
    for (int i = 0; list != nullptr && i < res.GetAllListLen(); ++i) {
        const CGAllianceMatchLogElement* e = list[i];
        if (e == nullptr) continue;
        const int round = e->GetRound();
        const int result = e->GetResult();
        if (e->GetIsLeft() == 1) {
            AllianceMatchData* m = Record(round, e->GetAlliedID(), e->GetOppID(), false);
            m->round = round;
            m->leftId = e->GetAlliedID();
            m->leftName = e->GetAlliedName();
            m->leftLeader = e->GetLeader();
            m->rightId = e->GetOppID();
            m->result = result;
            if ((result == 2 && m_iMyAllianceId == e->GetAlliedID()) || (result == 0 && m_iMyAllianceId == e->GetOppID()))
                m_iMyBestRound = std::max(m_iMyBestRound, round);
        } else {
            // Seen from the right side, the opponent is the left alliance and gives the key, so
            // both views of a match meet in one record.
            AllianceMatchData* m = Record(round, e->GetOppID(), e->GetAlliedID(), true);
            m->rightLeader = e->GetLeader();
            m->round = round;
            m->leftId = e->GetOppID();
            m->rightId = e->GetAlliedID();
            m->rightName = e->GetAlliedName();
            if ((result == 0 && m_iMyAllianceId == e->GetOppID()) || (result == 2 && m_iMyAllianceId == e->GetAlliedID()))
                m_iMyBestRound = std::max(m_iMyBestRound, round);
            // Turned into the left alliance's result: the right side's win (2) is stored as 0, its
            // loss (0) as 2.
            m->result = result == 0 ? 2 : result == 2 ? 0 : result;
        }
    }
    // Sorted only now, since Record adds a match before its round is filled in.
    std::stable_sort(m_vMine.begin(), m_vMine.end(),
                     [](const AllianceMatchData* a, const AllianceMatchData* b) { return a->round < b->round; });
}

std::vector<AllianceMatchData*> AllianceMatchDataMgr::GetAmdVecByRound(int round) const {
    std::vector<AllianceMatchData*> out;
    auto it = m_log.find(round);
    if (it == m_log.end()) return out;
    for (const auto& match : it->second) out.push_back(match.second);
    return out;
}
