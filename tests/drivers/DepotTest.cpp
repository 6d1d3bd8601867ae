// The driver depot: the post list by posts, drivers, filter and board mode,
// wages one by one and all at once, posts, firing and taking on standby
// drivers, the board mode that appoints a driver to the train card's train,
// the filter pop-up and the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriversFixture.h"
#include "Sounds.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/TrainData.h"
#include "platform/SimpleAudioEngine.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/SettingsPopup.h"
#include "ui/common/TabGroup.h"
#include "ui/train/CaptainFreeCellRenderer.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/CaptainRulePanel.h"
#include "ui/train/CaptainSetUpPanel.h"
#include "ui/train/CaptainWorkCellRenderer.h"
#include "ui/train/TrainDetailPanel.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace drivertest {
namespace {

// Matches a whole text, not a part of one.
bool Has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// Helpers that read the depot by what its cards show and drive it by its buttons, so that expected
// pages can be written as plain lists of names.
class DepotTest : public DriversFixture {
protected:
    // What each place of the shown page holds: a driver's name, "empty",
    // "buy <price>" or "?" (an unfilled place of the last page).
    std::vector<std::string> Page() {
        std::vector<std::string> out;
        MyPageList* list = Depot()->GetCurrentList();
        for (size_t i = 0; i < list->GetCells().size(); ++i) {
            const std::vector<std::string> t = CellTexts(static_cast<int>(i));
            // The three marker texts are tried before the name, because a card without a driver
            // may also have several texts. On a driver's card the name is the second text, and on
            // the buy card the price is the last one.
            if (Has(t, "神马都没有。。。。。。"))
                out.push_back("empty");
            else if (Has(t, "???????????"))
                out.push_back("?");
            else if (Has(t, "此岗位价格"))
                out.push_back("buy " + t.back());
            else if (t.size() > 1)
                out.push_back(t[1]);
            else
                out.push_back("");
        }
        return out;
    }
    // Every page of the current list, turned with the arrows from page 1.
    std::vector<std::string> AllPages() {
        PageBar* bar = Depot()->GetPageBar();
        while (bar->GetPre()->isEnabled()) TapButton(bar->GetPre());
        // Page 1 is read before any turn, then one page is added per turn. The list is left on its
        // last page, so a caller that wants page 1 has to turn back.
        std::vector<std::string> all = Page();
        while (bar->GetNext()->isEnabled()) {
            TapButton(bar->GetNext());
            std::vector<std::string> more = Page();
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }
    void TapTab(int index) {
        // Skips a tab that is already selected, because tapping it again is not neutral: it
        // redraws the list.
        if (Depot()->GetTabs()->GetSelected() != index) TapButton(Depot()->GetTabs()->GetUp(index));
    }
    // The index counts cells of the shown page, not drivers, and has to be within that page. Null
    // means the cell is of another kind, such as a placeholder.
    CaptainWorkCellRenderer* PostCell(int i) {
        return dynamic_cast<CaptainWorkCellRenderer*>(Depot()->GetPostList()->GetCells()[static_cast<size_t>(i)]);
    }
    CaptainFreeCellRenderer* FreeCell(int i) {
        // Gives null for a place without a driver's standby card, which is why tests check it
        // before use.
        return dynamic_cast<CaptainFreeCellRenderer*>(Depot()->GetStandbyList()->GetCells()[static_cast<size_t>(i)]);
    }
    // Box 0 is for drivers without a train and box 1 for those on one. The switches are set
    // directly, without opening the pop-up.
    void SetFilter(bool free, bool onTrain) {
        SettingsPopup* pop = panel->GetCaptainSetUpPanel()->GetPopup();
        pop->SetOn(0, free);
        pop->SetOn(1, onTrain);
    }
    // Drivers 1 甲 (class 1) and 2 乙 (class 2) at work, 乙 on train 7;
    // 3 丙 (class 3) on standby.
    void TwoAtWork() {
        AddTrain(7);
        // The fields are id, class, at work (1) or on standby (0), train and name; 32767 is used
        // for a driver without a train. Train 7 is added first, so it exists when 乙 refers to it.
        SendDrivers({{1, 1, 1, 32767, "甲"}, {2, 2, 1, 7, "乙"}, {3, 3, 0, 32767, "丙"}});
    }
};

TEST_F(DepotTest, PostListByPostsDriversFilterAndBoardMode) {
    // Five posts are owned and two are taken, so three are empty whatever the filter hides. With
    // both boxes on that is 2 drivers + 3 empty + 1 buy card = 6 places, filled up to 8 with "?".
    // With both off it is 3 + 1 = 4, exactly one page. Board mode lists 甲, who has no train,
    // although both boxes are off.
    struct Case {
        const char* name;
        bool free, onTrain, board;
        std::vector<std::string> pages;
    } cases[] = {
        {"both", true, true, false, {"甲", "乙", "empty", "empty", "empty", "buy 5050", "?", "?"}},
        {"free-only", true, false, false, {"甲", "empty", "empty", "empty", "buy 5050", "?", "?", "?"}},
        {"on-train-only", false, true, false, {"乙", "empty", "empty", "empty", "buy 5050", "?", "?", "?"}},
        {"none", false, false, false, {"empty", "empty", "empty", "buy 5050"}},
        {"board", false, false, true, {"甲", "empty", "empty", "empty", "buy 5050", "?", "?", "?"}},
    };
    TwoAtWork();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFilter(c.free, c.onTrain);
        if (c.board) {
            panel->OnShowCaptainGaragePanel(false);
            Depot()->SetUseForCaptainBoard();
            // Opening and closing slide the depot, so time has to pass before its cells are read
            // or its visibility is final.
            StepFor(1.2f);
        } else {
            OpenDepot();
            TapTab(CaptainGaragePanel::kTabWork);
        }
        EXPECT_EQ(Depot()->GetCurrentList(), Depot()->GetPostList());
        // Four places make a page, so 8 expected places give "01/02" and 4 give "01/01".
        EXPECT_EQ(Depot()->GetPageBar()->GetText(), "01/0" + std::to_string(c.pages.size() / 4));
        EXPECT_EQ(AllPages(), c.pages);
        EXPECT_EQ(Depot()->GetSetUpButton()->isVisible(), !c.board);
        EXPECT_EQ(Depot()->GetTabs()->isVisible(), !c.board);
        // AllPages stopped on the last page. One turn back is enough for the screenshot, since no
        // case has more than two pages.
        if (Depot()->GetPageBar()->GetPre()->isEnabled()) TapButton(Depot()->GetPageBar()->GetPre());
        Screenshot(std::string("depot-posts-") + c.name);
        Depot()->OnClickClose(nullptr);
        StepFor(1.2f);
        // Closing ends board mode too; otherwise the next opening would still be without tabs.
        EXPECT_FALSE(Depot()->GetUseForCaptainBoard());
    }
}

TEST_F(DepotTest, PlaceholdersAreRenewedAtEachRefreshAndFreedOnClose) {
    TwoAtWork();
    OpenDepot();
    TapTab(CaptainGaragePanel::kTabWork);
    EXPECT_EQ(Depot()->GetPlaceholderCount(), 4u) << "three empty posts and the buy card";
    // Each refresh makes the empty and buy places anew. A count still at 4 shows that the old ones
    // were dropped and did not pile up to 16.
    for (int i = 0; i < 3; ++i) Depot()->Fresh();
    EXPECT_EQ(Depot()->GetPlaceholderCount(), 4u);
    EXPECT_EQ(Page(), (std::vector<std::string>{"甲", "乙", "empty", "empty"}));
    // Two posts for two drivers leave no empty one, so 0 + 1 buy card remain.
    Info()->SetCapMaxNum(2);
    Depot()->Fresh();
    EXPECT_EQ(Depot()->GetPlaceholderCount(), 1u) << "no empty post, the buy card";
    Depot()->OnClickClose(nullptr);
    EXPECT_EQ(Depot()->GetPlaceholderCount(), 0u);
    StepFor(1.2f);
}

// The page arrows turn the current list by their names and click, as every
// button of the depot does.
TEST_F(DepotTest, PageArrowsTurnTheCurrentListAndClick) {
    TwoAtWork();
    OpenDepot();
    TapTab(CaptainGaragePanel::kTabWork);
    ASSERT_EQ(Depot()->GetPageBar()->GetText(), "01/02");
    auto& audio = engine::SimpleAudioEngine::shared();
    // Lets the sounds of opening and tab changes pass before the record is cleared, so the one
    // effect counted below comes from the arrow.
    StepFor(2.f);
    audio.clearCalls();
    ASSERT_TRUE(TapButton(Depot()->GetPageBar()->GetNext()));
    EXPECT_EQ(Depot()->GetPageBar()->GetText(), "02/02");
    EXPECT_EQ(testkit::EffectsPlayed(), 1) << "the arrow clicks";
    Screenshot("posts-page-2");
    // Calls the handler directly, as the arrow itself cannot be relied on at the last page. The
    // page must stay in range even then.
    Depot()->OnNextPage(nullptr);
    EXPECT_EQ(Depot()->GetPageBar()->GetText(), "02/02") << "no page after the last";
    Depot()->OnPrePage(nullptr);
    EXPECT_EQ(Depot()->GetPageBar()->GetText(), "01/02");
    EXPECT_EQ(Depot()->GetCurrentList()->GetCurPage(), 1);
}

// A tab handler called by its name selects its own toggle alone.
TEST_F(DepotTest, EachTabHandlerSelectsItsToggle) {
    TwoAtWork();
    OpenDepot();
    // Ends with the standby tab, and none of the handlers is called twice in a row, so each step
    // has to change the selection. The page bar goes with the two tabs that show a list.
    const struct {
        void (CaptainGaragePanel::*handler)();
        int tab;
    } cases[] = {{&CaptainGaragePanel::OnTopCapWork, CaptainGaragePanel::kTabWork},
                 {&CaptainGaragePanel::OnTopCombineTrain, CaptainGaragePanel::kTabCombine},
                 {&CaptainGaragePanel::OnClickMitStren, CaptainGaragePanel::kTabStrength},
                 {&CaptainGaragePanel::OnTopCapFree, CaptainGaragePanel::kTabFree}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        (Depot()->*c.handler)();
        EXPECT_EQ(Depot()->GetTabs()->GetSelected(), c.tab);
        EXPECT_EQ(Depot()->GetPageBar()->isVisible(), c.tab == CaptainGaragePanel::kTabFree ||
                                                          c.tab == CaptainGaragePanel::kTabWork);
    }
    // With nothing selected the index is -1. The handler after it must bring back both the toggle
    // and its list from that state.
    Depot()->UnselectAllMit();
    EXPECT_EQ(Depot()->GetTabs()->GetSelected(), -1);
    Depot()->OnTopCapWork();
    EXPECT_EQ(Depot()->GetTabs()->GetSelected(), CaptainGaragePanel::kTabWork);
    EXPECT_EQ(Depot()->GetCurrentList(), Depot()->GetPostList());
    Screenshot("posts-by-handler");
}

TEST_F(DepotTest, StandbyTabShowsTheFreeDrivers) {
    TwoAtWork();
    // A second driver list adds to the first: 丙 keeps the first card and driver 4 takes the
    // second.
    SendDrivers({{4, 2, 0, 32767, ""}});
    OpenDepot();
    EXPECT_EQ(Depot()->GetCurrentList(), Depot()->GetStandbyList());
    const std::vector<std::string> first = CellTexts(0);
    EXPECT_TRUE(Has(first, "丙")) << testkit::Join(first);
    EXPECT_TRUE(Has(first, "东风"));
    // The price follows the class: 50 for 丙 of class 3, 25 for driver 4 of class 2.
    EXPECT_TRUE(Has(first, "50点卷"));
    const std::vector<std::string> nameless = CellTexts(1);
    EXPECT_TRUE(Has(nameless, "无")) << testkit::Join(nameless);
    EXPECT_TRUE(Has(nameless, "25点卷"));
    EXPECT_TRUE(Has(CellTexts(2), "神马都没有。。。。。。"));
    EXPECT_TRUE(Shows("购买司机"));
    EXPECT_TRUE(Shows("注：自动发车只能在线使用，只会运输金币旅客。"));
    Screenshot("depot-standby");
}

// A tap on the tab already selected keeps it and redraws its list.
TEST_F(DepotTest, TheSelectedTabTappedAgainRedraws) {
    SendDrivers({{4, 2, 0, 32767, "丙"}});
    OpenDepot();
    ASSERT_TRUE(Has(CellTexts(0), "丙"));
    CaptainData* driver = player()->getCapDic().at(4);
    ASSERT_NE(driver->getIec(), nullptr);
    // Changes the name in the data without telling the depot, so the card can show 丁 only if the
    // tap redraws it. TapTab would skip this tap, as the tab is selected already.
    driver->getIec()->SetName("丁");
    ASSERT_TRUE(Tap("待岗", Depot()));
    EXPECT_EQ(Depot()->GetCurrentList(), Depot()->GetStandbyList());
    EXPECT_TRUE(Has(CellTexts(0), "丁")) << testkit::Join(CellTexts(0));
    Screenshot("depot-standby-redrawn");
}

TEST_F(DepotTest, PayAllCountsTheClassesWithARow) {
    // The wages are 10, 25 and 50 for classes 1, 2 and 3, which makes 85 for one of each. Two of
    // class 1 and one of class 4 make 10 + 10 + 0 = 20, as class 4 adds nothing. A price of -1
    // marks the case that is refused.
    struct Case {
        const char* name;
        std::vector<int> classes;
        int price;
    } cases[] = {
        {"one of each", {1, 2, 3}, 85},
        {"two of class 1 and an unknown class", {1, 1, 4}, 20},
        {"none at work", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Driver lists add up, so the last case's drivers have to go or their wages would be
        // counted again.
        player()->clearCapDic();
        std::vector<Driver_t> drivers;
        int id = 10;
        for (int cls : c.classes) drivers.push_back({id++, cls, 1});
        // One driver on standby is in every case. He must not raise the price, and in the last
        // case he shows that having drivers is not enough when none is at work.
        drivers.push_back({id++, 1, 0});
        SendDrivers(drivers);
        OpenDepot();
        TapTab(CaptainGaragePanel::kTabWork);
        Tap("一键支付");
        if (c.price < 0) {
            EXPECT_TRUE(BoxShows("没有上岗司机，无法使用一键支付功能！！！"));
            TapBox("确定");
            EXPECT_TRUE(SentIds().empty());
        } else {
            EXPECT_TRUE(BoxShows("你确定要支付所有在岗司机的工资吗?\n花费:" + std::to_string(c.price) + "点卷"))
                << testkit::Join(TopBoxTexts());
            Screenshot(std::string("depot-pay-all-") + std::to_string(c.price));
            TapBox("是");
            // One request covers all the drivers, however many are at work.
            EXPECT_EQ(Sent<CGCapCashAllReq>().size(), 1u);
            CGCapCashAllRes ok;
            Reply(ok);
        }
        Depot()->OnClickClose(nullptr);
        StepFor(1.2f);
    }
}

TEST_F(DepotTest, BoardModeAppointsToTheCardsTrain) {
    TwoAtWork();
    TrainData* train = AddTrain(8);
    // Showing the card once is what makes train 8 the target; it stays so after the card is
    // hidden.
    panel->OnShowTrainDetailPanel(train);
    panel->OnHideTrainDetailPanel();
    // The standby cards are made once before.
    OpenDepot();
    ASSERT_NE(FreeCell(0), nullptr);
    panel->OnShowCaptainGaragePanel(false);
    Depot()->SetUseForCaptainBoard();
    StepFor(1.2f);
    (void)TakeSent();
    EXPECT_FALSE(Depot()->GetTabs()->isVisible());
    EXPECT_TRUE(Shows("上班"));
    Screenshot("depot-board-mode");
    // The standby drivers cannot be fired or taken on meanwhile.
    FreeCell(0)->OnClickSold(nullptr);
    FreeCell(0)->OnClickAppoint(nullptr);
    EXPECT_TRUE(TopBoxTexts().empty());
    // The card tapped is 甲's, the one driver at work without a train, hence captain 1 in the
    // request.
    Tap("上班");
    auto sent = Sent<CGAppointCapReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetCaptainID(), 1);
    EXPECT_EQ(sent[0]->GetTrainID(), 8);
    EXPECT_FALSE(Depot()->GetUseForCaptainBoard());
    // The depot counts as closed at once but stays visible until its slide has ended. The tabs
    // hidden for board mode are back for the next opening.
    EXPECT_FALSE(Depot()->IsShow());
    StepFor(1.2f);
    EXPECT_FALSE(Depot()->isVisible());
    EXPECT_TRUE(Depot()->GetTabs()->isVisible());
}

TEST_F(DepotTest, BoardModeWithoutATrainInServiceSendsNothing) {
    TwoAtWork();
    // The card never showed a train.
    panel->OnShowCaptainGaragePanel(false);
    Depot()->SetUseForCaptainBoard();
    StepFor(1.2f);
    (void)TakeSent();
    ASSERT_NE(PostCell(0), nullptr);
    // Calls the card's handler directly. Without a target train no request goes out, yet the mode
    // still ends, so the depot is not left waiting.
    PostCell(0)->OnClickThis(nullptr);
    EXPECT_TRUE(SentIds().empty());
    EXPECT_FALSE(Depot()->GetUseForCaptainBoard());
    StepFor(1.2f);
    // A second tap on a card after the mode ended does nothing either.
    panel->OnShowCaptainGaragePanel(false);
    Depot()->SetUseForCaptainBoard();
    StepFor(1.2f);
    (void)TakeSent();
    // Ends the mode before the card's handler runs, as a quick first tap would.
    Depot()->UseForCaptainBoard();
    PostCell(0)->OnClickThis(nullptr);
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(DepotTest, StandbyCardFiresBehindTheLockAndTakesOn) {
    TwoAtWork();
    OpenDepot();
    ASSERT_NE(FreeCell(0), nullptr);
    TapButton(FindButton("解雇", FreeCell(0)));
    EXPECT_TRUE(BoxShows("你确定要解雇特级司机吗？")) << testkit::Join(TopBoxTexts());
    Screenshot("depot-fire-asked");
    TapBox("是");
    auto sold = Sent<CGCapSoldReq>();
    // Asking and sending are two steps: the request goes out after the box is answered with yes,
    // and names 丙 by his id 3.
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0]->GetCapID(), 3);
    CGCapSoldRes ok;
    Reply(ok);
    // The test sets no driver in the reply, yet 丙 is gone: the client goes by the driver it asked
    // about.
    EXPECT_EQ(player()->getCaptainDataByCapID(3), nullptr);
    EXPECT_TRUE(Has(CellTexts(0), "神马都没有。。。。。。")) << "the depot refreshed";

