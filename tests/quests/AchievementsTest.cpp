// The achievement screens as a player uses them: the hall's cards and
// filters, following and raising stars, the star texts and costs, the
// requirement screen and the bonus list with its class-wide switches.
#include <gtest/gtest.h>

#include "QuestScreenFixture.h"
#include "Sounds.h"
#include "data/AchieveData.h"
#include "platform/SimpleAudioEngine.h"
#include "text/Label.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/SearchBox.h"
#include "ui/shop/AchieveEffPanel.h"
#include "ui/shop/AchieveNeedPanel.h"
#include "ui/shop/AchieveTrainCellRenderer.h"
#include "ui/shop/AchieveTrainPanel.h"
#include "ui/shop/AchieveUpgradePanel.h"
#include "ui/train/FriendGarage.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

using utiltest::Row;
using utiltest::Table;

namespace queststest {
namespace {

// The room the hall is opened on. It matches column 2 of the StaticAchieve rows below: six rows
// carry 2, while the row of type 30 carries 3 and so must stay out of the hall's list.
const int kRoom = 2;

// Fixture for the achievement screens. Its tables give fixed rows, its helpers feed server
// messages in through Reply, and the tests then read the panels that those messages opened or
// refreshed. The literal texts, costs and page counts expected further down all come from the rows
// in WriteTables, so a change there has to be carried into them.
class AchievementsTest : public QuestScreenTest {
protected:
    // In StaticAchieve, column 1 is the train type, 2 the room, and from column 4 on come six
    // triples of kind, class and value, one for each star. Train 7's third star sits in columns 10
    // to 12 as 12, 1, 2: kind 12, class 1, value 2, which StarTextsAndColours reads as Chinese
    // engines gaining 2. Column 3 leads to the cost rows: 70 goes with ids 7001 to 7006, 99 with
    // none.
    void WriteTables() override {
        QuestScreenTest::WriteTables();
        // Train 7: stars of kinds 3, 5, 12, 18, 0, 19; train 8: kinds 2, 4, 11, ...
        // Types 20..24 fill the room's second page; 25 has no cost rows.
        root.Write("static_data/StaticAchieve.js",
                   Table({Row({{0, "1"}, {1, "7"}, {2, "2"}, {3, "70"}, {4, "3"}, {6, "5"}, {7, "5"}, {8, "1"}, {9, "20"},
                               {10, "12"}, {11, "1"}, {12, "2"}, {13, "18"}, {14, "3"}, {15, "150"}, {16, "0"}, {17, "0"},
                               {18, "9"}, {19, "19"}, {21, "1"}}),
                          Row({{0, "2"}, {1, "8"}, {2, "2"}, {3, "70"}, {4, "2"}, {5, "0"}, {6, "9"}, {7, "4"}, {9, "30"},
                               {10, "11"}, {12, "4"}, {13, "3"}, {15, "1"}, {16, "3"}, {18, "1"}, {19, "3"}, {21, "1"}}),
                          Row({{0, "3"}, {1, "20"}, {2, "2"}, {3, "70"}}), Row({{0, "4"}, {1, "21"}, {2, "2"}, {3, "70"}}),
                          Row({{0, "5"}, {1, "22"}, {2, "2"}, {3, "70"}}), Row({{0, "6"}, {1, "25"}, {2, "2"}, {3, "99"}}),
                          Row({{0, "7"}, {1, "30"}, {2, "3"}, {3, "70"}})}));
        // One row for each star, the id being the group times 100 plus the star: 70 and star 3
        // make 7003. Columns 1 to 4 hold the team level, the carriage level, the materials and the
        // rubies, so 7003 asks for team 3, carriages 4, 5 materials and 60 rubies.
        root.Write("static_data/StaticAchieveCost.js",
                   Table({Row({{0, "7001"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "40"}}),
                          Row({{0, "7002"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "50"}}),
                          Row({{0, "7003"}, {1, "3"}, {2, "4"}, {3, "5"}, {4, "60"}}),
                          Row({{0, "7004"}, {1, "4"}, {2, "5"}, {3, "6"}, {4, "70"}}),
                          Row({{0, "7005"}, {1, "5"}, {2, "6"}, {3, "7"}, {4, "80"}}),
                          Row({{0, "7006"}, {1, "6"}, {2, "7"}, {3, "8"}, {4, "90"}})}));
        // Column 1 is the name, with its quotes written into the table text. Types 7 and 20 share
        // "和谐" so that a search can find two trains, and type 25 has no row here, which is why its
        // name shows as "未知".
        root.Write("static_data/StaticTrain.js",
                   Table({Row({{0, "7"}, {1, "\"和谐号\""}, {3, "2"}, {12, "\"h\""}, {13, "\"c\""}, {38, "0"}}),
                          Row({{0, "8"}, {1, "\"东风号\""}, {3, "2"}, {12, "\"h\""}, {13, "\"c\""}, {38, "0"}}),
                          Row({{0, "20"}, {1, "\"和谐二号\""}, {12, "\"h\""}, {13, "\"c\""}}),
                          Row({{0, "21"}, {1, "\"韶山\""}, {12, "\"h\""}, {13, "\"c\""}}),
                          Row({{0, "22"}, {1, "\"北京\""}, {12, "\"h\""}, {13, "\"c\""}})}));
    }
    void SetUp() override {
        QuestScreenTest::SetUp();
        // The filter switches of AchieveEffPanel belong to the class and outlive a panel and a
        // test. They are put back before the test and again after it, so that
        // BonusListFiltersAndTheirMemory, which ends with everything off, does not change what
        // another test in the same run sees.
        AchieveEffPanel::ResetFilters();
    }
    void TearDown() override {
        AchieveEffPanel::ResetFilters();
        QuestScreenTest::TearDown();
    }
    // The achievement info the player holds, as asked by a screen.
    void Held(std::vector<std::tuple<int, int, int>> rows) {
        // The flag is false here and true in OpenHall, where the reply also opens the hall. Tests
        // that use Held open their own screen afterwards and only need the player to have the
        // stars and follow marks.
        player()->reqAchieveInfo(kRoom, false);
        Info(std::move(rows));
    }
    // Each tuple is train type, stars, followed (0 or 1). The array has one slot more than there
    // are rows and is zeroed by the trailing (), so an empty list still gives a valid array, and a
    // null follows the last element.
    void Info(std::vector<std::tuple<int, int, int>> rows) {
        CGAchieveInfoRes res;
        auto** list = new CGAchieveListElement*[rows.size() + 1]();
        for (size_t i = 0; i < rows.size(); ++i) {
            list[i] = new CGAchieveListElement();
            // The message fields are narrow: the type has to fit a short, and the stars and the
            // mark an unsigned char. Larger test values would be cut by these casts without an
            // error.
            list[i]->SetTrainTypeId(static_cast<short>(std::get<0>(rows[i])));
            list[i]->SetLv(static_cast<unsigned char>(std::get<1>(rows[i])));
            list[i]->SetIsAttention(static_cast<unsigned char>(std::get<2>(rows[i])));
        }
        res.SetPList(list);
        res.SetListLen(static_cast<int>(rows.size()));
        Reply(res);
    }
    // Each tuple is effect id, type, value. This is a notice and answers no request, so a test may
    // send it before any screen is open, as the bonus list test does.
    void Effects(std::vector<std::tuple<int, int, int>> rows) {
        CGAchieveEffNotice n;
        auto** list = new CGAchieveEffListElement*[rows.size() + 1]();
        for (size_t i = 0; i < rows.size(); ++i) {
            list[i] = new CGAchieveEffListElement();
            list[i]->SetEffId(static_cast<unsigned char>(std::get<0>(rows[i])));
            list[i]->SetType(std::get<1>(rows[i]));
            list[i]->SetValue(std::get<2>(rows[i]));
        }
        n.SetPList(list);
        n.SetListLen(static_cast<int>(rows.size()));
        Reply(n);
    }
    // The hall through the museum's road: asks the info once, opens on the reply.
    AchieveTrainPanel* OpenHall(std::vector<std::tuple<int, int, int>> info) {
        // The request has to come before Info, since its true flag is what makes the reply open
        // the hall. Settle then runs before the panel is read; the pointer can still be null,
        // which is why tests assert it first.
        player()->reqAchieveInfo(kRoom, true);
        Info(std::move(info));
        Settle();
        return panel->GetAchieveTrainPanel();
    }
    // Returns the cards of the page on show, not of the whole list. Cells of another class and
    // cells with a negative train type are skipped, so the second page of six trains gives 2 cards
    // although a page has room for 4.
    std::vector<AchieveTrainCellRenderer*> Cards(AchieveTrainPanel* hall) {
        std::vector<AchieveTrainCellRenderer*> out;
        for (ICellRenderer* c : hall->GetList()->GetCells())
            if (auto* a = dynamic_cast<AchieveTrainCellRenderer*>(c))
                if (a->GetTrainType() >= 0) out.push_back(a);
        return out;
    }
};

// The info names only trains 7 and 8, yet six types are listed: the list comes from the room's
// table rows and the info merely adds stars and marks. At four cards a page, six types make two
// pages.
TEST_F(AchievementsTest, HallListsTheRoomWithStarsAndFollowMarks) {
    AchieveTrainPanel* hall = OpenHall({{7, 2, 1}, {8, 0, 0}});
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetListedTypes(), (std::vector<int>{7, 8, 20, 21, 22, 25}));
    EXPECT_EQ(hall->GetPageBar()->GetText(), "01/02");
    auto cards = Cards(hall);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0]->GetStarCount(), 2);
    EXPECT_TRUE(cards[0]->IsFollowed());
    EXPECT_TRUE(cards[0]->GetUnfollowButton()->isVisible());
    EXPECT_FALSE(cards[1]->IsFollowed());
    EXPECT_TRUE(cards[1]->GetFollowButton()->isVisible());
    EXPECT_TRUE(testkit::CellsOutside(hall->GetList(), 0.f, 0.f, 960.f, 470.f).empty())
        << testkit::Join(testkit::CellsOutside(hall->GetList(), 0.f, 0.f, 960.f, 470.f))
        << "the cards stand under the search row, inside the screen";
    Screenshot("achieve-hall");
}

