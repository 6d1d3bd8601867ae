/*
 * Takes a text through fade-in, stand, rise and free. The end steps of the two actions call
 * OnFadedIn and OnRisen, while update times the stand between them. HeadUpDisplay reuses a line
 * once it reads kStepFree.
 */
#include "zel/control/HudText.h"

#include "actions/Ease.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyLabelTTF.h"

HudText* HudText::create() { return engine::createObject<HudText>(); }

void HudText::onEnter() {
    engine::LayerRGBA::onEnter();
    scheduleUpdate();
}

void HudText::setOpacity(uint8_t opacity) {
    engine::LayerRGBA::setOpacity(opacity);
    // The label is null until the first ShowInfo creates it.
    if (m_pLabel != nullptr) m_pLabel->SetOpacity(opacity);
}

void HudText::ShowInfo(const std::string& text) {
    m_iStep = kStepFadeIn;
    setPositionY(0.f);
    if (m_pLabel != nullptr) {
        m_pLabel->SetOpacity(255);
        m_pLabel->SetString(text.c_str());
    } else {
        m_pLabel = MyLabelTTF::create(text.c_str(), "Arial", 24);
        m_pLabel->SetStoke(engine::Color3B::black(), 1, 168);
        addChild(m_pLabel);
    }
    setPositionX(SCR_W2);
    setOpacity(0);
    // An end step left over from an earlier run would change m_iStep in the middle of this one.
    stopAllActions();
    runAction(engine::Sequence::create(engine::EaseExponentialIn::create(engine::FadeIn::create(0.2f)),
                                       engine::CallFunc::create(this, &HudText::OnFadedIn)));
}

void HudText::OnFadedIn() {
    m_iStep = kStepStand;
    m_fStandTime = 0.f;
}

void HudText::update(float dt) {
    if (m_iStep != kStepStand) return;
    m_fStandTime += dt;
    // With dt = 0.5 the sums are 0.5, 1.0 and 1.5, so the rise starts on the third update.
    if (m_fStandTime <= 1.2f) return;
    // Leaving kStepStand makes the next update return early, so the rise is started once.
    m_iStep = kStepRise;
    engine::Vec2 to(getPositionX(), getPositionY() + 60.f);
    auto* rise = engine::Spawn::create(engine::EaseExponentialOut::create(engine::MoveTo::create(3.f, to)),
                                       engine::EaseExponentialOut::create(engine::FadeOut::create(3.f)));
    runAction(engine::Sequence::create(rise, engine::CallFunc::create(this, &HudText::OnRisen)));
}

void HudText::OnRisen() { m_iStep = kStepFree; }
