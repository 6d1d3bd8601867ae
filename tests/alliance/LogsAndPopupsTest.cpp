// The alliance records and the rule and prize pop-ups as a member uses
// them: the two record tabs with their pages (kept answers reused, late
// answers freed), and the pictures paged by their arrows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/AllianceLogData.h"
#include "data/GamePlayer.h"
#include "util/Func.h"
#include <functional>
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceLogCellRenderer.h"
#include "ui/alliance/AllianceLogPanel.h"
#include "ui/alliance/AllianceMatchAwardPanel.h"
#include "ui/alliance/AllianceMatchRulePanel.h"
#include "ui/alliance/AllianceReawardPanel.h"
#include "ui/alliance/AllianceRulePanel.h"
#include "ui/alliance/AllianceStationFightAwardPanel.h"
#include "ui/alliance/AllianceTaskRulePanel.h"
#include "ui/common/TabGroup.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// Plays a member reading the alliance records and paging through the prize and rule pop-ups, with
// the test answering as the server. Two builders make record answers of a chosen length, and the
// fixture passes them in while sorting out who owns them afterwards. Award records arrive whole
// and are paged in the client, whereas purchase records are asked for page by page. The pop-up
// tests go through the main panel's show and hide calls and fetch the panel again after closing,
// since a closed one is gone.
const int64_t kDay = 1766900000000LL;  // 2025-12-28 13:33 in UTC+8

// Entry i belongs to player 1000 + i and has type i % 4, so four entries cover types 0 to 3. The
// array and its elements are handed to the message by raw pointer, and the builder keeps no hold
// on them.
std::unique_ptr<CGAllianceSendAwardLogRes> AwardLog(int n) {
    std::unique_ptr<CGAllianceSendAwardLogRes> res(new CGAllianceSendAwardLogRes());
    // An empty log still gets an array of one slot, so the list pointer is never null; the length
    // set below says that nothing is in it.
    auto** list = new CGAllianceSendAwardLogElement*[n > 0 ? n : 1];
    for (int i = 0; i < n; ++i) {
        list[i] = new CGAllianceSendAwardLogElement();
        list[i]->SetPlayerid(1000 + i);
        list[i]->SetDt(static_cast<double>(kDay));
        list[i]->SetType(static_cast<unsigned char>(i % 4));
    }
    res->SetPList(list);
    res->SetListLen(n);
    return res;
}

// The total and the number of entries are separate because one answer holds just one page:
// BuyLog(10, 1) is the second page of ten purchases. Each entry gets the same award id.
std::unique_ptr<CGAllianceStoreBuyLogRes> BuyLog(int all, int n, int award = 11) {
    std::unique_ptr<CGAllianceStoreBuyLogRes> res(new CGAllianceStoreBuyLogRes());
    res->SetAllNum(all);
    auto** list = new CGAllianceStoreBuyLogElement*[n > 0 ? n : 1];
    for (int i = 0; i < n; ++i) {
        list[i] = new CGAllianceStoreBuyLogElement();
        list[i]->SetPlayerid(2000 + i);
        list[i]->SetDt(static_cast<double>(kDay));
        list[i]->SetAwardid(static_cast<short>(award));
    }
    res->SetPList(list);
    res->SetListLen(n);
    return res;
}

class LogsAndPopupsTest : public AllianceFixture {
protected:
    // The base set-up has to run first, since opening the window as a member builds on it.
    void SetUp() override {
        AllianceFixture::SetUp();
        OpenAs(kAsMember);
    }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. If the
    // tap fails the result may be null, so callers who need certainty check it.
    AllianceLogPanel* OpenLog() {
        EXPECT_TRUE(Tap("联盟日志", window()));
        Step();
        return ui()->getAllianceLogPanel();
    }
    std::string Label(AllianceLogPanel* log) { return log->GetPageLabel()->GetString(); }
    // Replies a message the client keeps: the test lets go of it.
    template <class M>
    void ReplyKept(std::unique_ptr<M>& msg) {
        // Whether the client keeps the message is known only after dispatch, so the flag is read
        // after the reply. A cleared flag means the client now owns it, and without the release it
        // would be deleted twice. With the flag still set, the unique_ptr frees it as usual.
        Reply(*msg);
        if (!msg->deleteAfterDispatch) msg.release();
    }
};