// Walks one hall through search, followed filter and back, so each step depends on the state the
// last one left. Train 21 is followed without having a star, which shows that the filter looks at
// the mark and not at the stars.
TEST_F(AchievementsTest, HallFilters) {
    AchieveTrainPanel* hall = OpenHall({{7, 2, 1}, {21, 0, 1}});
    // Search: a byte substring of the name.
    hall->GetSearch()->SetText("和谐");
    ASSERT_TRUE(TapButton(hall->GetSearch()->GetButton()));
    EXPECT_EQ(hall->GetListedTypes(), (std::vector<int>{7, 20}));
    hall->GetSearch()->SetText("没有");
    ASSERT_TRUE(TapButton(hall->GetSearch()->GetButton()));
    EXPECT_TRUE(hall->GetListedTypes().empty());
    // An empty result still counts as one page, so the bar never shows 00 here.
    EXPECT_EQ(hall->GetPageBar()->GetText(), "01/01");
    Screenshot("achieve-hall-empty-search");
    // "显示关注" drops the search and lists followed types only.
    ASSERT_TRUE(TapButton(hall->GetShowFollowed().Shown()));
    EXPECT_FALSE(hall->GetSearch()->IsActive());
    EXPECT_EQ(hall->GetSearch()->GetText(), "没有") << "the text stays";
    // Neither name contains "没有", so finding both trains proves that the search really was
    // dropped, even though its text is still in the box.
    EXPECT_EQ(hall->GetListedTypes(), (std::vector<int>{7, 21}));
    // An empty search lists everything again (the followed filter still on).
    hall->GetSearch()->SetText("");
    ASSERT_TRUE(TapButton(hall->GetSearch()->GetButton()));
    EXPECT_EQ(hall->GetListedTypes(), (std::vector<int>{7, 21}));
    // A second tap on the same switch turns the followed filter off again. The button is asked
    // from Shown() anew rather than kept from the first tap.
    ASSERT_TRUE(TapButton(hall->GetShowFollowed().Shown()));
    EXPECT_EQ(hall->GetListedTypes().size(), 6u);
}

