/*
 * Runs a horizontal move and keeps a retained pointer to its action, so the flight can be stopped
 * early. StartFlyX stops the old flight, then builds, retains and runs a move with an end step,
 * and OnFlyEnd clears the state before calling FlyEndHandler.
 */
#include "zel/control/FlyXObj.h"

#include "actions/Ease.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "actions/Sequence.h"

FlyXObj::~FlyXObj() { ForgetFlight(); }

void FlyXObj::onEnter() { engine::Node::onEnter(); }

void FlyXObj::cleanup() {
    engine::Node::cleanup();
    ForgetFlight();
    m_bFlying = false;
}

void FlyXObj::ForgetFlight() {
    if (m_pFlyAct != nullptr) {
        engine::Action* act = m_pFlyAct;
        // The field is cleared before the release, so a call that comes back here finds null and
        // does not release twice.
        m_pFlyAct = nullptr;
        act->release();
    }
}

void FlyXObj::StopFly() {
    if (m_pFlyAct != nullptr) {
        stopAction(m_pFlyAct);
        ForgetFlight();
    }
}

void FlyXObj::PlaceAtX(float x) {
    StopFly();
    m_bFlying = false;
    m_fEndX = x;
    setPositionX(x);
}

void FlyXObj::SetEndX(float x) {
    StopFly();
    m_fEndX = x;
}

void FlyXObj::StartFlyX(float x, float seconds) {
    StopFly();
    // StopFly leaves the flag set, so a restart in mid-flight comes here and clears the node's
    // other actions too.
    if (m_bFlying) {
        stopAllActions();
    } else {
        m_bFlying = true;
    }
    m_fFlyToX = x;
    m_fFlySeconds = seconds;
    auto* move = engine::EaseElasticInOut::create(engine::MoveTo::create(seconds, engine::Vec2(x, getPositionY())));
    auto* end = engine::CallFuncN::create(this, &FlyXObj::OnFlyEnd);
    engine::Action* seq = engine::Sequence::create(move, end);
    if (seq == nullptr) return;
    seq->retain();
    m_pFlyAct = seq;
    runAction(seq);
}

void FlyXObj::OnFlyEnd(engine::Node* node) {
    m_bFlying = false;
    // Dropped before the handler runs, so a new flight started there keeps its own pointer.
    ForgetFlight();
    FlyEndHandler(node);
}

void FlyXObj::FlyEndHandler(engine::Node* /*node*/) {}
