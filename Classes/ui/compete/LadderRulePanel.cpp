/*
 * Shows the ladder rules with a star beside each, and a button that signs the player up. The layer
 * is created empty and builds its content on first entering the scene. Both buttons hand their
 * work on: signing up becomes a request through the global player object, and closing goes through
 * MainPanel, which owns the decision to hide the panel.
 */
#include "ui/compete/LadderRulePanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

// The last two literals have no comma between them, so they join into the fifth rule and the array
// keeps exactly five entries.
const char* const LadderRulePanel::kRules[5] = {
    "点击报名按钮，即可直接参加本轮和下轮比赛，每轮比赛为期6天，从每周周三到下周周一结束，每周周二停赛一天。",
    "每天比赛结果可以在比赛结束后的第二天的凌晨1点后在本轮比赛记录中查询,奖励将自动发放！",
    "根据每日运营利润来判断胜负，每日比赛胜利积3分,平局1分，失败0分。每日胜利方可获得3点卷奖励。",
    "每周二进行本轮联赛积分统计,奖励发放。根据最终积分进行星级的晋级降级,每等级的晋级为12分，保级分为9分。",
    "未报名参加比赛，自动视为放弃比赛。（连续两周未报名参加比赛，则自动降级）,统计结束后点击联赛按钮可查看联赛结果,"
    "联赛奖励将会自动发放给玩家,物品会发到仓库。",
};

LadderRulePanel* LadderRulePanel::create() { return engine::createObject<LadderRulePanel>(); }

LadderRulePanel::~LadderRulePanel() = default;

bool LadderRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("LadderRulePanel");
    return true;
}

void LadderRulePanel::onEnter() {
    engine::Layer::onEnter();
    // onEnter runs again whenever the layer re-enters the scene; without this flag a second frame,
    // rules and menu would be stacked on the first.
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("天梯赛规则", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &LadderRulePanel::OnClickClose);
    content->addChild(frame, -1);
    float y = 460.f;
    for (const char* rule : kRules) {
        compete::Picture(content, "xing.png", engine::Vec2(130.f, y + 14.f));
        // Each box is 66 high and the step is 72, which leaves a gap of 6. The five rules stand at
        // y 460, 388, 316, 244 and 172, clear of the button at y 70.
        PlaceBoxLabel(content, rule, engine::Vec2(480.f, y), engine::Size(660.f, 66.f), kText.Sized(18));
        y -= 72.f;
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    if (MyButton* b = MyButton::CIBRect(this, engine::handler(&LadderRulePanel::OnSignUp), "报 名", 24)) {
        b->setPosition(480.f, 70.f);
        menu->addChild(b);
    }
    Func::AdjustPos(content, false);
}

void LadderRulePanel::OnSignUp(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Only sends the request; the panel stays open and shows no result itself.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqFGSignUpLadderMatch();
}

void LadderRulePanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideLadderRule();
}