// Opens the hall directly, with no request and no reply, so the player has no follow marks at all.
// The room's six types are still listed from the table, and the followed filter must then leave
// nothing instead of failing on the absent data.
TEST_F(AchievementsTest, FollowedFilterWithoutTheMapListsNothing) {
    panel->OnShowAchieveTrainPanel(kRoom, true);
    Settle();
    AchieveTrainPanel* hall = panel->GetAchieveTrainPanel();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetListedTypes().size(), 6u);
    ASSERT_TRUE(TapButton(hall->GetShowFollowed().Shown()));
    EXPECT_TRUE(hall->GetListedTypes().empty());
}

TEST_F(AchievementsTest, FollowingKeepsThePageAndAStarResetsIt) {
    AchieveTrainPanel* hall = OpenHall({{7, 0, 0}});
    auto& audio = engine::SimpleAudioEngine::shared();
    // Lets the sounds of opening the hall run out before the record is cleared, so that the count
    // of 1 below belongs to the arrow alone.
    StepFor(2.f);
    audio.clearCalls();
    ASSERT_TRUE(TapButton(hall->GetPageBar()->GetNext()));
    EXPECT_EQ(testkit::EffectsPlayed(), 1) << "the arrow clicks";
    auto cards = Cards(hall);
    ASSERT_EQ(cards.size(), 2u);
    // The first page holds 7, 8, 20 and 21, so the second begins with 22 and ends with 25.
    EXPECT_EQ(cards[0]->GetTrainType(), 22);
    ASSERT_TRUE(TapButton(cards[0]->GetFollowButton()));
    auto sent = Sent<CGAchieveAttentionReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainTypeId(), 22);
    // The reply is sent with its default fields and names no train. The mark still has to land on
    // 22, the train of the request just sent.
    CGAchieveAttentionRes ok;
    Reply(ok);
    EXPECT_EQ(hall->GetPageBar()->GetText(), "02/02") << "following keeps the page";
    // The cards are fetched again after the reply instead of using the old pointers, because a
    // refreshed list may hold other cells.
    cards = Cards(hall);
    EXPECT_TRUE(cards[0]->IsFollowed());
    // The star is asked for directly on the player, not through the upgrade screen, so the hall
    // stays open on page 2 and the return to page 1 can be seen.
    player()->reqAchieveLvUp(22);
    CGAchieveLvUpRes up;
    Reply(up);
    EXPECT_EQ(hall->GetPageBar()->GetText(), "01/02") << "a star returns to page 1";
}

