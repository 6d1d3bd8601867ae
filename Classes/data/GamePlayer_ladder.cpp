// GamePlayer: ladder matches (information per player, the own match log,
// sign-up, auto sign-up, class upgrade, the own score) and the six weekly
// toplists with their caches of 100 ranks.
#include "base/Log.h"
#include "data/GamePlayer_social.h"
#include "ui/compete/LadderMatchCurRoundPanel.h"
#include "ui/compete/LadderMatchMain.h"
#include "ui/compete/LadderMatchPanel.h"
#include "ui/compete/LadderMatchTodayOpponentPanel.h"
#include "ui/compete/ToplistPanel.h"
#include "data/LadderLog.h"
#include "data/TopListData.h"
#include "util/Func.h"
#include "util/SafeNum.h"

using namespace social;

namespace {

// Keeps the ladder and toplist data the server sends and redraws the panels that show it. Ladder
// replies of two kinds end up in one map by player id, and the own match log is paired up by
// round, from which the score is computed on demand. The six toplists share two templates: asking
// prepares a cache of this many slots, and the reply fills them by rank. Each list has its own
// cache index, pending key and flag, which must agree between the request and the reply. Logs
// point into the stored reply, so both are replaced together.
const size_t kToplistSlots = 100;

// Takes the getter as a member pointer, so one template serves every panel type that has a Refresh
// method. The panel type is deduced from the getter.
template <class P>
void Refresh(P* (MainPanel::*getter)() const) {
    With(getter, [](P* p) { p->Refresh(); });
}

}  // namespace

// ---- ladder requests -------------------------------------------------------------

void GamePlayer::ReqFGUserLadderMatchInfo(int playerId) {
    CGFGUserLadderMatchInfoReq req;
    req.SetCheckUserID(playerId);
    // No key is kept, so information on several players can be asked for in a row. The replies are
    // told apart by the user id they carry.
    SendBare(*this, req, nullptr);
}

void GamePlayer::ReqFGUserLadderMatchInfoLog() {
    CGFGUserLadderMatchInfoLogReq req;
    SendBare(*this, req, nullptr);
}

void GamePlayer::ReqFGOppLadderMatchInfo() {
    CGFGOppLadderMatchInfoReq req;
    SendBare(*this, req, nullptr);
}

void GamePlayer::ReqFGSignUpLadderMatch() {
    // This key has no CG prefix, unlike the class upgrade's. OnMsgFGSignUpLadderMatchRes uses the
    // same spelling, and the two have to stay equal.
    SendBefore(*this, "FGSignUpLadderMatchReq",
               std::unique_ptr<CGFGSignUpLadderMatchReq>(new CGFGSignUpLadderMatchReq()));
}

// No request is kept, so the reply handler cannot look up what was asked for. It undoes a refused
// change by switching the stored state over.
void GamePlayer::ReqAutoSignUp(int state) {
    // Optimistic: turned back when the server refuses.
    m_iAutoSignUp = state;
    CGAutoSignUpReq req;
    req.SetIsAutoSign(static_cast<short>(state));
    SendBare(*this, req, "请稍候……");
}

void GamePlayer::ReqLadderClassUpgrade(int coinType) {
    // Returns before a request is built when an upgrade is still waiting for its answer, so a
    // second tap does not ask for another class.
    if (__fReq("CGLadderClassUpgradeReq") != nullptr) return;
    std::unique_ptr<CGLadderClassUpgradeReq> req(new CGLadderClassUpgradeReq());
    req->SetCoinType(static_cast<short>(coinType));
    SendBefore(*this, "CGLadderClassUpgradeReq", std::move(req));
}

// ---- ladder replies ----------------------------------------------------------------

CGFGOppLadderMatchInfoRes* GamePlayer::GetPlayerLadderInfo(int playerId) const {
    // Uses find instead of the index operator, which would insert an empty entry for an unknown
    // player. The map still owns the result, and a later reply for the same player replaces and
    // frees it, so callers should not hold on to it.
    auto it = m_mapLadderInfo.find(playerId);
    return it != m_mapLadderInfo.end() ? it->second.get() : nullptr;
}

