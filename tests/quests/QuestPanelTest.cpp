// The company quest screen and the HUD's quest label as a player uses them:
// tabs, the selected quest's details and award, claiming, the daily round
// award, the boss jump, folding the label.
#include <gtest/gtest.h>

#include <cmath>

#include "QuestScreenFixture.h"
#include "data/GamePlayer.h"
#include "data/QuestDefine.h"
#include "scene/ChinaMap.h"
#include "scene/Director.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/shop/AwardTipsCellRenderer.h"
#include "ui/shop/MainQuestLabel.h"
#include "ui/shop/QuestListCellRenderer.h"
#include "ui/shop/QuestPanel.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace queststest {
namespace {

// Fixture for the company quest screen. Missions sends the whole quest list, MissionNotice changes
// a single quest, and the tests read the lists, labels and buttons of the panel that Open brings
// up. Most tests send the quests first, since the panel's tab and selection depend on them.
class QuestPanelTest : public QuestScreenTest {
protected:
    QuestPanel* Quests() { return panel->GetquestPanel(); }
    // Tab 0 asks for the main line and 1 for the daily quests. The panel may still end on the
    // other tab, as it does when there is no daily quest, so tests check IsDailyCurrent rather
    // than trust the number they passed.
    QuestPanel* Open(int tab) {
        panel->OnShowMission(tab);
        Settle();
        return Quests();
    }
    std::vector<QuestListCellRenderer*> Cells(MyPageList* list) {
        std::vector<QuestListCellRenderer*> out;
        for (ICellRenderer* c : list->GetCells())
            if (auto* q = dynamic_cast<QuestListCellRenderer*>(c)) out.push_back(q);
        return out;
    }
    // The texts of the first award cell of a list ("" when empty).
    std::string AwardText(MyPageList* list) {
        // Looks for the first award cell that has an element and gives its text. An empty result
        // means that no cell had an award, or that the award is of a kind without a text.
        for (ICellRenderer* c : list->GetCells())
            if (auto* a = dynamic_cast<AwardTipsCellRenderer*>(c))
                if (a->GetElement() != nullptr) return AwardTipsCellRenderer::CardText(*a->GetElement());
        return "";
    }
};

// With no quest there is nothing to select: the description falls back to "N/A", both award lists
// are empty and the round award button is hidden, not just disabled.
TEST_F(QuestPanelTest, NoQuestAtAllShowsNothingToDo) {
    Missions({});
    QuestPanel* q = Open(0);
    EXPECT_EQ(Text(q->GetDescription()), "N/A");
    EXPECT_EQ(Text(q->GetRoundCount()), "0/10");
    EXPECT_EQ(AwardText(q->GetNormalAwardList()), "");
    EXPECT_EQ(AwardText(q->GetDailyAwardList()), "");
    EXPECT_FALSE(q->GetFinalAwardButton()->isVisible());
    EXPECT_TRUE(q->GetNormalAwardItems().empty());
    Screenshot("quests-none");
}

// Tab 1 is asked for, but the only quest is a main one, so the panel opens on the main line and
// the daily header cannot be used. The quest needs 5 stations and has 2, which keeps the claim
// button off.
TEST_F(QuestPanelTest, DailyTabWithoutDailyQuestsFallsBackToTheMainLine) {
    Missions({{kQuestStations, 2, QuestState_Processing}});
    QuestPanel* q = Open(1);
    EXPECT_FALSE(q->IsDailyCurrent());
    EXPECT_TRUE(q->GetNormalTab().IsVisible());
    EXPECT_FALSE(q->GetDailyTab().IsEnabled()) << "no daily quest to switch to";
    EXPECT_EQ(Text(q->GetDescription()), "开五个车站");
    EXPECT_EQ(AwardText(q->GetNormalAwardList()), "金币+500");
    auto cells = Cells(q->GetNormalList());
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Text(cells[0]->GetProgressLabel()), "2/5");
    EXPECT_FALSE(q->GetCompleteButton()->isEnabled());
    Screenshot("quests-main-line");
}

