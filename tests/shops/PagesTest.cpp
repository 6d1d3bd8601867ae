// The general pages as a player uses them: the rule page and its arrows,
// the help pages, and the two announcement tickers fed by the server's
// announcements.
#include <functional>

#include "ScreenTest.h"
#include "app/MyGate.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "sprites/Sprite.h"
#include "ShopsSupport.h"
#include "data/GamePlayer.h"
#include "data/SystemAnnounceData.h"
#include "ui/HelpPanel.h"
#include "ui/MainPanel.h"
#include "ui/RulePanel.h"
#include "ui/SysAnnouncePanel.h"
#include "ui/SysAnnounceSysPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

// Fixture with small rule and announcement tables of its own. Rule 29 has one row, 37 has three
// and 31 has none, which covers the single page, the turning and the empty page.
class PagesTest : public testkit::ScreenTest {
protected:
    void WriteTables() override {
        // Rows with the same id become the pages of one rule, in table order. The later rows of 37
        // are titled x and y, so a title taken from any row but the first would be noticed. Text
        // values carry their own quotes because they are written into the table as string
        // literals.
        root.Write("static_data/StaticActiveRule.js",
                   Table({Row({{0, "29"}, {1, "\"单页\""}, {2, "\"只有一页\""}}),
                          Row({{0, "37"}, {1, "\"战队规则\""}, {2, "\"第一页\""}}),
                          Row({{0, "37"}, {1, "\"x\""}, {2, "\"第二页\""}}),
                          Row({{0, "37"}, {1, "\"y\""}, {2, "\"第三页\""}})}));
        // Type 1 has two placeholders, so one parameter too few can be tried. Type 200 belongs to
        // the system channel.
        root.Write("static_data/StaticSystemAnnounce.js",
                   Table({Row({{0, "1"}, {1, "\"恭喜{0}获得{1}\""}}), Row({{0, "200"}, {1, "\"系统维护{0}\""}})}));
    }
    RulePanel* Rule() const { return panel->GetRulePanel(); }
    // A missing panel or label also gives an empty text, so tests first assert that the panel
    // exists.
    std::string RuleText() const {
        return Rule() != nullptr && Rule()->GetTextLabel() != nullptr ? Rule()->GetTextLabel()->GetString() : "";
    }
    // Builds an announcement whose parameters fill {0}, {1} and so on in the order given.
    static CGSystemAnnounceNotice Ann(int id, int type, std::initializer_list<const char*> params, int times = 5) {
        CGSystemAnnounceNotice n;
        n.SetAnnid(id);
        n.SetSysAnnTypeID(static_cast<short>(type));
        n.SetDailytimes(static_cast<short>(times));
        n.SetInterval(1);
        // As milliseconds since 1970 this lies in the year 2096, so the announcement does not run
        // out during a test.
        n.SetEnddt(4e12);
        auto** list = new CGSysAnnParamListElement*[params.size()];
        int i = 0;
        for (const char* p : params) {
            list[i] = new CGSysAnnParamListElement();
            // The index moves on only after the parameter is set, and ends as the number of
            // parameters, which becomes the list length.
            list[i++]->SetParam(p);
        }
        n.SetPParamList(list);
        n.SetParamListLen(i);
        return n;
    }
};

TEST_F(PagesTest, ARuleWithOneRowShowsNoArrows) {
    panel->OnShowRulePanel(29);
    Step();
    ASSERT_NE(Rule(), nullptr);
    EXPECT_TRUE(Shows("单页"));
    EXPECT_EQ(RuleText(), "只有一页");
    EXPECT_FALSE(Rule()->GetLeftArrow()->isVisible());
    EXPECT_FALSE(Rule()->GetRightArrow()->isVisible());
    Screenshot("rule-one-row");
}