// The returned log stays valid until the next match log reply, which deletes all the logs.
LadderLog* GamePlayer::GetMatchLog(int roundId) const {
    auto it = m_mapLadderLogs.find(roundId);
    return it != m_mapLadderLogs.end() ? it->second : nullptr;
}

// Adds 3 points for a higher income than the opponent's, 1 for an equal one and 0 for a lower one.
// Incomes of 500 to 300, 200 to 200 and 100 to 400 give 3 + 1 + 0 = 4. The result is not stored,
// so it follows the current logs and round.
int GamePlayer::GetLadderScore() const {
    const int round = Func::GetCurLadderMatchRoundID();
    CGFGOppLadderMatchInfoRes* own = GetPlayerLadderInfo(OwnId(*this));
    // A player whose information has not arrived, or who has not joined, scores 0 whatever the
    // logs contain.
    if (own == nullptr || own->GetIsJoin() == 0) return 0;
    int score = 0;
    for (LadderLog* log : m_vLadderLogs) {
        CGMatchInfoListElement* mine = log->GetMyLog();
        CGMatchInfoListElement* opp = log->GetOppLog();
        if (mine == nullptr || opp == nullptr) continue;  // a round without both sides has no result
        // The current round is left out of the sum, as is a round whose opponent id is -2.
        if (mine->GetRoundID() == round || opp->GetCheckUserID() == -2) continue;
        // Both incomes are converted to 64-bit integers first, so the comparison, and above all
        // the test for a draw, works on exact values.
        int64_t a = SafeNum::ToInt<int64_t>(mine->GetIncome());
        int64_t b = SafeNum::ToInt<int64_t>(opp->GetIncome());
        score += a > b ? 3 : a == b ? 1 : 0;
    }
    return score;
}

void GamePlayer::OnMsgFGUserLadderMatchInfoRes(CGFGUserLadderMatchInfoRes* msg) {
    if (msg == nullptr) return;
    // This reply is copied field by field into the other reply's type, so that both kinds fit in
    // one map and GetPlayerLadderInfo can serve either. A field left out here would keep its
    // default in the map.
    std::unique_ptr<CGFGOppLadderMatchInfoRes> info(new CGFGOppLadderMatchInfoRes());
    info->SetIsJoin(msg->GetIsJoin());
    info->SetIsJoinNext(msg->GetIsJoinNext());
    info->SetCheckUserID(msg->GetCheckUserID());
    info->SetDrawCount(msg->GetDrawCount());
    info->SetIncome(msg->GetIncome());
    info->SetLoseCount(msg->GetLoseCount());
    info->SetMatchClass(msg->GetMatchClass());
    info->SetWinCount(msg->GetWinCount());
    // The entry of the same player is replaced and the old one freed, so pointers handed out
    // earlier by GetPlayerLadderInfo end here.
    m_mapLadderInfo[msg->GetCheckUserID()] = std::move(info);
    m_iAutoSignUp = static_cast<unsigned short>(msg->GetIsAutoSign());
    Refresh(&MainPanel::GetLadderMatchToday);
    Refresh(&MainPanel::GetLadderMatch);
    Refresh(&MainPanel::GetLadderTodayOpponentPanel);
}

void GamePlayer::OnMsgFGOppLadderMatchInfoRes(CGFGOppLadderMatchInfoRes* msg) {
    if (msg == nullptr) return;
    // The map takes over the message itself, without a copy, so the dispatcher must leave it
    // alone.
    msg->deleteAfterDispatch = false;
    m_mapLadderInfo[msg->GetCheckUserID()].reset(msg);
    Refresh(&MainPanel::GetLadderMatchToday);
    Refresh(&MainPanel::GetLadderMatch);
}