// The reverse of the test above, and the fallback does not work both ways: with only a daily
// quest, tab 0 stays on the main line and shows an empty list instead of moving to the daily tab.
TEST_F(QuestPanelTest, MainTabWithoutMainQuestsShowsAnEmptyListAndOnlyItsHeader) {
    Missions({{kQuestCargo, 1, QuestState_Processing}});
    QuestPanel* q = Open(0);
    EXPECT_FALSE(q->IsDailyCurrent());
    EXPECT_TRUE(Cells(q->GetNormalList()).empty());
    EXPECT_EQ(Text(q->GetDescription()), "N/A");
    EXPECT_TRUE(q->GetNormalTab().IsVisible());
    EXPECT_FALSE(q->GetDailyTab().IsVisible()) << "a refresh shows the other header only on its own tab";
}

TEST_F(QuestPanelTest, DailyTabShowsRoundCountAndBothAwards) {
    // Each row is quest, progress, state. The main quest is there to show that it does not get
    // into the daily list, which must hold two cells.
    Missions({{kQuestStations, 2, QuestState_Processing},
              {kQuestCargo, 2, QuestState_Complete},
              {kQuestVisit, 3, QuestState_Processing}});
    QuestPanel* q = Open(1);
    ASSERT_TRUE(q->IsDailyCurrent());
    EXPECT_EQ(Text(q->GetRoundCount()), "（1/10）");
    EXPECT_EQ(Text(q->GetRoundAwardTitle()), "本轮奖励:");
    EXPECT_EQ(AwardText(q->GetDailyAwardList()), "点卷+20");
    EXPECT_EQ(AwardText(q->GetRoundAwardList()), "经验+30");
    auto cells = Cells(q->GetDailyList());
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(Text(cells[0]->GetProgressLabel()), "已完成");
    // The first daily quest is selected on opening, and it is already complete. The button
    // therefore needs both progress at the target and a quest still in progress; the next quest,
    // at 3 of 3, meets both.
    EXPECT_FALSE(q->GetCompleteButton()->isEnabled()) << "a completed quest is not claimed again";
    EXPECT_TRUE(q->GetFinalAwardButton()->isVisible());
    Screenshot("quests-daily");

    // A touch on the cell's bar changes the selection, and the details and the claim button
    // follow. The claim further down must then send this quest's id and not that of the first
    // cell.
    ASSERT_TRUE(TapButton(cells[1]->GetBar()));
    EXPECT_EQ(q->GetSelectedDailyId(), kQuestVisit);
    EXPECT_EQ(Text(q->GetDescription()), "拜访三次");
    EXPECT_TRUE(q->GetCompleteButton()->isEnabled()) << "progress at the target";
    ASSERT_TRUE(Tap("完成", q));
    auto sent = Sent<CGMissionCompleteReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMissionTypeID(), kQuestVisit);
    // The claim is answered before the round award is asked for, so the final check that no box is
    // left covers both exchanges.
    CGMissionCompleteRes res;
    Reply(res);

    ASSERT_TRUE(Tap("领取\n本轮奖励", q));
    EXPECT_EQ(Sent<CGDailyFinalRewardReq>().size(), 1u);
    CGDailyFinalRewardRes done;
    Reply(done);
    EXPECT_TRUE(TopBoxTexts().empty()) << "the wait box closes on the reply";
}