// ---- records ---------------------------------------------------------------------------------------------

TEST_F(LogsAndPopupsTest, TheAwardLogIsAskedOnOpeningAndPagedHere) {
    AllianceLogPanel* log = OpenLog();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(window()->isVisible()) << "the window hides behind the records";
    // Opening asks for the award log exactly once and leaves the purchase log alone until its tab
    // is tapped.
    EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_SEND_AWARD_LOG_REQ});
    EXPECT_EQ(Label(log), "00/00");
    auto twenty = AwardLog(20);
    ReplyKept(twenty);
    // Nine lines fit a page, so 20 entries make 9 + 9 + 2, that is three pages. The first holds
    // nine cells and the third two.
    EXPECT_EQ(Label(log), "01/03");
    EXPECT_EQ(log->GetList()->GetCells().size(), 9u);
    std::string when;
    // The expected time goes through the same formatter as the line itself, so the test does not
    // depend on the time zone it runs in.
    Func::FmtDtDm(kDay, when);
    EXPECT_TRUE(Shows(when + "联盟长将“联盟赛”分配给公司“1000”", log));
    Screenshot("log-award-1");
    ASSERT_TRUE(TapButton(log->GetArrowRight()));
    ASSERT_TRUE(TapButton(log->GetArrowRight()));
    EXPECT_EQ(Label(log), "03/03");
    EXPECT_EQ(log->GetList()->GetCells().size(), 2u) << "the third page shows two lines";
    EXPECT_TRUE(SentIds().empty()) << "the award log pages locally";
    Screenshot("log-award-3");
}

// Calls the text builder directly, without a panel or replies.
TEST_F(LogsAndPopupsTest, AwardLinesNameTheKindAndPurchaseLinesTheTrain) {
    auto award = AwardLog(4);
    auto buy = BuyLog(2, 2);
    // The entry travels as a bare void pointer, so the number beside it alone tells how to read
    // it: 0 for an award, 1 for a purchase. A wrong number would read one message type as the
    // other. Both answers have to outlive this list.
    std::vector<std::pair<void*, int>> data = {{award->GetPList()[0], 0}, {award->GetPList()[1], 0},
                                               {award->GetPList()[2], 0}, {award->GetPList()[3], 0},
                                               {buy->GetPList()[0], 1}};
    std::string when;
    Func::FmtDtDm(kDay, when);
    // Types 0 to 2 have a name, while type 3 has none and leaves the quotes empty; the rest of the
    // line still appears. Award id 11 is expected to name the same train as ShopTrainName(1).
    const std::string expected[] = {when + "联盟长将“联盟赛”分配给公司“1000”", when + "联盟长将“淘汰赛”分配给公司“1001”",
                                    when + "联盟长将“城市争夺站”分配给公司“1002”", when + "联盟长将“”分配给公司“1003”",
                                    when + "“公司2000”在联盟商店购买了“" + ShopTrainName(1) + "”"};
    for (size_t i = 0; i < data.size(); ++i) {
        AllianceLogData d;
        d.SetFlg(data[i].second);
        d.SetData(data[i].first);
        EXPECT_EQ(AllianceLogCellRenderer::FreshTxt(&d), expected[i]);
    }
    // Award id 99 matches no train, and the line has to survive that with empty quotes.
    auto unknown = BuyLog(1, 1, 99);
    AllianceLogData d;
    d.SetFlg(1);
    d.SetData(unknown->GetPList()[0]);
    EXPECT_EQ(AllianceLogCellRenderer::FreshTxt(&d), when + "“公司2000”在联盟商店购买了“”") << "a missing train";
}

