/*
 * Plays seeded random input and watches frame cost and heap growth meanwhile. Step runs once a
 * frame: it compares the thread's processor time with the previous call, then on every sixth call
 * either acts or ends the run. Act draws the kind of action, and the helpers turn it into touches.
 * Every random draw comes from rng_, so adding, dropping or reordering a draw changes all later
 * actions of a seed. Either failed check sets over_, after which Step only returns true.
 */
#include "HostMonkey.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <string>

#include "HostSession.h"
#include "app/Main.h"
#include "menu/Menu.h"
#include "menu/MenuItem.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "touch/TouchInjector.h"
#include "util/ScreenGlobals.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyMenu.h"

// Weak, so the address is null when no sanitizer runtime is linked; LiveHeapBytes tests it before
// calling.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

bool OnScreen(const engine::Vec2& p) { return p.x >= 0.f && p.y >= 0.f && p.x <= SCR_W && p.y <= SCR_H; }

// Walks depth first. An invisible node cuts off its whole subtree, and a menu item ends the
// descent even when disabled. A list cell is taken and still searched, so both the cell and a
// button inside it can be picked.
void Collect(engine::Node* node, std::vector<engine::Node*>& out) {
    if (node == nullptr || !node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->isEnabled()) out.push_back(node);
        return;
    }
    if (dynamic_cast<ICellRenderer*>(node) != nullptr) out.push_back(node);
    for (engine::Node* child : node->getChildren()) Collect(child, out);
}

}  // namespace

HostMonkey::HostMonkey(HostSession& session, Main* main, unsigned seed, int actions)
    : session_(session), main_(main), rng_(seed), seed_(seed), actions_(actions) {
    session_.trace("monkey: seed %u, %d actions (replay with --monkey %u --monkey-taps %d)", seed_, actions_, seed_,
                   actions_);
}

int64_t HostMonkey::LiveHeapBytes() {
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
    return static_cast<int64_t>(mallinfo2().uordblks);
}

// Counts only the calling thread, so Step must stay on one thread for its differences to mean
// anything.
double HostMonkey::ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

bool HostMonkey::Step() {
    if (over_) return true;
    const double now = ThreadSeconds();
    // The first call has no earlier reading to compare with.
    if (haveLast_) {
        const double seconds = now - last_;
        if (seconds > kFrameCeilingSeconds) {
            session_.fail("monkey: a frame took " + std::to_string(seconds) + " s after action " +
                          std::to_string(done_) + " (seed " + std::to_string(seed_) + ")");
            return over_ = true;
        }
    }
    haveLast_ = true;
    last_ = now;
    // Actions fall on calls 6, 12, 18 and so on; the frames between let the last action take
    // effect and are timed too.
    if (++frame_ % kFramesPerAction != 0) return false;
    // Tested before acting, so the end comes six calls after the last action: 50 actions end on
    // call 306.
    if (done_ >= actions_) {
        session_.trace("monkey: REACHED: %d actions (%d taps on controls, %d points, %d drags, %d pinches), seed %u",
                       done_, taps_, points_, drags_, pinches_, seed_);
        return over_ = true;
    }
    Act();
    ++done_;
    if (done_ % kActionsPerSample == 0) Sample();
    return over_;
}

// Out of 100 rolls, 80 tap a control, 10 a point, 6 drag and 4 pinch. Without controls the first
// 80 fall through to TapPoint.
void HostMonkey::Act() {
    const int roll = static_cast<int>(rng_() % 100);
    std::vector<engine::Node*> controls = Controls();
    if (roll < 80 && !controls.empty()) {
        TapControl(controls);
    } else if (roll < 90) {
        TapPoint();
    } else if (roll < 96) {
        Drag();
    } else {
        Pinch();
    }
}

std::vector<engine::Node*> HostMonkey::Controls() const {
    std::vector<engine::Node*> all;
    Collect(engine::Director::shared().getRunningScene(), all);
    std::vector<engine::Node*> out;
    for (engine::Node* node : all) {
        engine::Vec2 centre = engine::worldCenterOf(node);
        if (!OnScreen(centre)) continue;
        bool masked = false;
        // Only the nearest MyMenu ancestor decides about the mask; a node without one counts as
        // unmasked.
        for (engine::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
            if (auto* menu = dynamic_cast<MyMenu*>(n)) {
                masked = main_ != nullptr && main_->IsMasked(menu, &centre);
                break;
            }
        }
        if (!masked) out.push_back(node);
    }
    return out;
}

// The list must not be empty, or the modulo divides by zero; Act checks that.
void HostMonkey::TapControl(const std::vector<engine::Node*>& controls) {
    engine::Node* target = controls[rng_() % controls.size()];
    ++taps_;
    engine::tapNode(target);
}

void HostMonkey::TapPoint() {
    std::uniform_real_distribution<float> x(0.f, SCR_W), y(0.f, SCR_H);
    ++points_;
    engine::tapAt(engine::Vec2(x(rng_), y(rng_)));
}

void HostMonkey::Drag() {
    std::uniform_real_distribution<float> x(0.f, SCR_W), y(0.f, SCR_H);
    const engine::Vec2 from(x(rng_), y(rng_)), to(x(rng_), y(rng_));
    ++drags_;
    engine::drag(from, to, 4 + static_cast<int>(rng_() % 8));
}

void HostMonkey::Pinch() {
    std::uniform_real_distribution<float> x(SCR_W * 0.25f, SCR_W * 0.75f), y(SCR_H * 0.25f, SCR_H * 0.75f);
    const engine::Vec2 centre(x(rng_), y(rng_));
    const float spread = (rng_() % 2 == 0) ? 1.6f : 0.5f;  // apart or together
    engine::Vec2 a(centre.x - 60.f, centre.y), b(centre.x + 60.f, centre.y);
    ++pinches_;
    engine::TouchInjector& touches = engine::TouchInjector::shared();
    touches.inject(engine::TouchPhase::Began, {{1, a}, {2, b}});
    // Four even moves: a spread of 1.6 takes each finger from 60 to 69, 78, 87 and 96 from the
    // centre, 0.5 brings it down to 30.
    for (int i = 1; i <= 4; ++i) {
        const float f = 1.f + (spread - 1.f) * static_cast<float>(i) / 4.f;
        a = engine::Vec2(centre.x - 60.f * f, centre.y);
        b = engine::Vec2(centre.x + 60.f * f, centre.y);
        touches.inject(engine::TouchPhase::Moved, {{1, a}, {2, b}});
    }
    touches.inject(engine::TouchPhase::Ended, {{1, a}, {2, b}});
}

void HostMonkey::Sample() {
    const int64_t bytes = LiveHeapBytes();
    samples_.push_back(bytes);
    session_.trace("monkey: %d actions, live heap %lld KiB", done_, static_cast<long long>(bytes / 1024));
    // Eight rises need nine samples, so the first verdict comes after 450 actions.
    if (static_cast<int>(samples_.size()) <= kRisingSamples) return;
    const size_t n = samples_.size();
    // One equal or lower sample breaks the run and clears the heap of suspicion for now.
    for (size_t i = n - kRisingSamples; i < n; ++i)
        if (samples_[i] <= samples_[i - 1]) return;
    const int64_t growth = samples_[n - 1] - samples_[n - 1 - kRisingSamples];
    if (growth > kGrowthBytes) {
        session_.fail("monkey: the heap grew over " + std::to_string(kRisingSamples) + " samples in a row by " +
                      std::to_string(growth / 1024) + " KiB (seed " + std::to_string(seed_) + ")");
        over_ = true;
    }
}