// The quest cells and the award cards lie on the screen: a touch on a
// cell's centre selects that quest.
TEST_F(QuestPanelTest, TheListsLieOnTheScreenAndATouchOnACellSelectsIt) {
    // Stations and visits are at their targets and are the quests the tabs look at; the first
    // daily quest, cargo, is the one selected before the touch. If the touch missed the second
    // cell, the selected id would still be cargo's.
    Missions({{kQuestStations, 5, QuestState_Processing},
              {kQuestCargo, 1, QuestState_Processing},
              {kQuestVisit, 3, QuestState_Processing}});
    const engine::Size screen = engine::Director::shared().getWinSize();
    const engine::Rect onScreen(0.f, 0.f, screen.width, screen.height);
    // A cell's whole slot of its list, around the cell's centre.
    auto inside = [&](engine::Node* cell, MyPageList* list) {
        // The cell's origin is taken as its centre, and half a column and half a row are added on
        // either side. Checking two opposite corners is enough, because both the slot and the
        // screen are upright rectangles.
        const engine::Vec2 c = cell->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const float w = list->GetColumnWidth() / 2.f, h = list->GetRowHeight() / 2.f;
        return onScreen.containsPoint(engine::Vec2(c.x - w, c.y - h)) &&
               onScreen.containsPoint(engine::Vec2(c.x + w, c.y + h));
    };
    // A value of -1 in touched skips the touch: the main line has one quest here, so there is no
    // second cell.
    struct Tab {
        int tab;
        int touched;   // the quest of the second cell
        const char* shot;
    } tabs[] = {{1, kQuestVisit, "quests-daily-second-touched"}, {0, -1, "quests-main-line-placed"}};
    for (const Tab& t : tabs) {
        QuestPanel* q = Open(t.tab);
        MyPageList* list = t.tab == 1 ? q->GetDailyList() : q->GetNormalList();
        auto cells = Cells(list);
        ASSERT_FALSE(cells.empty()) << t.tab;
        for (QuestListCellRenderer* c : cells) {
            EXPECT_TRUE(inside(c, list)) << t.tab << ": a quest cell off the screen";
        }
        MyPageList* awards = t.tab == 1 ? q->GetDailyAwardList() : q->GetNormalAwardList();
        for (ICellRenderer* c : awards->GetCells()) EXPECT_TRUE(inside(c, awards)) << t.tab << ": an award card off the screen";
        if (t.touched > 0) {
            ASSERT_GE(cells.size(), 2u);
            engine::tapNode(cells[1]->GetBar());
            Step();
            EXPECT_EQ(q->GetSelectedDailyId(), t.touched);
            EXPECT_TRUE(q->GetCompleteButton()->isEnabled()) << "progress at the target";
        }
        Screenshot(t.shot);
        // Closes the panel so that the next round opens it from the start on its own tab. The
        // pointers q, list and cells are fetched anew in each round.
        panel->OnHideMission();
        Settle();
    }
}

// The panel remembers the selected index over a close. Index 1 is chosen because 0 is also what a
// fresh panel selects, so a lost selection would go unnoticed with it.
TEST_F(QuestPanelTest, ReopeningOnTheDailyTabSelectsTheSameIndex) {
    Missions({{kQuestCargo, 1, QuestState_Processing}, {kQuestVisit, 1, QuestState_Processing}});
    QuestPanel* q = Open(1);
    ASSERT_TRUE(TapButton(Cells(q->GetDailyList())[1]->GetBar()));
    panel->OnHideMission();
    Settle();
    q = Open(1);
    EXPECT_EQ(q->GetDailyList()->GetSelectIndex(), 1);
    EXPECT_EQ(q->GetSelectedDailyId(), kQuestVisit);
    EXPECT_EQ(Text(q->GetDescription()), "拜访三次");
}

// A header can be enabled and still not shown: after opening on tab 0 the daily header is enabled
// but Shown() gives null. Index 1 marks the current tab and 0 the other.
TEST_F(QuestPanelTest, ReTouchingTheCurrentTabKeepsIt) {
    Missions({{kQuestStations, 1, QuestState_Processing}, {kQuestCargo, 1, QuestState_Processing}});
    QuestPanel* q = Open(0);
    ASSERT_NE(q->GetNormalTab().Shown(), nullptr);
    EXPECT_EQ(q->GetDailyTab().Shown(), nullptr) << "only the opened tab's header shows";
    EXPECT_TRUE(q->GetDailyTab().IsEnabled());
    // The headers act as a choice of one and not as on and off switches: a tap on the current one
    // must leave its index at 1, or no tab would be selected.
    ASSERT_TRUE(TapButton(q->GetNormalTab().Shown()));
    EXPECT_EQ(q->GetNormalTab().GetIndex(), 1);
    EXPECT_FALSE(q->IsDailyCurrent());
    EXPECT_EQ(q->GetSelectedNormalId(), kQuestStations);
    // The daily opener on the shown panel switches it.
    panel->OnShowMission(1);
    EXPECT_TRUE(q->IsDailyCurrent());
    // Both headers have to change together with the lists. If one index or one list were missed,
    // two tabs would look current at once.
    EXPECT_EQ(q->GetNormalTab().GetIndex(), 0);
    EXPECT_EQ(q->GetDailyTab().GetIndex(), 1);
    EXPECT_TRUE(q->GetDailyList()->isVisible());
    EXPECT_FALSE(q->GetNormalList()->isVisible());
    EXPECT_NE(q->GetDailyTab().Shown(), nullptr);
}

