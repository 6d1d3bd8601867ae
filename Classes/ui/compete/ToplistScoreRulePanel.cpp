/*
 * Shows a fixed rule text in a framed layer. onEnter builds it once by stacking two blocks with
 * SetContent, which returns where the next block starts, and closing is passed on to the main
 * panel.
 */
#include "ui/compete/ToplistScoreRulePanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// The height of this text is not measured. onEnter reserves 15 lines for it, so a longer text or
// other wrapping needs a new count there.
const char* const kRule =
    "1、公司等级达到10级开启城市繁荣系统，城市繁荣度由所有公司运输到该城市的收入计算得出。\n"
    "2、城市的繁荣度排名决定该城市内公司排名奖励的好坏。\n"
    "3、繁荣度排名前60的三星城市、前60的二星城市和前200的一星城市，城市内排名前100的公司均可获得奖励。\n"
    "4、繁荣度排行每天5:00更新，奖励每周发放一次，以周三5:00前的排名为准，于周三5:00发放；周三5:00至周四5:00为维护期，不计算繁荣度。\n"
    "5、每个三星城市排名第一的公司，其名称和头像将显示在地图上该城市的图标上。\n"
    "6、公司总业绩的20%计入其联盟贡献，包括周三至周四期间的收入。\n"
    "7、在城市内排名前100的公司，在该城市车站刷新的客货和箱子增加30%至50%。";

}  // namespace

ToplistScoreRulePanel* ToplistScoreRulePanel::create() { return engine::createObject<ToplistScoreRulePanel>(); }

ToplistScoreRulePanel::~ToplistScoreRulePanel() = default;

bool ToplistScoreRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("ToplistScoreRulePanel");
    return true;
}

void ToplistScoreRulePanel::onEnter() {
    engine::Layer::onEnter();
    // The content node doubles as the built mark, so entering again adds nothing.
    if (m_pContent != nullptr) return;
    m_pContent = engine::Node::create();
    addChild(m_pContent);
    ScreenFrame* frame = ScreenFrame::create("城市繁荣度说明", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &ToplistScoreRulePanel::OnClickClose);
    frame->SetCloseSound(false);  // the close plays the click sound alone
    m_pContent->addChild(frame, -1);
    float top = 0.f;
    // The heading takes 1 * (24 + 3) = 27 points, so the body starts at 27. The body takes 15 *
    // (18 + 3) = 315 and is placed at y 490 - 27 - 157.5 = 305.5.
    top = SetContent("城市繁荣系统规则：", false, 1, top);
    SetContent(kRule, true, 15, top);
    Func::AdjustPos(m_pContent, false);
}

float ToplistScoreRulePanel::SetContent(const char* text, bool isBody, int lines, float top) {
    const float size = isBody ? 18.f : 24.f;
    // Three points of spacing are added per line. With 0 lines the height is 0 and top comes back
    // unchanged.
    const float height = lines < 1 ? lines * size : lines * (size + 3.f);
    // top counts down from the first line under the title.
    PlaceBoxLabel(m_pContent, text, engine::Vec2(480.f, 490.f - top - height / 2.f), engine::Size(518.f, height),
                  kText.Sized(size));
    return top + height;
}

void ToplistScoreRulePanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideToplistScoreRule();
}
