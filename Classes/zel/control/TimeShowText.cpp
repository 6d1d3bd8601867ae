/*
 * Counts down in seconds on its own clock, which MyUpdate advances by dt; init turns the server
 * deadline into a point on that clock once, and refresh writes what is left.
 */
#include "zel/control/TimeShowText.h"

#include <string>

#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

void TimeShowText::init(float interval, int64_t deadlineMs, MyLabelTTF* label) {
    m_fInterval = interval;
    m_pLabel = label;
    m_fDeadline = m_fElapsed + static_cast<float>(deadlineMs - Func::GetServerTm()) / 1000.f;
}

bool TimeShowText::MyUpdate(float dt) {
    if (m_fInterval > 0.f) {
        m_fElapsed += dt;
        // The mark starts below zero, so the first update refreshes at once.
        if (m_fNextRefresh < m_fElapsed) {
            m_fNextRefresh = m_fElapsed + m_fInterval;
            refresh();
        }
    }
    return m_fDeadline > m_fElapsed;
}

void TimeShowText::refresh() {
    if (m_pLabel == nullptr) return;
    std::string text;
    Func::GetTimeString(static_cast<int64_t>((m_fDeadline - m_fElapsed) * 1000.f), text);
    m_pLabel->SetString(text.c_str());
}