TEST_F(PagesTest, TheRuleArrowsStopAtTheFirstAndLastRow) {
    panel->OnShowRulePanel(37);
    Step();
    ASSERT_NE(Rule(), nullptr);
    EXPECT_TRUE(Shows("战队规则")) << "the first row's title";
    EXPECT_TRUE(Rule()->GetRightArrow()->isVisible());
    EXPECT_EQ(RuleText(), "第一页");
    Screenshot("rule-page-1");
    TapButton(Rule()->GetLeftArrow());
    EXPECT_EQ(RuleText(), "第一页") << "nothing before the first";
    TapButton(Rule()->GetRightArrow());
    TapButton(Rule()->GetRightArrow());
    EXPECT_EQ(RuleText(), "第三页");
    Screenshot("rule-page-3");
    TapButton(Rule()->GetRightArrow());
    EXPECT_EQ(RuleText(), "第三页") << "nothing after the last";
    // One step back from the third page must give the second. Had the tap past the end been
    // counted, this one would only return to the third.
    TapButton(Rule()->GetLeftArrow());
    EXPECT_EQ(RuleText(), "第二页");
    // The close button removes the page.
    MyButton* close = nullptr;
    // Keeps the first button found among the page's children; later finds do not replace it.
    for (engine::Node* n : Rule()->getChildren())
        if (auto* b = shopstest::FindUnder<MyButton>(n)) close = close == nullptr ? b : close;
    ASSERT_NE(close, nullptr);
    TapButton(close);
    EXPECT_EQ(Rule(), nullptr);
}

TEST_F(PagesTest, ARuleIdWithoutRowsOpensAnEmptyPage) {
    // No row has this id. The page still opens, with no text and nothing to turn to.
    panel->OnShowRulePanel(31);
    Step();
    ASSERT_NE(Rule(), nullptr);
    EXPECT_EQ(RuleText(), "");
    EXPECT_FALSE(Rule()->GetRightArrow()->isVisible());
    Screenshot("rule-empty");
}

TEST_F(PagesTest, HelpPagesTurnBetweenTheEnds) {
    panel->OnShowHelpPanel();
    Step();
    HelpPanel* help = panel->GetHelpPanel();
    ASSERT_NE(help, nullptr);
    auto column = [help](int i) { return std::string(help->GetColumn(i)->GetString()); };
    // The length is in bytes: in UTF-8 the digit takes 1, the mark after it 3 and the six
    // characters 18, together 22. The 19 used for the last page is 1 + 3 + 15.
    EXPECT_EQ(column(0).substr(0, 22), "1、功能解锁等级");
    EXPECT_TRUE(Shows("帮助"));
    Screenshot("help-page-1");
    engine::Node* menu = help->GetColumn(0)->getParent();
    std::vector<MyButton*> arrows;
    // Visits a node before its children, so the buttons are listed in drawing-tree order: close,
    // left, right. The lambda is kept in a std::function because it calls itself.
    std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
        if (auto* b = dynamic_cast<MyButton*>(n)) arrows.push_back(b);
        for (engine::Node* c : n->getChildren()) collect(c);
    };
    collect(menu);
    ASSERT_EQ(arrows.size(), 3u) << "close and two arrows";
    MyButton* left = arrows[1];
    MyButton* right = arrows[2];
    TapButton(left);
    EXPECT_EQ(help->GetPage(), 0);
    TapButton(right);
    TapButton(right);
    // Pages count from 0, so two turns reach index 2, the last of three.
    EXPECT_EQ(help->GetPage(), 2);
    EXPECT_EQ(column(1), "") << "the last page has an empty right column";
    EXPECT_EQ(column(0).substr(0, 19), "7、联盟淘汰赛");
    Screenshot("help-page-3");
    TapButton(right);
    EXPECT_EQ(help->GetPage(), 2);
    EXPECT_TRUE(help->GetServiceLine()->isVisible()) << "the gate's showQQ is 1 by default";
    TapButton(arrows[0]);
    EXPECT_EQ(panel->GetHelpPanel(), nullptr) << "transient: gone when closed";
}

