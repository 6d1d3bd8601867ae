/*
 * Scrolls a picture endlessly by moving two copies and swapping their roles once the second has
 * passed position 0, while a third copy stays one offset to the right of the first. Make holds the
 * strips until onEnter places them and gives them to the node tree. From then on update moves them
 * and, when SetOwnerDraw has made a render texture, paints them into it instead of showing them.
 * By default the offset is minus the strip's width.
 */
#include "zel/control/TscAni.h"

#include <cmath>
#include <utility>

#include "render/RenderTexture.h"
#include "sprites/Sprite.h"
#include "util/Func.h"

TscAni* TscAni::Make(engine::Node* a, engine::Node* b, engine::Node* c) {
    if (a == nullptr || b == nullptr || c == nullptr) return nullptr;
    auto* ani = new TscAni();
    if (!ani->init()) {
        delete ani;
        return nullptr;
    }
    ani->autorelease();
    // Held here until the first enter adds them.
    for (engine::Node* n : {a, b, c}) {
        n->ignoreAnchorPointForPosition(true);
        n->retain();
    }
    ani->m_pFirst = a;
    ani->m_pSecond = b;
    ani->m_pThird = c;
    ani->m_bStripsHeld = true;
    return ani;
}

TscAni* TscAni::create(const char* frameName) {
    return Make(engine::Sprite::createWithSpriteFrameName(frameName), engine::Sprite::createWithSpriteFrameName(frameName),
                engine::Sprite::createWithSpriteFrameName(frameName));
}

TscAni* TscAni::create(const char* prefix, const char* suffix, int n) {
    return Make(Func::NewTileSp(prefix, suffix, n), Func::NewTileSp(prefix, suffix, n),
                Func::NewTileSp(prefix, suffix, n));
}

void TscAni::SetOwnerDraw() {
    if (m_pOwnerDraw != nullptr || m_pSecond == nullptr) return;
    engine::Size s = m_pSecond->getContentSize();
    m_pOwnerDraw = engine::RenderTexture::create(static_cast<int>(s.width), static_cast<int>(s.height));
    if (m_pOwnerDraw == nullptr) return;
    addChild(m_pOwnerDraw);
    m_pThird->setVisible(false);
}

TscAni::~TscAni() { ReleaseHeldStrips(); }

void TscAni::ReleaseHeldStrips() {
    if (!m_bStripsHeld) return;
    // Cleared before releasing, so that the call from onEnter and the one from the destructor
    // together give the references back only once.
    m_bStripsHeld = false;
    for (engine::Node* n : {m_pFirst, m_pSecond, m_pThird})
        if (n != nullptr) n->release();
}

void TscAni::onEnter() {
    engine::Node::onEnter();
    if (m_fResetPos < 0.f) m_fResetPos = -m_pSecond->getContentSize().width;
    m_pFirst->setPositionX(0.f);
    m_pSecond->setPositionX(m_fResetPos);
    m_pThird->setPositionX(-m_fResetPos);
    if (m_bStripsHeld) {
        // Added once, on the first enter; the node tree owns them from then.
        addChild(m_pFirst);
        addChild(m_pSecond);
        addChild(m_pThird);
        ReleaseHeldStrips();
    }
    scheduleUpdate();
}

void TscAni::update(float dt) {
    if (m_fSpeed <= 0.f) return;
    m_fElapsed = m_fElapsed >= 0.f ? m_fElapsed + dt : dt;
    float x = std::floor(m_fElapsed * m_fSpeed);
    m_pFirst->setPositionX(x);
    m_pSecond->setPositionX(x + m_fResetPos);
    m_pThird->setPositionX(m_pFirst->getPositionX() - m_fResetPos);
    if (m_pOwnerDraw != nullptr) {
        m_pOwnerDraw->beginWithClear(0.f, 0.f, 0.f, 1.f);
        engine::Vec2 pos = m_pFirst->getPosition();
        auto* sprite = dynamic_cast<engine::Sprite*>(m_pFirst);
        engine::BlendFunc blend = sprite != nullptr ? sprite->getBlendFunc() : engine::BlendFunc();
        // The previous update hid it, and a hidden node draws nothing when visited.
        m_pFirst->setVisible(true);
        if (sprite != nullptr) sprite->setBlendFunc(engine::BlendFunc::additive());
        m_pOwnerDraw->visit(m_pFirst);
        // The same node is drawn a second time at the second strip's place, which works because
        // the copies look alike; its own position is put back below.
        m_pFirst->setPosition(m_pSecond->getPosition());
        m_pOwnerDraw->visit(m_pFirst);
        if (sprite != nullptr) sprite->setBlendFunc(blend);
        m_pFirst->setPosition(pos);
        m_pOwnerDraw->end();
        m_pFirst->setVisible(false);
        m_pSecond->setVisible(false);
        if (m_pOwnerDraw->getSprite() != nullptr) m_pOwnerDraw->getSprite()->ignoreAnchorPointForPosition(true);
    }
    if (m_pSecond->getPositionX() > 0.f) {
        // With a width of 200 and a speed of 100, 2.015 s gives x = 201 and the second strip
        // stands at 1, so it becomes the first. The clock restarts, and a next dt of 0.025 puts
        // that strip at 2.
        m_fElapsed = -1.f;
        std::swap(m_pFirst, m_pSecond);
    }
}