// The page count comes from the total in the answer, at nine to a page: 9 gives one page and 10
// gives two. With no purchases the label reads 01/00, because the current page stays at 1 while
// the count is 0.
TEST_F(LogsAndPopupsTest, ThePurchaseTabPagesByTheServer) {
    AllianceLogPanel* log = OpenLog();
    auto none = AwardLog(0);
    ReplyKept(none);
    struct Case {
        int all;
        const char* label;
        bool rightAsks;
    } cases[] = {{0, "01/00", false}, {9, "01/01", false}, {10, "01/02", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.all);
        // A panel that already holds a purchase answer would not ask again on its tab, so each
        // case closes it and starts with a new one.
        ui()->OnHideAllianceLogPanel();
        Step();
        log = OpenLog();
        // The award request made on opening is answered and then cleared away, which leaves the
        // purchase request as the only one counted below.
        auto award = AwardLog(0);
        ReplyKept(award);
        (void)TakeSent();
        ASSERT_TRUE(TapItem(log->GetTabs(), AllianceLogPanel::kTabBuy));
        auto sent = Sent<CGAllianceStoreBuyLogReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetPage(), 1);
        // The server never sends more than a page: for a total of 10 this answer carries nine
        // entries, and the tenth follows with page 2.
        auto page = BuyLog(c.all, c.all < 9 ? c.all : 9);
        ReplyKept(page);
        EXPECT_EQ(Label(log), c.label);
        ASSERT_TRUE(TapButton(log->GetArrowLeft()));
        EXPECT_TRUE(SentIds().empty()) << "nothing before page 1";
        ASSERT_TRUE(TapButton(log->GetArrowRight()));
        auto next = Sent<CGAllianceStoreBuyLogReq>();
        // Right of the last page nothing is asked, so totals 0 and 9 expect silence and only 10
        // expects a request.
        EXPECT_EQ(next.size(), c.rightAsks ? 1u : 0u);
        if (c.rightAsks) {
            EXPECT_EQ(next[0]->GetPage(), 2);
            EXPECT_EQ(Label(log), "02/02") << "the page moves before its answer";
            auto second = BuyLog(10, 1);
            ReplyKept(second);
            // Appending to the nine entries of page 1 would give ten here.
            EXPECT_EQ(log->GetBuyItems().size(), 1u) << "the answer replaces the entries";
        }
        Screenshot("log-buy-" + std::to_string(c.all));
    }
}

