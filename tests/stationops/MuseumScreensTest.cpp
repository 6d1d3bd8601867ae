// The museum as a player uses it: the window on its achievement rooms and
// halls, a hall's stands as its progress unlocks them, opening a stand for
// gold or points, putting a train in behind the lock code, hiding the
// completed stands, the award picture and the rules.
#include <algorithm>
#include <string>
#include <vector>

#include "OpsFixture.h"
#include "platform/SimpleAudioEngine.h"
#include "static/StaticBeans.h"
#include "ui/MainPanel.h"
#include "ui/RulePanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/RulePopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SettingsPopup.h"
#include "ui/common/TabGroup.h"
#include "ui/train/MuseumAwardPanel.h"
#include "ui/train/MuseumCellRenderer.h"
#include "ui/train/MuseumPanel.h"
#include "ui/train/MuseumRulePanel.h"
#include "ui/train/MuseumTrainCellRenderer.h"
#include "ui/train/MuseumTrainPanel.h"
#include "ui/train/MuseumTrainSetPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"

namespace opstest {
namespace {

using Cell = MuseumTrainCellRenderer;

// The tests open the museum with the server's answer about the player's halls, enter the first
// hall and compare each stand with a short text. That answer names one current stand and the
// trains in it; from these two numbers and the stand table the hall derives which stands are done,
// filling, ready to open or locked. OpenMuseum must come before EnterHall's taps, and StandCell,
// Looks and Page read just the page on view. Opening a stand or putting in a train then runs
// through a box, a request and a reply.
class MuseumScreensTest : public OpsFixture {
protected:
    void SetUp() override {
        OpsFixture::SetUp();
        // Hall 2 has no picture here and neither does room 3 below; the window test relies on the
        // two being shown differently.
        root.Write("static_data/StaticMuseumClient.js",
                   "[[1,\"中国馆\",\"museum_hall_1.png\"],[2,\"日韩馆\",\"\"],[3,\"欧美馆\",\"museum_hall_3.png\"]]");
        root.Write("static_data/StaticAchieveRoom.js",
                   "[[1,\"成就馆一\",\"achieve_room_1.png\"],[2,\"成就馆二\",\"achieve_room_2.png\"],"
                   "[3,\"成就馆三\",\"\"],[4,\"成就馆四\",\"achieve_room_4.png\"],"
                   "[5,\"成就馆五\",\"achieve_room_5.png\"]]");
        // Hall 1, star 1: five stands chained 101001 -> 101005 -> 103001;
        // star 3: two stands.
        root.Write("static_data/StaticMuseumTrain.js",
                   "[[101001,10,2,0,101002],[101002,10,3,0,101003],[101003,10,1,0,101004],[101004,10,1,0,101005],"
                   "[101005,10,4,0,103001],[103001,10,1,0,103002],[103002,10,2,0,0]]");
        // Row 28 is the rule the room tab opens; the hall tab's rules come from a constant of the
        // panel instead.
        root.Write("static_data/StaticActiveRule.js", "[[28,\"成就规则\",\"成就馆的规则说明\"]]");
        root.LoadStatic();
        Step();
    }
    // The museum from the HUD's button: the request, the player's halls.
    MuseumPanel* OpenMuseum(std::vector<std::pair<int, int>> halls = {}) {
        // The request has to be out before the answer arrives, and exactly one must be sent.
        player()->ReqMuseum();
        EXPECT_EQ(Sent<CGMuseumReq>().size(), 1u);
        CGMuseumRes res;
        auto** list = new CGMuseumListElement*[halls.size() + 1];
        for (size_t i = 0; i < halls.size(); ++i) {
            list[i] = new CGMuseumListElement();
            // Each pair is the current stand's id and the number of trains already in it; an empty
            // list means a hall nobody has started.
            list[i]->SetMsoid(halls[i].first);
            list[i]->SetNum(static_cast<unsigned char>(halls[i].second));
        }
        res.SetPMle(list);
        res.SetMleLen(static_cast<int>(halls.size()));
        Reply(res);
        StepFor(1.2f);
        return panel->GetMuseumPanel();
    }
    // The first hall entered from the museum's hall tab.
    MuseumTrainPanel* EnterHall(std::vector<std::pair<int, int>> halls = {}) {
        MuseumPanel* m = OpenMuseum(std::move(halls));
        EXPECT_NE(m, nullptr);
        // A fatal assert cannot be used in a function that returns a value, so the failure is
        // noted and null is passed on for the test to assert.
        if (m == nullptr) return nullptr;
        Tap("博物馆");
        // The cells exist per tab, so the hall tab is chosen first; at() throws if the list is
        // empty rather than reading past it.
        auto* first = static_cast<MuseumCellRenderer*>(m->GetList(MuseumPanel::kModeHalls)->GetCells().at(0));
        TapButton(first->GetEnter());
        StepFor(1.2f);
        return panel->GetMuseuTrainPanel();
    }
    // Finds a stand among the cells of the page on view and gives null when it is on another page.
    // The tests use the result directly, so they turn to the right page or star first.
    static Cell* StandCell(MuseumTrainPanel* hall, int id) {
        for (ICellRenderer* c : hall->GetCurList()->GetCells()) {
            auto* cell = static_cast<Cell*>(c);
            if (cell->GetStand() != nullptr && cell->GetStand()->SlotID == id) return cell;
        }
        return nullptr;
    }
    // "lock open put progress" of a stand as it shows.
    static std::string Looks(Cell* cell) {
        // A missing cell gets a text of its own, so the comparison names the problem.
        if (cell == nullptr) return "missing";
        std::string s;
        // Three fixed places, a dash for hidden, then the count: "--P 1/3" is an unlocked stand
        // with the put button and one of three trains.
        s += cell->GetLock()->isVisible() ? "L" : "-";
        s += cell->GetOpenButton()->isVisible() ? "O" : "-";
        s += cell->GetPutButton()->isVisible() ? "P" : "-";
        return s + " " + cell->GetProgress()->GetString();
    }
    std::vector<std::string> Page(MuseumTrainPanel* hall) {
        std::vector<std::string> out;
        for (ICellRenderer* c : hall->GetCurList()->GetCells()) {
            auto* cell = static_cast<Cell*>(c);
            // Cells without a stand are left out, so a last page with one stand gives a list of
            // one.
            if (cell->GetStand() != nullptr) out.push_back(Looks(cell));
        }
        return out;
    }
};

// The rules are checked on StateOf alone, without a screen. Ids below the current one are full,
// the current one takes trains until its need is met, and the one that may open shows both lock
// and open button. Those after it are locked; -1 means there is no such stand.
TEST(MuseumStandState, TheProgressDecidesLockButtonsAndCount) {
    // id, need, open, cur, num -> lock, "开槽", "放入", progress
    const struct {
        int id, need, open, cur, num;
        const char* looks;
    } cases[] = {
        {101001, 2, 101001, -1, 0, "LO- 0/2"},     // the stand that may open
        {101002, 3, 101001, -1, 0, "L-- 0/3"},     // after it: locked
        {101001, 2, 101002, 101001, 2, "--- 2/2"}, // full, the next one opens
        {101003, 1, 101002, 101001, 2, "L-- 0/1"},
        {101002, 3, -1, 101002, 1, "--P 1/3"},     // taking trains
        {101003, 1, -1, 101002, 1, "L-- 0/1"},
        {101001, 2, -1, 101002, 1, "--- 2/2"},     // done before the current one
    };
    for (const auto& c : cases) {
        const Cell::State_t s = Cell::StateOf(c.id, c.need, c.open, c.cur, c.num);
        std::string looks = std::string(s.lock ? "L" : "-") + (s.open ? "O" : "-") + (s.put ? "P" : "-") + " " + s.progress;
        EXPECT_EQ(looks, c.looks) << c.id << " open " << c.open << " cur " << c.cur;
    }
    // The price unit is the star times the stand's number: 103002 is star 3, stand 2, so 6. The
    // purchase boxes further down turn one unit into 10,000,000 gold or 100 points.
    EXPECT_EQ(Cell::OpenUnits(103002), 6);
    EXPECT_EQ(Cell::OpenUnits(101001), 1);
}

TEST_F(MuseumScreensTest, TheWindowOpensOnTheRoomsAndListsTheHalls) {
    MuseumPanel* m = OpenMuseum();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsShow());
    EXPECT_EQ(m->GetTabMode(), MuseumPanel::kModeRooms);
    EXPECT_TRUE(Shows("成就馆一"));
    EXPECT_TRUE(Shows("成就馆二"));
    EXPECT_TRUE(Shows("成就馆三")) << "a room without a picture still shows its name";
    EXPECT_FALSE(Shows("中国馆"));
    // Five rooms: the fifth is on the second page, reached by the arrow.
    EXPECT_FALSE(Shows("成就馆五"));
    // Four rooms fit on a page, so five rooms make two pages.
    EXPECT_EQ(m->GetPageBar()->GetText(), "01/02");
    Screenshot("rooms");
    ASSERT_TRUE(TapButton(m->GetPageBar()->GetNext()));
    EXPECT_TRUE(Shows("成就馆五"));
    EXPECT_EQ(m->GetPageBar()->GetText(), "02/02");
    Screenshot("rooms-page-2");
    Tap("博物馆");
    EXPECT_EQ(m->GetTabMode(), MuseumPanel::kModeHalls);
    EXPECT_TRUE(Shows("中国馆"));
    EXPECT_TRUE(Shows("欧美馆"));
    EXPECT_FALSE(Shows("日韩馆")) << "a hall without a picture shows only its button";
    // The hall without a picture still counts as an item, although its name is not shown.
    EXPECT_EQ(m->GetList(MuseumPanel::kModeHalls)->GetItemNum(), 3);
    EXPECT_FALSE(Shows("成就馆一"));
    Screenshot("halls");
    // A second tap on the HUD button while nothing is pending asks again.
    player()->ReqMuseum();
    EXPECT_EQ(Sent<CGMuseumReq>().size(), 1u);
}

TEST_F(MuseumScreensTest, TheRulesFollowTheTab) {
    MuseumPanel* m = OpenMuseum();
    ASSERT_NE(m, nullptr);
    Tap("规则");
    ASSERT_NE(panel->GetRulePanel(), nullptr);
    EXPECT_EQ(panel->GetRulePanel()->GetRuleId(), 28);
    EXPECT_TRUE(Shows("成就馆的规则说明"));
    Screenshot("room-rules");
    // The room rules are closed before the tab changes, so the next tap on the rules button meets
    // the window.
    panel->OnHideRulePanel(28);
    StepFor(0.5f);
    Tap("博物馆");
    Tap("规则");
    ASSERT_NE(panel->GetMuseumRulePanel(), nullptr);
    EXPECT_TRUE(Shows(MuseumRulePanel::kRuleText));
    EXPECT_TRUE(Shows("博物馆介绍"));
    Screenshot("museum-rules");
    TapButton(panel->GetMuseumRulePanel()->GetRule()->GetFrame()->GetClose());
    EXPECT_EQ(panel->GetMuseumRulePanel(), nullptr);
}

TEST_F(MuseumScreensTest, ARoomAsksForTheAchievementsAndTheBonusesOpen) {
    MuseumPanel* m = OpenMuseum();
    ASSERT_NE(m, nullptr);
    // Index 1 is the second room, whose button needs the player's achievements to go any further.
    auto* second = static_cast<MuseumCellRenderer*>(m->GetList(MuseumPanel::kModeRooms)->GetCells().at(1));
    TapButton(second->GetEnter());
    EXPECT_EQ(Sent<CGAchieveInfoReq>().size(), 1u) << "no achievements held yet: they are fetched first";
    box()->SetShow(false, true);
    Tap("属性加成");
    EXPECT_NE(panel->GetAchieveEffPanel(), nullptr);
}

TEST_F(MuseumScreensTest, AnUntouchedHallOffersItsFirstStand) {
    MuseumTrainPanel* hall = EnterHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_FALSE(panel->GetMuseumPanel()->isVisible()) << "the hall hides the window";
    EXPECT_TRUE(Shows("中国馆"));
    EXPECT_EQ(hall->GetStar(), 1);
    EXPECT_EQ(hall->GetCanOpenMsoid(), 101001);
    // Nothing is started, so there is no current stand and the first of the star is the one that
    // may open.
    EXPECT_EQ(hall->GetCurMsoid(), -1);
    // The star has five stands and a page holds four, so 101005 with its need of 4 is alone on the
    // next page.
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"LO- 0/2", "L-- 0/3", "L-- 0/1", "L-- 0/1"}));
    EXPECT_EQ(hall->GetPageBar()->GetText(), "01/02");
    Screenshot("untouched");
    hall->GetPageBar()->OnClickNext(nullptr);
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"L-- 0/4"}));
    EXPECT_EQ(hall->GetPageBar()->GetText(), "02/02");
    // Closing the hall shows the window again.
    panel->OnHideMuseumTrainPanel();
    StepFor(1.2f);
    EXPECT_TRUE(panel->GetMuseumPanel()->isVisible());
}

