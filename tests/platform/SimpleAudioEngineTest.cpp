/*
 * Uses SimpleAudioEngine as a recorder: the tests preload, play and stop sounds, then compare the
 * reported state and the list of recorded calls. The engine is one shared object, so the fixture
 * resets it before and after a test; a reset empties the call list and starts the effect ids at 1
 * again.
 */
#include "platform/SimpleAudioEngine.h"

#include <gtest/gtest.h>

#include "base/Log.h"

using engine::SimpleAudioEngine;

namespace {

class SimpleAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { SimpleAudioEngine::shared().reset(); }
    void TearDown() override {
        // Switched off by hand so that printing does not carry over into the next test.
        SimpleAudioEngine::shared().setPrintCalls(false);
        SimpleAudioEngine::shared().reset();
    }
};

}  // namespace

TEST_F(SimpleAudioEngineTest, RecordsMusicAndEffectsWithIncreasingIds) {
    SimpleAudioEngine& a = SimpleAudioEngine::shared();
    a.preloadBackgroundMusic("audio/city.ogg");
    a.preloadEffect("audio/click.ogg");
    a.playBackgroundMusic("audio/city.ogg", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    unsigned first = a.playEffect("audio/click.ogg");
    unsigned second = a.playEffect("audio/depart.ogg", true);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_TRUE(a.isEffectPlaying(second));
    a.stopEffect(first);
    EXPECT_FALSE(a.isEffectPlaying(first));
    a.stopAllEffects();
    EXPECT_EQ(a.playingEffectCount(), 0u);
    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(a.currentBackgroundMusic(), "audio/city.ogg");  // kept, not released
    EXPECT_EQ(a.playEffect("audio/click.ogg"), 3u);           // ids never repeat

    // The state queries made above, such as isEffectPlaying, leave no entry in the list.
    EXPECT_EQ(a.callOps(), (std::vector<std::string>{"preloadMusic", "preloadEffect", "playMusic", "playEffect",
                                                     "playEffect", "stopEffect", "stopAllEffects", "stopMusic",
                                                     "playEffect"}));
    EXPECT_EQ(a.calls()[2], (SimpleAudioEngine::Call{"playMusic", "audio/city.ogg", true, 0, false}));
    // The number is the id that playEffect returned; the music entry above has 0 there.
    EXPECT_EQ(a.calls()[4], (SimpleAudioEngine::Call{"playEffect", "audio/depart.ogg", true, 2, false}));
    EXPECT_EQ(a.calls()[5].id, 1u);

    // With true the track is released too, so its path is forgotten; the plain stop above kept it.
    a.stopBackgroundMusic(true);
    EXPECT_EQ(a.currentBackgroundMusic(), "");
    a.reset();
    EXPECT_TRUE(a.calls().empty());
    EXPECT_EQ(a.playEffect(""), 1u);  // an empty path is still an effect
}

TEST_F(SimpleAudioEngineTest, PrintsCallsWhenAsked) {
    engine::LogCapture capture;
    SimpleAudioEngine::shared().playEffect("audio/a.ogg");
    EXPECT_TRUE(capture.lines().empty());
    SimpleAudioEngine::shared().setPrintCalls(true);
    SimpleAudioEngine::shared().playEffect("audio/b.ogg", true);
    // The id is 2 because the first effect took id 1 although it was not printed.
    EXPECT_TRUE(capture.contains("audio: playEffect audio/b.ogg loop #2"));
}
