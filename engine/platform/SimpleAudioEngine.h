#pragma once
// The engine's simple audio engine: one background-music channel and any
// number of effects. There is no sound device here: every call is recorded
// (tests read the record) and, when printing is on, logged; the state
// (current music, playing effects) is kept as a real player would keep it.
// Main thread only.
#include <set>
#include <string>
#include <vector>

namespace engine {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine& shared();

    struct Call {
        std::string op;  // "preloadMusic", "playMusic", "stopMusic", "preloadEffect",
                         // "playEffect", "stopEffect", "stopAllEffects"
        std::string path;
        bool loop = false;
        unsigned id = 0;       // the effect id (playEffect, stopEffect)
        bool release = false;  // stopMusic(release)
        bool operator==(const Call& o) const {
            return op == o.op && path == o.path && loop == o.loop && id == o.id && release == o.release;
        }
    };

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const { return musicPlaying_; }
    const std::string& currentBackgroundMusic() const { return music_; }

    void preloadEffect(const std::string& path);
    // Returns the new effect's id: 1, 2, 3, ... (never 0).
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    bool isEffectPlaying(unsigned id) const { return playing_.count(id) != 0; }
    size_t playingEffectCount() const { return playing_.size(); }

    const std::vector<Call>& calls() const { return calls_; }
    // Operations of the record, in order ("playEffect", ...).
    std::vector<std::string> callOps() const;
    void clearCalls() { calls_.clear(); }
    // Clears the record and the state (the next effect id is 1 again).
    void reset();
    // Logs each call as "audio: <op> <path> ..." (the host turns it on).
    void setPrintCalls(bool print) { print_ = print; }

private:
    SimpleAudioEngine() = default;
    void record(Call call);

    std::vector<Call> calls_;
    std::set<std::string> preloadedMusic_;
    std::set<std::string> preloadedEffects_;
    std::set<unsigned> playing_;
    std::string music_;
    bool musicPlaying_ = false;
    unsigned nextEffectId_ = 1;
    bool print_ = false;
};

}  // namespace engine
