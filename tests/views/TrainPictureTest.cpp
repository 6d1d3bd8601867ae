// The train picture: places seated from the loaded batches, carriages and
// the scroll range, the driver, a captain's made-up goods and the icon.
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "app/Main.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/TrainData.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneNames.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneStationPlatform.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "text/LabelBMFont.h"
#include "util/ScreenGlobals.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using viewstest::ViewsFixture;

// Loads trains with made batches and checks how their pictures seat them. Load fills the data,
// Picture puts an empty picture into the station view, and SetCurTD joins the two, so the batches
// and the captain have to be in place before that call. Tests that go through Enter get the view's
// own picture instead.
class TrainPictureTest : public ViewsFixture {
protected:
    // Loads batches of the goods type on the train (the train owns them).
    void Load(TrainData* train, int goodsType, int count, int firstId) {
        for (int i = 0; i < count; ++i) {
            CGGoodsListElement e;
            e.SetGoodsID(firstId + i);
            e.SetGoodsTypeID(goodsType);
            e.SetBeginStationID(1);
            e.SetEndStationID(2);
            auto* batch = new GoodsData(&e);
            // A return of 1 means the train has taken the batch over. In the other case it still
            // belongs to the caller and would leak.
            if (train->LoadGoods(batch) != 1) delete batch;
        }
    }
    // Places' figure positions in seating order.
    static std::vector<float> SeatedX(const std::vector<PosTrainPoint_t>& places) {
        // Empty places are skipped, so the length of the result also tells how many places are
        // taken.
        std::vector<float> xs;
        for (const PosTrainPoint_t& p : places)
            if (p.occupant != nullptr) xs.push_back(p.occupant->getPositionX());
        return xs;
    }
    // A picture in the running scene's station view train layer.
    SceneTrain* Picture(int type, const char* action, int carriages) {
        SceneTrain* picture = SceneTrain::create(type, action, carriages);
        StationView()->GetTrainLayer()->addChild(picture);
        return picture;
    }
    CaptainData* Captain(TrainData* train, double sendDt) {
        auto* item = new CGItemListElement();
        // The id 500 is fixed, and the tests that send requests or notices for a captain rely on
        // it. One captain per test is therefore the limit of this helper.
        item->SetInBagID(500);
        auto* e = new CGItemListElementCaptain();
        e->SetTrainID(static_cast<short>(train->GetInBagID()));
        e->SetSendDt(sendDt);
        // The looks number picks the picture of the driver: 3 leads to the frame captain_3.png,
        // which later tests look for.
        e->SetLooks(3);
        e->SetName("老王");
        auto* captain = new CaptainData(item, e);
        player()->AddCaptainData(captain);
        return captain;
    }
};

TEST_F(TrainPictureTest, PlacesFillTheLocomotiveFirstThenTheCarriages) {
    TrainData* train = AddTrain(1, 10, 1, 1);
    Load(train, 1, 5, 100);  // 3 + 1 places for passengers
    Load(train, 2, 2, 200);
    SceneTrain* picture = Picture(10, ACT_STOP, 1);
    picture->SetCurTD(train);
    // All seven batches are aboard, though only six can be drawn. The train's capacity and the
    // places of the picture are separate limits, and the missing figure below is no failed load.
    ASSERT_EQ(train->GetVecLoadGoodsData().size(), 7u);
    // Locomotive places as they are; the carriage's relative to its centre:
    // x = -200 + 400 - 5 = 195, centre 195 + 300 / 2 = 345.
    EXPECT_EQ(SeatedX(picture->GetPassengerPlaces()), (std::vector<float>{-150, -100, -50, 325}));
    EXPECT_EQ(SeatedX(picture->GetCargoPlaces()), (std::vector<float>{50, 100}));
    EXPECT_EQ(picture->GetPersionLoadNum(), 4) << "the fifth passenger batch is not drawn";
    EXPECT_EQ(picture->GetCargoLoadNum(), 2);
    ASSERT_EQ(picture->GetCarriages().size(), 1u);
    EXPECT_FLOAT_EQ(picture->GetCarriages()[0]->getPositionX(), 195.f);
    // y grows downwards in the tables: (x, -y).
    EXPECT_FLOAT_EQ(picture->GetPassengerPlaces()[0].occupant->getPositionY(), 150.f);
    EXPECT_EQ(picture->GetSeats().size(), 5u) << "the driver's and one per passenger place";
}

