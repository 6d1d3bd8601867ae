#pragma once
// The game state's daily-news data: the daily-city event and its
// invitations.
#include <cstdint>
#include <memory>
#include <string>

#define ROUTE_NEWS(Id, Name, Method) class CG##Name;
#include "data/GameMsgRoutes.def"
class CGAnswerDailyCityReq;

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

    // The handlers of the daily-city messages (see GameMsgRoutes.def). The
    // ones not built yet note their name only.
#define ROUTE_NEWS(Id, Name, Method) void Method(CG##Name* msg);
#include "data/GameMsgRoutes.def"
    const std::string& GetLastHandled() const { return m_sLastHandled; }
    int GetHandledCount() const { return m_iHandled; }

private:
    std::unique_ptr<CGAnswerDailyCityReq> m_pPendingAnswer;
    std::string m_sLastHandled;
    int m_iHandled = 0;
};
