// The station screens as a player uses them: the purchase card of a city,
// the newspaper after opening it, and the management of the own station
// with its passenger-flow switch.
#include <cstdio>

#include "OpsFixture.h"
#include "UtilTestSupport.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "scene/ChinaMap.h"
#include "scene/Station.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/train/OpenStationPanel.h"
#include "ui/train/OpenStationSucceedPanel.h"
#include "ui/train/StationSysPanel.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"

namespace opstest {
namespace {

class StationScreensTest : public OpsFixture {
protected:
    void SetUp() override {
        // Must come first: it prepares the root directory and the panel that the rest of this
        // method uses.
        OpsFixture::SetUp();
        // Cities of one to five stars; 成都 costs 1000 + 64 x 100 = 7400 gold.
        std::string rows = "[";
        // Cities 1 to 5 have as many stars as their id, which lets a test use one number for both.
        // The size sets the price, so the cities of size 20 cost 1000 + 20 x 100 = 3000 gold.
        const struct {
            int id, stars, size;
            const char* name;
        } cities[] = {{1, 1, 20, "北京"}, {2, 2, 20, "天津"}, {3, 3, 20, "上海"}, {4, 4, 20, "广州"}, {5, 5, 20, "武汉"},
                      {6, 1, 64, "成都"}};
        for (const auto& c : cities) {
            // The text starts as "[" with length 1, so the comma is left out only before the first
            // row.
            if (rows.size() > 1) rows += ",";
            rows += utiltest::Row({{0, std::to_string(c.id)},
                                   {1, "\"" + std::string(c.name) + "\""},
                                   {2, "\"" + std::string(c.name) + "的介绍\""},
                                   {4, std::to_string(c.stars)},
                                   {7, std::to_string(c.size)},
                                   {9, "\"下辖一、下辖二\""},
                                   {12, "3"}});
        }
        root.Write("static_data/StaticStation.js", rows + "]");
        // The tables are read here, so the station file has to be written before this call.
        root.LoadStatic();
        // The pictures whose names the screens switch to.
        for (const char* name : {"open_station_icon1.png", "open_station_icon2.png", "open_station_icon3.png",
                                 "open_station_icon4.png", "open_station_icon5.png", "oss_2.gif", "oss_3.gif"}) {
            engine::Texture2D* tex = engine::Texture2D::create();
            // A plain picture of 8 x 8 pixels with 4 bytes each, 256 bytes in all. The content
            // does not matter, as the tests compare only the frame names.
            tex->initWithPremultipliedData(std::vector<uint8_t>(8 * 8 * 4, 200), 8, 8, engine::PixelFormat::RGBA8888);
            engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(tex, engine::Rect(0, 0, 8, 8)),
                                                              name);
        }
        Step();
    }
    OpenStationPanel* OpenCard(int city) {
        // The city must be one of the rows written in SetUp, because the card is filled from its
        // static entry.
        panel->OnShowOpenStation(StaticMgr::GetStation(city));
        StepFor(1.2f);
        return panel->GetOpenStationPanel();
    }
    // A missing label gives a text that no test expects, so the comparison fails with a readable
    // message instead of reading through a null pointer.
    static std::string Text(MyLabelTTF* label) { return label != nullptr ? label->GetString() : "<none>"; }
};

TEST_F(StationScreensTest, TheCardShowsTheCityWithItsStarRow) {
    // The number serves as city id and star count at once. The card is opened again for each city
    // without being closed in between, so it also has to drop the stars of the city before.
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        OpenStationPanel* card = OpenCard(stars);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetStationID(), stars);
        ASSERT_EQ(card->GetStars()->getChildrenCount(), static_cast<size_t>(stars));
        const float lastX = card->GetStars()->getChildren().back()->getPositionX();
        // The stars stand 23 apart and the first one is at 3, so the fifth is at 23 x 4 + 3 = 95.
        EXPECT_FLOAT_EQ(lastX, 23.f * (stars - 1) + 3.f);
        // The row is moved left by half its width, which is the last star's position plus 25,
        // halved in whole numbers. Five stars give 120 / 2 = 60, so the row starts at SCR_W2 - 17.
        EXPECT_FLOAT_EQ(card->GetStars()->getPositionX(), SCR_W2 + 43.f - static_cast<int>(lastX + 25.f) / 2);
        EXPECT_FLOAT_EQ(card->GetStars()->getPositionY(), SCR_H2 + 86.f);
        char frame[40];
        std::snprintf(frame, sizeof frame, "open_station_icon%d.png", stars);
        EXPECT_EQ(card->GetIcon()->getFrameName(), frame);
        EXPECT_TRUE(Shows(StaticMgr::GetStation(stars)->Name));
        EXPECT_TRUE(Shows("下辖一、下辖二"));
        Screenshot("card-" + std::to_string(stars) + "-stars");
    }
    EXPECT_FLOAT_EQ(OpenStationPanel::StarRowX(1), SCR_W2 + 29.f);
    // Four stars end at 72, so the width is 97 and its half is cut to 48: 43 - 48 = -5. Halving as
    // a float would give -5.5.
    EXPECT_FLOAT_EQ(OpenStationPanel::StarRowX(4), SCR_W2 - 5.f);
}

