/*
 * Exercises the sound factory against an audio engine that records its calls, so tests can check
 * what was preloaded, played or stopped. Time moves only through update(), which drives both the
 * busy time of each sound and the periodic checks that pick a sound for the visible view. The
 * fixture writes and loads a sound table, then creates the factory singleton, and tests compare
 * the recorded calls with the factory's own busy state. The periodic checks need the root layer
 * and its views, which only tests calling MakeViews() have.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilTestSupport.h"
#include "app/Main.h"
#include "base/Log.h"
#include "platform/SimpleAudioEngine.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "util/SoundFactory.h"

namespace {

using utiltest::Row;

engine::SimpleAudioEngine& Audio() { return engine::SimpleAudioEngine::shared(); }

std::string Path(int id) { return "audio/snd" + std::to_string(id) + ".ogg"; }

// Sound rows for every id but SND_DEPART_OLD; file name "snd<id>".
std::string SoundTable() {
    std::string out = "[";
    for (int id = 0; id <= SND_VICTORY; ++id) {
        // Leaving out this row gives the tests an id inside the table's range that has no sound
        // file.
        if (id == SND_DEPART_OLD) continue;
        if (out.size() > 1) out += ",";
        out += Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
    }
    return out + "]";
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table has to be written and loaded before init(), which preloads from its rows. Any
        // factory left over is purged first, because init() keeps an existing singleton.
        root_.Write("static_data/StaticSound.js", SoundTable());
        root_.LoadStatic();
        SoundFactory::Purge();
        Audio().reset();
        SoundFactory::init();
        sf_ = SoundFactory::SharedSoundFactory();
        // Drops the preload calls made by init(), so each test counts only its own.
        Audio().clearCalls();
    }
    void TearDown() override {
        SoundFactory::Purge();
        Audio().reset();
        if (main_ != nullptr) {
            // The global pointer is cleared before the test gives up its reference, so it is not
            // left pointing at a released layer. Resetting the director afterwards takes down the
            // scene that was running.
            g_pMain = nullptr;
            main_->release();
            engine::Director::shared().reset();
        }
    }

    // Builds the root layer, in a running scene, with a scene layer that
    // makes its three views.
    void MakeViews() {
        // The reference from new belongs to the test and is released in TearDown, separately from
        // the scene's hold on its child.
        main_ = new Main();
        g_pMain = main_;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        scene->addChild(main_);
        GameSceneLayer* layer = GameSceneLayer::create();
        main_->addChild(layer);
        main_->SetSceneLayer(layer);
        station_ = layer->GetStationScene();
        run_ = layer->GetRunScene();
        map_ = layer->GetMapLayer();
    }
    void Show(engine::Node* view) {
        // Exactly one of the three views is left visible, which is what the periodic checks go by.
        for (engine::Node* v : {station_, run_, map_}) v->setVisible(v == view);
    }

    // Steps the clock in frames of 1/33 s for the given seconds.
    void Run(float seconds) {
        // Whole frames are stepped, so the clock can run past the request by up to about a frame:
        // 1.1 s takes 37 frames, or about 1.12 s. Tests therefore keep a margin around each
        // deadline.
        for (float t = 0; t < seconds; t += 1.0f / 33) sf_->update(1.0f / 33);
    }

    int Count(const std::string& op, int id) const {
        int n = 0;
        for (const auto& c : Audio().calls()) {
            if (c.op == op && c.path == Path(id)) ++n;
        }
        return n;
    }

    utiltest::TempResourceRoot root_;
    SoundFactory* sf_ = nullptr;
    Main* main_ = nullptr;
    engine::Node* station_ = nullptr;
    engine::Node* run_ = nullptr;
    engine::Node* map_ = nullptr;
};

TEST_F(SoundTest, InitPreloadsEverySoundOnItsChannelAndFillsTheLengths) {
    // SetUp has already run init() and cleared its calls, so the factory is purged and built again
    // to record the preloads.
    SoundFactory::Purge();
    Audio().reset();
    SoundFactory::init();
    std::vector<engine::SimpleAudioEngine::Call> expected;
    auto add = [&](const char* op, int id) {
        engine::SimpleAudioEngine::Call c;
        c.op = op;
        c.path = Path(id);
        expected.push_back(c);
    };
    // Calls are expected in id order. Ids 0 to 2 and 23 go to the music channel, and 21 is skipped
    // because it has no row.
    for (int id : {0, 1, 2}) add("preloadMusic", id);
    for (int id = 3; id <= 20; ++id) add("preloadEffect", id);
    add("preloadEffect", 22);
    add("preloadMusic", 23);
    for (int id = 24; id <= 27; ++id) add("preloadEffect", id);
    EXPECT_EQ(Audio().calls(), expected);
    EXPECT_FLOAT_EQ(g_fArySndTime[SND_SMALL_CITY], 8.9f);
    EXPECT_FLOAT_EQ(g_fArySndTime[SND_LEVEL_UP], 2.0f);
    EXPECT_FLOAT_EQ(g_fArySndTime[SND_DEPART_OLD], 0.0f);
    EXPECT_FLOAT_EQ(g_fArySndTime[SND_VICTORY], 1.9f);
    // A second init keeps the singleton.
    SoundFactory* before = SoundFactory::SharedSoundFactory();
    SoundFactory::init();
    EXPECT_EQ(SoundFactory::SharedSoundFactory(), before);
}

TEST_F(SoundTest, NothingPlaysBeforeTheFirstFrame) {
    // No update() has run yet, so the clock still stands at zero and the request is dropped.
    sf_->PlaySound(SND_BTN_CLICK, false);
    EXPECT_TRUE(Audio().calls().empty());
}

TEST_F(SoundTest, ABusySoundIsNotRestarted) {
    sf_->update(0.05f);
    SoundFactory::OnBtnClick();
    EXPECT_EQ(Count("playEffect", SND_BTN_CLICK), 1);
    EXPECT_TRUE(sf_->IsPlaying(SND_BTN_CLICK));
    sf_->update(0.06f);  // 0.11 s: still within the click's 0.1 s
    SoundFactory::OnBtnClick();
    EXPECT_EQ(Count("playEffect", SND_BTN_CLICK), 1);
    // The clock is now at 0.16 s, which is 0.11 s after the first click; its 0.1 s are over and
    // the slot is free again.
    sf_->update(0.05f);
    SoundFactory::OnBtnClick();
    EXPECT_EQ(Count("playEffect", SND_BTN_CLICK), 2);
    // Other ids have their own slots.
    SoundFactory::OnMessageBox();
    EXPECT_EQ(Count("playEffect", SND_MESSAGEBOX), 1);
}

TEST_F(SoundTest, LoopingSoundStaysBusyUntilStopped) {
    sf_->update(0.1f);
    sf_->PlaySound(SND_RUNNING, true);
    ASSERT_EQ(Audio().calls().size(), 1u);
    EXPECT_EQ(Audio().calls()[0].op, "playMusic");
    EXPECT_TRUE(Audio().calls()[0].loop);
    // Far longer than a sound's length, to show that a looping slot does not expire with time.
    sf_->update(1000.0f);
    EXPECT_TRUE(sf_->IsPlaying(SND_RUNNING));
    sf_->StopSound(SND_RUNNING);
    EXPECT_FALSE(sf_->IsPlaying(SND_RUNNING));
    EXPECT_EQ(Audio().callOps().back(), "stopMusic");
    EXPECT_FALSE(Audio().calls().back().release);

    sf_->PlaySound(SND_ARRIVE, true);
    // The recorded call carries the effect's handle, which lets the test see that StopSound() ends
    // that very effect and not the music.
    unsigned effect = Audio().calls().back().id;
    EXPECT_TRUE(Audio().isEffectPlaying(effect));
    sf_->StopSound(SND_ARRIVE);
    EXPECT_FALSE(Audio().isEffectPlaying(effect));
}

TEST_F(SoundTest, StopSoundOfAnIdleIdLeavesTheMusicAlone) {
    sf_->update(0.1f);
    SoundFactory::OnStation(1);
    EXPECT_EQ(Count("playMusic", SND_SMALL_CITY), 1);
    sf_->update(9.0f);  // the small-city ambience is no longer busy
    Audio().clearCalls();
    // One id has played and run out, the other has not played at all. Neither is busy, so no
    // stopMusic may be sent; it would cut off the track that the engine still reports as playing.
    sf_->StopSound(SND_SMALL_CITY);
    sf_->StopSound(SND_MIDDLE_CITY);
    EXPECT_TRUE(Audio().calls().empty());
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying());
}

TEST_F(SoundTest, DisabledFactoryIsSilentAndReEnablingDoesNotResume) {
    sf_->update(0.1f);
    sf_->PlaySound(SND_RUNNING, true);
    // Disabling frees the busy slots as well as stopping the output. A slot left busy would block
    // the same sound after enabling again.
    sf_->SetSoundEnable(false);
    EXPECT_FALSE(sf_->IsPlaying(SND_RUNNING));
    EXPECT_FALSE(Audio().isBackgroundMusicPlaying());
    Audio().clearCalls();
    sf_->update(1.0f);
    sf_->PlaySound(SND_ERROR, false);
    sf_->PlayMixSound(SND_GOLD_CHANGE);
    SoundFactory::OnStation(2);
    EXPECT_TRUE(Audio().calls().empty());
    sf_->SetSoundEnable(true);
    EXPECT_TRUE(Audio().calls().empty());
    sf_->PlayMixSound(SND_GOLD_CHANGE);
    sf_->PlayMixSound(SND_GOLD_CHANGE);  // no busy tracking
    EXPECT_EQ(Count("playEffect", SND_GOLD_CHANGE), 2);
    EXPECT_FALSE(sf_->IsPlaying(SND_GOLD_CHANGE));
}

TEST_F(SoundTest, AfterReEnablingTheNextChecksStartTheSoundsAgain) {
    MakeViews();
    Show(run_);
    Run(1.1f);
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 1);
    sf_->SetSoundEnable(false);
    Run(2.0f);  // checks while off play nothing
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 1);
    sf_->SetSoundEnable(true);
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 1);
    Run(1.1f);  // the next running check
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 2);

    Show(station_);
    sf_->SetStationClass(2);
    sf_->SetSoundEnable(false);
    sf_->SetSoundEnable(true);
    // 15.1 s is slightly longer than the 15 s between ambience checks, so the span takes in a
    // check wherever it starts.
    Run(15.1f);  // the next ambience check
    EXPECT_EQ(Count("playMusic", SND_MIDDLE_CITY), 1);
}

TEST_F(SoundTest, StationGradesPickTheirAmbience) {
    sf_->update(0.1f);
    SoundFactory::OnStation(2);
    EXPECT_EQ(Count("playMusic", SND_MIDDLE_CITY), 1);
    EXPECT_EQ(sf_->GetStationClass(), 2);
    // Grades 1 to 3 have an ambience of their own; grade 4 is stored like the others but only
    // stops the one that is playing.
    SoundFactory::OnStation(4);
    EXPECT_EQ(sf_->GetStationClass(), 4);
    EXPECT_EQ(Audio().callOps().back(), "stopMusic");
    EXPECT_FALSE(sf_->IsPlaying(SND_MIDDLE_CITY));
    EXPECT_FALSE(Audio().isBackgroundMusicPlaying());
    SoundFactory::OnStation(3);
    EXPECT_EQ(Count("playMusic", SND_BIG_CITY), 1);
}

TEST_F(SoundTest, RunningLoopWaitsForTheDepartureSound) {
    sf_->update(0.1f);
    SoundFactory::OnDepart();
    SoundFactory::OnRunning();
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 0);
    // By now the departure sound has run out, so the next request starts the loop. The request
    // after it does nothing, because the loop itself is then busy.
    sf_->update(8.4f);
    SoundFactory::OnRunning();
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 1);
    SoundFactory::OnRunning();
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 1);
}

TEST_F(SoundTest, AmbienceScheduleFollowsTheVisibleView) {
    MakeViews();
    Show(station_);
    sf_->SetStationClass(1);
    Run(14.9f);
    EXPECT_EQ(Count("playMusic", SND_SMALL_CITY), 0);
    Run(0.2f);  // the first check, 15 s in
    EXPECT_EQ(Count("playMusic", SND_SMALL_CITY), 1);
    Run(15.0f);  // the ambience (8.9 s) has ended: it starts again
    EXPECT_EQ(Count("playMusic", SND_SMALL_CITY), 2);

    Show(run_);
    Run(1.1f);
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 1);
    EXPECT_TRUE(sf_->IsPlaying(SND_RUNNING));
    // The clock goes from about 31 s to 51 s and so passes the ambience check at 45 s, which must
    // stay silent while the station is hidden.
    Run(20.0f);  // still running: no restart, and no station ambience
    EXPECT_EQ(Count("playMusic", SND_RUNNING), 1);
    EXPECT_EQ(Count("playMusic", SND_SMALL_CITY), 2);

    Show(map_);
    Run(1.1f);
    EXPECT_FALSE(sf_->IsPlaying(SND_RUNNING));
    EXPECT_EQ(Audio().callOps().back(), "stopMusic");
}

TEST_F(SoundTest, WithoutTheRootLayerOnlyTheClockRuns) {
    // Ambience checks would fall due at 15 s and 30 s, yet without a root layer there is no view
    // to choose a sound for. The clock's tolerance covers the extra frame and float rounding.
    Run(40.0f);
    EXPECT_NEAR(sf_->GetClock(), 40.0f, 0.1f);
    EXPECT_TRUE(Audio().calls().empty());
}

TEST_F(SoundTest, IdsWithoutARowOrOutOfRangePlayNothing) {
    sf_->update(0.1f);
    engine::LogCapture capture;
    // Id 21 has a slot but no row, and the others lie outside the range. Every entry point has to
    // turn them away before it touches a slot or the audio engine.
    for (int id : {static_cast<int>(SND_DEPART_OLD), -1, 32, 1000}) {
        sf_->PlaySound(id, false);
        sf_->PlaySound(id, true);
        sf_->PlayMixSound(id);
        sf_->StopSound(id);
        EXPECT_FALSE(sf_->IsPlaying(id));
    }
    EXPECT_TRUE(Audio().calls().empty());
    EXPECT_TRUE(capture.contains("no sound row for id 21"));
    std::string path = "unchanged";
    // On failure the output string stays as it was, so a caller must test the return value before
    // using the path.
    EXPECT_FALSE(sf_->GetFileStr(path, SND_DEPART_OLD));
    EXPECT_EQ(path, "unchanged");
    EXPECT_TRUE(sf_->GetFileStr(path, SND_ERROR));
    EXPECT_EQ(path, "audio/snd11.ogg");
}

TEST_F(SoundTest, StopClearsEverySlot) {
    sf_->update(0.1f);
    sf_->PlaySound(SND_ARRIVE, false);
    sf_->PlaySound(SND_RUNNING, true);
    sf_->Stop();
    EXPECT_FALSE(sf_->IsPlaying(SND_ARRIVE));
    EXPECT_FALSE(sf_->IsPlaying(SND_RUNNING));
    EXPECT_EQ(Audio().playingEffectCount(), 0u);
    // Stop() has freed the slot, so the sound can start again at once, with no time passing on the
    // clock.
    sf_->PlaySound(SND_ARRIVE, false);
    EXPECT_EQ(Count("playEffect", SND_ARRIVE), 2);
}

TEST(SoundFactoryStatic, MusicIdsAndNoSingleton) {
    // This test has no fixture, so it removes any singleton itself. IsMusic() depends on the id
    // alone and works without one.
    SoundFactory::Purge();
    for (int id = 0; id < SND_SLOT_COUNT; ++id) {
        EXPECT_EQ(SoundFactory::IsMusic(id), id <= 2 || id == 23) << id;
    }
    // The static shortcuts do nothing before init.
    SoundFactory::OnStation(1);
    SoundFactory::OnRunning();
    SoundFactory::OnBtnClick();
    EXPECT_EQ(SoundFactory::SharedSoundFactory(), nullptr);
}

}  // namespace
