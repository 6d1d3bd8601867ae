// The garage list as a player uses it: what each garage lists under the
// filters, the cards and their taps, moving a train, buying a slot,
// starting every idle-run train, the search and closing.
#include <gtest/gtest.h>

#include <map>

#include "FleetFixture.h"
#include "Sounds.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/WayPointData.h"
#include "platform/SimpleAudioEngine.h"
#include "scene/GameSceneLayer.h"
#include "scene/SceneStation.h"
#include "static/StaticBeans.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/common/SettingsPopup.h"
#include "ui/common/TabGroup.h"
#include "ui/MainPanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainListCellRenderer.h"
#include "ui/train/TrainListSetupPanel.h"
#include "ui/train/TrainListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace fleettest {
namespace {

using TrainListTest = FleetTest;

// (bag id, flag) of listed items; placeholders as (-1, flag).
std::vector<std::pair<int, int>> Listed(const std::vector<void*>& items) {
    // The items come as void pointers and are read back as CellData, so they must have been stored
    // through that type. The dynamic_cast then tells a train from a placeholder.
    std::vector<std::pair<int, int>> out;
    for (void* p : items) {
        auto* d = static_cast<CellData*>(p);
        auto* t = dynamic_cast<TrainData*>(d);
        out.emplace_back(t != nullptr ? t->GetInBagID() : -1, d->GetFlag());
    }
    return out;
}

// ListItems gets the trains, the query and both placeholders as arguments, so no panel is opened.
// A query holds the open type, normal garage, stay filter, running filter, power order and
// capacity. Free slots are the capacity minus the trains of both garages: 9 - 7 gives two, 8 - 7
// gives one even while the filters hide the trains, and 3 - 7 gives none. The idle-run garage gets
// the sale slot but no free slots.
TEST_F(TrainListTest, RefreshListTable) {
    // 1, 2 stopped in the normal garage (2 carries goods), 3 and 4 running
    // there (4 arrives first), 5 stopped idle-run, 6 running idle-run;
    // 7 stopped with the power of 1.
    std::vector<TrainData*> trains = {
        Add({1, 10, 1, 0, 0, 50}), Add({2, 10, 1, 0, 0, 50, 0, true}), Add({3, 10, 1, 2, 0, 80, 9000}),
        Add({4, 10, 1, 3, 0, 80, 5000}), Add({5, 12, 2, 0, 1, 90}), Add({6, 12, 1, 2, 1, 10, 100}),
        Add({7, 10, 3, 0, 0, 70})};
    CellData slot, sale;
    slot.m_flag = TrainListFlag_EmptySlot;
    sale.m_flag = TrainListFlag_ForSale;
    const int S = -1;
    struct Case {
        const char* name;
        TrainListQuery_t q;
        std::vector<std::pair<int, int>> want;
    } cases[] = {
        {"goods first, running by arrival, free slots then the sale slot",
         {TrainListOpenType_Unknow, true, true, true, false, 9},
         {{2, 0}, {1, 0}, {7, 0}, {4, 0}, {3, 0}, {S, 1}, {S, 1}, {S, 2}}},
        {"power order keeps equal power in array order",
         {TrainListOpenType_Unknow, true, true, false, true, 7},
         {{7, 0}, {1, 0}, {2, 0}, {S, 2}}},
        {"at capacity no free slot", {TrainListOpenType_Unknow, true, true, true, false, 3},
         {{2, 0}, {1, 0}, {7, 0}, {4, 0}, {3, 0}, {S, 2}}},
        {"both filters off: placeholders only", {TrainListOpenType_Unknow, true, false, false, false, 8},
         {{S, 1}, {S, 2}}},
        {"idle-run garage: flag 3, running in array order", {TrainListOpenType_Unknow, false, true, true, false, 9},
         {{5, 3}, {6, 3}, {S, 2}}},
        {"idle-run with both off", {TrainListOpenType_Unknow, false, false, false, false, 9}, {{S, 2}}},
        {"compose: stopped normal trains by power, nothing else",
         {TrainListOpenType_Compose, true, true, true, false, 9}, {{7, 0}, {1, 0}, {2, 0}}},
        {"strengthen with stay off is empty", {TrainListOpenType_Strength, true, false, true, false, 9}, {}},
        {"the unused open type is empty", {TrainListOpenType_Museum, true, true, true, false, 9}, {}},
    };
    // In the first case the stopped trains lead, the one with goods in front: 2, then 1 and 7 in
    // array order. The running ones follow by arrival, 4 at 5000 before 3 at 9000. Compose mode
    // gives the power order 7, 1, 2 although its power flag is false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Listed(TrainListUI::ListItems(trains, c.q, &slot, &sale)), c.want);
    }
}

