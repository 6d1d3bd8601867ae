/*
 * Builds the common dressing of a screen as one node and passes its close tap on to the screen.
 * init stacks the layers by z order: background 0, panel 1, title 5, menu 10, so the buttons lie
 * above everything else here. The title's holder node is kept so that SetTitle can rewrite it
 * later. A tap on the close button reaches OnClickClose, which plays the sound and then runs the
 * callback stored by SetOnClose.
 */
#include "ui/common/ScreenFrame.h"

#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "ui/PageTitle.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

ScreenFrame* ScreenFrame::create(const char* title, const engine::Vec2& closePos, Kind kind,
                                 const engine::Size& nineSize, const engine::Vec2& titlePos, float titleSize) {
    return engine::createObject<ScreenFrame>(title, closePos, kind, nineSize, titlePos, titleSize);
}

engine::Sprite* ScreenFrame::Picture(const std::string& name) {
    // Only a name that starts with "pic/" is a file path: "pic/a.png" goes on to the next lines,
    // while "pic" or an empty name is shorter than the prefix, compares unequal and is looked up
    // as a sprite frame.
    if (name.compare(0, 4, "pic/") != 0) return engine::Sprite::createWithSpriteFrameName(name);
    MyDownLoader* mdl = g_pMain != nullptr ? g_pMain->GetMdl() : nullptr;
    return mdl != nullptr ? mdl->CreateMdlSprite(name) : engine::Sprite::create(name);
}

engine::Node* ScreenFrame::TwoLayerTitle(engine::Node* parent, const char* text, const engine::Vec2& pos,
                                         float size) {
    engine::Node* holder = engine::Node::create();
    holder->setName("TwoLayerTitle");
    // The layers sit at the holder's origin, so moving the holder moves both together.
    PageTitle::Add(holder, text != nullptr ? text : "", engine::Vec2(0.f, 0.f), 0, nullptr, size);
    holder->setPosition(pos);
    // With a null parent the holder is returned unattached, and the caller has to add it.
    if (parent != nullptr) parent->addChild(holder, 5);
    return holder;
}

bool ScreenFrame::init(const char* title, const engine::Vec2& closePos, Kind kind, const engine::Size& nineSize,
                       const engine::Vec2& titlePos, float titleSize) {
    if (!engine::Node::init()) return false;
    setName("ScreenFrame");
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("background.png")) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, 0);
    }
    if (kind == kNine) {
        if (auto* nine = engine::Scale9Sprite::createWithSpriteFrameName("background_bg.png")) {
            nine->setPreferredSize(nineSize);
            nine->setPosition(480.f, 305.f);
            addChild(nine, 1);
        }
    } else if (engine::Sprite* over = engine::Sprite::createWithSpriteFrameName("background_1.png")) {
        over->setPosition(480.f, 305.f);
        addChild(over, 1);
    }
    m_pTitle = TwoLayerTitle(this, title, titlePos, titleSize);
    m_pClose = MyButton::CIClose(this, engine::handler(&ScreenFrame::OnClickClose));
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    // Without a close button the menu is still created and added, so GetMenu works after init
    // while GetClose returns null.
    if (m_pClose != nullptr) {
        m_pClose->setScale(1.2f);
        m_pClose->setPosition(closePos);
        m_pMenu->addChild(m_pClose);
    }
    addChild(m_pMenu, 10);
    return true;
}

void ScreenFrame::SetTitle(const char* text) {
    if (m_pTitle == nullptr) return;
    // Every label directly under the holder gets the same text; changing just one would leave the
    // old words showing in the other layer.
    for (engine::Node* child : m_pTitle->getChildren())
        if (auto* label = dynamic_cast<MyLabelTTF*>(child)) label->SetString(text != nullptr ? text : "");
}

void ScreenFrame::OnClickClose(engine::Ref* sender) {
    engine::CalleeGuard keep(this);
    if (m_bCloseSound) SoundFactory::OnClose();
    m_onClose(sender);
}