TEST_F(AchievementsTest, FriendModeHidesTheOwnControls) {
    // The order matters: this call gives the garage, the garage is then filled with the friend's
    // achievements, and only after that is the hall opened with false as its second argument, for
    // a friend. A hall opened earlier would have no friend's stars to list.
    panel->ShowPlayerGarage(55);
    FriendGarage* garage = panel->GetFriendGarage();
    ASSERT_NE(garage, nullptr);
    CGPlayerAchieveListElement a;
    a.SetTrainTypeID(8);
    a.SetLv(3);
    garage->SetAchieveVec({a});
    panel->OnShowAchieveTrainPanel(kRoom, false);
    Settle();
    AchieveTrainPanel* hall = panel->GetAchieveTrainPanel();
    EXPECT_FALSE(hall->GetOwnControls()->isVisible());
    auto cards = Cards(hall);
    // A friend's hall lists only the trains in the friend's own vector, here train 8, and not the
    // six types of the room.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->GetStarCount(), 3);
    // On a friend's card the follow button does not exist, while on an own card that is already
    // followed it is merely swapped for the unfollow button. Code that walks the cards has to
    // allow for null.
    EXPECT_EQ(cards[0]->GetFollowButton(), nullptr);
    Screenshot("achieve-hall-friend");
    ASSERT_TRUE(Tap("成就属性", hall));
    Settle();
    AchieveUpgradePanel* up = panel->GetAchieveUpgradePanel();
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->GetUpgradeButton()->isVisible());
    EXPECT_EQ(up->GetStarLevel(), 3) << "the friend's stars";
}

