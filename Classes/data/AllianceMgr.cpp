/*
 * Keeps the server's alliance replies and derives from them the numbered items, apply states, page
 * limits, fees and season texts. List items point into the kept pages, so a page setter drops its
 * items before the old page is deleted, and the list getters build them anew. The applied list
 * decides which alliances of the page count as applied to, so a change to it shows at the next
 * GetAlVec. Fees go from member count to table index to commodity id to price, and a size without
 * an entry ends as 0. The season texts all start from GetGameCycle, which reads the server time.
 */
#include "data/AllianceMgr.h"

#include <algorithm>
#include <cstdio>

#include "data/AllianceData.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const int64_t kMgrFeeMonthMs = 2592000000LL;  // 30 days

// ceil(all / per page), at least 1.
int MaxPage(int allNumber) {
    if (allNumber <= 0) return 1;
    // Widened to 64 bits so that adding 5 cannot overflow near the top of int; 13 entries give (13
    // + 5) / 6 = 3 pages.
    return static_cast<int>((static_cast<int64_t>(allNumber) + ALLIANCE_LIST_PER_PAGE - 1) / ALLIANCE_LIST_PER_PAGE);
}

// The size's index in the fee tables (10 -> 0 ... 100 -> 9), -1 outside 10..100.
int SizeIndex(int members) {
    if (members < 10 || members > 100) return -1;
    // Sizes between the tens round down: 25 members use index 1, the same as 20.
    return members / 10 - 1;
}

int PriceOf(int coid) {
    if (coid <= 0) return 0;
    StaticCommodityBean* row = StaticMgr::GetCommodity(coid);
    return row != nullptr ? row->Price : 0;
}

// Fills out with the elements of a page and their running numbers. The number comes from the
// position in the array, so a null element is left out but still uses up its number. The first
// element of page 2 gets (2 - 1) * 6 + 0 + 1 = 7.
template <class E>
void Numbered(std::vector<AllianceMgr::NumberedItem<E>>& out, E* const* elements, int count, int page) {
    out.clear();
    if (elements == nullptr) return;
    for (int i = 0; i < count; ++i) {
        if (elements[i] != nullptr) out.push_back({elements[i], (page - 1) * ALLIANCE_LIST_PER_PAGE + i + 1});
    }
}

}  // namespace

AllianceMgr::AllianceMgr() { init_allianceCoid(); }

AllianceMgr::~AllianceMgr() {
    // The items are deleted here, before the page they point into, which its unique_ptr member
    // releases after this body.
    ClearAlVec();
    ClearAlVecApp();
}

// Lays out the commodity ids by size index: 14 to 23 for creating, 24 to 33 for managing, 34 to 78
// for enlarging. In the last table the row is the present size and the column the new one, so 10
// to 20 members is 34 and 90 to 100 is 78. Entries on and below the diagonal stay 0, meaning there
// is nothing to buy.
void AllianceMgr::init_allianceCoid() {
    for (int i = 0; i < 10; ++i) {
        _allianceCreateCoIdAry[i] = 14 + i;
        _allianceManageCoIdAry[i] = 24 + i;
    }
    // Above the diagonal, row by row: 34..42, 43..50, ... 78.
    int coid = 34;
    for (int row = 0; row < 9; ++row) {
        for (int col = row + 1; col < 10; ++col) _allianceImproveCoIdAry[row][col] = coid++;
    }
}

// ---- kept pages ----------------------------------------------------------------

void AllianceMgr::SetAlRes(CGAlliedListRes* res) {
    // Setting the held page again must do nothing: reset with the same pointer would delete the
    // page and keep a dangling pointer to it. The other setters check for the same reason.
    if (res == m_pAlRes.get()) return;
    ClearAlVec();  // the items point into the old page
    m_pAlRes.reset(res);
}

void AllianceMgr::SetAalRes(CGAlliedApplicantListRes* res) {
    if (res == m_pAalRes.get()) return;
    m_vAalItems.clear();
    m_pAalRes.reset(res);
}

