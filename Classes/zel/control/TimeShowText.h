#pragma once
// Writes a countdown to a server-time deadline into a label, refreshing it
// at a fixed interval. The owner drives it from its per-frame update.
#include <cstdint>

class MyLabelTTF;

class TimeShowText {
public:
    TimeShowText() = default;
    virtual ~TimeShowText() = default;

    // interval in seconds; deadline in server ms.
    void init(float interval, int64_t deadlineMs, MyLabelTTF* label);
    // Advances the countdown clock (while not stopped) and refreshes the
    // label when due; true while the deadline lies ahead.
    bool MyUpdate(float dt);
    void refresh();
    void stop() { m_fInterval = -1.f; }

    float GetElapsed() const { return m_fElapsed; }
    float GetDeadline() const { return m_fDeadline; }

private:
    MyLabelTTF* m_pLabel = nullptr;
    float m_fDeadline = -1.f;
    float m_fInterval = -1.f;
    float m_fNextRefresh = -1.f;
    float m_fElapsed = 0.f;
};
