#pragma once
// AllianceMgr: the client's view of alliances. It keeps the shown page of
// the alliance list, the applicant and member pages of the own alliance,
// the own alliance's information and the player's standing in it, the
// alliances applied to (at most 5), the kept award reply, the fee tables and
// the league season clock. Owned by GamePlayer, which fills it from the
// server's replies.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AllianceData;
class CGAlliedApplicantListElement;
class CGAlliedApplicantListRes;
class CGAlliedInfoNotice;
class CGAlliedListRes;
class CGAlliedMemberInfoNotice;
class CGAlliedMemberListElement;
class CGAlliedMemberListRes;
class CGGetAllianceAwardRes;

// Alliances, applicants and members per page.
enum { ALLIANCE_LIST_PER_PAGE = 6 };

// The league's season clock, in ms.
const int64_t ALLIED_GAME_START_MS = 1356044520000LL;  // start of season 1
const int64_t ALLIED_GAME_CYCLE_MS = 1209600000LL;     // 14 days between season starts
const int64_t ALLIED_GAME_MS = 1184399000LL;           // 13 d 16 h 59 min 59 s of play

class AllianceMgr {
public:
    // An applicant or member of a kept page with its 1-based running number
    // over all pages. The element stays the page's.
    template <class E>
    struct NumberedItem {
        E* element;
        int number;
    };
    using ApplicantItem = NumberedItem<CGAlliedApplicantListElement>;
    using MemberItem = NumberedItem<CGAlliedMemberListElement>;

    AllianceMgr();
    virtual ~AllianceMgr();
    AllianceMgr(const AllianceMgr&) = delete;
    AllianceMgr& operator=(const AllianceMgr&) = delete;

    // ---- kept pages (owned; a new one replaces and deletes the old) -------------
    void SetAlRes(CGAlliedListRes* res);
    CGAlliedListRes* GetAlRes() const { return m_pAlRes.get(); }
    void SetAalRes(CGAlliedApplicantListRes* res);
    CGAlliedApplicantListRes* GetAalRes() const { return m_pAalRes.get(); }
    void SetAmlRes(CGAlliedMemberListRes* res);
    CGAlliedMemberListRes* GetAmlRes() const { return m_pAmlRes.get(); }

    // The held page, first lowered to the last page when above it.
    int GetAlPage();
    int GetAalPage();
    int GetAmlPage();
    void SetAlPage(int page) { m_iAlPage = page; }
    void SetAalPage(int page) { m_iAalPage = page; }
    void SetAmlPage(int page) { m_iAmlPage = page; }
    // ceil(AllNumber / 6) of the kept page; 1 without one or when AllNumber <= 0.
    int GetAlMaxPage() const;
    int GetAalMaxPage() const;
    int GetAmlMaxPage() const;

    // The items of the kept pages, rebuilt on every call (the previous
    // items are deleted). An alliance's apply state: 0 when the player is in
    // an alliance or the alliance does not recruit (status 1); else 3 when
    // applied to; else 1 while it has room; else 0.
    const std::vector<AllianceData*>& GetAlVec();
    const std::vector<ApplicantItem>& GetAalVec();
    const std::vector<MemberItem>& GetAmlVec();
    // Appends the leader ids of the alliance page / the member ids of the member page.
    void GetPidAlVec(std::vector<int>& ids) const;
    void GetPidAmlVec(std::vector<int>& ids) const;

    // ---- own alliance ------------------------------------------------------------
    // Null while the player belongs to no alliance.
    CGAlliedInfoNotice* GetAin() const { return m_pAin.get(); }
    void SetAin(CGAlliedInfoNotice* notice);
    CGAlliedMemberInfoNotice* GetAmin() const { return m_pAmin.get(); }
    void SetAmin(CGAlliedMemberInfoNotice* notice);
    bool GetIsLeader() const { return m_bIsLeader; }
    void SetIsLeader(bool leader) { m_bIsLeader = leader; }
    bool GetAutoRefusedApp() const { return m_bAutoRefusedApp; }
    void SetAutoRefusedApp(bool on) { m_bAutoRefusedApp = on; }
    // The award reply GamePlayer keeps (not owned here).
    CGGetAllianceAwardRes* GetAllAward() const { return m_pAllAward; }
    void SetAllAward(CGGetAllianceAwardRes* res) { m_pAllAward = res; }

    // ---- applications ------------------------------------------------------------
    std::vector<AllianceData*>& GetAlVecApp() { return m_vApplied; }
    // Fewer than 5 applications held.
    bool GetCanApply() const { return m_vApplied.size() < 5; }
    // The applied list from a page-0 reply (the alliances applied to).
    void SetAlVecApp(const CGAlliedListRes* res);
    void ClearAlVecApp();
    void OnApplySucceed(int alliedId);
    void OnCancelSucceed(int alliedId);
    // Drops the first applicant of that id from the kept applicant page.
    void RemvoeApplicant(int applicantId);
    // The held management fee runs 30 days longer.
    void OnPayMgrFeeSucceed();
    void OnSetRecruitStatus(int status);

    // ---- fees: the price of the commodity of the size; 0 for a size outside
    // 10..100, no own information or a size the table has no commodity for --------
    int GetCreateFeeByMembers(int members) const;
    int GetManageFeeByMembers(int members) const;
    int GetImproveFeeByMembers(int members) const;
    // The commodity id the fee is read from (0 = none).
    int GetCreateCoId(int members) const;
    int GetManageCoId(int members) const;
    int GetImproveCoId(int members) const;

    // ---- league season clock --------------------------------------------------------
    // The 0-based season index at the server time.
    static int GetGameCycle();
    // "第%d赛季\t<start> 至 <end>" of the running season.
    static void GetGameTimeSection(std::string& out);
    static void GetGameCycleSection(std::string& out);
    // The date of a league round of the running season.
    static void GetAllianceMatchRoundTimeByRound(int round, std::string& out);

private:
    void init_allianceCoid();
    void ClearAlVec();

    std::unique_ptr<CGAlliedListRes> m_pAlRes;
    std::unique_ptr<CGAlliedApplicantListRes> m_pAalRes;
    std::unique_ptr<CGAlliedMemberListRes> m_pAmlRes;
    int m_iAlPage = 1;
    int m_iAalPage = 1;
    int m_iAmlPage = 1;
    std::unique_ptr<CGAlliedInfoNotice> m_pAin;
    std::unique_ptr<CGAlliedMemberInfoNotice> m_pAmin;
    std::vector<AllianceData*> m_vApplied;
    std::vector<AllianceData*> m_vAlItems;
    std::vector<ApplicantItem> m_vAalItems;
    std::vector<MemberItem> m_vAmlItems;
    CGGetAllianceAwardRes* m_pAllAward = nullptr;
    bool m_bIsLeader = false;
    bool m_bAutoRefusedApp = false;

    int _allianceCreateCoIdAry[10] = {};
    int _allianceManageCoIdAry[10] = {};
    int _allianceImproveCoIdAry[10][10] = {};
};
