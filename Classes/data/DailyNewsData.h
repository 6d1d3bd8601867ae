#pragma once
// The game state's daily-news data: the daily-city event and its
// invitations.
#include <cstdint>
#include <string>

#define ROUTE_NEWS(Id, Name, Method) class CG##Name;
#include "data/GameMsgRoutes.def"

class DailyNewsData {
public:
    DailyNewsData() = default;
    virtual ~DailyNewsData() = default;

    // Answers an invitation: nothing (false) while an answer is pending;
    // else opens the wait box, sends the answer, keeps it pending (true).
    bool reqAnswerInvite(uint8_t join, int inviterId, int8_t cityType);
    bool IsAnswerPending() const { return m_bAnswerPending; }
    // The answer's reply arrived.
    void SetAnswerPending(bool pending) { m_bAnswerPending = pending; }

    // The handlers of the daily-city messages (see GameMsgRoutes.def). Not
    // built yet: each notes its name only.
#define ROUTE_NEWS(Id, Name, Method) void Method(CG##Name* msg);
#include "data/GameMsgRoutes.def"
    const std::string& GetLastHandled() const { return m_sLastHandled; }
    int GetHandledCount() const { return m_iHandled; }

private:
    bool m_bAnswerPending = false;
    std::string m_sLastHandled;
    int m_iHandled = 0;
};
