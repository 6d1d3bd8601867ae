/*
 * Draws the shared parts of a player card into one container and keeps the head-info callback in
 * step with the player shown. A derived cell calls Restart first, sets m_iPlayerId, and then adds
 * number, head and buttons, since these draw into the container Restart makes. AddHead registers
 * with PHIManager, OnPhileOk passes the answer to the avatar, and DropHead withdraws the
 * registration on redraw and on destruction.
 */
#include "ui/alliance/AlliancePlayerCell.h"

#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

using namespace alliancescreens;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

// PHIManager holds a pointer to this cell while a head is registered, so it has to be withdrawn
// before the cell is gone.
AlliancePlayerCell::~AlliancePlayerCell() { DropHead(); }

void AlliancePlayerCell::DropHead() {
    // Uses m_iHeadId rather than m_iPlayerId, which may already name the next player. 0 means
    // nothing is registered, so a second call has no effect.
    if (g_pPHIManager != nullptr && m_iHeadId != 0) g_pPHIManager->RemoveCb(m_iHeadId, this);
    m_iHeadId = 0;
}

void AlliancePlayerCell::OnPhileOk(engine::Node*, void* data) {
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iHeadId, *static_cast<PHIData*>(data)->GetMui());
}

void AlliancePlayerCell::OnClickVisit(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ShowPlayerGarage(m_iPlayerId);
}

// Lets one cell be reused for another player. The old container takes its children with it, so the
// pointers to them are nulled below and the getters return null until the new parts are added.
void AlliancePlayerCell::Restart() {
    DropHead();
    if (m_pContainer != nullptr) m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = engine::Node::create();
    addChild(m_pContainer, 10);
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_black_card.png")) m_pContainer->addChild(card);
    m_pActionButton = m_pVisitButton = nullptr;
    m_pNameLabel = nullptr;
    m_pAvatar = nullptr;
}

// The action handler is called on this cell, so it has to be a method of the cell's own class. The
// visit button reads m_iPlayerId at the click, not when it is made.
MyMenu* AlliancePlayerCell::AddButtons(engine::MenuHandler action, const char* label, bool actionEnabled,
                                       bool visitEnabled) {
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    m_pContainer->addChild(menu, 20);
    m_pActionButton = AddTo(menu, MyButton::create("upgrade_up.png", "upgrade_down.png", this, action), 90.f, 0.f);
    if (m_pActionButton != nullptr) {
        m_pActionButton->SetText(label, FN_HAIBAO, 23, 2);
        m_pActionButton->setEnabled(actionEnabled);
    }
    m_pVisitButton =
        AddTo(menu, MakeHeadButton(this, engine::handler(&AlliancePlayerCell::OnClickVisit)), -100.f, -5.f);
    if (m_pVisitButton != nullptr && !visitEnabled) m_pVisitButton->setEnabled(false);
    return menu;
}

void AlliancePlayerCell::AddNumber(int number) {
    PlaceBoxLabel(m_pContainer, Fmt("%d", number), engine::Vec2(-100.f, 32.f), engine::Size(60.f, 18.f),
                  kText.Sized(18).Font(FN_HAIBAO).Color(kBlack));
}

// Takes the player from m_iPlayerId, which must be set before. The default head is shown first and
// stays until the head info arrives.
void AlliancePlayerCell::AddHead(MyLabelTTF* nameLabel) {
    m_pNameLabel = nameLabel;
    m_pAvatar = AvatarLoader::create();
    if (m_pAvatar != nullptr) {
        m_pAvatar->Scale2(60.f, 60.f);
        m_pAvatar->SetAliasLabel(m_pNameLabel);
        m_pAvatar->setPosition(-100.f, -5.f);
        m_pContainer->addChild(m_pAvatar, 15);
        m_pAvatar->ShowDefault(m_iPlayerId);
    }
    if (g_pPHIManager != nullptr) {
        // Stored before the request, because OnPhileOk loads with m_iHeadId and DropHead needs it
        // to withdraw.
        m_iHeadId = m_iPlayerId;
        g_pPHIManager->OptPhile(m_iHeadId, this, &AlliancePlayerCell::OnPhileOk);
    }
}