void GamePlayer::OnMsgFGUserLadderMatchInfoLogRes(CGFGUserLadderMatchInfoLogRes* msg) {
    if (msg == nullptr) return;
    // The vector is used to delete the logs, and the map holds the same pointers, so it is only
    // cleared. Both happen before the stored reply is replaced, because the old logs point to its
    // elements.
    for (LadderLog* log : m_vLadderLogs) delete log;
    m_vLadderLogs.clear();
    m_mapLadderLogs.clear();
    msg->deleteAfterDispatch = false;
    // The reply has to live as long as the logs created below, since they refer to its list
    // elements and do not copy them.
    m_pLadderLogRes.reset(msg);
    const int own = OwnId(*this);
    std::vector<LadderLog*> created;
    CGMatchInfoListElement* const* list = msg->GetPMatchInfoList();
    for (int i = 0; list != nullptr && i < msg->GetMatchInfoListLen(); ++i) {
        CGMatchInfoListElement* e = list[i];
        if (e == nullptr) continue;
        // A round seen for the first time gets a null pointer from the index operator. Because
        // this is a reference, the new log assigned below goes straight into the map, and the
        // round's second element finds it there.
        LadderLog*& log = m_mapLadderLogs[e->GetRoundID()];
        if (log == nullptr) {
            log = new LadderLog();
            created.push_back(log);
        }
        // The user id decides the side, so the two elements of a round may come in either order. A
        // round with one element keeps its other side unset, which GetLadderScore skips.
        if (e->GetCheckUserID() == own) log->SetMyLog(e);
        else log->SetOppLog(e);
    }
    // The logs are listed in the reverse of the order in which their rounds first appeared: rounds
    // 7, 8, 9 in the reply become 9, 8, 7.
    m_vLadderLogs.assign(created.rbegin(), created.rend());
    Refresh(&MainPanel::GetLadderMatchList);
    Refresh(&MainPanel::GetLadderMatch);
}

void GamePlayer::OnMsgFGSignUpLadderMatchRes(CGFGSignUpLadderMatchRes* msg) {
    if (msg == nullptr || Take<CGFGSignUpLadderMatchReq>(*this, "FGSignUpLadderMatchReq") == nullptr) return;
    if (msg->GetRes() != 0) {
        ShowError(msg->GetRes());
        return;
    }
    Ok("报名参加天梯赛成功.");
    CGFGOppLadderMatchInfoRes* own = GetPlayerLadderInfo(OwnId(*this));
    // The cached information is brought up to date without a new request, and the ladder is hidden
    // only if it changed. With no own entry yet, the success message is all that happens.
    if (own != nullptr && own->GetIsJoin() == 0) {
        own->SetIsJoin(1);
        Open(&MainPanel::OnHideLadder);
    }
}

void GamePlayer::onMsgAutoSignUpRes(CGAutoSignUpRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    if (Res(msg->GetRes()) == 0) return;
    // A stored 1 becomes 0 and any other value becomes 1, which reverses the change made when the
    // request was sent. The panel resets its switch afterwards so that it reads the restored
    // state.
    m_iAutoSignUp = m_iAutoSignUp != 1 ? 1 : 0;
    Ok("设置自动报名状态失败，请稍后再试。");
    With(&MainPanel::GetLadderMatch, [](LadderMatchMain* p) { p->ResetAutoSignState(); });
}