TEST_F(MuseumScreensTest, OpeningAStandForGoldThenItTakesTrains) {
    MuseumTrainPanel* hall = EnterHall();
    ASSERT_NE(hall, nullptr);
    TapButton(StandCell(hall, 101001)->GetOpenButton());
    EXPECT_TRUE(BoxShows("你是否花费：10000000金币\n或者花费：100点卷开启此展位。"));
    EXPECT_TRUE(BoxShows("金币开启") && BoxShows("点券开启"));
    TapBox("金币开启");
    auto sent = Sent<CGMuseumOpenReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMsoid(), 101001);
    // Money type 0 is gold; the points button sends 1.
    EXPECT_EQ(sent[0]->GetMoneyType(), 0);
    CGMuseumOpenRes ok;
    // The reply names no stand, so the hall has to apply the success to the stand it asked for.
    Reply(ok);
    EXPECT_EQ(hall->GetCurMsoid(), 101001);
    // The opened stand is now the current one with no trains in it. Until it is full no other may
    // open, which is why the next stays locked without an open button.
    EXPECT_EQ(hall->GetCanOpenMsoid(), -1);
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"--P 0/2", "L-- 0/3", "L-- 0/1", "L-- 0/1"}));
    Screenshot("opened");
}

TEST_F(MuseumScreensTest, AFullStandOpensTheNextOneForPointsOrNothingOnClose) {
    // Star 3, stand 2 after a full stand 1 costs six units.
    MuseumTrainPanel* hall = EnterHall({{103001, 1}});
    ASSERT_NE(hall, nullptr);
    // The current stand belongs to star 3, so every id of star 1 lies below it and counts as full.
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"--- 2/2", "--- 3/3", "--- 1/1", "--- 1/1"}));
    Tap("3星");
    EXPECT_EQ(hall->GetStar(), 3);
    // Stand 103001 needs one train and has it, so the row's link to 103002 makes that the next to
    // open.
    EXPECT_EQ(hall->GetCanOpenMsoid(), 103002);
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"--- 1/1", "LO- 0/2"}));
    EXPECT_EQ(hall->GetPageBar()->GetText(), "01/01");
    Screenshot("full-star3");
    TapButton(StandCell(hall, 103002)->GetOpenButton());
    EXPECT_TRUE(BoxShows("你是否花费：60000000金币\n或者花费：600点卷开启此展位。"));
    // The box's own close differs from its two buttons, both of which would buy; it must not fall
    // through to either.
    box()->OnClickClose(nullptr);
    Step();
    EXPECT_TRUE(Sent<CGMuseumOpenReq>().empty()) << "closing the box opens nothing";
    TapButton(StandCell(hall, 103002)->GetOpenButton());
    TapBox("点券开启");
    auto sent = Sent<CGMuseumOpenReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMsoid(), 103002);
    EXPECT_EQ(sent[0]->GetMoneyType(), 1);
    CGMuseumOpenRes refused;
    refused.SetRes(2);
    Reply(refused);
    EXPECT_TRUE(Shows("开槽失败"));
    EXPECT_EQ(hall->GetCanOpenMsoid(), 103002) << "a refusal leaves the hall as it was";
}