// The train's route id is 3, the last value given to Add, and the text counts from one, hence 路线4.
// A null map, a missing entry, a route of a single station and a route that starts at station 0
// all give 无路线.
TEST_F(TrainListTest, IdleRouteText) {
    TrainData* t = Add({1, 12, 1, 0, 1, 90, 0, false, 3});
    std::map<int, WayPointData> routes;
    EXPECT_EQ(TrainListUI::IdleRouteText(t, nullptr), "无路线");
    EXPECT_EQ(TrainListUI::IdleRouteText(t, &routes), "无路线");
    routes[3].getVec() = {1};
    EXPECT_EQ(TrainListUI::IdleRouteText(t, &routes), "无路线");
    routes[3].getVec() = {0, 3};
    EXPECT_EQ(TrainListUI::IdleRouteText(t, &routes), "无路线");
    // The text names just the two ends, 1 as 北京 and 3 as 上海; station 2 between them is left out.
    routes[3].getVec() = {1, 2, 3};
    EXPECT_EQ(TrainListUI::IdleRouteText(t, &routes), "路线4：北京<-->上海");
}

// The cast is unchecked, so use this on the two train lists alone. The result is a snapshot: the
// tests fetch it again after a page turn or a change of garage.
std::vector<TrainListCellRenderer*> Cells(MyPageList* list) {
    std::vector<TrainListCellRenderer*> out;
    for (ICellRenderer* c : list->GetCells()) out.push_back(static_cast<TrainListCellRenderer*>(c));
    return out;
}

// Looks exactly two levels below the cell for the first MyButton. If the card button moves to
// another depth, this returns null or some other button.
MyButton* CardOf(TrainListCellRenderer* cell) {
    for (engine::Node* n : cell->getChildren())
        for (engine::Node* m : n->getChildren())
            if (auto* b = dynamic_cast<MyButton*>(m)) return b;
    return nullptr;
}

// Compares whole texts, not parts. A miss records its own failure with the wanted text, and the
// false result also fails the EXPECT_TRUE around the call.
bool BoxSays(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    ADD_FAILURE() << "the box does not say " << text;
    return false;
}

