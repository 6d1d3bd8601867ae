/*
 * Moves a layer between its home position and a point beyond a screen edge, then reports to a
 * registered callback. FlyIn and FlyOut both capture home, get the far point from OffScreen and
 * run a move followed by an end step, which leads to the virtual end handlers. Home is recorded
 * once, at the first flight, so the panel must be positioned before then.
 */
#include "zel/control/FlyPanel.h"

#include "actions/Ease.h"
#include "base/CalleeGuard.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "actions/Sequence.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"

const char* pFlyPanelClassID = "zel.control.FlyPanel";

FlyPanel* FlyPanel::create() { return engine::createObject<FlyPanel>(); }

FlyPanel::FlyPanel() { setUserData(const_cast<char*>(pFlyPanelClassID)); }

FlyPanel::~FlyPanel() = default;

void FlyPanel::onEnter() { engine::Layer::onEnter(); }

void FlyPanel::SetFlyInEndHandler(engine::Ref* target, engine::NodeHandler handler) {
    m_pFlyInTarget = target;
    m_pFlyInEnd = handler;
}

void FlyPanel::SetFlyOutEndHandler(engine::Ref* target, engine::NodeHandler handler) {
    m_pFlyOutTarget = target;
    m_pFlyOutEnd = handler;
}

void FlyPanel::CaptureHome() {
    // Between flights the panel may stand off screen, so reading the position again could record
    // that point as home.
    if (m_bHomeNotCaptured) {
        m_ptHome = getPosition();
        m_bHomeNotCaptured = false;
    }
}

engine::Vec2 FlyPanel::OffScreen(int side) const {
    engine::Vec2 p = m_ptHome;
    engine::Size size = getContentSize();
    switch (side) {
        // A panel 200 wide goes to x = -210 on the left and to SCR_W + 10 on the right. The other
        // coordinate keeps its home value.
        case kSideTop: p.y = SCR_H + size.height + 10.f; break;
        case kSideLeft: p.x = -10.f - size.width; break;
        case kSideRight: p.x = SCR_W + 10.f; break;
        default: break;
    }
    return p;
}

void FlyPanel::FlyIn(int seconds, int side) {
    setVisible(true);
    // A fly-out left running would go on moving the panel and hide it at its end. The tag set in
    // FlyOut is what finds it.
    stopActionByTag(kFlyOutTag);
    CaptureHome();
    setPosition(OffScreen(side));
    auto* move = engine::EaseExponentialOut::create(engine::MoveTo::create(static_cast<float>(seconds), m_ptHome));
    runAction(engine::Sequence::create(move, engine::CallFuncN::create(this, &FlyPanel::OnFlyInDone)));
    SoundFactory::OnPageFly();
}

void FlyPanel::FlyOut(int seconds, int side) {
    CaptureHome();
    engine::Vec2 target = OffScreen(side);
    setPosition(m_ptHome);
    auto* move = engine::EaseExponentialOut::create(engine::MoveTo::create(static_cast<float>(seconds), target));
    engine::Action* seq = engine::Sequence::create(move, engine::CallFuncN::create(this, &FlyPanel::OnFlyOutDone));
    if (seq != nullptr) seq->setTag(kFlyOutTag);
    runAction(seq);
    SoundFactory::OnPageFly();
}

void FlyPanel::FlyInEndHandler(engine::Node* node) {
    engine::callGuarded(m_pFlyInTarget, m_pFlyInEnd, node);
}

void FlyPanel::FlyOutEndHandler(engine::Node* node) {
    engine::CalleeGuard keep(this);  // the handler may remove the panel
    engine::callGuarded(m_pFlyOutTarget, m_pFlyOutEnd, node);
    // Hiding comes last, so visibility set by the handler does not last.
    setVisible(false);
}
