/*
 * Stores the replies about the fight group and answers the questions screens ask of them. Each
 * setter takes ownership of a reply and frees the one before it, and the pagers derive their last
 * page from the reply currently held, so without one they stay at page 1. The page numbers are
 * only counters here: moving one requests nothing. Purchase counts live in their own map, apart
 * from the log they were read from, and survive clear() and init().
 */
#include "data/FightGroupMgr.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "util/SafeNum.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

int MaxPage(int allNumber) {
    if (allNumber <= 0) return 1;
    // Rounds up: 7 groups at 3 per page give (7 + 2) / 3 = 3 pages. The sum is made in 64 bits so
    // that a count near the int limit cannot overflow.
    return static_cast<int>((static_cast<int64_t>(allNumber) + FIGHT_GROUP_LIST_PER_PAGE - 1) / FIGHT_GROUP_LIST_PER_PAGE);
}

int Next(int& page, int max) {
    // A page already beyond max, as after a shorter list arrived, is returned unchanged rather
    // than pulled back.
    if (page < max) ++page;
    return page;
}

int Previous(int& page) {
    if (page > 1) --page;
    return page;
}

}  // namespace

FightGroupMgr::FightGroupMgr() { init(); }

FightGroupMgr::~FightGroupMgr() {
    clear();
    m_mapBuyCount.clear();
}

void FightGroupMgr::init() {
    m_lStartTm = 0;
    m_iSeason = 0;
    m_iRound = 0;
    m_bIsLeader = false;
    m_pInfo.reset();
    m_pTopList.reset();
    m_pWinList.reset();
    m_pOpp.reset();
    m_pBuyLog.reset();
    m_iTopListPage = 1;
    m_iWinListPage = 1;
    m_iOppPage = 1;
}

void FightGroupMgr::clear() {
    m_pInfo.reset();
    m_pTopList.reset();
    m_pWinList.reset();
    m_pBuyLog.reset();
    m_pOpp.reset();
}

void FightGroupMgr::reInit() {
    clear();
    init();
}

void FightGroupMgr::setFightGroupInfoRes(const CGFightGroupInfoRes& res) {
    m_lStartTm = SafeNum::ToTime(res.GetStartTm());
    // A value of 1203 splits into season 12 and round 3.
    m_iSeason = res.GetSrData() / 100;
    m_iRound = res.GetSrData() % 100;
}

void FightGroupMgr::setFightGroupInfoNotice(CGFightGroupInfoNotice* notice) {
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
    // dangling pointer, hence this test here and in the setters below.
    if (notice != m_pInfo.get()) m_pInfo.reset(notice);
}

void FightGroupMgr::setFightGroupGetListRes(CGFightGroupGetListRes* res) {
    if (res != m_pTopList.get()) m_pTopList.reset(res);
}

void FightGroupMgr::setFightGroupWinListRes(CGFightGroupWinListRes* res) {
    if (res != m_pWinList.get()) m_pWinList.reset(res);
}

void FightGroupMgr::setFightGroupOppRes(CGFightGroupOppRes* res) {
    if (res != m_pOpp.get()) m_pOpp.reset(res);
}

int FightGroupMgr::getTopListMaxPage() const { return MaxPage(m_pTopList != nullptr ? m_pTopList->GetAllNumber() : 0); }
int FightGroupMgr::getWinListMaxPage() const { return MaxPage(m_pWinList != nullptr ? m_pWinList->GetAllNumber() : 0); }
int FightGroupMgr::getTopListNextPage() { return Next(m_iTopListPage, getTopListMaxPage()); }
int FightGroupMgr::getWinListNextPage() { return Next(m_iWinListPage, getWinListMaxPage()); }
int FightGroupMgr::getTopListPerPage() { return Previous(m_iTopListPage); }
int FightGroupMgr::getWinListPerPage() { return Previous(m_iWinListPage); }

void FightGroupMgr::resetTopListPage() {
    m_iTopListPage = 1;
    m_iWinListPage = 1;
    m_pTopList.reset();
    m_pWinList.reset();
}

int FightGroupMgr::getOppMaxPage() const {
    // The opponent reply carries one record, so the number of records is the number of pages,
    // without the division the lists need.
    int all = m_pOpp != nullptr ? m_pOpp->GetAllNumber() : 0;
    return all > 0 ? all : 1;
}

int FightGroupMgr::getOppNextPage() { return Next(m_iOppPage, getOppMaxPage()); }

// Like every other pager it stops at page 1.
int FightGroupMgr::getOppPerPage() { return Previous(m_iOppPage); }

void FightGroupMgr::getFightGroupElementVec(std::vector<CGFightGroupElement*>& items) const {
    // The pointers handed out still belong to the held page: they dangle once it is replaced,
    // reset or cleared. The vector is appended to, not emptied.
    if (m_pTopList == nullptr || m_pTopList->GetAllNumber() <= 0 || m_pTopList->GetPList() == nullptr) return;
    for (int i = 0; i < m_pTopList->GetListLen(); ++i)
        if (m_pTopList->GetPList()[i] != nullptr) items.push_back(m_pTopList->GetPList()[i]);
}

void FightGroupMgr::getFightGroupWinListElementVec(std::vector<CGFightGroupWinListElement*>& items) const {
    if (m_pWinList == nullptr || m_pWinList->GetAllNumber() <= 0 || m_pWinList->GetPList() == nullptr) return;
    for (int i = 0; i < m_pWinList->GetListLen(); ++i)
        if (m_pWinList->GetPList()[i] != nullptr) items.push_back(m_pWinList->GetPList()[i]);
}

void FightGroupMgr::getFightGroupOppVec(std::vector<CGFightGroupOppRes*>& items) const {
    if (m_pOpp != nullptr && m_pOpp->GetRes() == 0 && m_pOpp->GetAllNumber() > 0) items.push_back(m_pOpp.get());
}

void FightGroupMgr::setBuyLog(CGFightGroupBuyLogRes* res) {
    if (res != m_pBuyLog.get()) m_pBuyLog.reset(res);
    // A null reply drops the held log but leaves the counts as they were.
    if (res == nullptr || res->GetPList() == nullptr) return;
    for (int i = 0; i < res->GetListLen(); ++i) {
        const CGFightGroupBuyLogElement* e = res->GetPList()[i];
        // The log's number overwrites the count, including what addBuyCount added; goods it does
        // not name keep theirs. Ids are cut to 16 bits here and in both count methods, so the keys
        // match.
        if (e != nullptr) m_mapBuyCount[static_cast<uint16_t>(e->GetGoodsID())] = e->GetNum();
    }
}

int FightGroupMgr::getBuyCount(int goodId) const {
    auto it = m_mapBuyCount.find(static_cast<uint16_t>(goodId));
    return it != m_mapBuyCount.end() ? it->second : 0;
}

// A good without an entry starts at 0, so its first purchase makes it 1.
void FightGroupMgr::addBuyCount(int goodId) { ++m_mapBuyCount[static_cast<uint16_t>(goodId)]; }

void FightGroupMgr::tryInvite(int playerId) {
    if (MyMsgBox* box = MsgBox()) box->TipFightGroupInvite(playerId);
}