// The steps build on each other: the purchase raises the capacity, and the idle-run part expects
// the train moved before it. Two of the three trains are in the normal garage, and 7 - 3 leaves
// four free slots. With the sale slot that makes seven items at six cells a page, hence 001/002
// and the sale slot alone on page two.
TEST_F(TrainListTest, OpenedFromTheHudAsksRoutesFirstThenListsBothGarages) {
    SetCapacity(7);
    Add({1, 10, 1, 0, 0, 50, 0, true});
    Add({2, 12, 2, 3, 0, 60, 1000000000000.0 + 65000});
    Add({3, 12, 2, 0, 1, 90, 0, false, 0});
    TakeSent();
    panel->OnShowTrainList();
    TrainListUI* list = panel->GettrainList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Sent<CGGetSaveWpReq>().size(), 1u) << "no route map yet";
    ReplyRoutes({{0, {2, 1}}});
    StepFor(1.2f);
    EXPECT_TRUE(Shows("拥有3辆机车"));
    EXPECT_TRUE(Shows("火车名:车1"));
    EXPECT_TRUE(Shows("停靠站:北京"));
    EXPECT_TRUE(Shows("目的地:上海"));
    EXPECT_TRUE(Shows("无法合成车厢"));
    EXPECT_TRUE(Shows("3级车厢"));
    EXPECT_EQ(list->GetBar()->GetText(), "001/002");
    Screenshot("garage-normal");

    // A free slot (index 2), the sale slot after four more free ones.
    std::vector<TrainListCellRenderer*> cells = Cells(list->GetNormalList());
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[2]->GetFlag(), TrainListFlag_EmptySlot);

    // The blank filler of the last page offers the garage slot; the
    // arrow clicks as every button of the list does.
    StepFor(2.f);
    // The log is emptied right before the tap, so the one effect counted belongs to the arrow.
    engine::SimpleAudioEngine::shared().clearCalls();
    ASSERT_TRUE(TapButton(list->GetBar()->GetNext()));
    EXPECT_EQ(testkit::EffectsPlayed(), 1) << "the arrow clicks";
    cells = Cells(list->GetNormalList());
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0]->GetFlag(), TrainListFlag_ForSale);
    EXPECT_EQ(cells[1]->GetFlag(), TrainListFlag_Blank);
    EXPECT_TRUE(Shows("???????????"));
    ASSERT_TRUE(TapButton(CardOf(cells[1])));
    EXPECT_TRUE(Shows("13050"));
    Screenshot("garage-normal-page-2");
    EXPECT_TRUE(BoxSays(TopBoxTexts(), "开启新的机车库将消耗[13050]金，确实要开启么?"));
    ASSERT_TRUE(TapBox("是"));
    EXPECT_EQ(Sent<CGGarageUpgradeReq>().size(), 1u);
    // The reply keeps its default values and is taken as a success. The player's capacity must go
    // from 7 to 8 although the test puts no new number into the message.
    CGGarageUpgradeRes bought;
    Reply(bought);
    EXPECT_EQ(player()->GetPlayerInfo()->GetTrainMaxNum(), 8);
    if (!TopBoxTexts().empty()) TapBox("确定");

    ASSERT_TRUE(TapButton(list->GetBar()->GetPre()));
    // Moving the stopped train to the idle-run garage.
    ASSERT_TRUE(Tap("更换车库"));
    EXPECT_TRUE(BoxSays(TopBoxTexts(), "是否要把“车1”放入挂机车库"));
    ASSERT_TRUE(TapBox("是"));
    auto put = Sent<CGPutTrainPlaceReq>();
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0]->GetTrainID(), 1);
    EXPECT_EQ(put[0]->GetType(), 1);
    CGPutTrainPlaceRes moved;
    Reply(moved);
    EXPECT_FALSE(Shows("火车名:车1")) << "moved to the idle-run garage";

    // The idle-run garage: the stopped train's route, no tap on its card.
    ASSERT_TRUE(Tap("挂机车库"));
    EXPECT_TRUE(list->GetIdleNode()->isVisible());
    // Idle-run cards write this label with the full-width colon, normal cards with the plain one.
    // 北京 belongs to train 1, just moved here, and 天津 to train 3.
    EXPECT_TRUE(Shows("停靠站：北京"));
    EXPECT_TRUE(Shows("停靠站：天津"));
    EXPECT_TRUE(Shows("路线1：天津<-->北京"));
    Screenshot("garage-idle");
    cells = Cells(list->GetIdleList());
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells[0]->GetFlag(), TrainListFlag_Idle);
    TakeSent();
    ASSERT_TRUE(TapButton(CardOf(cells[0])));
    EXPECT_TRUE(TopBoxTexts().empty());
    EXPECT_TRUE(TakeSent().empty());

    // Start-all: the one train has no trip over stations not owned.
    ASSERT_TRUE(Tap("一键发车"));
    // The trains that can leave are looked for after 是. None is found, so a second box opens in
    // place of a request.
    ASSERT_TRUE(TapBox("是"));
    EXPECT_TRUE(BoxSays(TopBoxTexts(), "没有机车可发出"));
    EXPECT_TRUE(Sent<CGGjStartAllReq>().empty());
    ASSERT_TRUE(TapBox("确定"));

    // Closing hides the list at the end of its fly-out.
    ASSERT_TRUE(TapButton(list->GetFrame()->GetClose()));
    // The wait must outlast the fly-out. The list holds no cells afterwards, so the pointers in
    // cells must not be used from here on.
    StepFor(1.2f);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(list->GetIdleList()->GetCells().empty()) << "the cells go after the fly-out";
}

