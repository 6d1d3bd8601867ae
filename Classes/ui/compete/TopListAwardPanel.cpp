/*
 * Shows a prize picture with headings and notes about when and for which ranking prizes are given.
 * Nothing is built until the layer first enters the scene, and after that the content stays as it
 * is. Closing is left to MainPanel, so the panel does not remove itself.
 */
#include "ui/compete/TopListAwardPanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

TopListAwardPanel* TopListAwardPanel::create() { return engine::createObject<TopListAwardPanel>(); }

TopListAwardPanel::~TopListAwardPanel() = default;

bool TopListAwardPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("TopListAwardPanel");
    return true;
}

void TopListAwardPanel::onEnter() {
    engine::Layer::onEnter();
    // Entering the scene a second time must not add the same content twice.
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("排行榜奖励", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &TopListAwardPanel::OnClickClose);
    // The negative z order keeps the frame behind the picture and labels.
    content->addChild(frame, -1);
    // When no sprite can be made, the picture is left out and the notes and headings are still
    // placed.
    if (engine::Sprite* picture = MyDownLoader::Shared()->CreateMdlSprite("pic/paihangbangjiangli.png")) {
        picture->setPosition(480.f, 290.f);
        content->addChild(picture);
    }
    PlaceLabel(content, "注：", engine::Vec2(110.f, 490.f), kText.Sized(18));
    PlaceBoxLabel(content, "\t奖励如到发放时间未获得，退出游戏重进即可！", engine::Vec2(250.f, 480.f),
                  engine::Size(239.f, 70.f), kText.Sized(18));
    // The later Color call overrides the black in kText for this label only; kText is const and
    // keeps its own colour.
    PlaceLabel(content, "仅全级上周收入排行榜有奖励，新手榜及其他榜没有奖励！", engine::Vec2(480.f, 100.f),
               kText.Sized(18).Color(engine::Color3B(255, 0, 0)));
    PlaceLabel(content, "排名", engine::Vec2(330.f, 430.f), kText.Sized(22));
    PlaceLabel(content, "奖励", engine::Vec2(630.f, 430.f), kText.Sized(22));
    Func::AdjustPos(content, false);
}

void TopListAwardPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideTopListAward();
}
