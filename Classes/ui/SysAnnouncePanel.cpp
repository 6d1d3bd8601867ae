/*
 * Runs a one-text-at-a-time ticker as a cycle: update polls for a text, Start fades the bar in and
 * scrolls the label, FlyEndHandler fades the bar out, and FadeOutHandler hides the layer.
 * Visibility doubles as the busy flag, so hiding is what allows the next text to be taken. The
 * system variant shares all this and overrides only the title, outline colour and source queue.
 */
#include "ui/SysAnnouncePanel.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "actions/Sequence.h"
#include "data/GamePlayer.h"
#include "data/SystemAnnounceData.h"
#include "render/ClippingNode.h"
#include "sprites/Sprite.h"
#include "ui/SysAnnounceSysPanel.h"
#include "zel/control/MyLabelTTF.h"

SysAnnouncePanel* SysAnnouncePanel::create() { return engine::createObject<SysAnnouncePanel>(); }

SysAnnounceSysPanel* SysAnnounceSysPanel::create() { return engine::createObject<SysAnnounceSysPanel>(); }

void SysAnnounceSysPanel::Shift(SystemAnnounceData& data, std::string& text) { data.ShiftInfoSys(text); }

void SysAnnouncePanel::Shift(SystemAnnounceData& data, std::string& text) { data.ShiftInfo(text); }

void SysAnnouncePanel::onEnter() {
    engine::Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    Build();
}

// Runs from onEnter, not the constructor, so the virtual Title and Outline reach a derived
// ticker's versions.
void SysAnnouncePanel::Build() {
    m_pBg = engine::Sprite::createWithSpriteFrameName("gonggaobg.png");
    // An empty sprite takes the place of a missing picture, so the children below still have a
    // parent; its zero width is why the stencil checks before dividing.
    if (m_pBg == nullptr) m_pBg = engine::Sprite::create();
    addChild(m_pBg, 5);
    const engine::Size size = m_pBg->getContentSize();
    const engine::Color3B outline = Outline();
    if (MyLabelTTF* title = MyLabelTTF::create(Title(), FN_HAIBAO, 20)) {
        title->SetStoke(outline, 1, 169);
        title->setPosition(5.f + title->getContentSize().width / 2.f, size.height / 2.f);
        m_pBg->addChild(title, 5);
    }
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName("gonggaobg.png");
    if (stencil != nullptr && size.width > 0.f) {
        // Narrows the visible window to leave room for the title. For a bar 500 wide the scale is
        // 0.9 and the centre 275, so text shows from x 50 to 500.
        stencil->setScaleX((size.width - 50.f) / size.width);
        stencil->setPosition(25.f + size.width / 2.f, size.height / 2.f);
    }
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(0.f, 0.f);
    m_pBg->addChild(clip, 10);
    m_pLabel = MyLabelTTF::create("TEST", FN_HEITI, 18);
    m_pLabel->SetStoke(outline, 1, 169);
    m_pLabel->setPosition(0.f, size.height / 2.f);
    clip->addChild(m_pLabel);
    scheduleUpdate();
    setVisible(false);
}

void SysAnnouncePanel::update(float dt) {
    m_fSeconds += dt;
    if (m_fSeconds <= m_fNextCheck) return;
    // Counts a second from this frame, not from the missed mark, so a long frame causes no burst
    // of checks.
    m_fNextCheck = m_fSeconds + 1.f;
    // Must come before Shift, which takes a text from the queue: one fetched during a scroll would
    // be lost.
    if (isVisible() || g_pGamePlayer == nullptr) return;
    SystemAnnounceData* data = g_pGamePlayer->GetSystemAnnounceData();
    if (data == nullptr) return;
    std::string text;
    Shift(*data, text);
    if (!text.empty()) Start(text);
}

void SysAnnouncePanel::Start(const std::string& text) {
    if (m_pBg == nullptr || m_pLabel == nullptr) return;
    setVisible(true);
    m_pBg->stopAllActions();
    m_pBg->setOpacity(0);
    m_pBg->runAction(engine::FadeIn::create(0.5f));
    m_pLabel->SetString(text.c_str());
    const float bgWidth = m_pBg->getContentSize().width;
    const float width = m_pLabel->getContentSize().width;
    m_pLabel->stopAllActions();
    m_pLabel->setPosition(bgWidth + width / 2.f, m_pLabel->getPosition().y);
    // With a bar of 500 and a text of 200 the centre starts at 600 and travels 670 in 13.4 seconds
    // to -70. The text's right edge then stands at 30, left of the window's edge at 50.
    const float distance = bgWidth + width - 30.f;
    m_pLabel->runAction(engine::Sequence::create(
        {engine::MoveBy::create(distance / kSpeed, engine::Vec2(-distance, 0.f)),
         engine::CallFunc::create(this, &SysAnnouncePanel::FlyEndHandler)}));
}

void SysAnnouncePanel::FlyEndHandler() {
    if (m_pBg == nullptr) return;
    m_pBg->runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.5f), engine::CallFunc::create(this, &SysAnnouncePanel::FadeOutHandler)}));
}

void SysAnnouncePanel::FadeOutHandler() { setVisible(false); }