void GamePlayer::onMsgLadderClassUpgradeRes(CGLadderClassUpgradeRes* msg) {
    if (msg == nullptr || Take<CGLadderClassUpgradeReq>(*this, "CGLadderClassUpgradeReq") == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The class is raised by one locally, so the panel shows it without another request. If the
    // own information is not cached, there is nothing to raise.
    if (CGFGOppLadderMatchInfoRes* own = GetPlayerLadderInfo(OwnId(*this)))
        own->SetMatchClass(static_cast<short>(own->GetMatchClass() + 1));
    Refresh(&MainPanel::GetLadderMatch);
}

// ---- toplists -----------------------------------------------------------------------

namespace {

// One toplist: its cache, flag, request and pending key.
template <class Req>
void AskToplist(GamePlayer& player, std::vector<TopListData*>& cache, const char* key, int page) {
    // The slots must exist before the reply comes, because StoreToplist drops rows when the cache
    // does not have its full size. A filled cache is kept, so pages loaded earlier stay available.
    if (cache.empty()) cache.assign(kToplistSlots, nullptr);
    std::unique_ptr<Req> req(new Req());
    // A negative page is sent as 0.
    req->SetPage(static_cast<short>(page < 0 ? 0 : page));
    SendBefore(player, key, std::move(req));
}

template <class Req, class E>
void StoreToplist(GamePlayer& player, std::vector<TopListData*>& cache, const char* key, int flag, E* const* rows,
                  int count) {
    // An answer without a pending request stores nothing. The request is taken just to free the
    // key; its page is not needed, since each row carries its own rank.
    std::unique_ptr<Req> req = Take<Req>(player, key);
    if (req == nullptr) return;
    for (int i = 0; rows != nullptr && i < count; ++i) {
        if (rows[i] == nullptr) continue;
        int rank = static_cast<unsigned short>(rows[i]->GetWeekRank());
        // Ranks count from 1 and slots from 0, so rank 37 goes to slot 36, and ranks 0 and 101 are
        // dropped. The size test covers a cache emptied by clearTopListCache while the request was
        // under way, where the index would reach past the end.
        if (rank < 1 || rank > static_cast<int>(kToplistSlots) || cache.size() != kToplistSlots) {
            engine::log("GamePlayer : toplist row of rank %d dropped", rank);
            continue;
        }
        TopListData* item = new TopListData();
        item->SetFlg(flag);
        // The row is copied because the reply is not kept: its elements must not be relied on once
        // it has been dispatched.
        item->SetData(new E(*rows[i]));
        // The cache gives up its hold on the old entry before the slot is overwritten. Slots whose
        // ranks are not in this reply keep what they had.
        if (cache[rank - 1] != nullptr) cache[rank - 1]->release();
        cache[rank - 1] = item;
    }
    Refresh(&MainPanel::GettoplistPanel);
}

}  // namespace

// List 0. The reply handler below repeats this index and key; a different index there would put
// the rows into another list's cache.
void GamePlayer::ReqWeeklyIncomeToplist(int page) {
    AskToplist<CGWeeklyIncomeToplistReq>(*this, m_vToplist[0], "WeeklyIncomeToplistReq", page);
}
void GamePlayer::ReqWeeklyIncomePerDepartToplist(int page) {
    AskToplist<CGWeeklyIncomePerDepartToplistReq>(*this, m_vToplist[1], "WeeklyIncomePerDepartToplistReq", page);
}
void GamePlayer::ReqWeeklyCashToplist(int page) {
    AskToplist<CGWeeklyCashToplistReq>(*this, m_vToplist[2], "WeeklyCashToplistReq", page);
}
void GamePlayer::ReqWeeklyIncomeToplistBeginner(int page) {
    AskToplist<CGWeeklyIncomeToplistBeginnerReq>(*this, m_vToplist[3], "WeeklyIncomeToplistBeginnerReq", page);
}
void GamePlayer::ReqWeeklyIncomePerDepartToplistBeginner(int page) {
    AskToplist<CGWeeklyIncomePerDepartToplistBeginnerReq>(*this, m_vToplist[4],
                                                          "WeeklyIncomePerDepartToplistBeginnerReq", page);
}
void GamePlayer::ReqWeeklyCashToplistBeginner(int page) {
    AskToplist<CGWeeklyCashToplistBeginnerReq>(*this, m_vToplist[5], "WeeklyCashToplistBeginnerReq", page);
}

// The message is checked here because its rows and their count are read while the arguments are
// built, before StoreToplist can test anything.
void GamePlayer::OnMsgWeeklyIncomeToplistRes(CGWeeklyIncomeToplistRes* msg) {
    if (msg == nullptr) return;
    StoreToplist<CGWeeklyIncomeToplistReq>(*this, m_vToplist[0], "WeeklyIncomeToplistReq",
                                           TLDFLAG_WEEKLY_INCOME_TOPLIST, msg->GetPWeeklyIncomeToplist(),
                                           msg->GetWeeklyIncomeToplistLen());
}
void GamePlayer::OnMsgWeeklyIncomePerDepartToplistRes(CGWeeklyIncomePerDepartToplistRes* msg) {
    if (msg == nullptr) return;
    StoreToplist<CGWeeklyIncomePerDepartToplistReq>(
        *this, m_vToplist[1], "WeeklyIncomePerDepartToplistReq", TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST,
        msg->GetPWeeklyIncomePerDepartToplist(), msg->GetWeeklyIncomePerDepartToplistLen());
}
void GamePlayer::OnMsgWeeklyCashToplistRes(CGWeeklyCashToplistRes* msg) {
    if (msg == nullptr) return;
    StoreToplist<CGWeeklyCashToplistReq>(*this, m_vToplist[2], "WeeklyCashToplistReq", TLDFLAG_WEEKLY_CASH_TOPLIST,
                                         msg->GetPWeeklyCashToplist(), msg->GetWeeklyCashToplistLen());
}
// The beginner list has getters of the same name as the general income list. The index, key and
// flag are what keep the two apart.
void GamePlayer::OnMsgWeeklyIncomeToplistBeginnerRes(CGWeeklyIncomeToplistBeginnerRes* msg) {
    if (msg == nullptr) return;
    StoreToplist<CGWeeklyIncomeToplistBeginnerReq>(*this, m_vToplist[3], "WeeklyIncomeToplistBeginnerReq",
                                                   TLDFLAG_WEEKLY_INCOME_TOPLIST_BEGINNER,
                                                   msg->GetPWeeklyIncomeToplist(), msg->GetWeeklyIncomeToplistLen());
}
void GamePlayer::OnMsgWeeklyIncomePerDepartToplistBeginnerRes(CGWeeklyIncomePerDepartToplistBeginnerRes* msg) {
    if (msg == nullptr) return;
    StoreToplist<CGWeeklyIncomePerDepartToplistBeginnerReq>(
        *this, m_vToplist[4], "WeeklyIncomePerDepartToplistBeginnerReq",
        TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST_BEGINNER, msg->GetPWeeklyIncomePerDepartToplist(),
        msg->GetWeeklyIncomePerDepartToplistLen());
}
void GamePlayer::OnMsgWeeklyCashToplistBeginnerRes(CGWeeklyCashToplistBeginnerRes* msg) {
    if (msg == nullptr) return;
    StoreToplist<CGWeeklyCashToplistBeginnerReq>(*this, m_vToplist[5], "WeeklyCashToplistBeginnerReq",
                                                 TLDFLAG_WEEKLY_CASH_TOPLIST_BEGINNER, msg->GetPWeeklyCashToplist(),
                                                 msg->GetWeeklyCashToplistLen());
}

// Releases the entries and leaves the caches empty, not filled with nulls. The next request for a
// list therefore sets up its slots again.
void GamePlayer::clearTopListCache() {
    for (std::vector<TopListData*>& cache : m_vToplist) {
        for (TopListData* item : cache) {
            if (item != nullptr) item->release();
        }
        cache.clear();
    }
}

void GamePlayer::OnMsgTopListSelfNotice(CGTopListSelfNotice* msg) {
    if (msg == nullptr) return;
    // m_pTopListSelf takes over the notice and frees the previous one, so the dispatcher must not
    // delete it as well.
    msg->deleteAfterDispatch = false;
    m_pTopListSelf.reset(msg);
}
