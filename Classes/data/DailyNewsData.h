#pragma once
// The game state's daily-news data: the daily-city event and its
// invitations.
#include <cstdint>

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

private:
    bool m_bAnswerPending = false;
};