TEST_F(QuestPanelTest, ProgressTexts) {
    // The progress is a double and the target a whole number. Fractions are cut, so 2.9 gives 2,
    // and the progress is capped at the target, so 7 of 5 gives 5/5. Large numbers are shown in
    // units of 10000 and cut, 1234567 becoming 123万, while 999999 is still written out. Each side
    // is shortened by itself, which gives "999999/123万". The value 1e300 does not fit an int64_t,
    // so the cap has to come before any conversion.
    struct Case {
        double progress;
        int64_t target;
        const char* text;
    } cases[] = {{2.9, 5, "2/5"}, {7, 5, "5/5"}, {5, 5, "5/5"}, {1234567, 1234567, "123万/123万"},
                 {999999, 1234567, "999999/123万"},
                 // A progress that is no number has reached nothing.
                 {std::nan(""), 5, "0/5"}, {1e300, 5, "5/5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuestListCellRenderer::ProgressText(c.progress, c.target), c.text);
    }
    // The same rule once more through a real cell: 2000000 is above the quest's target, and
    // capping it shows 123万 on both sides instead of 200万.
    Missions({{kQuestMoney, 2000000, QuestState_Processing}});
    QuestPanel* q = Open(0);
    auto cells = Cells(q->GetNormalList());
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Text(cells[0]->GetProgressLabel()), "123万/123万") << "above the target: the target twice";
    EXPECT_TRUE(q->GetCompleteButton()->isEnabled());
}

TEST_F(QuestPanelTest, CompleteSendsOnlyForASelectedQuest) {
    Missions({});
    QuestPanel* q = Open(0);
    // Calls the handler directly to reach the case with no quest selected, whatever state the
    // button is in. The id is then -1 and must not go out as a request.
    q->OnClickComplete(nullptr);
    EXPECT_TRUE(Sent<CGMissionCompleteReq>().empty()) << "no quest selected (-1)";
    // A notice for a quest the open panel did not have adds it and selects it, so the claim below
    // sends its id without any tap on a cell.
    MissionNotice(kQuestStations, 5, QuestState_Processing);
    EXPECT_EQ(q->GetSelectedNormalId(), kQuestStations);
    ASSERT_TRUE(Tap("完成", q));
    auto sent = Sent<CGMissionCompleteReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMissionTypeID(), kQuestStations);
}

TEST_F(QuestPanelTest, BossQuestShowsTheChallengeOnlyWhenEveryConditionHolds) {
    player()->GetNearProvinceVec();
    player()->SetNearProvinceVec({kOtherProvince, kBossProvince});
    Missions({{kQuestBoss, 10, QuestState_Processing}});
    QuestPanel* q = Open(0);
    ASSERT_TRUE(q->GetChallengeButton()->isVisible());
    EXPECT_NE(Text(q->GetDescription()).find("开始战斗"), std::string::npos);
    // The near provinces are split in two: the boss's province goes into the first list and the
    // other into the second, although the vector names the other one first.
    EXPECT_EQ(q->GetNearProvincesFirst(), (std::vector<int>{kBossProvince}));
    EXPECT_EQ(q->GetNearProvincesSecond(), (std::vector<int>{kOtherProvince}));
    Screenshot("quests-boss");
    // Each condition false on its own, from the shown challenge.
    struct Case {
        const char* name;
        int allOpen;
        int waitProvince;
        double progress;
    } cases[] = {{"all stations open", 1, 0, 10}, {"a province waits to open", 0, kBossProvince, 10},
                 {"target reached", 0, 0, 100}};
    // Every round begins by putting all conditions right and asserting that the challenge is
    // visible. Without this a button left hidden by the round before would let the next case pass
    // for the wrong reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->GetPlayerInfo()->SetAllStationOpen(0);
        player()->SetWaitOpenProvince(0);
        MissionNotice(kQuestBoss, 10, QuestState_Processing);
        ASSERT_TRUE(q->GetChallengeButton()->isVisible());
        player()->GetPlayerInfo()->SetAllStationOpen(static_cast<unsigned char>(c.allOpen));
        player()->SetWaitOpenProvince(c.waitProvince);
        // The setters above change only the player's data; the notice is what makes the open panel
        // look at it again. It also carries the progress, which for the last case is at or over
        // the target.
        MissionNotice(kQuestBoss, c.progress, QuestState_Processing);
        EXPECT_FALSE(q->GetChallengeButton()->isVisible());
        // The description goes with the button: once the challenge is hidden, the text about
        // starting the battle gives way to the quest's plain one.
        EXPECT_EQ(Text(q->GetDescription()), "战胜Boss");
    }
    // The last case left the progress at 100, so the conditions and the progress are set back to
    // bring the challenge button out again before it is tapped.
    player()->GetPlayerInfo()->SetAllStationOpen(0);
    player()->SetWaitOpenProvince(0);
    MissionNotice(kQuestBoss, 10, QuestState_Processing);
    ASSERT_TRUE(Tap("开始挑战", q));
    Settle();
    EXPECT_FALSE(q->IsShow()) << "the jump closes the panel";
    // The challenge is a jump and not a claim, so closing the panel this way must not send a
    // completion request.
    EXPECT_TRUE(Sent<CGMissionCompleteReq>().empty());
}

