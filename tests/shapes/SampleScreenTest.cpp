// The sample screen made only of the shared shapes, tapped through as a
// player would: pages, a card's properties, the rule pages, the search,
// the tabs, the settings, a garage bought after "是" and a train stored
// behind the lock code, then closed.
#include <gtest/gtest.h>

#include "SampleScreen.h"
#include "ShapesFixture.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/RulePopup.h"
#include "ui/common/SearchBox.h"
#include "ui/common/SettingsPopup.h"
#include "ui/common/TabGroup.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace shapestest {
namespace {

using SampleScreenTest = ShapesTest;

TEST(SampleRows, TheListBuilderFollowsTabFilterAndSettings) {
    EXPECT_EQ(BuildSampleRows(0, nullptr, false).size(), 8u);
    EXPECT_EQ(BuildSampleRows(0, nullptr, true).size(), 6u);
    EXPECT_EQ(BuildSampleRows(1, nullptr, false).size(), 3u);
}

TEST_F(SampleScreenTest, TappedThrough) {
    SampleScreen* s = Open(SampleScreen::create());
    s->setVisible(false);
    s->OnShow();
    StepFor(1.2f);
    EXPECT_EQ(s->GetBar()->GetText(), "01/02");
    EXPECT_TRUE(Shows("和谐号一"));
    EXPECT_TRUE(Shows("3级车队"));
    Screenshot("1-trains-page-1");

    // The second page: four trains, one of a type the data does not know,
    // shown as an empty card.
    ASSERT_TRUE(TapButton(s->GetBar()->GetNext()));
    EXPECT_EQ(s->GetBar()->GetText(), "02/02");
    EXPECT_TRUE(Shows("复兴号三"));
    EXPECT_TRUE(Shows("神马都没有。。。。。。"));
    EXPECT_FALSE(Shows("无名号"));
    Screenshot("2-trains-page-2");

    // A card's tap shows its properties; the rule button hides them.
    MyPageList* trains = s->GetList(0);
    ASSERT_FALSE(trains->GetCells().empty());
    MyButton* card = nullptr;
    for (engine::Node* n : trains->GetCells()[0]->getChildren())
        for (engine::Node* m : n->getChildren())
            if (auto* b = dynamic_cast<MyButton*>(m); b != nullptr && card == nullptr) card = b;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(TapButton(card));
    EXPECT_TRUE(s->GetProp()->IsShown());
    EXPECT_TRUE(Shows("机车性能说明"));
    Screenshot("3-properties");
    ASSERT_TRUE(Tap("规则"));
    EXPECT_FALSE(s->GetProp()->IsShown());
    EXPECT_TRUE(Shows("放入机车可以获得点卷。"));
    ASSERT_TRUE(TapButton(s->GetRule()->GetNext()));
    EXPECT_TRUE(Shows("第二页：每个形状只写一次。"));
    Screenshot("4-rule-page-2");
    ASSERT_TRUE(TapButton(s->GetRule()->GetFrame()->GetClose()));
    EXPECT_FALSE(s->GetRule()->isVisible());

    // Search: only the matching trains.
    s->GetSearch()->SetText("复兴");
    ASSERT_TRUE(Tap("查找"));
    EXPECT_EQ(s->GetBar()->GetText(), "01/01");
    EXPECT_TRUE(Shows("复兴号二"));
    EXPECT_FALSE(Shows("和谐号一"));
    Screenshot("5-searched");

    // The parts tab: the search goes off, the text stays; one bar pages it.
    ASSERT_TRUE(Tap("零件"));
    EXPECT_FALSE(s->GetSearch()->IsActive());
    EXPECT_EQ(s->GetSearch()->GetText(), "复兴");
    EXPECT_EQ(s->GetBar()->GetList(), s->GetList(1));
    EXPECT_EQ(s->GetBar()->GetText(), "01/01");
    EXPECT_TRUE(Shows("车头 × 2"));
    EXPECT_TRUE(Shows("底盘 × 3"));
    EXPECT_FALSE(Shows("复兴号二")) << "the trains tab's list is hidden";
    Screenshot("6-parts");
    ASSERT_TRUE(Tap("机车"));
    EXPECT_EQ(s->GetBar()->GetText(), "01/02") << "back on trains, the search is off";

    // Settings: only groups above level 1.
    ASSERT_TRUE(Tap("设置"));
    ASSERT_TRUE(TapButton(s->GetSetting()->GetBox(0)));
    EXPECT_TRUE(s->GetSetting()->IsOn(0));
    EXPECT_FALSE(Shows("和谐号一"));
    Screenshot("7-settings");
    s->OnCloseSetting(nullptr);

    // Buying a garage: asked, then sent, then answered.
    (void)TakeSent();
    ASSERT_TRUE(Tap("购买车库"));
    EXPECT_TRUE(Sent<CGGarageUpgradeReq>().empty()) << "nothing before the answer";
    Screenshot("8-buy-garage-asked");
    ASSERT_TRUE(TapBox("是"));
    auto garage = Sent<CGGarageUpgradeReq>();
    ASSERT_EQ(garage.size(), 1u);
    EXPECT_EQ(garage[0]->GetReqType(), 0);
    CGGarageUpgradeRes res;
    res.SetRes(0);
    Reply(res);
    EXPECT_TRUE(Shows("车库升级成功！"));
    Screenshot("9-garage-bought");
    ASSERT_TRUE(TapBox("确定"));

    // Storing a train passes the lock code first (none set here).
    ASSERT_TRUE(Tap("封存"));
    ASSERT_TRUE(TapBox("是"));
    auto stored = Sent<CGDisableTrainReq>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->GetInBagID(), 2) << "the first card listed with groups above 1";

    // Closed: it flies out and frees its cells.
    s->OnHide();
    StepFor(1.2f);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(trains->GetCells().empty());
    EXPECT_TRUE(s->GetList(1)->GetCells().empty());
}

}  // namespace
}  // namespace shapestest