// A running card of each garage: the normal one counts down to the
// arrival, the idle-run one names its station over its two ends.
TEST_F(TrainListTest, RunningCardsOfBothGarages) {
    // Both trains get the same arrival time, so the missing countdown on the idle-run card comes
    // from the kind of card and not from the data.
    SetCapacity(7);
    Add({1, 12, 2, 3, 0, 60, 1000000000000.0 + 65000});
    TrainData* idle = Add({2, 12, 3, 1, 1, 70, 1000000000000.0 + 65000});
    // Station 2 is the other end of the trip. With the train's own station 3 it gives 上海<-->天津,
    // while the route replied below would read 天津<-->北京.
    idle->GetTrainElement()->SetGjStationId(2);
    panel->OnShowTrainList();
    ReplyRoutes({{0, {2, 1}}});
    StepFor(1.2f);
    TrainListUI* list = panel->GettrainList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shows("目的地:上海"));
    const std::string normal = testkit::Join(testkit::VisibleTextsUnder(Cells(list->GetNormalList()).at(0)));
    EXPECT_NE(normal.find("秒"), std::string::npos) << "the arrival countdown: " << normal;
    ASSERT_TRUE(Tap("挂机车库"));
    StepFor(1.2f);
    std::vector<TrainListCellRenderer*> cells = Cells(list->GetIdleList());
    ASSERT_FALSE(cells.empty());
    ASSERT_EQ(cells[0]->GetFlag(), TrainListFlag_Idle);
    const std::vector<std::string> texts = testkit::VisibleTextsUnder(cells[0]);
    const std::string all = testkit::Join(texts);
    EXPECT_NE(all.find("停靠站：上海"), std::string::npos) << all;
    EXPECT_NE(all.find("上海<-->天津"), std::string::npos) << all;
    EXPECT_EQ(all.find("秒"), std::string::npos) << "no countdown on an idle-run card: " << all;
    Screenshot("garage-idle-running");
}

TEST_F(TrainListTest, SearchSettingsAndComposeMode) {
    SetCapacity(4);
    Add({1, 10, 1, 0, 0, 50});
    Add({2, 12, 2, 0, 0, 70});
    panel->OnShowTrainList();
    ReplyRoutes({});
    StepFor(1.2f);
    TrainListUI* list = panel->GettrainList();
    // A station name finds its trains; an empty text lists all.
    list->GetSearch()->SetText("天津");
    StepFor(2.f);
    engine::SimpleAudioEngine::shared().clearCalls();
    ASSERT_TRUE(Tap("查找"));
    EXPECT_EQ(testkit::EffectsPlayed(), 1) << "查找 clicks";
    EXPECT_TRUE(Shows("火车名:车2"));
    EXPECT_FALSE(Shows("火车名:车1"));
    Screenshot("garage-searched");
    list->GetSearch()->SetText("");
    ASSERT_TRUE(Tap("查找"));
    EXPECT_TRUE(Shows("火车名:车1"));
    // Reopening turns the search off and keeps the text.
    list->GetSearch()->SetText("天津");
    // The search is on when the list closes. Train 1 must be back after reopening, so the kept
    // text alone must not filter.
    ASSERT_TRUE(Tap("查找"));
    panel->OnHideTrainList();
    StepFor(1.2f);
    panel->OnShowTrainList();
    StepFor(1.2f);
    EXPECT_FALSE(list->IsSearchActive());
    EXPECT_EQ(list->GetSearch()->GetText(), "天津");
    EXPECT_TRUE(Shows("火车名:车1"));

    // The settings: stay off leaves the placeholders.
    ASSERT_TRUE(Tap("设置"));
    TrainListSetupPanel* setup = panel->GetTrainListSetup();
    ASSERT_TRUE(setup->isVisible());
    EXPECT_FALSE(list->isVisible());
    Screenshot("garage-settings");
    // Box 0 is the stay filter and starts ticked, so one tap turns it off. Both trains are
    // stopped, which leaves 4 - 2 = 2 free slots and the sale slot.
    ASSERT_TRUE(TapButton(setup->GetPopup()->GetBox(0)));
    EXPECT_FALSE(setup->IsStay());
    panel->OnHideTrainListSetup();
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(Shows("火车名:车1"));
    // Stay goes back on because compose mode lists stopped trains; in RefreshListTable the
    // strengthen mode with stay off comes out empty.
    setup->SetFilters(true, true, false);

    // Compose mode: tabs, search, settings and buying hidden; a card picks
    // the main train and returns to the driver depot.
    panel->OnHideTrainList();
    StepFor(1.2f);
    // Set while the list is hidden, so that the next opening builds it in this mode.
    list->setOpenType(TrainListOpenType_Compose);
    panel->OnShowTrainList();
    StepFor(1.2f);
    EXPECT_FALSE(list->GetTabs()->isVisible());
    EXPECT_FALSE(list->GetSearch()->isVisible());
    EXPECT_FALSE(list->GetBuyGarageButton()->isVisible());
    EXPECT_FALSE(Shows("更换车库"));
    std::vector<TrainListCellRenderer*> cells = Cells(list->GetNormalList());
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0]->GetTrain()->GetInBagID(), 2) << "by power";
    ASSERT_TRUE(TapButton(CardOf(cells[0])));
    // The tap hands train 2 to the depot as its first train. It also puts the open type back to
    // Unknow, so the next opening is not in compose mode.
    CaptainGaragePanel* garage = panel->GetCaptainGaragePanel();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getSlectTrainID1(), 2);
    EXPECT_EQ(list->getOpenType(), TrainListOpenType_Unknow);
}