// On a wide screen the detail side keeps its layout: the titles the tabs
// move stay beside the award lists and the titles they do not move.
TEST_F(QuestPanelTest, TheDetailSideKeepsItsLayoutOnAWideScreen) {
    Missions({{kQuestStations, 2, QuestState_Processing}, {kQuestCargo, 1, QuestState_Processing}});
    // The size is set before the panel is created, because the layout is worked out from the
    // screen when the panel is entered. This test therefore uses a panel of its own instead of the
    // one Open would show.
    SetScreenSize(1136.f, 640.f);
    QuestPanel* q = QuestPanel::create();
    ASSERT_NE(q, nullptr);
    panel->addChild(q, 200);  // built on entering, for this screen
    q->OnShow(1);
    Settle();
    ASSERT_TRUE(q->IsDailyCurrent());
    // Read after the size was set. On a screen of 1136 by 640 the centre is 568, 320, so the round
    // award title is expected at 538, 203 on the daily tab and at 528, 206 on the main line.
    const float cx = SCR_W2, cy = SCR_H2;
    EXPECT_EQ(q->GetRoundAwardTitle()->getPosition(), engine::Vec2(cx - 30.f, cy - 117.f));
    // Each title shares its height with the list beside it: this one and the daily awards at cy -
    // 60, the round title and its list at cy - 117. On the main line the moved title and the
    // normal awards meet at cy - 114.
    EXPECT_EQ(q->GetQuestAwardTitle()->getPosition(), engine::Vec2(cx - 40.f, cy - 60.f));
    EXPECT_EQ(q->GetDailyAwardList()->getPosition(), engine::Vec2(cx + 240.f, cy - 60.f));
    EXPECT_EQ(q->GetRoundAwardList()->getPosition(), engine::Vec2(cx + 240.f, cy - 117.f));
    Screenshot("quests-daily-wide");
    // Switches by calling the header's handler, with the panel itself as the sender. The titles
    // have to move again on the switch, not just on opening.
    q->OnTopItemNormal(q);  // a touch on the main-line header
    ASSERT_FALSE(q->IsDailyCurrent());
    EXPECT_EQ(q->GetRoundAwardTitle()->getPosition(), engine::Vec2(cx - 40.f, cy - 114.f));
    EXPECT_EQ(q->GetNormalAwardList()->getPosition(), engine::Vec2(cx + 230.f, cy - 114.f));
    Screenshot("quests-main-line-wide");
    // The test added this panel to the main panel itself, so it takes it out itself; q is not used
    // after this.
    q->removeFromParent();
}

// The second list is the same as the first, so it is the arrival of a full list that closes the
// panel and not a change in it. A single MissionNotice, as other tests show, leaves the panel open
// and refreshes it.
TEST_F(QuestPanelTest, AFullMissionListClosesThePanel) {
    Missions({{kQuestStations, 1, QuestState_Processing}});
    QuestPanel* q = Open(0);
    ASSERT_TRUE(q->IsShow());
    Missions({{kQuestStations, 1, QuestState_Processing}});
    EXPECT_FALSE(q->IsShow());
}