TEST_F(TrainPictureTest, TheScrollRangeOfAWideBody) {
    // The range depends on the screen's width, so it is fixed here; the expected numbers hold for
    // 1136 only.
    SetScreenSize(1136, 640);
    struct Case {
        int carriages;
        float range;
    };
    // (1400 - 1136) / 2, then (1136 - 300) / 2 for the first carriage and
    // 295 for every carriage.
    for (const Case& c : {Case{0, 132.f}, Case{2, 132.f + 418.f + 590.f}}) {
        // Without carriages the range is the 132 by which half the body overhangs the screen. Two
        // carriages add 418 once and 295 twice: 132 + 418 + 590 = 1140.
        SCOPED_TRACE(c.carriages);
        SceneTrain* picture = Picture(13, ACT_STOP, c.carriages);
        EXPECT_FLOAT_EQ(picture->GetScrollRange(), c.range);
        // The body starts shifted right by the overhang alone, to -68. The carriages lengthen the
        // range but do not move it.
        EXPECT_FLOAT_EQ(picture->GetBody()->getPositionX(), -200.f + 132.f);
        picture->removeFromParent();
    }
}

TEST_F(TrainPictureTest, TheDriverSeatAndDriver) {
    struct Case {
        int type;
        bool shown;
    };
    for (const Case& c : {Case{10, true}, Case{12, false}}) {
        SCOPED_TRACE(c.type);
        // The type also serves as the train's id, which is how the train of type 12 is found again
        // after the loop.
        TrainData* train = AddTrain(c.type, c.type, 1);
        SceneTrain* picture = Picture(c.type, ACT_STOP, 0);
        picture->SetCurTD(train);
        // Type 12 hides its driver and does not leave him out, so the pointer has to be valid in
        // both cases.
        ASSERT_NE(picture->GetDriver(), nullptr);
        EXPECT_EQ(picture->GetDriver()->isVisible(), c.shown);
        EXPECT_EQ(picture->GetSeats()[0]->isVisible(), c.shown);
    }
    // A train of another type changes nothing.
    SceneTrain* picture = Picture(10, ACT_STOP, 0);
    // The picture is built from tables for type 10, and a train of type 12 would not fit its
    // places. The call is refused as a whole: no train is kept and no driver made.
    picture->SetCurTD(player()->GetTrainDataByID(12));
    EXPECT_EQ(picture->GetCurTD(), nullptr);
    EXPECT_EQ(picture->GetDriver(), nullptr);
}

TEST_F(TrainPictureTest, ACaptainDrivesAndTapsOnHimDepart) {
    TrainData* train = AddTrain(1, 10, 1);
    // The captain is added before Enter, so the picture finds him when it is first built and the
    // later reload is the only change.
    Captain(train, 0);
    Enter(1, train, {});
    SceneTrain* picture = StationView()->GetSceneTrain();
    ASSERT_NE(picture, nullptr);
    auto* driver = dynamic_cast<engine::Sprite*>(picture->GetDriver());
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->getFrameName(), "captain_3.png");
    // The captain is reloaded when the views are told.
    Scenes()->freshSceneCaptain();
    // Only the addresses are compared, because the old driver may be gone after the reload and
    // must not be followed.
    EXPECT_NE(picture->GetDriver(), driver);
}

TEST_F(TrainPictureTest, MadeUpGoodsFollowTheSendTime) {
    // The made-up goods are drawn from this cache, so it has to be filled before the first picture
    // gets its train. The check below rules out an empty one.
    main->BuildGoodsCache();
    ASSERT_FALSE(main->getNormalPersonGoods().empty());
    TrainData* train = AddTrain(1, 10, 1);
    struct Case {
        double send;
    };
    std::vector<std::vector<StaticGoodsBean*>> drawn;
    // The time 5 comes twice to show that the choice repeats. The negative and the very large time
    // must still lead to valid entries and fill every place.
    for (double send : {5.0, 5.0, -7.0, 1e12}) {
        SCOPED_TRACE(send);
        // Only the first round adds a captain. The later ones change his send time, since a second
        // captain on the same train would make the lookup ambiguous.
        player()->GetCaptainDataByTrainID(1) == nullptr ? (void)Captain(train, send)
                                                        : player()->GetCaptainDataByTrainID(1)->getIec()->SetSendDt(send);
        SceneTrain* picture = Picture(10, ACT_RUN, 0);
        picture->SetCurTD(train);
        EXPECT_EQ(picture->GetFakePersons().size(), 3u);
        EXPECT_EQ(picture->GetFakeCargos().size(), 2u);
        drawn.push_back(picture->GetFakePersons());
        picture->removeFromParent();
    }
    // The lists hold pointers into the cache, so they are equal only if the same entries were
    // drawn in the same order.
    EXPECT_EQ(drawn[0], drawn[1]) << "equal send times draw equal goods";
}