TEST_F(PagesTest, WithoutTheGatesQqSwitchTheHelpHasNoServiceLine) {
    // Only the switch matters here, so the server list is empty. The text goes through the gate's
    // own response handler, the way a real answer would.
    const std::string body = R"({"svrs":[],"showQQ":0})";
    engine::HttpRequest* request = engine::HttpRequest::create();
    auto* response = new engine::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    MyGate::Shared()->OnHttpResGateInfo(nullptr, response);
    // Gives back the reference that came with new, once the handler is done with the response.
    response->release();
    // Checked before the panel opens, so a failure here points to reading the answer and not to
    // the help page.
    ASSERT_EQ(MyGate::Shared()->GetCgb().showQQ, 0);
    panel->OnShowHelpPanel();
    Step();
    HelpPanel* help = panel->GetHelpPanel();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->GetServiceLine()->isVisible());
    Shot(help, "help-without-service-line");
}

TEST_F(PagesTest, AnnouncementsScrollOneAfterTheOther) {
    SystemAnnounceData* data = player()->GetSystemAnnounceData();
    // The second parameter looks like a reference to an award group. Without matching award rows
    // it must appear as written.
    CGSystemAnnounceNotice first = Ann(1, 1, {"张三", "agid:12"});
    CGSystemAnnounceNotice second = Ann(2, 1, {"李四"});
    CGSystemAnnounceNotice sys = Ann(3, 200, {"今晚"});
    // All three arrive before the UI root's next check.
    panel->setVisible(false);
    // Announcements 1 and 2 share a channel and have to queue, while 3 goes to the other and can
    // run alongside.
    Reply(first);
    Reply(second);
    Reply(sys);
    panel->setVisible(true);
    EXPECT_NE(data->Get(3, true), nullptr) << "type 200 goes to the system channel";
    EXPECT_EQ(data->Get(3, false), nullptr);
    SysAnnouncePanel* ticker = panel->GetsysAnnouncePanel();
    SysAnnounceSysPanel* sysTicker = panel->GetsysAnnounceSysPanel();
    // Slightly longer than the one-second check, so both tickers have picked up their first text.
    StepFor(1.2f);
    ASSERT_TRUE(ticker->isVisible());
    EXPECT_EQ(std::string(ticker->GetLabel()->GetString()), "恭喜张三获得agid:12") << "no award rows: unchanged";
    EXPECT_TRUE(sysTicker->isVisible()) << "the system ticker runs at the same time";
    EXPECT_EQ(std::string(sysTicker->GetLabel()->GetString()), "系统维护今晚");
    Screenshot("tickers-running");
    // Scrolling at 50 points a second, then a half-second fade.
    const float width = ticker->GetBackground()->getContentSize().width + ticker->GetLabel()->getContentSize().width;
    float waited = 0.f;
    // The limit of 120 seconds makes a ticker that never stops fail the test instead of hanging
    // it.
    while (ticker->isVisible() && waited < 120.f) {
        Step(0.05f);
        waited += 0.05f;
    }
    EXPECT_FALSE(ticker->isVisible());
    // The time follows from the distance: a combined width of 1030 would give 1000 / 50 + 0.5 =
    // 20.5 seconds. The tolerance covers the part already scrolled and the size of the steps.
    EXPECT_NEAR(waited, (width - 30.f) / 50.f + 0.5f, 1.5f);
    float gap = 0.f;
    while (!ticker->isVisible() && gap < 3.f) {
        Step(0.05f);
        gap += 0.05f;
    }
    // One second for the check plus one step of 0.05.
    EXPECT_LE(gap, 1.05f) << "the next text starts at the next check";
    // The name fills {0}; with a single parameter there is nothing for {1}.
    EXPECT_EQ(std::string(ticker->GetLabel()->GetString()), "恭喜李四获得{1}") << "a placeholder without a parameter stays";
    Screenshot("ticker-second");
}