void AllianceMgr::SetAmlRes(CGAlliedMemberListRes* res) {
    if (res == m_pAmlRes.get()) return;
    m_vAmlItems.clear();
    m_pAmlRes.reset(res);
}

int AllianceMgr::GetAlMaxPage() const { return MaxPage(m_pAlRes != nullptr ? m_pAlRes->GetAllNumber() : 0); }
int AllianceMgr::GetAalMaxPage() const { return MaxPage(m_pAalRes != nullptr ? m_pAalRes->GetAllNumber() : 0); }
int AllianceMgr::GetAmlMaxPage() const { return MaxPage(m_pAmlRes != nullptr ? m_pAmlRes->GetAllNumber() : 0); }

int AllianceMgr::GetAlPage() {
    // The lowered page is written back, so it stays low even if the list grows again. With page 4
    // held and 13 alliances left, the last page is 3 and 3 is kept.
    m_iAlPage = std::min(m_iAlPage, GetAlMaxPage());
    return m_iAlPage;
}

int AllianceMgr::GetAalPage() {
    m_iAalPage = std::min(m_iAalPage, GetAalMaxPage());
    return m_iAalPage;
}

int AllianceMgr::GetAmlPage() {
    m_iAmlPage = std::min(m_iAmlPage, GetAmlMaxPage());
    return m_iAmlPage;
}

void AllianceMgr::ClearAlVec() {
    for (AllianceData* item : m_vAlItems) delete item;
    m_vAlItems.clear();
}

// Deletes the items handed out before, so pointers taken from an earlier call are invalid after
// this one.
const std::vector<AllianceData*>& AllianceMgr::GetAlVec() {
    ClearAlVec();
    if (m_pAlRes == nullptr || m_pAlRes->GetPAlliedList() == nullptr) return m_vAlItems;
    // A held notice whose alliance id is 0 or less counts as belonging to no alliance.
    const bool inAlliance = m_pAin != nullptr && m_pAin->GetAlliedID() > 0;
    for (int i = 0; i < m_pAlRes->GetAlliedListLen(); ++i) {
        CGAlliedListElement* e = m_pAlRes->GetPAlliedList()[i];
        if (e == nullptr) continue;
        int state = ALLIANCE_APPLY_NO;
        if (!inAlliance && static_cast<unsigned short>(e->GetRecruitStatus()) != 1) {
            bool applied = std::any_of(m_vApplied.begin(), m_vApplied.end(),
                                       [e](AllianceData* a) { return a->GetAlliedID() == e->GetAlliedID(); });
            // Tested before the room, so an alliance applied to keeps state 3 even when it has
            // filled up since, for example at 30 of 30 members.
            if (applied) {
                state = ALLIANCE_APPLY_APPLIED;
            } else if (static_cast<unsigned short>(e->GetCurMember()) <
                       static_cast<unsigned short>(e->GetMaxMember())) {
                state = ALLIANCE_APPLY_CAN;
            }
        }
        m_vAlItems.push_back(new AllianceData(e, state));
    }
    return m_vAlItems;
}

const std::vector<AllianceMgr::ApplicantItem>& AllianceMgr::GetAalVec() {
    if (m_pAalRes == nullptr) {
        m_vAalItems.clear();
    } else {
        // GetAalPage lowers the page to the last one first, so the running numbers never start
        // beyond the known page count.
        Numbered(m_vAalItems, m_pAalRes->GetPAlliedApplicantList(), m_pAalRes->GetAlliedApplicantListLen(),
                 GetAalPage());
    }
    return m_vAalItems;
}

const std::vector<AllianceMgr::MemberItem>& AllianceMgr::GetAmlVec() {
    if (m_pAmlRes == nullptr) {
        m_vAmlItems.clear();
    } else {
        Numbered(m_vAmlItems, m_pAmlRes->GetPMemberList(), m_pAmlRes->GetMemberListLen(), GetAmlPage());
    }
    return m_vAmlItems;
}

