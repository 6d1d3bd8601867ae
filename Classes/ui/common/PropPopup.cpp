/*
 * Shows one reusable sprite with a train type's properties next to the tapped card. Place works
 * out the spot relative to the list centre, and ShowTrainPropInfo refills the sprite, anchors it
 * by that result and makes it visible. SetListCentre has to come first, since the centre is added
 * to each position.
 */
#include "ui/common/PropPopup.h"

#include "base/Log.h"
#include "sprites/Sprite.h"
#include "util/Func.h"
#include "zel/control/MyMenu.h"

PropPopup::Place_t PropPopup::Place(float cardX, float cardY) {
    Place_t p;
    // A card at x -200 gives -66, one at 200 gives 66, so the pop-up leans towards the centre. A y
    // of 100 gives a top at 173.5; below 0, y is unused.
    p.x = cardX < 0.f ? cardX + kHalfCardW : cardX - kHalfCardW;
    p.fromTop = !(cardY < 0.f);
    p.y = p.fromTop ? cardY + kHalfCardH : 0.f;
    return p;
}

PropPopup* PropPopup::create() { return engine::createObject<PropPopup>(); }

bool PropPopup::init() {
    if (!engine::Node::init()) return false;
    setName("PropPopup");
    m_pSprite = engine::Sprite::createWithSpriteFrameName("shuxing.png");
    if (m_pSprite != nullptr) {
        m_pSprite->setVisible(false);
        addChild(m_pSprite);
    }
    return true;
}

void PropPopup::ShowTrainPropInfo(StaticTrainBean* row, float cardX, float cardY, bool isPart, TrainData* train) {
    if (m_pSprite == nullptr) return;
    if (row == nullptr) {
        engine::log("PropPopup: no train type to describe");
        Hide();
        return;
    }
    // The sprite is reused, so the last train's nodes must go before new ones are added.
    m_pSprite->removeAllChildrenWithCleanup(true);
    Func::createTranInfoPop(m_pSprite, row, isPart, train);
    const Place_t p = Place(cardX, cardY);
    if (p.fromTop) {
        m_pSprite->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        m_pSprite->setPosition(m_ptCentre.x + p.x, m_ptCentre.y + p.y);
    } else {
        // On the screen's bottom edge, wherever this node stands.
        m_pSprite->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        // Only the y of the converted screen origin matters; x still follows the card.
        const engine::Vec2 bottom = convertToNodeSpace(engine::Vec2(0.f, 0.f));
        m_pSprite->setPosition(m_ptCentre.x + p.x, bottom.y);
    }
    m_pSprite->setVisible(true);
}

void PropPopup::Hide() {
    if (m_pSprite != nullptr) m_pSprite->setVisible(false);
}

bool PropPopup::IsShown() const { return m_pSprite != nullptr && m_pSprite->isVisible(); }

void PropPopup::HideOnTouchOf(MyMenu* menu) {
    if (menu != nullptr) menu->SetTouchMenuSelector(this, engine::handler(&PropPopup::OnMenuTouched));
}

void PropPopup::OnMenuTouched(engine::Ref* /*menu*/) { Hide(); }