    SendDrivers({{5, 2, 0, 32767, "丁"}});
    // The new driver list alone is not taken to redraw the card, which showed an empty place until
    // now, so the depot is refreshed before the button is looked up.
    Depot()->Fresh();
    TapButton(FindButton("上岗", FreeCell(0)));
    EXPECT_TRUE(BoxShows("你确定要花费25点卷上岗高级司机吗？")) << testkit::Join(TopBoxTexts());
    TapBox("是");
    auto work = Sent<CGCapSetWorkReq>();
    ASSERT_EQ(work.size(), 1u);
    EXPECT_EQ(work[0]->GetCaptainID(), 5);
    // 1 sends the driver to work; the same request with 0 puts him on standby, as the post cards
    // do.
    EXPECT_EQ(work[0]->GetIsWork(), 1);
    CGCapSetWorkRes done;
    Reply(done);
    EXPECT_TRUE(Has(CellTexts(0), "神马都没有。。。。。。")) << "丁 went to work";
}

TEST_F(DepotTest, PostCardsWagesTrainsAndPosts) {
    // The second argument makes train 7 a running one, while train 9 stands. That difference
    // decides whether its driver can be taken off.
    AddTrain(7, true);
    AddTrain(9);
    // The extra value for 甲 is the time his wage runs to; 1000 before now makes it overdue.
    SendDrivers({{1, 1, 1, 32767, "甲", kNow - 1000.0}, {2, 2, 1, 7, "乙"}, {3, 3, 1, 9, "丙"}});
    OpenDepot();
    TapTab(CaptainGaragePanel::kTabWork);
    // 甲's wage is overdue.
    const std::vector<std::string> overdue = CellTexts(0);
    EXPECT_TRUE(Has(overdue, "拖欠工资，已罢工")) << testkit::Join(overdue);
    EXPECT_TRUE(Has(CellTexts(1), "2027-01-08 00:00")) << testkit::Join(CellTexts(1));
    EXPECT_TRUE(Has(CellTexts(1), "车7"));
    Screenshot("depot-post-cards");
    // "下车" is off while 乙's train runs; 丙's train stands.
    ASSERT_NE(PostCell(1)->GetWorkButton(), nullptr);
    EXPECT_FALSE(PostCell(1)->GetWorkButton()->isEnabled());
    ASSERT_TRUE(PostCell(2)->GetWorkButton()->isEnabled());
    TapButton(PostCell(2)->GetWorkButton());
    auto off = Sent<CGDispointCapReq>();
    ASSERT_EQ(off.size(), 1u) << "at once, without asking";
    EXPECT_EQ(off[0]->GetCaptainID(), 3);
    CGDispointCapRes offOk;
    Reply(offOk);
    // 甲 has no train: "待岗".
    TapButton(FindButton("待岗", PostCell(0)));
    EXPECT_TRUE(BoxShows("你确定要让普通司机下岗吗？"));
    TapBox("是");
    auto standby = Sent<CGCapSetWorkReq>();
    ASSERT_EQ(standby.size(), 1u);
    EXPECT_EQ(standby[0]->GetIsWork(), 0);
    CGCapSetWorkRes standbyOk;
    Reply(standbyOk);
    // 乙's wage.
    Depot()->Fresh();
    // The first card is now 乙's, because 甲 went to standby and left the list; hence 25 for class 2
    // and captain 2 below.
    TapButton(FindButton("发工资", PostCell(0)));
    EXPECT_TRUE(BoxShows("你确认要花费25点卷支付高级司机的工资吗？")) << testkit::Join(TopBoxTexts());
    TapBox("是");
    auto cash = Sent<CGCapCashReq>();
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0]->GetCaptainID(), 2);
    CGCapCashRes cashOk;
    Reply(cashOk);
    // A post: 5 owned, 5050 gold.
    Tap("购买岗位");
    EXPECT_TRUE(BoxShows("您确定花费5050金币开通一个新司机岗位吗？"));
    TapBox("是");
    EXPECT_EQ(Sent<CGAddCapSlotReq>().size(), 1u);
    CGAddCapSlotRes slotOk;
    Reply(slotOk);
    // The count rises from 5 to 6 when the reply is handled, and the next post then costs more.
    EXPECT_EQ(Info()->GetCapMaxNum(), 6);
    EXPECT_TRUE(BoxShows("仓位扩充成功"));
    TapBox("确定");
    // The buy card asks the same, now for 7800.
    for (ICellRenderer* cell : Depot()->GetPostList()->GetCells()) (void)cell;
    while (Depot()->GetPageBar()->GetNext()->isEnabled()) TapButton(Depot()->GetPageBar()->GetNext());
    const std::vector<std::string> last = Page();
    EXPECT_TRUE(std::find(last.begin(), last.end(), "buy 7800") != last.end()) << testkit::Join(last);
}