void AllianceMgr::GetPidAlVec(std::vector<int>& ids) const {
    if (m_pAlRes == nullptr || m_pAlRes->GetPAlliedList() == nullptr) return;
    for (int i = 0; i < m_pAlRes->GetAlliedListLen(); ++i) {
        if (m_pAlRes->GetPAlliedList()[i] != nullptr) ids.push_back(m_pAlRes->GetPAlliedList()[i]->GetLeaderCustomerID());
    }
}

void AllianceMgr::GetPidAmlVec(std::vector<int>& ids) const {
    if (m_pAmlRes == nullptr || m_pAmlRes->GetPMemberList() == nullptr) return;
    for (int i = 0; i < m_pAmlRes->GetMemberListLen(); ++i) {
        if (m_pAmlRes->GetPMemberList()[i] != nullptr) ids.push_back(m_pAmlRes->GetPMemberList()[i]->GetPlayerID());
    }
}

// ---- own alliance ----------------------------------------------------------------

void AllianceMgr::SetAin(CGAlliedInfoNotice* notice) {
    if (notice != m_pAin.get()) m_pAin.reset(notice);
}

void AllianceMgr::SetAmin(CGAlliedMemberInfoNotice* notice) {
    if (notice != m_pAmin.get()) m_pAmin.reset(notice);
}

// ---- applications ------------------------------------------------------------------

void AllianceMgr::ClearAlVecApp() {
    for (AllianceData* record : m_vApplied) delete record;
    m_vApplied.clear();
}

// Replaces the whole list; a null reply or one without alliances leaves it empty.
void AllianceMgr::SetAlVecApp(const CGAlliedListRes* res) {
    ClearAlVecApp();
    if (res == nullptr || res->GetAllNumber() <= 0 || res->GetPAlliedList() == nullptr) return;
    for (int i = 0; i < res->GetAlliedListLen(); ++i) {
        const CGAlliedListElement* e = res->GetPAlliedList()[i];
        if (e == nullptr) continue;
        AllianceData* record = new AllianceData();
        record->NewPle(e);
        record->SetApplyState(ALLIANCE_APPLY_APPLIED);
        m_vApplied.push_back(record);
    }
}

void AllianceMgr::OnApplySucceed(int alliedId) {
    // The range expression is evaluated once, so the items are rebuilt once and stay valid through
    // the loop. An alliance that is not on the kept page matches nothing, and no application is
    // noted.
    for (AllianceData* item : GetAlVec()) {
        if (item->GetAlliedID() != alliedId) continue;
        // Marks the item already built, while the record added below makes later rebuilds give the
        // same state.
        item->SetApplyState(ALLIANCE_APPLY_APPLIED);
        AllianceData* record = new AllianceData();
        record->NewPle(item->GetPle());
        record->SetApplyState(ALLIANCE_APPLY_APPLIED);
        m_vApplied.push_back(record);
        return;
    }
}

// Only the applied list changes here; items already built keep their state until the next GetAlVec
// works it out again.
void AllianceMgr::OnCancelSucceed(int alliedId) {
    auto it = std::find_if(m_vApplied.begin(), m_vApplied.end(),
                           [alliedId](AllianceData* a) { return a->GetAlliedID() == alliedId; });
    if (it == m_vApplied.end()) return;
    delete *it;
    m_vApplied.erase(it);
}

void AllianceMgr::RemvoeApplicant(int applicantId) {
    if (m_pAalRes == nullptr || m_pAalRes->GetPAlliedApplicantList() == nullptr) return;
    CGAlliedApplicantListElement* const* list = m_pAalRes->GetPAlliedApplicantList();
    const int n = m_pAalRes->GetAlliedApplicantListLen();
    for (int i = 0; i < n; ++i) {
        if (list[i] == nullptr || list[i]->GetApplicantID() != applicantId) continue;
        m_pAalRes->EraseAlliedApplicantList(i);
        // Lowered along with the list so that the page count follows: 7 applicants make 2 pages, 6
        // make 1.
        m_pAalRes->SetAllNumber(static_cast<short>(m_pAalRes->GetAllNumber() - 1));
        // The numbered items may still point to the erased element. Returning at once matters too,
        // as the list and length read above are out of date.
        m_vAalItems.clear();
        return;
    }
}

