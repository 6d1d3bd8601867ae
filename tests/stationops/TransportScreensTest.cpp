// The limited-time transport event as a player uses it: which tabs the
// event state shows, a mission's values and award lines, the word counts
// and the two rule pages.
#include "RouteScreensFixture.h"
#include "UtilTestSupport.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "ui/common/TabGroup.h"
#include "ui/train/TransportPanel.h"
#include "ui/train/WordNumRulePanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"

namespace opstest {
namespace {

// The fixture writes small transport, award and rule tables, so that each expected text can be
// worked out by hand. What the panel shows depends on three sources: the event state, which
// chooses the tabs, the word notice, and the answer with the carried amounts.
class TransportScreensTest : public RouteScreensFixture {
protected:
    void SetUp() override {
        RouteScreensFixture::SetUp();
        // Mission 1: 和谐号 between 北京 and 上海; mission 2 present too.
        root.Write("static_data/StaticTransport.js", "[[10,1,1,3],[10,2,2,5]]");
        // Mission 1's awards at 100 (group 900), 200 (group 901) and 300 (words only, 902).
        root.Write("static_data/StaticTransportAward.js", "[[1,100,1,900],[2,200,1,901],[3,300,1,902],[4,50,2,901]]");
        // The first column is the award group and the second the bag type, which decides the
        // wording. Group 900 has one row for each type under test. Type 25 is a word picture and
        // leaves no text.
        root.Write("static_data/StaticAward.js",
                   "[[900,8,0,0,0,0,50,50,0],[900,1,10,0,0,0,1,1,0],[900,16,0,0,0,0,3,3,0],[900,26,0,0,0,0,20,20,0],"
                   "[900,25,4,0,0,0,9,9,0],[901,8,0,0,0,0,80,80,0],[902,25,1,0,0,0,2,2,0]]");
        root.Write("static_data/StaticActiveRule.js", "[[6,\"一\",\"集字规则第一页\"],[7,\"二\",\"集字规则第二页\"]]");
        root.LoadStatic();
    }
    void Words() {
        CGWordNumNotice n;
        n.SetNum0(3);
        // The largest 16-bit value. It must be shown as 65535 and not turn negative.
        n.SetNum7(65535);
        Reply(n);
    }
    TransportPanel* ShowEvent(int state) {
        // The state is set first, because the panel chooses its tabs from it when it is shown.
        Info()->SetTransportAndWord(state);
        panel->OnShowTransportPanel();
        StepFor(1.2f);
        return panel->getTransportPanel();
    }
};

TEST_F(TransportScreensTest, TheEventStateChoosesTheTabs) {
    // The word notice has to be there before the loop. Without it the word tab stays hidden even
    // in the states 11 and 21.
    Words();
    const struct {
        int state;
        bool m1, m2, words;
        int selected;
    } cases[] = {
        {15, true, true, false, TransportPanel::kTabMission1},
        {11, true, true, true, TransportPanel::kTabMission1},
        {21, false, false, true, TransportPanel::kTabWords},
        {0, false, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TransportPanel* t = ShowEvent(c.state);
        ASSERT_NE(t, nullptr);
        // Each opening asks for the carried amounts exactly once.
        EXPECT_EQ(Sent<CGTransportNumReq>().size(), 1u);
        EXPECT_EQ(t->GetTabs()->IsTabShown(0), c.m1);
        EXPECT_EQ(t->GetTabs()->IsTabShown(1), c.m2);
        EXPECT_EQ(t->GetTabs()->IsTabShown(2), c.words);
        // The first visible tab is selected, and -1 means that there is none to select.
        EXPECT_EQ(t->GetTabs()->GetSelected(), c.selected);
        EXPECT_EQ(Shows("点卷火车"), c.m1);
        Screenshot("state-" + std::to_string(c.state));
        panel->OnHideTransportPanel();
        StepFor(1.2f);
    }
}

TEST_F(TransportScreensTest, WithoutAWordNoticeTheWordTabStaysHidden) {
    TransportPanel* t = ShowEvent(21);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->GetTabs()->IsTabShown(2));
    EXPECT_EQ(std::string(t->GetWordLabel(0)->GetString()), "000") << "labels left as they were";
}

TEST_F(TransportScreensTest, AwardsAreWrittenByBagType) {
    // The texts follow the order of the rows in the award table, and the trailing word picture
    // adds neither a text nor a separator.
    EXPECT_EQ(TransportPanel::AwardLine(100, 900), "100：50点卷，和谐号×1，3红宝石，20购物券");
    EXPECT_EQ(TransportPanel::AwardLine(300, 902), "300：") << "word pictures only";
    EXPECT_EQ(TransportPanel::AwardLine(7, 12345), "7：") << "no such group";
}

TEST_F(TransportScreensTest, ACarriedAmountEqualToARowMarksItTaken) {
    TransportPanel* t = ShowEvent(15);
    ASSERT_NE(t, nullptr);
    CGTransportNumRes res;
    // Mission 1 has award rows at 100, 200 and 300. With 200 carried, the rows at 100 and 200 are
    // reached, so an equal amount counts: two are taken and one is open.
    res.SetNum1(200);
    res.SetNum2(10);
    Reply(res);
    // The search is limited to this node, so that a text elsewhere on the screen cannot satisfy a
    // check.
    engine::Node* values = t->GetMissionValues();
    for (const char* text : {"北京、上海", "和谐号", "200", "100：50点卷，和谐号×1，3红宝石，20购物券", "200：80点卷",
                             "300：", "30仓", "速度：200"})
        EXPECT_TRUE(Shows(text, values)) << text;
    int taken = 0, open = 0;
    for (const std::string& s : VisibleTexts(values)) {
        taken += s == "已领取";
        open += s == "(未领取)";
    }
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(open, 1);
    Screenshot("mission-1");
    Tap("高级火车");
    EXPECT_TRUE(Shows("天津、武汉", t->GetMissionValues()));
    EXPECT_TRUE(Shows("50：80点卷", t->GetMissionValues()));
    Screenshot("mission-2");
    // A refused answer leaves the panel as it was.
    CGTransportNumRes refused;
    // Any amount in a refused answer is ignored: mission 2 must go on showing the 10 from the
    // first answer and not 999.
    refused.SetRes(1);
    refused.SetNum2(999);
    Reply(refused);
    EXPECT_TRUE(Shows("10", t->GetMissionValues()));
}

TEST_F(TransportScreensTest, TheWordsAndTheirRules) {
    Words();
    TransportPanel* t = ShowEvent(21);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(t->GetWordLabel(0)->GetString()), "3");
    EXPECT_EQ(std::string(t->GetWordLabel(7)->GetString()), "65535");
    Screenshot("words");
    Tap("规则");
    WordNumRulePanel* rules = panel->GetWordNumRulePanel();
    ASSERT_NE(rules, nullptr);
    EXPECT_FALSE(t->isVisible()) << "the event hides while the rules show";
    EXPECT_EQ(rules->GetPage(), 0);
    EXPECT_TRUE(Shows("集字规则第一页"));
    // The popup turns the pages and the panel reports the page number. There are two pages, 0 and
    // 1, so a second step forward stays at 1.
    rules->GetRule()->OnClickNext(nullptr);
    EXPECT_EQ(rules->GetPage(), 1);
    EXPECT_TRUE(Shows("集字规则第二页"));
    rules->GetRule()->OnClickNext(nullptr);
    EXPECT_EQ(rules->GetPage(), 1);
    Screenshot("rules-2");
    rules->GetRule()->OnClickPre(nullptr);
    EXPECT_EQ(rules->GetPage(), 0);
    rules->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(panel->GetWordNumRulePanel(), nullptr);
    // Closing the rules has to bring back the event panel, which was only hidden and is still the
    // same object.
    EXPECT_TRUE(t->isVisible());
}

}  // namespace
}  // namespace opstest