TEST_F(DepotTest, FilterTogglesLogAndRefreshTheDepot) {
    TwoAtWork();
    OpenDepot();
    TapTab(CaptainGaragePanel::kTabWork);
    Tap("设置");
    CaptainSetUpPanel* filter = panel->GetCaptainSetUpPanel();
    EXPECT_TRUE(filter->isVisible());
    EXPECT_TRUE(filter->IsFree());
    EXPECT_TRUE(filter->OnTheTrain());
    Screenshot("depot-filter");
    engine::LogCapture log;
    // The log line gives the box's number and its new state, so "1, 0" is box 1 switched off. That
    // hides 乙, who is on a train, while the three empty posts stay.
    TapButton(filter->GetPopup()->GetBox(1));
    EXPECT_TRUE(log.contains("OnToggleChg1, 0")) << testkit::Join(log.lines());
    EXPECT_FALSE(filter->OnTheTrain());
    EXPECT_EQ(Page(), (std::vector<std::string>{"甲", "empty", "empty", "empty"}));
    TapButton(filter->GetPopup()->GetBox(0));
    EXPECT_TRUE(log.contains("OnToggleChg0, 0"));
    // With both drivers hidden the buy card moves up to the first page: three empty posts and the
    // card fill its four places.
    EXPECT_EQ(Page(), (std::vector<std::string>{"empty", "empty", "empty", "buy 5050"}));
    panel->OnHideCaptainSetUpPanel();
    // This pop-up is hidden and kept, so the pointer can still be asked; the rules panel is gone
    // once hidden.
    EXPECT_FALSE(filter->isVisible());
}

TEST_F(DepotTest, RulesPopUpAndRulePages) {
    OpenDepot();
    Tap("司机说明");
    CaptainRulePanel* rules = panel->GetCaptainRulePanel();
    ASSERT_NE(rules, nullptr);
    // One step lets the new panel appear before its texts are looked for.
    Step();
    EXPECT_TRUE(Shows("司机规则"));
    EXPECT_TRUE(Shows(CaptainRulePanel::kRuleText));
    Screenshot("depot-rules");
    panel->OnHideCaptainRulePanel();
    // Hiding drops the panel, so the pointer taken above must not be used after this.
    EXPECT_EQ(panel->GetCaptainRulePanel(), nullptr);
}

TEST_F(DepotTest, BuyDriverClosesTheDepotForTheShop) {
    OpenDepot();
    Tap("购买司机");
    // The depot counts as closed right after the tap, but its slide has to end before it is
    // invisible.
    EXPECT_FALSE(Depot()->IsShow());
    StepFor(1.2f);
    EXPECT_FALSE(Depot()->isVisible());
}

}  // namespace
}  // namespace drivertest