TEST_F(TrainPictureTest, AnAppointedDriverRedrawsWhatMayBoard) {
    TrainData* train = AddTrain(1, 10, 1);
    auto* item = new CGItemListElement();
    item->SetInBagID(500);
    auto* e = new CGItemListElementCaptain();
    // He has to exist before he is appointed, but without a train, or batch 105 would be refused
    // from the start.
    e->SetTrainID(-1);  // on no train yet
    player()->AddCaptainData(new CaptainData(item, e));
    // 105 waits here in transit from 天津.
    Enter(1, train, {{101, 1, 2}, {105, 1, 3, 2}});
    ASSERT_TRUE(Batch(101)->GetIsCanLoad());
    ASSERT_TRUE(Batch(105)->GetIsCanLoad()) << "a train without a driver takes it";
    player()->AppointCapReq(500, 1);
    CGAppointCapRes res;
    // The request alone appoints nobody. The captain moves to the train when the answer is
    // handled, and that must also work out anew which waiting batches may board.
    Reply(res);
    ASSERT_EQ(player()->GetCaptainDataByTrainID(1), player()->getCaptainDataByCapID(500));
    EXPECT_TRUE(Batch(101)->GetIsCanLoad());
    EXPECT_FALSE(Batch(105)->GetIsCanLoad()) << "a driven train takes only what begins at its station";
    Screenshot("driver-appointed-platform");
}

TEST_F(TrainPictureTest, DismissingThePlatformTrainsDriverTakesHisMadeUpGoods) {
    main->BuildGoodsCache();
    TrainData* train = AddTrain(1, 10, 1);
    Captain(train, 5);
    Enter(1, train, {});
    ASSERT_NE(StationView()->GetSceneTrain(), nullptr);
    // The places are shown to be filled first, as the empty lists at the end would otherwise prove
    // nothing.
    ASSERT_EQ(StationView()->GetSceneTrain()->GetFakePersons().size(), 3u);
    ASSERT_EQ(StationView()->GetSceneTrain()->GetFakeCargos().size(), 2u);
    player()->DispointCapReq(500);
    CGDispointCapRes res;
    Reply(res);
    EXPECT_EQ(player()->GetCaptainDataByTrainID(1), nullptr);
    // The picture is fetched again after the answer, because dismissing the driver may have
    // replaced it.
    SceneTrain* picture = StationView()->GetSceneTrain();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->GetFakePersons().empty());
    EXPECT_TRUE(picture->GetFakeCargos().empty());
    auto* driver = dynamic_cast<engine::Sprite*>(picture->GetDriver());
    // An empty seat and a plain driver are both accepted; only the captain's own picture must be
    // gone.
    EXPECT_TRUE(driver == nullptr || driver->getFrameName() != "captain_3.png") << "the captain left the seat";
    Screenshot("driver-dismissed-platform");
}

TEST_F(TrainPictureTest, AStoppedDriverIsFollowedOnlyFromThePlatformShowingHisTrain) {
    TrainData* driven = AddTrain(1, 10, 1);
    TrainData* other = AddTrain(2, 10, 1);
    Captain(driven, 5);
    // The notice names the captain and no train, so the game has to find the train through him.
    // Both halves of the test send the same notice and differ only in what the platform shows.
    auto stop = [this] {
        CGCapStopAutoSendNotice notice;
        notice.SetCapID(500);
        Reply(notice);
    };
    // The platform shows another train; the driven one is current and runs.
    Enter(1, other, {});
    // The driven train is made current and is running, which leaves the platform's other train as
    // the only reason not to switch views.
    player()->SetTrainData(Run(driven, 2));
    stop();
    EXPECT_FALSE(RunView()->isVisible()) << "the player stays at the platform";
    EXPECT_TRUE(StationView()->isVisible());
    Screenshot("driver-stopped-elsewhere");
    // The platform shows the driven train when it departs.
    driven->GetTrainElement()->SetDestStationID(0);
    // With its destination cleared the train can stand at the platform once more. It departs only
    // after the platform has shown it, and this order is what the second notice depends on.
    Enter(1, driven, {});
    Run(driven, 2);
    stop();
    EXPECT_TRUE(RunView()->isVisible()) << "followed into its run";
    EXPECT_EQ(player()->GetTrainData(), driven);
    Screenshot("driver-stopped-followed");
}