TEST_F(MuseumScreensTest, ACurrentStandMissingFromTheTableOffersNothing) {
    // Id 101009 has no row, so neither its need nor its next stand can be found and nothing may
    // open. The ids of star 1 are all lower and still show as full.
    MuseumTrainPanel* hall = EnterHall({{101009, 0}});
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetCanOpenMsoid(), -1);
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"--- 2/2", "--- 3/3", "--- 1/1", "--- 1/1"}));
    Screenshot("missing-row");
}

TEST_F(MuseumScreensTest, PuttingATrainAsksThenPassesTheLock) {
    MuseumTrainPanel* hall = EnterHall({{101002, 1}});
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"--- 2/2", "--P 1/3", "L-- 0/1", "L-- 0/1"}));
    TapButton(StandCell(hall, 101002)->GetPutButton());
    EXPECT_TRUE(BoxShows("是否要将1个机车材料放入仓库"));
    Screenshot("put-confirm");
    TapBox("否");
    EXPECT_TRUE(Sent<CGMuseumPutReq>().empty());
    // With a lock and no accepted code the prompt comes first.
    Info()->SetHasLock(1);
    // With the lock flag set, -1 forces the prompt; a remembered code would let the request go
    // straight out.
    player()->SetRememberedLockCode(-1);
    TapButton(StandCell(hall, 101002)->GetPutButton());
    TapBox("是");
    EXPECT_TRUE(player()->IsLockPromptShown());
    EXPECT_TRUE(Sent<CGMuseumPutReq>().empty()) << "nothing before the code";
    // Cancelling the prompt has to drop the put as a whole, including the yes given before it.
    Tap("取消");
    EXPECT_TRUE(Sent<CGMuseumPutReq>().empty());
    // Without a lock it goes straight out.
    Info()->SetHasLock(0);
    TapButton(StandCell(hall, 101002)->GetPutButton());
    TapBox("是");
    auto sent = Sent<CGMuseumPutReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMsoid(), 101002);
    CGMuseumPutRes ok;
    // The reply is left at its defaults, so success is reported with 0 points; the stand's count
    // still rises from 1 to 2 of 3.
    Reply(ok);
    EXPECT_TRUE(Shows("放入机车成功，获得0点卷"));
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"--- 2/2", "--P 2/3", "L-- 0/1", "L-- 0/1"}));
    Screenshot("put");
}