// A free slot names no station, so an owned current station has to be set before the tap. One
// train against a capacity of 3 leaves two free slots to tap. Entering this way must leave no
// train selected.
TEST_F(TrainListTest, AFreeSlotTappedOnTheMapEntersTheCurrentStation) {
    CGStationListElement element;
    element.SetStationID(1);
    element.SetLevel(1);
    auto* beijing = new StationData(&element);
    player()->AddStationData(beijing);
    player()->SetCurSrcStationData(beijing);
    SetCapacity(3);
    Add({1, 10, 2, 3, 0, 50, 1000000000000.0 + 65000});  // running: nothing stands at 北京
    GameSceneLayer* scenes = screens::Scenes();
    ASSERT_NE(scenes, nullptr);
    // The station scene has to be hidden first; finding it visible later then proves that the tap
    // entered the station.
    scenes->ShowMap();
    SceneStation* view = scenes->GetStationScene();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->isVisible());
    panel->OnShowTrainList();
    ReplyRoutes({});
    StepFor(1.2f);
    Screenshot("garage-free-slot-on-map");
    TrainListCellRenderer* slot = nullptr;
    for (TrainListCellRenderer* c : Cells(panel->GettrainList()->GetNormalList()))
        if (slot == nullptr && c->GetFlag() == TrainListFlag_EmptySlot) slot = c;
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(TapButton(CardOf(slot)));
    StepFor(1.2f);
    EXPECT_FALSE(panel->GettrainList()->isVisible());
    EXPECT_TRUE(view->isVisible()) << "the current station is entered";
    ASSERT_NE(view->GetCurStationBean(), nullptr);
    EXPECT_EQ(view->GetCurStationBean()->StationID, 1);
    EXPECT_EQ(player()->GetTrainData(), nullptr);
    Screenshot("garage-free-slot-entered");
}

// 北京 is the current station while the train stands at 天津, so both stations must be owned for the
// tap to lead from one to the other. The tap comes 0.1 s after opening, where the other tests wait
// 1.2 s for the list to settle.
TEST_F(TrainListTest, ATrainTappedWhileTheListFliesInTakesTheListAway) {
    for (int id : {1, 2}) {
        CGStationListElement element;
        element.SetStationID(id);
        element.SetLevel(1);
        player()->AddStationData(new StationData(&element));
    }
    player()->SetCurSrcStationData(player()->GetStationDataByID(1));
    SetCapacity(3);
    Add({1, 10, 2, 0, 0, 50});  // standing at 天津
    GameSceneLayer* scenes = screens::Scenes();
    ASSERT_NE(scenes, nullptr);
    scenes->ShowMap();
    TrainListUI* list = panel->GettrainList();
    const float home = list->getPositionX();
    panel->OnShowTrainList();
    ReplyRoutes({});
    StepFor(0.1f);  // still flying in
    TrainListCellRenderer* card = nullptr;
    for (TrainListCellRenderer* c : Cells(list->GetNormalList()))
        if (card == nullptr && c->GetFlag() == TrainListFlag_Normal) card = c;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(TapButton(CardOf(card)));
    StepFor(0.3f);
    Screenshot("tapped-while-flying-in");
    // The list leaves to the right, so a larger x means it is on its way out. If the fly-in had
    // simply run on, the list would be nearing home instead of standing more than 200 beyond it.
    EXPECT_GT(list->getPositionX(), home + 200.f) << "the list flies out at once, over the station it left";
    StepFor(1.f);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(scenes->GetStationScene()->isVisible());
    Screenshot("station-entered");
}

}  // namespace
}  // namespace fleettest
