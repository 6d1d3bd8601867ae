/*
 * Counts the playEffect entries in the audio engine's call log, matching a sound id by the file
 * path SoundFactory gives for it.
 */
#include "Sounds.h"

#include <string>

#include "platform/SimpleAudioEngine.h"
#include "util/SoundFactory.h"

namespace testkit {

int EffectsPlayed(int soundId) {
    std::string path;
    // An id without a path counts as 0 plays.
    if (soundId >= 0 && (SoundFactory::SharedSoundFactory() == nullptr ||
                         !SoundFactory::SharedSoundFactory()->GetFileStr(path, soundId)))
        return 0;
    int n = 0;
    for (const auto& c : engine::SimpleAudioEngine::shared().calls())
        if (c.op == "playEffect" && (soundId < 0 || c.path == path)) ++n;
    return n;
}

}  // namespace testkit