TEST_F(MuseumScreensTest, HidingTheCompletedStandsGoesBackToPageOne) {
    // With 101004 current and empty, the three stands before it are full and the fifth lies on
    // page two.
    MuseumTrainPanel* hall = EnterHall({{101004, 0}});
    ASSERT_NE(hall, nullptr);
    hall->GetPageBar()->OnClickNext(nullptr);
    EXPECT_EQ(hall->GetCurList()->GetCurPage(), 2);
    Tap("设置");
    MuseumTrainSetPanel* set = panel->GetMuseumTrainSetPanel();
    ASSERT_NE(set, nullptr);
    EXPECT_GT(set->getZOrder(), hall->getZOrder());
    EXPECT_FALSE(set->GetPopup()->IsOn(0));
    Screenshot("settings");
    TapButton(set->GetPopup()->GetBox(0));
    // The flag lives in the hall and not in the pop-up, so it outlasts the pop-up and sets the box
    // when that opens again.
    EXPECT_TRUE(hall->GetIsCollected());
    EXPECT_TRUE(set->GetPopup()->IsOn(0));
    EXPECT_EQ(hall->GetCurList()->GetCurPage(), 1);
    // Without the three full stands two are left, which fit on one page. Page two no longer exists
    // then, so the list has to go back to the first.
    EXPECT_EQ(Page(hall), (std::vector<std::string>{"--P 0/1", "L-- 0/4"}));
    EXPECT_EQ(hall->GetPageBar()->GetText(), "01/01");
    Screenshot("completed-hidden");
    set->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(panel->GetMuseumTrainSetPanel(), nullptr);
    // Opened again, the box reads the hall's flag.
    Tap("设置");
    ASSERT_NE(panel->GetMuseumTrainSetPanel(), nullptr);
    EXPECT_TRUE(panel->GetMuseumTrainSetPanel()->GetPopup()->IsOn(0));
}