TEST_F(StationScreensTest, OpeningForGoldOrForPoints) {
    OwnStations({1});
    OpenStationPanel* card = OpenCard(6);
    ASSERT_NE(card, nullptr);
    // The price comes from the city's size of 64, as worked out in SetUp.
    EXPECT_EQ(Text(card->GetPriceLabel()), "7400");
    (void)TakeSent();
    Tap("开通");
    auto sent = Sent<CGOpenNewStationReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 6);
    EXPECT_EQ(sent[0]->GetReqType(), 0);
    Answer<CGOpenNewStationRes>(777);  // refused: the card stays
    CloseBox();
    // The pointer itself is compared: after a refusal the same card is still open, so the player
    // can go on to pay with points.
    ASSERT_EQ(panel->GetOpenStationPanel(), card);

    Tap("点卷开通");
    // 7400 gold divided by 500 is 14.8, and the fraction is dropped.
    EXPECT_TRUE(BoxShows("开通[成都]站将消耗[14]点卷，确实要开通么?"));
    Screenshot("points-question");
    TapBox("是");
    sent = Sent<CGOpenNewStationReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetReqType(), 1);
    Answer<CGOpenNewStationRes>(0);
    // The accepted answer brings up the newspaper by itself, which needs the time to open.
    StepFor(1.2f);
    EXPECT_NE(player()->GetStationDataByID(6), nullptr);
    OpenStationSucceedPanel* paper = panel->GetOpenStationSucceedPanel();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(Text(paper->GetHeadline()), "成都晚报");
    Screenshot("newspaper");
}

// The stamp depends on the stars alone. Two stars have their own picture, and five stars share the
// picture of three.
TEST_F(StationScreensTest, TheNewspaperStampFollowsTheStars) {
    const struct {
        int city;
        const char* stamp;
    } cases[] = {{1, ""}, {2, "oss_2.gif"}, {3, "oss_3.gif"}, {5, "oss_3.gif"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        panel->OnShowOpenStationSucceed(StaticMgr::GetStation(c.city));
        StepFor(1.2f);
        OpenStationSucceedPanel* paper = panel->GetOpenStationSucceedPanel();
        ASSERT_NE(paper, nullptr);
        EXPECT_EQ(Text(paper->GetHeadline()), StaticMgr::GetStation(c.city)->Name + "晚报");
        ASSERT_NE(paper->GetStamp(), nullptr);
        // The stamp sprite exists in each case. A case without a picture name expects it to be
        // hidden, and only a named one goes on to compare the frame.
        EXPECT_EQ(paper->GetStamp()->isVisible(), *c.stamp != '\0');
        if (*c.stamp != '\0') {
            EXPECT_EQ(paper->GetStamp()->getFrameName(), c.stamp);
        }
        Screenshot(std::string("paper-") + std::to_string(c.city));
        panel->OnHideOpenStationSucceed();
        StepFor(1.2f);
        // Once the closing has run, the main panel must have given up its pointer, so the next
        // round gets a newspaper built for its own city.
        EXPECT_EQ(panel->GetOpenStationSucceedPanel(), nullptr);
    }
}

TEST_F(StationScreensTest, ManagementShowsTheStationAndSwitchesTheFlow) {
    OwnStations({3});
    StationData* station = player()->GetCurSrcStationData();
    // Level and transit count are set before the panel is shown, because its labels are compared
    // right after the first step.
    station->GetSle()->SetLevel(4);
    station->SetCurTransitGoodsNum(7);
    panel->OnShowStationSysPanel();
    Step();
    StationSysPanel* sys = panel->GetStationSysPanel();
    ASSERT_NE(sys, nullptr);
    for (const char* text : {"上海", "3星", "4级"}) EXPECT_TRUE(Shows(text)) << text;
    char transit[32];
    // The room depends on the level, so the expected text is built from the station itself and not
    // from a fixed number.
    std::snprintf(transit, sizeof transit, "7/%d", station->GetMaxTransit());
    EXPECT_TRUE(Shows(transit));
    EXPECT_FALSE(sys->IsFlowClosed()) << "IsOpenCome 1: flow open";
    Screenshot("management");
    (void)TakeSent();

    // The box has the opposite sense to the message: ticked means that the flow is closed and
    // sends IsOpenCome 0, unticked sends 1.
    ASSERT_TRUE(TapButton(sys->GetFlowBox()));
    auto sent = Sent<CGSetStationComeReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 3);
    EXPECT_EQ(sent[0]->GetIsOpenCome(), 0) << "ticked: closed";
    // The tick changes with the tap, before any answer. That is why a refusal has to set it back
    // later.
    EXPECT_TRUE(sys->IsFlowClosed());
    Answer<CGSetStationComeRes>(0);
    EXPECT_EQ(station->GetSle()->GetIsOpenCome(), 0);
    Screenshot("flow-closed");

    ASSERT_TRUE(TapButton(sys->GetFlowBox()));
    sent = Sent<CGSetStationComeReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetIsOpenCome(), 1) << "unticked: open";
    EXPECT_FALSE(sys->IsFlowClosed());
    // This refusal reaches the panel through the callback given with the request. Without it the
    // box would show an open flow while the station's flag still says 0.
    Answer<CGSetStationComeRes>(777);  // refused: the box goes back
    EXPECT_TRUE(sys->IsFlowClosed());
    EXPECT_EQ(station->GetSle()->GetIsOpenCome(), 0);
    Screenshot("flow-refused");
}

