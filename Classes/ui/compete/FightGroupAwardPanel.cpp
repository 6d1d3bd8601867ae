/*
 * Pages through award pictures that all lie at the same spot, with only the current page's picture
 * visible. The pictures and the page bar are created on the first entry. From then on the arrow
 * handlers change awardPage and call Fresh, which brings both pictures and bar in line with it.
 */
#include "ui/compete/FightGroupAwardPanel.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"

FightGroupAwardPanel* FightGroupAwardPanel::create() { return engine::createObject<FightGroupAwardPanel>(); }

bool FightGroupAwardPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("FightGroupAwardPanel");
    return true;
}

void FightGroupAwardPanel::onEnter() {
    engine::Layer::onEnter();
    // A second entry keeps the pictures and the page that was open.
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("奖励", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &FightGroupAwardPanel::OnClickClose);
    content->addChild(frame, -1);
    for (int i = 0; i < kPages; ++i) {
        // File names count from 1 like awardPage: i = 0 loads "pic/paiweisai_award_1.png".
        const std::string path = "pic/paiweisai_award_" + std::to_string(i + 1) + ".png";
        m_aPictures[i] = ScreenFrame::Picture(path);
        // A picture that cannot be had leaves its page blank; the page still counts and can be
        // turned to.
        if (m_aPictures[i] == nullptr) continue;
        m_aPictures[i]->setPosition(480.f, 300.f);
        content->addChild(m_aPictures[i]);
    }
    m_pBar = PageBar::create(2, engine::Vec2(130.f, 300.f), engine::Vec2(830.f, 300.f), engine::Vec2(480.f, 60.f));
    m_pBar->SetArrowHandlers(this, &FightGroupAwardPanel::OnClickLeft, &FightGroupAwardPanel::OnClickRight);
    content->addChild(m_pBar, 5);
    Func::AdjustPos(content, false);
    // Must come after the pictures and the bar exist: until this call all the pictures are visible
    // on top of each other.
    Fresh();
}

// awardPage runs from 1 to kPages while the array starts at 0, hence the i + 1: page 2 shows
// m_aPictures[1].
void FightGroupAwardPanel::Fresh() {
    for (int i = 0; i < kPages; ++i)
        if (m_aPictures[i] != nullptr) m_aPictures[i]->setVisible(i + 1 == awardPage);
    // "01/03" .. "03/03"; the left arrow above page 1, the right one below 3.
    if (m_pBar != nullptr) m_pBar->SetPages(awardPage, kPages);
}

void FightGroupAwardPanel::OnClickLeft(engine::Ref* /*sender*/) {
    // Stops at page 1 instead of wrapping round; the sound plays even when the page stays the
    // same.
    if (awardPage > 1) --awardPage;
    Fresh();
    SoundFactory::OnBtnClick();
}

void FightGroupAwardPanel::OnClickRight(engine::Ref* /*sender*/) {
    // Stops at the last page in the same way, which keeps awardPage within the pictures.
    if (awardPage < kPages) ++awardPage;
    Fresh();
    SoundFactory::OnBtnClick();
}

void FightGroupAwardPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's button played the close sound.
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideFightGroupAwardPanel();
}
