/*
 * Drives actions on nodes and checks the state they leave behind. Each test attaches actions with
 * runAction, moves time on with the fixture's step, then reads back position, rotation, opacity,
 * visibility or the count of running actions. Callback order is observed through a recorder shared
 * by the fixture, and the node under test is a child of the fixture's scene. Nothing moves until a
 * step is taken, so the sizes and order of the steps are part of what each test asserts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Callback target that logs a word per call, so tests can check both how often and in what order
// callbacks ran.
struct Recorder : Ref {
    bool init() { return true; }
    std::vector<std::string> events;
    // Plain pointers with no retain: good for identity checks, but they don't keep the object
    // alive.
    Node* lastNode = nullptr;
    Ref* lastObject = nullptr;
    void done() { events.push_back("done"); }
    void withNode(Node* n) {
        lastNode = n;
        events.push_back("node");
    }
    void withNodeObject(Node* n, Ref* o) {
        lastNode = n;
        lastObject = o;
        events.push_back("node+object");
    }
};

// Records every opacity it is given (FadeIn / FadeOut go through it).
struct OpacityProbe : Node {
    std::vector<int> seen;
    // Forwards first so the real opacity still changes, then appends, giving one entry per call in
    // call order.
    void setOpacity(uint8_t o) override {
        Node::setOpacity(o);
        seen.push_back(o);
    }
};

}  // namespace

class ActionTest : public EngineTest {
protected:
    // The base set-up must run first because the scene is used right after it. The scene's child
    // list keeps the node alive, while the recorder is in no tree and needs its own retain to
    // outlive the steps.
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
        rec = createObject<Recorder>();
        rec->retain();
    }
    // Gives back the retain from SetUp before the base fixture is torn down.
    void TearDown() override {
        rec->release();
        EngineTest::TearDown();
    }
    Node* node = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(ActionTest, MoveToReachesEndExactlyWhenTimeIsUp) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1.f, Vec2(100, 50)));
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.f);
    step(0.25f, 2);
    EXPECT_NEAR(node->getPositionX(), 75.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(0.25f);
    // Exact comparison: the last step has to land on the target itself, not on an interpolated
    // value close to it.
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Adding 1/33 in float 33 times need not give exactly 1, so the end test has to absorb rounding
// without finishing at frame 32.
TEST_F(ActionTest, ThirtyThreeFramesOfOneThirtyThirdFinishOneSecond) {
    node->runAction(MoveBy::create(1.f, Vec2(33, 0)));
    step(1.f / 33.f, 32);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1.f / 33.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 33.f, 1e-3f);
}

TEST_F(ActionTest, MoveByReverseReturnsToStart) {
    node->setPosition(10, 10);
    auto* by = MoveBy::create(0.5f, Vec2(20, -10));
    // The reverse negates the offset: (10, 10) plus (20, -10) gives (30, 0), and adding (-20, 10)
    // leads back to (10, 10).
    node->runAction(Sequence::create(by, by->reverse(), nullptr));
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(ActionTest, SequenceCallbackRunsInTheFrameItsPredecessorEnds) {
    node->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(10, 0)), CallFunc::create(rec, &Recorder::done),
                                     CallFuncN::create(rec, &Recorder::withNode)));
    step(0.05f);
    EXPECT_TRUE(rec->events.empty());
    // This step completes the 0.1 s move, and both zero-length callbacks must follow within it, in
    // sequence order.
    step(0.05f);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"done", "node"}));
    EXPECT_EQ(rec->lastNode, node);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

TEST_F(ActionTest, ZeroDurationsFinishInTheFirstStep) {
    node->runAction(Sequence::create(MoveTo::create(0.f, Vec2(5, 5)), DelayTime::create(0.f),
                                     FadeOut::create(0.f), CallFunc::create(rec, &Recorder::done)));
    // Even a step of zero seconds must apply the end values and run the callback.
    step(0.f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(rec->events.size(), 1u);
    node->runAction(Sequence::create({}));  // empty sequence: zero length
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsStartedBetweenFramesAdvanceFromTheNextStep) {
    node->runAction(CallFunc::create(rec, &Recorder::done));
    // runAction itself must not invoke the callback; it fires only once a step is taken.
    EXPECT_TRUE(rec->events.empty());
    step();
    EXPECT_EQ(rec->events.size(), 1u);
}

TEST_F(ActionTest, CallbackThatRemovesTheNodeDuringAStepIsSafe) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), MoveBy::create(1.f, Vec2(1, 1))));
    // A second, endless action is still active on the node when RemoveSelf frees it in the middle
    // of the update.
    doomed->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    step();  // drain: the tree holds the only reference
    step(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` left, `doomed` freed
    // One more step after the node is gone shows that no later update still reaches it.
    step(0.1f);
}

TEST_F(ActionTest, CallbackThatStopsAllActionsEndsTheSequence) {
    struct Stopper : Ref {
        bool init() { return true; }
        void stopAll(Node* n) { n->stopAllActions(); }
    };
    auto* stopper = createObject<Stopper>();
    // The first callback stops the very sequence that is running it, so the second must not fire,
    // and the separate move goes too.
    node->runAction(Sequence::create(CallFuncN::create(stopper, &Stopper::stopAll),
                                     CallFunc::create(rec, &Recorder::done)));
    node->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    step(0.1f);
    EXPECT_TRUE(rec->events.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(0.1f);
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(ActionTest, TagsStopByTagAndIsRunning) {
    Action* fly = node->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    fly->setTag(110011);
    node->runAction(RotateBy::create(1.f, 90));
    EXPECT_EQ(node->getActionByTag(110011), fly);
    step(0.5f);
    node->stopActionByTag(110011);
    EXPECT_EQ(node->getActionByTag(110011), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Halfway through the move; the value must stay frozen while the rotation, which has no tag,
    // runs on to 90.
    float x = node->getPositionX();
    step(0.5f);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.f);
}

TEST_F(ActionTest, FadesGoThroughVirtualSetOpacity) {
    auto* probe = createObject<OpacityProbe>();
    scene->addChild(probe);
    probe->runAction(Sequence::create(FadeIn::create(0.2f), FadeOut::create(0.2f)));
    step(0.1f, 4);
    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_GE(probe->seen.size(), 4u);
    EXPECT_EQ(probe->seen[1], 255);  // end of the fade in
    EXPECT_EQ(probe->seen.back(), 0);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeAndNeverEnds) {
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                           CallFunc::create(rec, &Recorder::done))));
    // Rounds end at 0.5, 1.0 and 1.5 s, between or on steps. If the 0.1 s left over at 0.6 s were
    // dropped, the second round would end at 1.2 s and the third would not be done by 1.5 s.
    step(0.3f, 5);  // 1.5 s: three rounds
    EXPECT_EQ(rec->events.size(), 3u);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsTheLongest) {
    node->runAction(Spawn::create(MoveTo::create(0.2f, Vec2(20, 0)), RotateBy::create(0.4f, 40)));
    step(0.2f);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    // The move is over, but the rotation is only at half of its 0.4 s, so 20 of 40 degrees.
    EXPECT_NEAR(node->getRotation(), 20.f, 1e-3f);
    step(0.2f);
    EXPECT_NEAR(node->getRotation(), 40.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasesKeepEndPointsAndShapeTheMiddle) {
    struct Case {
        EaseCurve curve;
        bool aboveLinearAtQuarter;
    };
    for (Case c : {Case{EaseCurve::ExponentialOut, true}, Case{EaseCurve::ExponentialIn, false}}) {
        EXPECT_EQ(easeProgress(c.curve, 0.f, 0.f), 0.f);
        EXPECT_EQ(easeProgress(c.curve, 1.f, 0.f), 1.f);
        // At a quarter of the time the out curve must be ahead of linear progress and the in curve
        // not ahead.
        EXPECT_EQ(easeProgress(c.curve, 0.25f, 0.f) > 0.25f, c.aboveLinearAtQuarter);
    }
    EXPECT_NEAR(easeProgress(EaseCurve::ElasticInOut, 0.5f, 0.3f), 0.5f, 0.1f);
    node->setPosition(0, 7);
    node->runAction(EaseElasticInOut::create(MoveTo::create(1.f, Vec2(100, 7))));
    step(0.25f, 4);
    EXPECT_EQ(node->getPosition(), Vec2(100, 7));
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        step(0.2f);
        seen.push_back(node->isVisible());
    }
    // Samples fall at 0.2, 0.4, 0.6 and 0.8 s; at least one must catch the node hidden.
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    step(0.2f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, NullActionsAreLoggedAndIgnored) {
    // Must exist before the calls below so that it receives their log output.
    LogCapture capture;
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseExponentialOut::create(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("null"));
}

TEST_F(ActionTest, CallFuncNOPassesNodeAndObject) {
    Node* payload = Node::create();
    node->runAction(CallFuncNO::create(rec, &Recorder::withNodeObject, payload));
    step();
    EXPECT_EQ(rec->lastNode, node);
    EXPECT_EQ(rec->lastObject, payload);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* loose = Node::create();
    // Outside the tree nothing else holds the node across steps, so the test keeps a reference
    // until the scene has one.
    loose->retain();
    loose->runAction(MoveBy::create(0.2f, Vec2(10, 0)));
    step(0.2f);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene->addChild(loose);
    step(0.2f);
    // The full 0.2 s is still needed after entering: the time stepped while outside did not count.
    EXPECT_EQ(loose->getPositionX(), 10.f);
    loose->release();
}

TEST_F(ActionTest, JumpByHopsAboveTheLineAndLandsOnIt) {
    node->setPosition(10, 20);
    node->runAction(JumpBy::create(1.f, Vec2(100, 0), 30.f, 2));
    struct Probe {
        float at;  // seconds
        float x, y;
    };
    // Two hops of 0.5 s: tops at 0.25 s and 0.75 s, on the line at 0.5 s.
    const Probe probes[] = {{0.25f, 35.f, 50.f}, {0.5f, 60.f, 20.f}, {0.75f, 85.f, 50.f}, {1.f, 110.f, 20.f}};
    float t = 0.f;
    for (const Probe& p : probes) {
        // Probe times are absolute while step takes a difference: going from 0.25 to 0.5 s
        // advances by 0.25.
        step(p.at - t);
        t = p.at;
        EXPECT_NEAR(node->getPositionX(), p.x, 0.5f) << p.at;
        EXPECT_NEAR(node->getPositionY(), p.y, 0.5f) << p.at;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The reverse jumps back.
    node->runAction(JumpBy::create(0.5f, Vec2(100, 0), 30.f, 1)->reverse());
    step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 10.f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 20.f, 0.01f);
}