TEST_F(AchievementsTest, StarTextsAndColours) {
    Held({{7, 2, 0}});
    Effects({{0, 9, 77}});
    panel->OnShowAchieveUpgradePanel(7, true, 0);
    Settle();
    AchieveUpgradePanel* up = panel->GetAchieveUpgradePanel();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(Text(up->GetNameLabel()), "和谐号");
    EXPECT_EQ(Text(up->GetStarLabel(1)), "1星：司机工资减少5点券");
    EXPECT_EQ(Text(up->GetStarLabel(3)), "3星：中国机车超载等级上限增加2");
    // The table holds 150 and the text shows 1.50%, so this kind counts in hundredths of a
    // percent. Star 3 above prints its value 2 as it is.
    EXPECT_EQ(Text(up->GetStarLabel(4)), "4星：欧美机车天梯分增加1.50%");
    // The sixth star has kind 19, which has no text of its own and falls back to "未知".
    EXPECT_EQ(Text(up->GetStarLabel(6)), "6星：未知");
    EXPECT_EQ(up->GetStarLevel(), 2);
    EXPECT_EQ(up->GetStarLabel(2)->GetLabel()->getColor(), engine::Color3B(0, 217, 49));
    EXPECT_EQ(up->GetStarLabel(3)->GetLabel()->getColor(), engine::Color3B(153, 153, 153));
    // The requirement is that of the next star. Level 2 leads to star 3 and cost row 7003, hence
    // team 3, carriages 4, 5 materials and 60 rubies.
    EXPECT_EQ(Text(up->GetRequirementLabel()), "拥有“和谐号” 3级车队 4级车厢\n花费：5个“和谐号”材料 60红宝石");
    EXPECT_TRUE(up->GetUpgradeButton()->isEnabled());
    Screenshot("achieve-upgrade");
    // Kinds 0..2 take the player's own figure, the others the row's.
    EXPECT_EQ(AchieveUpgradePanel::StarText(1, 4, 0, 30, 8), AchieveUpgradePanel::StarText(1, 4, 7, 30, 8));
    // The button first opens a question that repeats the star's text and its cost. The request is
    // looked for after "是" has been tapped.
    ASSERT_TRUE(Tap("升星", up));
    EXPECT_TRUE(Shows("是否要激活3星属性？\n3星：中国机车超载等级上限增加2\n花费：5个和谐号材料\n60红宝石"));
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGAchieveLvUpReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainTypeId(), 7);
}

// The two ends of the star range. At 6 there is no next star, so the requirement becomes "已满级" and
// the button is off; at 0 the next star is 1, read from cost row 7001. Trains 7 and 8 share cost
// group 70, so only the name differs between their requirements.
TEST_F(AchievementsTest, LevelsZeroAndSix) {
    Held({{7, 6, 0}, {8, 0, 0}});
    panel->OnShowAchieveUpgradePanel(7, true, 0);
    Settle();
    AchieveUpgradePanel* up = panel->GetAchieveUpgradePanel();
    EXPECT_EQ(Text(up->GetRequirementLabel()), "已满级");
    EXPECT_FALSE(up->GetUpgradeButton()->isEnabled());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(up->GetStarLabel(k)->GetLabel()->getColor(), engine::Color3B(0, 217, 49));
    panel->OnHideAchieveUpgradePanel();
    Settle();
    panel->OnShowAchieveUpgradePanel(8, true, 0);
    Settle();
    up = panel->GetAchieveUpgradePanel();
    EXPECT_EQ(Text(up->GetRequirementLabel()), "拥有“东风号” 1级车队 2级车厢\n花费：3个“东风号”材料 40红宝石");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(up->GetStarLabel(k)->GetLabel()->getColor(), engine::Color3B(153, 153, 153));
}