// There is a daily quest as well, yet this way in leads to the main line. It also leaves a mark on
// the panel, which tells this opening from a usual one.
TEST_F(QuestPanelTest, BossDialogueMarksAndOpensTheMainLine) {
    Missions({{kQuestStations, 1, QuestState_Processing}, {kQuestCargo, 1, QuestState_Processing}});
    panel->OnShowBossMission();
    Settle();
    QuestPanel* q = Quests();
    EXPECT_TRUE(q->WasOpenedForBoss());
    EXPECT_TRUE(q->IsShow());
    EXPECT_FALSE(q->IsDailyCurrent());
}

// ---- the HUD label -------------------------------------------------------------------------

class MainQuestLabelTest : public QuestScreenTest {
protected:
    // The label belongs to the title panel of the HUD and is reached through the global. It is
    // there without opening the quest screen, so these tests need no Open.
    MainQuestLabel* Label() { return g_pTitleInfoPanel->GetMainQuestPanel(); }
};

TEST_F(MainQuestLabelTest, ShowsTheFirstMainQuestAndItsClaim) {
    // The money quest is sent first, but the label shows the stations quest: what counts as first
    // is not the order in the message.
    Missions({{kQuestMoney, 10, QuestState_Processing}, {kQuestStations, 3, QuestState_Processing}});
    MainQuestLabel* l = Label();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->GetShownQuestId(), kQuestStations);
    EXPECT_EQ(Text(l->GetTitle()), "开车站");
    EXPECT_EQ(Text(l->GetContent()), "进度：3/5");
    EXPECT_FALSE(l->GetClaimButton()->isVisible());
    EXPECT_TRUE(l->GetFoldButton()->isVisible());
    Screenshot("quest-label");

    // Progress reaches 5 of 5 while the quest is still in progress, which is the state that can be
    // claimed. The claim and fold buttons take turns, so one is hidden whenever the other shows in
    // this test.
    MissionNotice(kQuestStations, 5, QuestState_Processing);
    EXPECT_TRUE(l->GetClaimButton()->isVisible());
    EXPECT_FALSE(l->GetFoldButton()->isVisible()) << "the claim covers the fold button";
    ASSERT_TRUE(TapButton(l->GetClaimButton()));
    auto sent = Sent<CGMissionCompleteReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMissionTypeID(), kQuestStations);
    Screenshot("quest-label-claim");
}

// Folding moves the container 327 to the left and leaves the label itself in place. A notice about
// the quest must bring it back to 0, 0 and show the new count, so that progress is not missed
// while the label is folded.
TEST_F(MainQuestLabelTest, FoldsAwayAndUnfoldsOnANotice) {
    Missions({{kQuestStations, 3, QuestState_Processing}});
    MainQuestLabel* l = Label();
    ASSERT_TRUE(TapButton(l->GetFoldButton()));
    EXPECT_FALSE(l->IsUnfolded());
    EXPECT_EQ(l->GetContainer()->getPosition(), engine::Vec2(-327.f, 0.f));
    Screenshot("quest-label-folded");
    MissionNotice(kQuestStations, 4, QuestState_Processing);
    EXPECT_TRUE(l->IsUnfolded());
    EXPECT_EQ(l->GetContainer()->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(Text(l->GetContent()), "进度：4/5");
}

TEST_F(MainQuestLabelTest, HidesWithoutMainQuestsAndOpensThePanel) {
    Missions({{kQuestStations, 3, QuestState_Processing}});
    MainQuestLabel* l = Label();
    // A tap on the label opens the quest screen on the main line. The screen is closed again
    // before the notice, so what follows concerns the label alone.
    ASSERT_TRUE(TapButton(l->GetQuestButton()));
    Settle();
    EXPECT_TRUE(panel->GetquestPanel()->IsShow());
    EXPECT_FALSE(panel->GetquestPanel()->IsDailyCurrent());
    panel->OnHideMission();
    Settle();
    // The progress is 5 as in the claim test, but the state is complete. A completed quest no
    // longer counts for the label, and as it was the only main quest, the whole label is hidden
    // and not just its claim button.
    MissionNotice(kQuestStations, 5, QuestState_Complete);
    EXPECT_FALSE(l->isVisible());
}

}  // namespace
}  // namespace queststest