TEST_F(StationScreensTest, ALateRefusalDoesNotReachAClosedPanel) {
    OwnStations({3});
    panel->OnShowStationSysPanel();
    Step();
    StationSysPanel* sys = panel->GetStationSysPanel();
    ASSERT_NE(sys, nullptr);
    // The extra reference keeps the panel object alive after the main panel has closed it, so its
    // box can still be read. It is given back at the end.
    sys->retain();
    ASSERT_TRUE(TapButton(sys->GetFlowBox()));
    (void)TakeSent();
    // Closed while the request is still unanswered, which is the case under test: from here on the
    // answer must not find the panel as its target.
    panel->OnHideStationSysPanel();
    Step();
    EXPECT_EQ(panel->GetStationSysPanel(), nullptr);
    // The state is taken after closing, so a difference later on can only come from the refusal.
    const bool before = sys->IsFlowClosed();
    Answer<CGSetStationComeRes>(777);
    EXPECT_EQ(sys->IsFlowClosed(), before);
    sys->release();
}

TEST_F(StationScreensTest, ManagementButtonsAskAboutTheCurrentStation) {
    OwnStations({3});
    panel->OnShowStationSysPanel();
    Step();
    struct Case {
        const char* button;
        const char* start;
    } cases[] = {{"甩卖车站", "是否要出售车站?"},
                 {"车站升级", "升级需消耗"},
                 {"车站广告", "车站广告和城市广告互斥。"},
                 {"城市广告", "城市广告和车站广告互斥。"}};
    ChinaMap* map = screens::Map();
    ASSERT_NE(map, nullptr);
    // The marker the ring stands on (this fixture's map draws no markers).
    Station* marker = Station::create(StaticMgr::GetStation(3));
    ASSERT_NE(marker, nullptr);
    // The marker has to last through all four rounds and is put on the map again in each, so the
    // test holds a reference of its own.
    marker->retain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Repeated in each round, since the sale and the upgrade take the ring away and the next
        // button would otherwise start without one.
        map->ShowRing(marker);
        Tap(c.button);
        bool found = false;
        // Searching backwards from position 0 can match only at the beginning, so this is a prefix
        // test. The rest of the question is left open.
        for (const std::string& t : TopBoxTexts()) found = found || t.rfind(c.start, 0) == 0;
        EXPECT_TRUE(found);
        // The sale and the upgrade take the map's ring off the station.
        const bool mapButton = std::string(c.button) == "甩卖车站" || std::string(c.button) == "车站升级";
        // Checked in both directions: the map forgets the station for the sale and the upgrade,
        // and must still remember it for the two adverts.
        EXPECT_EQ(map->GetRememberedStation() == nullptr, mapButton);
        CloseBox();
    }
    // The ring is taken off before the marker is released, so that the map does not keep a station
    // the test has given up.
    map->HideRing();
    marker->release();
}

TEST_F(StationScreensTest, WithoutACurrentStationTheScreenStaysAsBuilt) {
    // With no current station there is nothing to fill the labels from. The panel must still open,
    // with the texts and the unticked box it was built with.
    player()->SetCurSrcStationData(nullptr);
    panel->OnShowStationSysPanel();
    Step();
    StationSysPanel* sys = panel->GetStationSysPanel();
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(Shows("北京")) << "the placeholder";
    EXPECT_FALSE(sys->IsFlowClosed());
    Screenshot("no-station");
}

}  // namespace
}  // namespace opstest
