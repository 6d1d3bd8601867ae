/*
 * Lays out the prize brackets in three columns, one for each city star count, with a detail button
 * beside each bracket. The table kBrackets drives the layout: stars picks the column, the order of
 * entries picks the row, and the handler is bound to the button. A tap runs that handler, which
 * passes its stars and bracket to ShowScoreAward, and the main panel opens the prizes.
 */
#include "ui/compete/ToplistScoreAwardSelectPanel.h"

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
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

using P = ToplistScoreAwardSelectPanel;
// The button callback receives just the sender, so the bracket is carried by the choice of handler
// and not by an argument.
struct Bracket_t {
    int stars;
    const char* rank;
    const char* pack;
    void (P::*handler)(engine::Ref*);
};
// Entries of equal stars fill their column from the top in this order. The number at the end of
// the handler name follows the same order, so moving an entry moves its text and its button
// together.
const Bracket_t kBrackets[] = {
    {3, "第1名", "3星钻石奖励包", &P::OnClick3_1},      {3, "第2名", "3星白金奖励包", &P::OnClick3_2},
    {3, "第3名", "3星黄金奖励包", &P::OnClick3_3},      {3, "第4~10名", "3星白银奖励包", &P::OnClick3_4},
    {3, "第11~60名", "3星青铜奖励包", &P::OnClick3_5},  {2, "第1名", "2星钻石奖励包", &P::OnClick2_1},
    {2, "第2名", "2星白金奖励包", &P::OnClick2_2},      {2, "第3~10名", "2星黄金奖励包", &P::OnClick2_3},
    {2, "第11~60名", "2星白银奖励包", &P::OnClick2_4},  {1, "第1名", "1星钻石奖励包", &P::OnClick1_1},
    {1, "第2名", "1星白金奖励包", &P::OnClick1_2},      {1, "第3~200名", "1星黄金奖励包", &P::OnClick1_3},
};

}  // namespace

ToplistScoreAwardSelectPanel* ToplistScoreAwardSelectPanel::create() {
    return engine::createObject<ToplistScoreAwardSelectPanel>();
}

ToplistScoreAwardSelectPanel::~ToplistScoreAwardSelectPanel() = default;

bool ToplistScoreAwardSelectPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("ToplistScoreAwardSelectPanel");
    return true;
}

void ToplistScoreAwardSelectPanel::onEnter() {
    engine::Layer::onEnter();
    // onEnter runs again when the layer is put back into a running scene, and the flag keeps the
    // content from being built twice.
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    if (engine::Sprite* bg = MyDownLoader::Shared()->CreateMdlSprite("pic/bigbackground.png")) {
        bg->setPosition(480.f, 320.f);
        content->addChild(bg, -2);
    }
    ScreenFrame::TwoLayerTitle(content, "城市繁荣度奖励", engine::Vec2(478.f, 539.f), 48.f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&ToplistScoreAwardSelectPanel::OnClickClose))) {
        close->setPosition(890.f, 580.f);
        close->setScale(1.2f);
        menu->addChild(close);
    }
    const char* heads[3] = {"3星城市排行", "2星城市排行", "1星城市排行"};
    for (int c = 0; c < 3; ++c) PlaceLabel(content, heads[c], engine::Vec2(190.f + 290.f * c, 470.f), kText.Sized(24));
    // Next free row for each star count. Stars run from 1 to 3 and index the array directly, so
    // slot 0 stays unused.
    int row[4] = {0, 0, 0, 0};
    for (const Bracket_t& b : kBrackets) {
        // Three stars give column 0 at x 190, and one star gives column 2 at x 770, in line with
        // the headings.
        const int column = 3 - b.stars;
        const float x = 190.f + 290.f * column;
        // The counter steps after its value is used: the first three-star bracket lies at 420 and
        // the third at 420 - 110 = 310.
        const float y = 420.f - 55.f * row[b.stars]++;
        PlaceBoxLabel(content, b.rank, engine::Vec2(x - 40.f, y + 12.f), engine::Size(180.f, 24.f), kText.Sized(22));
        PlaceBoxLabel(content, b.pack, engine::Vec2(x - 40.f, y - 12.f), engine::Size(180.f, 24.f), kText.Sized(22));
        // The cast drops the panel type from the handler. It holds because the target passed along
        // with it is this same panel.
        MyButton* detail = MyButton::create("upgrade_up.png", "upgrade_down.png", this, static_cast<engine::MenuHandler>(b.handler));
        // The bracket keeps its texts even if the button could not be made, and its row is already
        // counted.
        if (detail == nullptr) continue;
        detail->SetText("详情", FN_HEITI, 30, 0);
        detail->setScale(0.5f);
        detail->setPosition(x + 90.f, y);
        menu->addChild(detail);
    }
    Func::AdjustPos(content, false);
}

void ToplistScoreAwardSelectPanel::ShowScoreAward(int stars, int bracket) {
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnShowToplistScoreAward(stars, bracket);
    SoundFactory::OnBtnClick();
}

void ToplistScoreAwardSelectPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideToplistScoreAwardSelect();
}
