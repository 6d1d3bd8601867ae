#pragma once
// The game state's daily-news data: the daily-city event ("天天快报"). Each
// day the player belongs to two parties, one for the home task (kind 1, a
// provincial capital) and one for the overseas task (kind 2, two cities);
// the amounts members transported turn into scores by the static steps, and
// a party claims up to five award stages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#define ROUTE_NEWS(Id, Name, Method) class CG##Name;
#include "data/GameMsgRoutes.def"
class CGAnswerDailyCityReq;
class CGDailyCityPlayerListElement;

class DailyNewsData {
public:
    DailyNewsData();
    virtual ~DailyNewsData();
    DailyNewsData(const DailyNewsData&) = delete;
    DailyNewsData& operator=(const DailyNewsData&) = delete;

    // Answers a daily-city invitation (join 1, refuse 0). Nothing (false)
    // while an answer is pending or when the request cannot go out; else
    // opens the wait box, sends the answer and keeps it pending until its
    // reply (true).
    bool reqAnswerInvite(uint8_t join, int inviterId, int8_t cityType);
    // The answer sent and not yet replied to; null when none.
    const CGAnswerDailyCityReq* GetPendingAnswer() const { return m_pPendingAnswer.get(); }
    bool IsAnswerPending() const { return m_pPendingAnswer != nullptr; }
    // false drops the pending answer, as if its reply had been handled;
    // true changes nothing (only reqAnswerInvite makes an answer pending).
    void SetAnswerPending(bool pending);

    // ---- the parties -----------------------------------------------------------
    // Kind 1: the home station; kind 2: StationID22 when which is 1, else StationID21.
    int getStationId(int kind, int which) const;
    bool isAwardGetted(int kind, int stage) const;
    // The amount a member of the kind's party transported; 0 when absent.
    int getProgress(int playerId, int kind) const;
    // The score of the last step the amount reaches; 0 below the first.
    static int calcDailyScore(int amount, int kind);
    int getTotalPoint(int kind) const;
    // The party reaches its first award stage and the player scored.
    bool canGetAward(int kind) const;
    // Appends the kind's members other than the player.
    void getTeammate(std::vector<int>& members, int kind) const;
    // The members of the kind's party (owned); none for another kind.
    const std::vector<CGDailyCityPlayerListElement*>& GetMembers(int kind) const;
    int GetAwardNum(int kind) const { return kind == 2 ? m_iAwardNum2 : m_iAwardNum1; }
    void clearData();

    // ---- requests: nothing while the key is pending -------------------------------
    void reqDailyInvite(int playerId, int kind);
    void reqGetDailyCityAward(int kind);

    // The handlers of the daily-city messages (see GameMsgRoutes.def).
#define ROUTE_NEWS(Id, Name, Method) void Method(CG##Name* msg);
#include "data/GameMsgRoutes.def"

private:
    std::vector<CGDailyCityPlayerListElement*>& Party(int kind) { return kind == 2 ? m_vParty2 : m_vParty1; }
    void Redraw() const;

    int m_iStationId = 0;
    int m_iStationId21 = 0;
    int m_iStationId22 = 0;
    int m_iAwardNum1 = 0;
    int m_iAwardNum2 = 0;
    std::vector<CGDailyCityPlayerListElement*> m_vParty1;
    std::vector<CGDailyCityPlayerListElement*> m_vParty2;
    std::unique_ptr<CGAnswerDailyCityReq> m_pPendingAnswer;
};