TEST_F(TrainPictureTest, AnIconHasNoDriverEffectsOrTouches) {
    TrainData* train = AddTrain(1, 10, 1);
    SceneTrain* icon = SceneTrain::create(10, ACT_STOP, 0);
    icon->SetIsIcon(true);
    // Touch is switched on deliberately to show that being an icon outweighs it.
    icon->SetCanTouch(true);
    icon->SetIconSize(engine::Size(400, 200));
    StationView()->GetTrainLayer()->addChild(icon);
    icon->SetCurTD(train);
    EXPECT_EQ(icon->GetDriver(), nullptr);
    EXPECT_EQ(icon->GetEffectCount(), 0);
    EXPECT_EQ(icon->GetShine(), nullptr);
    EXPECT_FALSE(icon->isTouchEnabled());
    // The box of 400 x 200 would allow a scale of 1, so the fixed icon scale acts as an upper
    // limit.
    EXPECT_FLOAT_EQ(icon->getScale(), SceneTrain::kIconScale) << "400 x 100 fits at 0.385";
    icon->SetIconSize(engine::Size(100, 100));
    // The smaller of 100 / 400 and 100 / 100 is 0.25. It lies below the limit and is therefore
    // used, and a new box takes effect at once on a picture that already has its train.
    EXPECT_FLOAT_EQ(icon->getScale(), 0.25f) << "scaled to the box";
    // The standing picture has its lights and shine.
    SceneTrain* standing = Picture(10, ACT_STOP, 0);
    // The same type without the icon flag has both, so their absence above is due to the flag and
    // not to the type.
    EXPECT_GT(standing->GetEffectCount(), 0);
    EXPECT_NE(standing->GetShine(), nullptr);
}

TEST_F(TrainPictureTest, ALoadedTrainAtThePlatform) {
    TrainData* train = AddTrain(1, 10, 1, 1);
    Enter(1, train, {{101, 1, 2}, {102, 1, 2}, {103, 2, 3}, {104, 1, 4}});
    for (int id : {101, 103}) ASSERT_EQ(player()->LoadGoods(Batch(id), true), 1);
    // The row needs 0.8 s to close its gaps after a load, so a full second leaves everything at
    // rest for the screenshot.
    StepFor(1.f);
    SceneTrain* picture = StationView()->GetSceneTrain();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPersionLoadNum(), 1);
    EXPECT_EQ(picture->GetCargoLoadNum(), 1);
    Screenshot("loaded-train-at-the-platform");
    // Aboard, the name and the value are drawn at 16/22 of their platform size.
    for (SceneStationGoods* figure : {picture->GetPassengerPlaces()[0].occupant, picture->GetCargoPlaces()[0].occupant}) {
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(figure->GetNameLabel()->getScale(), 16.f / 22.f);
        EXPECT_FLOAT_EQ(figure->GetValueLabel()->getScale(), 16.f / 22.f);
    }
    SceneStationGoods* waiting = nullptr;
    // The figure is found by its batch pointer. It serves as the counterpart at full size: the
    // smaller labels belong to the place aboard, not to the goods.
    for (SceneStationGoods* f : Platform()->GetFigures())
        if (f->GetGd() == Batch(102)) waiting = f;
    ASSERT_NE(waiting, nullptr);
    EXPECT_FLOAT_EQ(waiting->GetNameLabel()->getScale(), 1.f);
    EXPECT_FLOAT_EQ(waiting->GetValueLabel()->getScale(), 1.f);
    // A hold on a figure on the train unloads everything.
    SceneStationGoods* aboard = picture->GetPassengerPlaces()[0].occupant;
    ASSERT_NE(aboard, nullptr);
    // This calls directly what a hold leads to. Aboard it works on the whole train: 103 leaves
    // too, although it is cargo for another station.
    aboard->OneKeyOperate();
    EXPECT_TRUE(train->GetVecLoadGoodsData().empty());
    // The picture is asked for anew, and the figure that was aboard is not touched again, since
    // unloading may have removed it.
    EXPECT_EQ(StationView()->GetSceneTrain()->GetPersionLoadNum(), 0);
}

}  // namespace
