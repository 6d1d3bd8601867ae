#pragma once
// FightGroupMgr: the fight-group ("战队") feature as the client knows it:
// the season clock, the own group, the ranking, hall-of-fame and opponent
// pages and the honour shop's purchase counts. Owned by GamePlayer, which
// replaces it whole when the player leaves or the group is dismissed.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CGFightGroupBuyLogRes;
class CGFightGroupElement;
class CGFightGroupGetListRes;
class CGFightGroupInfoNotice;
class CGFightGroupInfoRes;
class CGFightGroupOppRes;
class CGFightGroupWinListElement;
class CGFightGroupWinListRes;

// Groups per page of the ranking and of the hall of fame.
enum { FIGHT_GROUP_LIST_PER_PAGE = 3 };

class FightGroupMgr {
public:
    FightGroupMgr();
    ~FightGroupMgr();
    FightGroupMgr(const FightGroupMgr&) = delete;
    FightGroupMgr& operator=(const FightGroupMgr&) = delete;

    // Season clock 0, no replies held, every page 1.
    void init();
    // Deletes the held information and pages.
    void clear();
    void reInit();

    // ---- season clock: SrData = season * 100 + round ------------------------------
    void setFightGroupInfoRes(const CGFightGroupInfoRes& res);
    int64_t getStartTm() const { return m_lStartTm; }
    int getSeason() const { return m_iSeason; }
    int getRound() const { return m_iRound; }

    // ---- the own group (owned; null = no group) --------------------------------------
    void setFightGroupInfoNotice(CGFightGroupInfoNotice* notice);
    CGFightGroupInfoNotice* getFightGroupInfoNotice() const { return m_pInfo.get(); }
    bool getIsLeader() const { return m_bIsLeader; }
    void setIsLeader(bool leader) { m_bIsLeader = leader; }

    // ---- kept pages (owned; a new one replaces the old) ----------------------------------
    void setFightGroupGetListRes(CGFightGroupGetListRes* res);
    CGFightGroupGetListRes* getFightGroupGetListRes() const { return m_pTopList.get(); }
    void setFightGroupWinListRes(CGFightGroupWinListRes* res);
    CGFightGroupWinListRes* getFightGroupWinListRes() const { return m_pWinList.get(); }
    void setFightGroupOppRes(CGFightGroupOppRes* res);
    CGFightGroupOppRes* getFightGroupOppRes() const { return m_pOpp.get(); }
    bool haveTopListData() const { return m_pTopList != nullptr; }
    bool haveWinListData() const { return m_pWinList != nullptr; }
    bool haveOpppData() const { return m_pOpp != nullptr; }
    bool haveBuyLogData() const { return m_pBuyLog != nullptr; }

    // ---- paging: next and previous stay within 1 .. the last page --------------------------
    int getTopListMaxPage() const;
    int getWinListMaxPage() const;
    int getTopListNextPage();
    int getWinListNextPage();
    int getTopListPerPage();
    int getWinListPerPage();
    int getTopListPage() const { return m_iTopListPage; }
    int getWinListpage() const { return m_iWinListPage; }
    // Both pages back to 1, both held pages deleted.
    void resetTopListPage();
    // One opponent record per page.
    int getOppMaxPage() const;
    int getOppNextPage();
    int getOppPerPage();
    int getOppPage() const { return m_iOppPage; }
    void resetOppPage() { m_iOppPage = 1; }

    // Append the held page's elements (when its AllNumber > 0); the
    // opponent reply itself when its Res is 0 and its AllNumber > 0.
    void getFightGroupElementVec(std::vector<CGFightGroupElement*>& items) const;
    void getFightGroupWinListElementVec(std::vector<CGFightGroupWinListElement*>& items) const;
    void getFightGroupOppVec(std::vector<CGFightGroupOppRes*>& items) const;

    // ---- honour shop ----------------------------------------------------------------------------
    // Keeps the purchase log; each good it names gets its count from it.
    void setBuyLog(CGFightGroupBuyLogRes* res);
    int getBuyCount(int goodId) const;
    void addBuyCount(int goodId);

    // Queues an invitation in the message boxes (shown one at a time).
    void tryInvite(int playerId);

private:
    int64_t m_lStartTm = 0;
    int m_iSeason = 0;
    int m_iRound = 0;
    bool m_bIsLeader = false;
    std::unique_ptr<CGFightGroupInfoNotice> m_pInfo;
    std::unique_ptr<CGFightGroupGetListRes> m_pTopList;
    std::unique_ptr<CGFightGroupWinListRes> m_pWinList;
    std::unique_ptr<CGFightGroupOppRes> m_pOpp;
    std::unique_ptr<CGFightGroupBuyLogRes> m_pBuyLog;
    int m_iTopListPage = 1;
    int m_iWinListPage = 1;
    int m_iOppPage = 1;
    std::map<uint16_t, int> m_mapBuyCount;
};
