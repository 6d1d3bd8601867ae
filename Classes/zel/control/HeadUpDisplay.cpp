/*
 * Feeds queued texts to a small pool of HudText lines, at most one per frame. update removes the
 * front text only when DoShowInfo returns true, so a text that finds no line waits for a later
 * frame.
 */
#include "zel/control/HeadUpDisplay.h"

#include "zel/control/HudText.h"

HeadUpDisplay* HeadUpDisplay::create() { return engine::createObject<HeadUpDisplay>(); }

void HeadUpDisplay::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void HeadUpDisplay::ShowInfo(const std::string& text) { m_qTexts.push_back(text); }

void HeadUpDisplay::update(float /*dt*/) {
    if (!m_qTexts.empty() && DoShowInfo(m_qTexts.front())) m_qTexts.pop_front();
}

bool HeadUpDisplay::DoShowInfo(const std::string& text) {
    // Lines start at the same place, so the last one must begin to rise before another appears.
    if (m_pLast != nullptr && (m_pLast->GetStep() == HudText::kStepFadeIn || m_pLast->GetStep() == HudText::kStepStand))
        return false;
    HudText* line = GetFreeHt();
    if (line == nullptr) return false;
    line->ShowInfo(text);
    m_pLast = line;
    return true;
}

HudText* HeadUpDisplay::GetFreeHt() {
    // The pool fills up before any line is reused, even if an earlier one is already free.
    if (m_vPool.size() < kMaxLines) {
        HudText* line = HudText::create();
        if (line == nullptr) return nullptr;
        addChild(line);
        m_vPool.push_back(line);
        return line;
    }
    for (HudText* line : m_vPool) {
        if (line->GetStep() == HudText::kStepFree) return line;
    }
    return nullptr;
}
