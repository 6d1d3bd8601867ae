// The chat window's parts: list cards, the emoji picker and its emoji, and
// the bullet comments.
#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/ChatData.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "render/DrawNode.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "touch/Touch.h"
#include "ui/BarrageElem.h"
#include "ui/ChatEmoj.h"
#include "ui/ChatLstElem.h"
#include "ui/ChatPanel.h"
#include "ui/EmojPanel.h"
#include "ui/MainPanel.h"
#include "util/ScreenGlobals.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

// ---- list card ------------------------------------------------------------------------------

ChatLstElem* ChatLstElem::create() { return engine::createObject<ChatLstElem>(); }

// The head-info manager was given this card's address for the callback; a card destroyed without
// removing it could be called after its end.
ChatLstElem::~ChatLstElem() {
    if (m_bAsked && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(m_iSender, this);
}

// Copies what the card needs, so the notice isn't held. onEnter builds the text once from these
// fields, so a call after that leaves the shown line as it is.
void ChatLstElem::setData(const CGChatNotice* notice) {
    if (notice == nullptr) return;
    m_iSender = notice->GetSender();
    m_sContent = notice->GetContent();
}

void ChatLstElem::onEnter() {
    engine::Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    if (auto* card = engine::Scale9Sprite::createWithSpriteFrameName("chatcard.png")) {
        card->setContentSize(engine::Size(610.f, 65.f));
        card->setAnchorPoint(engine::Vec2(0.f, 0.f));
        card->setPosition(0.f, 0.f);
        addChild(card);
    }
    MyLabelTTF* alias = MyLabelTTF::createL("", FN_HEITI, 22, engine::Size(200.f, 22.f), 0, 1);
    alias->SetColor(engine::Color3B(0, 0, 0));
    alias->setPosition(172.f, 44.f);
    addChild(alias, 5);
    m_pAvatar = AvatarLoader::create();
    m_pAvatar->setPosition(36.f, 33.f);
    m_pAvatar->SetAliasLabel(alias);
    m_pAvatar->Scale2(60.f, 60.f);
    addChild(m_pAvatar, 5);
    engine::Node* line = ChatPanel::richLabel(m_sContent, 22, FN_HEITI, engine::Color3B(0, 0, 0), false);
    line->setPosition(72.f, 30.f);
    addChild(line, 5);
    if (g_pPHIManager != nullptr) {
        m_bAsked = true;
        g_pPHIManager->OptPhile(m_iSender, this, &ChatLstElem::onPhileOk);
    }
}

void ChatLstElem::onPhileOk(engine::Node*, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi != nullptr && m_pAvatar != nullptr) m_pAvatar->DoLoad(m_iSender, *phi->GetMui());
}

// ---- emoji picker -----------------------------------------------------------------------------

EmojPanel* EmojPanel::create() { return engine::createObject<EmojPanel>(); }

// Touch handling is switched on at each entry because onExit switches it off; only the children
// are built once. Touches are not swallowed, so they go on to the emoji buttons even though
// touchBegan returns true.
void EmojPanel::onEnter() {
    engine::Layer::onEnter();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    if (m_bBuilt) return;
    m_bBuilt = true;
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(136, 136, 136, 204), 270.f, 225.f);
    mask->setPosition(525.f, 135.f);
    addChild(mask);
    for (int i = 0; i < 30; ++i) {
        ChatEmoj* emoji = ChatEmoj::create();
        emoji->setIdx(i + 1);
        // Six columns and five rows, filled from the top left: i = 0 sits at (0, 180), i = 7
        // (":08") at (45, 135) and i = 29 at (225, 0). The number is set before addChild, as the
        // emoji's onEnter picks its frame by it.
        emoji->setPosition(45.f * static_cast<float>(i % 6), 180.f - 45.f * static_cast<float>(i / 6));
        mask->addChild(emoji);
    }
}

void EmojPanel::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
}

bool EmojPanel::touchBegan(engine::Touch* touch) {
    if (!isVisible()) return false;
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    // The limits are the mask's corner plus its size: 525 + 270 = 795 and 135 + 225 = 360. A touch
    // exactly on the edge keeps the picker open.
    if (p.x < 525.f || p.x > 795.f || p.y < 135.f || p.y > 360.f) setVisible(false);
    return true;
}

ChatEmoj* ChatEmoj::create() { return engine::createObject<ChatEmoj>(); }

// Two digits are needed, as richLabel reads exactly two characters after the colon: 5 gives ":05".
void ChatEmoj::setIdx(int index) {
    m_iIdx = index;
    char key[16];
    snprintf(key, sizeof(key), ":%02d", index);
    m_sKey = key;
}

void ChatEmoj::onEnter() {
    engine::Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    setContentSize(engine::Size(45.f, 45.f));
    char frame[24];
    snprintf(frame, sizeof(frame), "emj_%02d.png", m_iIdx);
    MyButton* button = MyButton::create(frame, frame, this, engine::handler(&ChatEmoj::onClick));
    button->setPosition(22.5f, 22.5f);
    MyMenu* menu = MyMenu::create({button});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
}