// The two logs have different lengths, three awards and two purchases, so the item count alone
// tells which one is on show.
TEST_F(LogsAndPopupsTest, TabsReuseTheKeptAnswersAndLateAnswersAreFreed) {
    AllianceLogPanel* log = OpenLog();
    auto award = AwardLog(3);
    ReplyKept(award);
    ASSERT_TRUE(TapItem(log->GetTabs(), AllianceLogPanel::kTabBuy));
    (void)TakeSent();
    auto buy = BuyLog(2, 2);
    ReplyKept(buy);
    EXPECT_EQ(log->GetList()->GetItemNum(), 2);
    ASSERT_TRUE(TapItem(log->GetTabs(), AllianceLogPanel::kTabAward));
    EXPECT_EQ(log->GetList()->GetItemNum(), 3);
    ASSERT_TRUE(TapItem(log->GetTabs(), AllianceLogPanel::kTabBuy));
    EXPECT_EQ(log->GetList()->GetItemNum(), 2);
    EXPECT_TRUE(SentIds().empty()) << "switching tabs asks nothing again";
    ui()->OnHideAllianceLogPanel();
    Step();
    EXPECT_EQ(ui()->getAllianceLogPanel(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    // An answer after closing reaches no panel and is freed (ASan watches).
    CGAllianceSendAwardLogRes late;
    // The message lives on the stack, so nobody else may take or delete it. A flag still set after
    // the reply shows that no panel claimed it.
    Reply(late);
    EXPECT_TRUE(late.deleteAfterDispatch);
}

// ---- pictures and rules -----------------------------------------------------------------------------------------

TEST_F(LogsAndPopupsTest, PicturePopupsPageByTheirArrows) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // Looks the panel up anew on each call and gives null once it is closed. A stored pointer
        // could not show that.
        std::function<RulePopup*()> popup;
        int pages;
    } cases[] = {
        {"league", [this] { ASSERT_TRUE(Tap("奖品", window())); },
         [this] { return ui()->GetAllianceReawardPanel() ? ui()->GetAllianceReawardPanel()->GetPopup() : nullptr; }, 3},
        {"knock-out", [this] { ui()->OnShowAllianceMatchAwardPanel(); },
         [this] { return ui()->GetAllianceMatchAwardPanel() ? ui()->GetAllianceMatchAwardPanel()->GetPopup() : nullptr; },
         3},
        {"city", [this] { ui()->OnShowASFAwardPanel(); },
         [this] { return ui()->GetASFAwardPanel() ? ui()->GetASFAwardPanel()->GetPopup() : nullptr; }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        Step();
        RulePopup* p = c.popup();
        // A failed ASSERT inside the opening lambda leaves only that lambda, so the test itself
        // stops here if nothing opened.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetPageCount(), c.pages);
        EXPECT_EQ(p->GetPage(), 1);
        ASSERT_TRUE(TapButton(p->GetNext()));
        EXPECT_EQ(p->GetPage(), 2);
        EXPECT_TRUE(p->GetPre()->isEnabled() && p->GetNext()->isEnabled());
        // One tap has already led to page 2, so the loop makes the remaining ones: one more for
        // three pages, five more for seven.
        for (int i = 2; i < c.pages; ++i) ASSERT_TRUE(TapButton(p->GetNext()));
        EXPECT_EQ(p->GetPage(), c.pages);
        EXPECT_FALSE(p->GetNext()->isEnabled());
        Screenshot(std::string("pictures-") + c.name);
        // From here on p may point at a dropped pop-up, so the checks below go through c.popup()
        // again.
        p->GetFrame()->OnClickClose(nullptr);
        Step();
        EXPECT_EQ(c.popup(), nullptr) << "closing drops it";
        c.open();
        Step();
        ASSERT_NE(c.popup(), nullptr);
        EXPECT_EQ(c.popup()->GetPage(), 1) << "every opening starts on page 1";
        c.popup()->GetFrame()->OnClickClose(nullptr);
        Step();
    }
}

// The left arrow starts out enabled although page 1 has nothing before it. Its first tap stays on
// page 1 and only then switches the arrow off, so the arrows are brought into line by a tap and
// not by opening.
TEST_F(LogsAndPopupsTest, TheLeaguePrizesTakeBothArrowsUntilTheFirstTap) {
    ASSERT_TRUE(Tap("奖品", window()));
    Step();
    RulePopup* p = ui()->GetAllianceReawardPanel()->GetPopup();
    EXPECT_TRUE(p->GetPre()->isEnabled());
    ASSERT_TRUE(TapButton(p->GetPre()));
    EXPECT_EQ(p->GetPage(), 1);
    EXPECT_FALSE(p->GetPre()->isEnabled());
}

// The label belongs to the panel while the arrows belong to the pop-up inside it, so a page turn
// in the pop-up has to reach the panel.
TEST_F(LogsAndPopupsTest, TheKnockOutPrizesLabelTheirPage) {
    ui()->OnShowAllianceMatchAwardPanel();
    Step();
    AllianceMatchAwardPanel* p = ui()->GetAllianceMatchAwardPanel();
    EXPECT_EQ(std::string(p->GetPageLabel()->GetString()), "01/03");
    ASSERT_TRUE(TapButton(p->GetPopup()->GetNext()));
    EXPECT_EQ(std::string(p->GetPageLabel()->GetString()), "02/03");
}

// The picture pages by name: everything hidden and both arrows off, then
// the page's picture and its arrows back.
TEST_F(LogsAndPopupsTest, SetShowFalseThenRefreshPageRedrawsThePage) {
    ui()->OnShowAllianceMatchAwardPanel();
    Step();
    AllianceMatchAwardPanel* p = ui()->GetAllianceMatchAwardPanel();
    ASSERT_NE(p, nullptr);
    RulePopup* pages = p->GetPopup();
    // Moves off page 1 first; otherwise a redraw that fell back to the first page would look
    // correct.
    ASSERT_TRUE(TapButton(pages->GetNext()));
    p->SetShowFalse();
    EXPECT_FALSE(pages->GetPre()->isEnabled());
    EXPECT_FALSE(pages->GetNext()->isEnabled());
    int shown = 0;
    // Pictures are recognised by z-order 10 among the pop-up's children, so a new child with that
    // z-order would be counted as a picture.
    for (engine::Node* child : pages->getChildren())
        if (child->getZOrder() == 10 && child->isVisible()) ++shown;
    EXPECT_EQ(shown, 0) << "no picture shows";
    // Hiding does not touch the page number, so the redraw can bring page 2 back with no argument.
    p->RefreshPage();
    EXPECT_EQ(pages->GetPage(), 2);
    EXPECT_TRUE(pages->GetPre()->isEnabled() && pages->GetNext()->isEnabled()) << "page 2 of 3";
    shown = 0;
    for (engine::Node* child : pages->getChildren())
        if (child->getZOrder() == 10 && child->isVisible()) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(std::string(p->GetPageLabel()->GetString()), "02/03");
    Screenshot("knock-out-prizes-page-2");
}

// The city contest's prize pages by the names of its arrows: one page back
// or on, never beyond the first or the seventh, picture i on page i.
TEST_F(LogsAndPopupsTest, TheCityPrizesTurnByOnClickPrePageAndOnClickNextPage) {
    ui()->OnShowASFAwardPanel();
    Step();
    AllianceStationFightAwardPanel* p = ui()->GetASFAwardPanel();
    ASSERT_NE(p, nullptr);
    RulePopup* pages = p->GetPopup();
    // Gives the place, counted from 1, of the one visible picture among the children with z-order
    // 10. If none or several are visible it gives zero or a negative count, such as -2 for two,
    // which can never equal a page number. It relies on the pictures being children in page order.
    auto shownPicture = [pages] {
        int shown = 0, index = 0, at = 0;
        for (engine::Node* child : pages->getChildren())
            if (child->getZOrder() == 10) {
                ++index;
                if (child->isVisible()) {
                    ++shown;
                    at = index;
                }
            }
        return shown == 1 ? at : -shown;
    };
    // A step back on page 1 moves nothing but still sets the arrows, which is why the left one is
    // off afterwards.
    p->OnClickPrePage(nullptr);
    EXPECT_EQ(p->GetPage(), 1) << "no page before the first";
    EXPECT_FALSE(pages->GetPre()->isEnabled());
    for (int i = 2; i <= 7; ++i) {
        p->OnClickNextPage(nullptr);
        EXPECT_EQ(p->GetPage(), i);
        EXPECT_EQ(shownPicture(), i);
    }
    p->OnClickNextPage(nullptr);
    EXPECT_EQ(p->GetPage(), 7) << "no page after the seventh";
    EXPECT_FALSE(pages->GetNext()->isEnabled());
    EXPECT_TRUE(pages->GetPre()->isEnabled());
    Screenshot("city-prizes-page-7");
    p->OnClickPrePage(nullptr);
    EXPECT_EQ(p->GetPage(), 6);
    EXPECT_EQ(shownPicture(), 6);
    // Goes from 6 to 5 by a real tap, to tie the arrow to the handler that was called by name
    // above.
    ASSERT_TRUE(TapButton(pages->GetPre())) << "the arrow runs OnClickPrePage";
    EXPECT_EQ(p->GetPage(), 5);
}

TEST_F(LogsAndPopupsTest, RuleTextsOfTheLeagueKnockOutAndActivities) {
    ui()->OnShowAllianceRulePanel();
    Step();
    EXPECT_TRUE(Shows(AllianceRulePanel::kText, ui()->GetAllianceRulePanel()));
    Screenshot("rule-league");
    ui()->OnHideAllianceRulePanel();
    ui()->OnShowAllianceMatchRulePanel();
    Step();
    EXPECT_TRUE(Shows(AllianceMatchRulePanel::kText, ui()->GetAllianceMatchRulePanel()));
    Screenshot("rule-knockout");
    ui()->OnHideAllianceMatchRulePanel();
    struct Case {
        // Tabs 0 to 4 map to rule 13 + tab, so tab 4 gives 17. Anything outside, such as 5 or -1,
        // falls back to rule 13.
        int tab, rule;
    } cases[] = {{0, 13}, {1, 14}, {2, 15}, {3, 16}, {4, 17}, {5, 13}, {-1, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(AllianceTaskRulePanel::RuleIdOf(c.tab), c.rule);
    }
}

}  // namespace
}  // namespace alliancetest