TEST_F(MuseumScreensTest, TheAwardPictureIsTheHalls) {
    // Halls 1 to 3 have pictures of their own; any other number tried here, 0 included, falls back
    // to the fourth.
    for (const auto& c : std::vector<std::pair<int, std::string>>{{1, "pic/museumaward1.png"},
                                                                  {2, "pic/museumaward2.png"},
                                                                  {3, "pic/museumaward3.png"},
                                                                  {7, "pic/museumaward4.png"},
                                                                  {0, "pic/museumaward4.png"}})
        EXPECT_EQ(MuseumAwardPanel::PictureOf(c.first), c.second);
    MuseumTrainPanel* hall = EnterHall();
    ASSERT_NE(hall, nullptr);
    Tap("展馆奖励");
    MuseumAwardPanel* award = panel->GetMuseumAwardPanel();
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->GetPicture()->getName(), "pic/museumaward1.png");
    EXPECT_TRUE(Shows("展馆奖励"));
    Screenshot("award");
    ScreenFrame* frame = nullptr;
    // The frame has no accessor on the panel, so it is picked by type from the direct children.
    for (engine::Node* child : award->getChildren())
        if (auto* f = dynamic_cast<ScreenFrame*>(child)) frame = f;
    ASSERT_NE(frame, nullptr);
    auto& audio = engine::SimpleAudioEngine::shared();
    // Cleared after the panel has opened, so the count covers the closing alone. Two effects would
    // mean that both the frame and the panel play the sound.
    audio.clearCalls();
    ASSERT_TRUE(TapButton(frame->GetClose()));
    Step();
    const std::vector<std::string> ops = audio.callOps();
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "playEffect"), 1) << "one close sound";
    EXPECT_EQ(panel->GetMuseumAwardPanel(), nullptr);
}

}  // namespace
}  // namespace opstest
