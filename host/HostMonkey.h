#pragma once
// The monkey of a headless session (--monkey SEED): once the session reached
// its point, a player who taps at random among the visible, enabled controls
// of whatever is on screen (buttons, toggles, list cells), and now and then
// at a random point, drags or pinches, one action every few frames, for a
// given number of actions (--monkey-taps N). The seed alone decides the
// actions, so a run with the same seed against the same servers replays.
//
// The session fails when a frame takes more than a second of the main
// thread's processor time (a last-resort ceiling that a busy machine does
// not reach by waiting), or when the live heap keeps growing
// over the last samples (one every 50 actions, eight rising in a row and by
// more than 32 MiB in all); crashes and sanitizer reports end the process
// itself, and the servers' log tells what they flagged.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class HostSession;
class Main;
namespace engine {
class Node;
}

class HostMonkey {
public:
    static constexpr int kFramesPerAction = 6;
    static constexpr int kActionsPerSample = 50;
    static constexpr int kRisingSamples = 8;
    static constexpr int64_t kGrowthBytes = 32ll << 20;
    static constexpr double kFrameCeilingSeconds = 1.0;

    HostMonkey(HostSession& session, Main* main, unsigned seed, int actions);
    // One frame; true once every action was played (or the session failed).
    bool Step();

    // Bytes the heap holds now (the sanitizer's count when it runs).
    static int64_t LiveHeapBytes();
    // Processor seconds the calling thread has used.
    static double ThreadSeconds();

private:
    void Act();
    void TapControl(const std::vector<engine::Node*>& controls);
    void TapPoint();
    void Drag();
    void Pinch();
    void Sample();
    // The visible, enabled controls on screen that no mask covers.
    std::vector<engine::Node*> Controls() const;

    HostSession& session_;
    Main* main_;
    std::mt19937 rng_;
    unsigned seed_;
    int actions_;
    int done_ = 0;
    int frame_ = 0;
    bool over_ = false;
    bool haveLast_ = false;
    double last_ = 0;  // the main thread's processor seconds at the last frame
    std::vector<int64_t> samples_;
    int taps_ = 0, points_ = 0, drags_ = 0, pinches_ = 0;
};