// Leaves the picker open, so several emoji can be added one after another.
void ChatEmoj::onClick(engine::Ref*) {
    MainPanel* root = UiRoot();
    if (root != nullptr && root->getChatPanel() != nullptr) root->getChatPanel()->onChooseEmotion(m_sKey);
}

// ---- bullet comments ----------------------------------------------------------------------------

BarrageElem* BarrageElem::create() { return engine::createObject<BarrageElem>(); }

BarrageElem::~BarrageElem() {
    if (m_bAsked && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(m_iSender, this);
}

// Builds the text here, before onEnter adds the name and avatar. The text starts 66 units in, so
// text 100 wide makes m_fWidth 166. The player's own lines get outlined text and a frame node,
// which update draws.
void BarrageElem::setData(const CGChatNotice* notice, int lane) {
    if (notice == nullptr) return;
    m_iSender = notice->GetSender();
    m_sContent = notice->GetContent();
    m_iLane = lane;
    const CGPlayerInfoNotice* me = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    const bool mine = me != nullptr && me->GetPlayerID() == m_iSender;
    engine::Node* line = ChatPanel::richLabel(m_sContent, 22, FN_HEITI, engine::Color3B(255, 255, 255), mine);
    line->setPosition(66.f, 22.f);
    addChild(line, 5);
    m_fWidth = line->getContentSize().width + 66.f;
    if (mine) {
        m_pFrame = engine::DrawNode::create();
        addChild(m_pFrame, 10);
    }
    // Unseen until the sender's head info places it.
    setVisible(false);
}

void BarrageElem::onEnter() {
    engine::Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    m_pAlias = MyLabelTTF::create("", FN_HEITI, 22);
    m_pAlias->SetColor(engine::Color3B(252, 222, 5));
    m_pAlias->SetStoke(engine::Color3B(104, 48, 6), 2, 255);
    m_pAlias->setPosition(66.f, 44.f);
    addChild(m_pAlias, 5);
    m_pAvatar = AvatarLoader::create();
    m_pAvatar->setPosition(30.f, 30.f);
    m_pAvatar->SetAliasLabel(m_pAlias);
    m_pAvatar->Scale2(60.f, 60.f);
    addChild(m_pAvatar, 5);
    // The time limit runs from the start, so a line whose head info never
    // comes still leaves.
    scheduleUpdate();
    if (g_pPHIManager != nullptr) {
        m_bAsked = true;
        g_pPHIManager->OptPhile(m_iSender, this, &BarrageElem::onPhileOK);
    }
}

// The name's width is read after DoLoad, because the loader holds that label. A name 140 wide is
// centred at 66 + 70 = 136 and widens a 166-unit line to 206, so the line leaves only when its
// longer part is out of view. Clearing m_bAsked keeps Leave and the destructor from removing a
// callback already answered.
void BarrageElem::onPhileOK(engine::Node*, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || m_bGone) return;
    m_bAsked = false;
    if (m_pAvatar != nullptr) m_pAvatar->DoLoad(m_iSender, *phi->GetMui());
    if (m_pAlias != nullptr) {
        const float w = m_pAlias->getContentSize().width;
        m_pAlias->setPosition(66.f + w / 2.f, 44.f);
        if (66.f + w > m_fWidth) m_fWidth = 66.f + w;
    }
    // Starts at the right edge in one of four rows 65 units apart; lane 5 & 3 is row 1, at SCR_H -
    // 145.
    setPosition(SCR_W, SCR_H - 80.f - 65.f * static_cast<float>(m_iLane & 3));
    setVisible(true);
    m_bMoving = true;
}

void BarrageElem::update(float dt) {
    if (m_bGone) return;
    m_fAlive += dt;
    if (m_bMoving) {
        engine::Vec2 p = getPosition();
        p.x -= 2.5f;
        setPosition(p);
        if (m_pFrame != nullptr) {
            m_pFrame->clear();
            const engine::Color4F red(1.f, 0.f, 0.f, 1.f);
            const float r = m_fWidth + 2.f;
            m_pFrame->drawSegment(engine::Vec2(-2.f, -2.f), engine::Vec2(r, -2.f), 1.f, red);
            m_pFrame->drawSegment(engine::Vec2(r, -2.f), engine::Vec2(r, 62.f), 1.f, red);
            m_pFrame->drawSegment(engine::Vec2(r, 62.f), engine::Vec2(-2.f, 62.f), 1.f, red);
            m_pFrame->drawSegment(engine::Vec2(-2.f, 62.f), engine::Vec2(-2.f, -2.f), 1.f, red);
        }
        // The line is done once its right end has passed x = 0. Returning at once matters, as
        // Leave may destroy this object.
        if (p.x + m_fWidth < 0.f) return Leave();
    }
    if (m_fAlive > static_cast<float>(kLifeSeconds)) Leave();
}

// m_bGone is set first so that a late update or callback does nothing. The parent is left last,
// because that may free the object and no member may be touched afterwards; ChatData is told of
// the removal before that.
void BarrageElem::Leave() {
    m_bGone = true;
    unscheduleUpdate();
    if (m_bAsked && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(m_iSender, this);
    m_bAsked = false;
    if (g_pGamePlayer != nullptr && g_pGamePlayer->getChatData() != nullptr) g_pGamePlayer->getChatData()->onBarrageDel();
    removeFromParent();
}
