/*
 * Keeps the bookkeeping of a music channel and a set of sound effects without producing sound.
 * Each play, stop or preload request updates the state and passes a Call to record, which appends
 * it to the history and logs it if printing is on. An effect counts as playing until it is stopped
 * or the state is reset, since nothing here ends it by itself.
 */
#include "platform/SimpleAudioEngine.h"

#include "base/Log.h"

namespace engine {

SimpleAudioEngine& SimpleAudioEngine::shared() {
    static SimpleAudioEngine engine;
    return engine;
}

void SimpleAudioEngine::record(Call call) {
    if (print_) {
        // Must run before the move below, which leaves the strings of call unspecified. An id of 0
        // means no effect and prints nothing; id 7 prints " #7".
        log("audio: %s %s%s%s", call.op.c_str(), call.path.c_str(), call.loop ? " loop" : "",
            call.id ? (" #" + std::to_string(call.id)).c_str() : "");
    }
    calls_.push_back(std::move(call));
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path) {
    preloadedMusic_.insert(path);
    record({"preloadMusic", path, false, 0, false});
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    music_ = path;
    musicPlaying_ = true;
    record({"playMusic", path, loop, 0, false});
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    // Recorded before music_ is cleared, so that the entry names the track being stopped. Without
    // releaseData the path stays in music_ and currentBackgroundMusic still returns it.
    record({"stopMusic", music_, false, 0, releaseData});
    if (releaseData) {
        preloadedMusic_.erase(music_);
        music_.clear();
    }
}

void SimpleAudioEngine::preloadEffect(const std::string& path) {
    preloadedEffects_.insert(path);
    record({"preloadEffect", path, false, 0, false});
}

unsigned SimpleAudioEngine::playEffect(const std::string& path, bool loop) {
    unsigned id = nextEffectId_++;
    // The unsigned counter wraps to 0 after its largest value; 0 is skipped because it stands for
    // no effect in a Call.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    playing_.insert(id);
    record({"playEffect", path, loop, id, false});
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned id) {
    // Erasing an unknown or already stopped id does nothing, but the request is still recorded.
    playing_.erase(id);
    record({"stopEffect", std::string(), false, id, false});
}

void SimpleAudioEngine::stopAllEffects() {
    playing_.clear();
    record({"stopAllEffects", std::string(), false, 0, false});
}

std::vector<std::string> SimpleAudioEngine::callOps() const {
    std::vector<std::string> ops;
    ops.reserve(calls_.size());
    for (const Call& c : calls_) ops.push_back(c.op);
    return ops;
}

// The print setting is kept, as it belongs to the host rather than to the playback state.
void SimpleAudioEngine::reset() {
    calls_.clear();
    preloadedMusic_.clear();
    preloadedEffects_.clear();
    playing_.clear();
    music_.clear();
    musicPlaying_ = false;
    nextEffectId_ = 1;
}

}  // namespace engine