void AllianceMgr::OnPayMgrFeeSucceed() {
    // The 30 days are added to the held expiry, not to the present time, so paying early loses no
    // days.
    if (m_pAin != nullptr) m_pAin->SetMgrExpired(m_pAin->GetMgrExpired() + static_cast<double>(kMgrFeeMonthMs));
}

void AllianceMgr::OnSetRecruitStatus(int status) {
    if (m_pAin != nullptr) m_pAin->SetRecruitStatus(static_cast<short>(status));
}

// ---- fees --------------------------------------------------------------------------------

int AllianceMgr::GetCreateCoId(int members) const {
    int i = SizeIndex(members);
    return i < 0 ? 0 : _allianceCreateCoIdAry[i];
}

int AllianceMgr::GetManageCoId(int members) const {
    int i = SizeIndex(members);
    return i < 0 ? 0 : _allianceManageCoIdAry[i];
}

// The row is the own alliance's present maximum, the column the size wanted: going from 20 to 50
// reads row 1, column 4, which is 45. A size in the same ten or below gives 0, as does having no
// own information.
int AllianceMgr::GetImproveCoId(int members) const {
    int col = SizeIndex(members);
    int row = m_pAin != nullptr ? SizeIndex(static_cast<unsigned short>(m_pAin->GetMaxMember())) : -1;
    if (row < 0 || col < 0) return 0;
    return _allianceImproveCoIdAry[row][col];
}

int AllianceMgr::GetCreateFeeByMembers(int members) const { return PriceOf(GetCreateCoId(members)); }
int AllianceMgr::GetManageFeeByMembers(int members) const { return PriceOf(GetManageCoId(members)); }
int AllianceMgr::GetImproveFeeByMembers(int members) const { return PriceOf(GetImproveCoId(members)); }

// ---- league season clock -------------------------------------------------------------------

int AllianceMgr::GetGameCycle() {
    int64_t d = Func::GetServerTm() - ALLIED_GAME_START_MS;
    int64_t q = d / ALLIED_GAME_CYCLE_MS;
    // Integer division cuts toward zero, so a time before season 1 would share index 0 with it.
    // One ms before the start gives 0 and is lowered to -1; exact multiples need no change.
    if (d % ALLIED_GAME_CYCLE_MS != 0 && d < 0) --q;  // floor
    return static_cast<int>(q);
}

void AllianceMgr::GetGameTimeSection(std::string& out) {
    int cycle = GetGameCycle();
    int64_t start = ALLIED_GAME_START_MS + static_cast<int64_t>(cycle) * ALLIED_GAME_CYCLE_MS;
    std::string from;
    std::string to;
    Func::FmtDDm(start, from, "%m月%d日 %H:%M");
    // Play ends before the next season begins: 14 days less 13 d 16 h 59 min 59 s leaves a gap of
    // 7 h and 1 s.
    Func::FmtDDm(start + ALLIED_GAME_MS, to, "%m月%d日 %H:%M");
    char head[48];
    // The index counts from 0 but the text from 1, so index 0 reads as season 1.
    snprintf(head, sizeof(head), "第%d赛季\t", cycle + 1);
    out = head + from + " 至 " + to;
}

void AllianceMgr::GetGameCycleSection(std::string& out) {
    char head[48];
    snprintf(head, sizeof(head), "第%d赛季", GetGameCycle() + 1);
    out = head;
}

void AllianceMgr::GetAllianceMatchRoundTimeByRound(int round, std::string& out) {
    int64_t start = ALLIED_GAME_START_MS + static_cast<int64_t>(GetGameCycle()) * ALLIED_GAME_CYCLE_MS;
    // The round number is taken as whole days after the season start: round 0 falls on the start
    // day, round 2 two days later.
    Func::FmtDtD(start + static_cast<int64_t>(round) * 86400000LL, out);
}
