/*
 * Lays out a fixed rules text with a star beside each paragraph, once, on the first entry into the
 * scene. Closing is left to the root panel, which the close handler asks to hide this one.
 */
#include "ui/compete/CelebrationRulePanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "ui/MainPanel.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"

// Five paragraphs, each ended by a blank line. The stars in onEnter stand at fixed heights 62
// apart (430, 368, 306, 244, 182), so a change to the paragraph count or the font size needs a
// matching change there.
const char* const CelebrationRulePanel::kText =
    "业绩赛为常驻活动！每六周循环一轮！业绩分每轮清空一次！\n\n"
    "业绩分等于你的火车经营收入\n\n"
    "业绩分达到要求分数，即可获得对应级别机车。\n\n"
    "机车将自动放置到你的机车车库，需要手动启用。\n\n"
    "为鼓励大家参加联盟活动，运输联盟旅客将获得2倍业绩积分！\n\n";

CelebrationRulePanel* CelebrationRulePanel::create() { return engine::createObject<CelebrationRulePanel>(); }

bool CelebrationRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("CelebrationRulePanel");
    return true;
}

void CelebrationRulePanel::onEnter() {
    engine::Layer::onEnter();
    // Guards against a second set of children when the layer leaves the scene and comes back.
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("业绩赛规则", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &CelebrationRulePanel::OnClickClose);
    content->addChild(frame, -1);
    // A star before each paragraph.
    for (int i = 0; i < 5; ++i) compete::Picture(content, "xing.png", engine::Vec2(215.f, 430.f - 62.f * i), 2);
    if (MyLabelTTF* text = MyLabelTTF::createLT(kText, FN_HEITI, 18, engine::Size(500.f, 310.f), 0, 0)) {
        text->SetColor(engine::Color3B(0, 0, 0));
        text->setPosition(480.f, 300.f);
        content->addChild(text);
    }
    Func::AdjustPos(content, false);
}

void CelebrationRulePanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideCelebrationRulePanel();
}