TEST_F(AchievementsTest, MissingRowsKeepTheStarLocked) {
    // An empty answer, not a lack of one: the info has arrived and holds no train. Type 25 then
    // has an achievement row but no cost row and no name, while 99 is not in the achievement table
    // either.
    Held({});
    struct Case {
        int type;
        const char* name;
    } cases[] = {{25, "未知"}, {99, "未知"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        panel->OnShowAchieveUpgradePanel(static_cast<short>(c.type), true, 0);
        Settle();
        AchieveUpgradePanel* up = panel->GetAchieveUpgradePanel();
        EXPECT_EQ(Text(up->GetNameLabel()), c.name);
        EXPECT_EQ(Text(up->GetRequirementLabel()), "");
        EXPECT_FALSE(up->GetUpgradeButton()->isEnabled());
        panel->OnShowAchieveNeedPanel(static_cast<short>(c.type));
        Settle();
        AchieveNeedPanel* need = panel->GetAchieveNeedPanel();
        ASSERT_NE(need, nullptr);
        EXPECT_EQ(Text(need->GetStarLabel(1)), "");
        panel->OnHideAchieveNeedPanel();
        panel->OnHideAchieveUpgradePanel();
        Settle();
    }
}

// No Held call here, so the player has no info when the screen opens and the screen has to send
// the request itself. The reply must refresh the panel that is already open, and the star level is
// read without opening it again.
TEST_F(AchievementsTest, TheUpgradeScreenAsksTheInfoWhenMissing) {
    panel->OnShowAchieveUpgradePanel(7, true, 0);
    Settle();
    auto sent = Sent<CGAchieveInfoReq>();
    ASSERT_EQ(sent.size(), 1u);
    Info({{7, 1, 0}});
    AchieveUpgradePanel* up = panel->GetAchieveUpgradePanel();
    EXPECT_EQ(up->GetStarLevel(), 1);
    EXPECT_EQ(Text(up->GetNameLabel()), "和谐号");
}

// Shows stars 1 to 6 whatever the player holds. The line of star k uses cost row 7000 + k: star 6
// reads 7006 and asks for team 6, carriages 7, 90 rubies and 8 materials. Unlike on the upgrade
// screen, the rubies stand before the materials.
TEST_F(AchievementsTest, RequirementScreenListsAllSixStars) {
    Held({{7, 0, 0}});
    panel->OnShowAchieveUpgradePanel(7, true, 0);
    Settle();
    ASSERT_TRUE(Tap("升级条件", panel->GetAchieveUpgradePanel()));
    Settle();
    AchieveNeedPanel* need = panel->GetAchieveNeedPanel();
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(Text(need->GetNameLabel()), "和谐号");
    EXPECT_EQ(Text(need->GetStarLabel(1)), "1星：需拥有“和谐号” 1级车队 2级车厢\n花费：40红宝石 此机车材料x3");
    EXPECT_EQ(Text(need->GetStarLabel(6)), "6星：需拥有“和谐号” 6级车队 7级车厢\n花费：90红宝石 此机车材料x8");
    Screenshot("achieve-need");
}

TEST_F(AchievementsTest, BonusListFiltersAndTheirMemory) {
    Effects({{12, 2, 3}, {5, 1, 20}, {3, 0, 4}, {12, 0, 1}, {5, 0, 10}, {14, 1, 2}, {13, 3, 5}});
    panel->OnShowAchieveEffPanel();
    Settle();
    AchieveEffPanel* eff = panel->GetAchieveEffPanel();
    ASSERT_NE(eff, nullptr);
    // Captures eff by reference on purpose: after the panel is reopened below, eff is assigned
    // again and the same lambda reads the new panel.
    auto shown = [&] {
        std::vector<std::pair<int, int>> out;
        for (auto* e : eff->GetShown()) out.emplace_back(static_cast<unsigned char>(e->GetEffId()), e->GetType());
        return out;
    };
    // The notice was sent out of order; the list is sorted by effect id and then by type, so {5,
    // 1} comes after {5, 0}.
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{3, 0}, {5, 0}, {5, 1}, {12, 0}, {12, 2}, {13, 3}, {14, 1}}));
    EXPECT_EQ(eff->GetPageBar()->GetText(), "01/01");
    EXPECT_TRUE(testkit::CellsOutside(eff->GetList(), 0.f, 0.f, 960.f, 430.f).empty())
        << testkit::Join(testkit::CellsOutside(eff->GetList(), 0.f, 0.f, 960.f, 430.f))
        << "the lines stand under the filter boxes, inside the screen";
    Screenshot("achieve-bonus");
    // The taps add up, each case starting from the switches the last one left. Box 0 takes out
    // effect 5 whatever its type; boxes 1 to 4 take out types 0 to 3. So box 1 removes {3, 0} and
    // {12, 0}, and box 2 removes {14, 1}.
    struct Case {
        int box;
        std::vector<std::pair<int, int>> after;
    } cases[] = {{0, {{3, 0}, {12, 0}, {12, 2}, {13, 3}, {14, 1}}},
                 {1, {{12, 2}, {13, 3}, {14, 1}}},
                 {2, {{12, 2}, {13, 3}}},
                 {3, {{13, 3}}},
                 {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(TapButton(eff->GetSwitch(c.box).Shown()));
        EXPECT_EQ(shown(), c.after);
    }
    EXPECT_EQ(AchieveEffPanel::m_selectXingHao, 0);
    // Closes and reopens the screen to show that the choice is kept in the class and not in the
    // panel. Index 0 of a switch means off.
    panel->OnHideAchieveEffPanel();
    Settle();
    panel->OnShowAchieveEffPanel();
    Settle();
    eff = panel->GetAchieveEffPanel();
    EXPECT_TRUE(shown().empty()) << "still all off";
    for (int k = 0; k < 5; ++k) EXPECT_EQ(eff->GetSwitch(k).GetIndex(), 0);
}

}  // namespace
}  // namespace queststest
