/*
 * Rolls a label's figure towards its target over one second. Changes wait in a queue; each
 * OnUpdate takes at most one, starts a new segment from the figure now shown, and redraws while a
 * segment runs.
 */
#include "zel/control/ScrollNumText.h"

#include <string>

#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

void ScrollNumText::init(MyLabelTTF* label, int64_t value) {
    m_pLabel = label;
    m_iTarget = m_iShown = m_iLastAbs = value;
    Show();
}

void ScrollNumText::AddNum(int64_t delta) { m_qDeltas.push_back(delta); }

void ScrollNumText::ChgedNum(int64_t value) {
    if (value == m_iLastAbs) return;
    m_qDeltas.push_back(value - m_iLastAbs);
    m_iLastAbs = value;
}

void ScrollNumText::OnUpdate(int64_t nowMs) {
    if (!m_qDeltas.empty()) {
        int64_t d = m_qDeltas.front();
        m_qDeltas.pop_front();
        m_iSegStart = nowMs;
        m_iTarget += d;
        m_iSegBase = m_iShown;
        // Measured from the shown figure, so a change during a roll causes no jump: shown 140,
        // target 200 and a change of 50 leave 110 to roll.
        m_iSegDelta = m_iTarget - m_iShown;
    }
    if (m_iSegStart >= 1) {
        int64_t e = nowMs - m_iSegStart;
        if (e < 1000) {
            // The 64-bit product goes through single precision, as the
            // rolling figures always have.
            float part = static_cast<float>(m_iSegDelta * e) / 1000.f;
            m_iShown = m_iSegBase + static_cast<int64_t>(part);
        } else {
            // Lands exactly on the target, whatever the rounding lost; start 0 marks the roll as
            // idle.
            m_iShown = m_iTarget;
            m_iSegStart = 0;
            m_iSegDelta = 0;
        }
        Show();
    }
}

void ScrollNumText::Show() {
    if (m_pLabel == nullptr) return;
    std::string text;
    Func::formatToE(m_iShown, text);
    m_pLabel->SetString(text.c_str());
}
