#pragma once
// What the screens played, read from the audio engine's call log:
//
//   StepFor(2.f);                                   // the last sounds over
//   engine::SimpleAudioEngine::shared().clearCalls();
//   ASSERT_TRUE(TapButton(bar->GetNext()));
//   EXPECT_EQ(testkit::EffectsPlayed(), 1);          // one click
//   EXPECT_EQ(testkit::EffectsPlayed(SND_PAGE_CLOSE), 1);
//
// The sound player does not restart a sound still playing, so a test lets
// the earlier ones end (a few frames) before it clears the log.
namespace testkit {

// Sound effects played since the log was last cleared; with a sound id,
// only those of that sound.
int EffectsPlayed(int soundId = -1);

}  // namespace testkit
