/*
 * Exercises the scene tree: coordinates, child order, entering and leaving, schedules, actions and
 * misuse. Nodes go under the fixture's running scene and step() moves time on, while Probe counts
 * the calls that reach it and how many of its kind are alive. Lifetime runs through these tests: a
 * new node is held by the pool until the next step, and after that only by its parent or by a
 * retain(), so a test that takes a node out of the tree and goes on using it must retain it first.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

namespace {

struct Probe : Node {
    // Shared by all tests, so a test that reads it sets it to 0 first.
    static int alive;
    int enters = 0, exits = 0, updates = 0, ticks = 0;
    float lastTick = 0.f;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    // The base runs first here and in onExit, so the count goes up only once the node's own
    // entering or leaving is done.
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    void update(float) override { ++updates; }
    void tick(float dt) {
        ++ticks;
        lastTick = dt;
    }
};
int Probe::alive = 0;

// Compares with a small tolerance, because scaling and rotating in floats leave rounding behind.
void expectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

}  // namespace

class NodeTest : public EngineTest {};

TEST_F(NodeTest, WorldConversionThroughScaledAnchoredParents) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(300, 200);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(50, 20);
    parent->addChild(child);
    scene->addChild(parent);

    // Parent's lower-left is at 300 - 2*100 = 100, 200 - 2*50 = 100.
    expectNear(parent->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 100));
    // Child's anchor sits at parent-local (50, 20) -> world (200, 140).
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(200, 140));
    // The child's anchor lies at 100 + 2 x 50 = 200 and 100 + 2 x 20 = 140; being its centre, it
    // is the same point both ways.
    expectNear(worldCenterOf(child), Vec2(200, 140));
    // Node space is measured from the lower-left corner, not from the anchor, so the centre of a
    // 10 x 10 node is (5, 5).
    expectNear(child->convertToNodeSpace(Vec2(200, 140)), Vec2(5, 5));
    // The parent's scale doubles the child's 10 to 20, so the left edge is 200 - 10 = 190.
    Rect box = child->getWorldBoundingBox();
    EXPECT_NEAR(box.size.width, 20.f, 1e-3f);
    EXPECT_NEAR(box.origin.x, 190.f, 1e-3f);

    // Rotation by 90 degrees clockwise turns +x into -y.
    Node* spin = Node::create();
    spin->setRotation(90);
    scene->addChild(spin);
    expectNear(spin->convertToWorldSpace(Vec2(10, 0)), Vec2(0, -10));
    expectNear(spin->convertToNodeSpace(Vec2(0, -10)), Vec2(10, 0));
}

TEST_F(NodeTest, IgnoreAnchorPositionsLowerLeftCorner) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 10);
    scene->addChild(n);
    // The anchor sits on the position, which puts the corner at 10 - 50 = -40 and 10 - 25 = -15.
    expectNear(n->convertToWorldSpace(Vec2()), Vec2(-40, -15));
    // From here the position places the corner itself, although the anchor is still set.
    n->ignoreAnchorPointForPosition(true);
    expectNear(n->convertToWorldSpace(Vec2()), Vec2(10, 10));
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderRenewsArrival) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, 1);
    scene->addChild(c, 5);
    ASSERT_EQ(scene->getChildren(), (std::vector<Node*>{b, a, c}));
    EXPECT_LT(a->getOrderOfArrival(), c->getOrderOfArrival());

    // Taken before the change, so the number a gets can be shown to be a fresh one.
    uint64_t before = Node::getGlobalOrderOfArrival();
    a->setZOrder(5);  // same z, fresh arrival: now after c
    EXPECT_GE(a->getOrderOfArrival(), before);
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, c, a}));
    // Changes the z order and moves the child in one call; 9 is above both fives, so b goes last.
    scene->reorderChild(b, 9);
    EXPECT_EQ(scene->getChildren().back(), b);
    EXPECT_EQ(b->getZOrder(), 9);
    // A node not in a tree renews its arrival too.
    Node* loose = Node::create();
    uint64_t old = loose->getOrderOfArrival();
    loose->setZOrder(3);
    EXPECT_GT(loose->getOrderOfArrival(), old);
}

TEST_F(NodeTest, TagsNamesUserDataAndRemovalReleases) {
    Probe::alive = 0;
    auto* p = createObject<Probe>();
    p->setName("probe");
    // Static, so the address outlives any use of it; the check further down compares the pointer,
    // not the text.
    static const char kClassId[] = "zel.test";
    p->setUserData(const_cast<char*>(kClassId));
    scene->addChild(p, 0, 42);
    step();  // pool drained: the tree holds the only reference
    EXPECT_EQ(scene->getChildByTag(42), p);
    EXPECT_EQ(scene->findNodeByName("probe"), p);
    EXPECT_EQ(p->getUserData(), kClassId);
    EXPECT_EQ(p->enters, 1);
    // Drops the last reference, so p must not be used after this line.
    scene->removeChildByTag(42);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(scene->getChildByTag(42), nullptr);
}

TEST_F(NodeTest, EnterExitCascadeAndUpdatesOnlyWhileRunning) {
    auto* parent = createObject<Probe>();
    auto* child = createObject<Probe>();
    parent->retain();  // kept across frames while outside the tree
    parent->addChild(child);
    // A schedule can be set before the node is in a running scene; it just waits.
    parent->scheduleUpdate();
    child->schedule(handler(&Probe::tick), 0.1f);
    step();
    EXPECT_EQ(parent->updates, 0);  // not in the running scene yet
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->enters, 1);
    step(0.05f, 4);
    EXPECT_EQ(parent->updates, 4);
    EXPECT_EQ(child->ticks, 2);  // at 0.1 and 0.2
    // Passing false takes the node out but leaves its schedules in place, so they stand still and
    // go on after the return.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(child->exits, 1);
    EXPECT_FALSE(child->isRunning());
    step(0.05f, 2);
    EXPECT_EQ(parent->updates, 4);
    scene->addChild(parent);  // kept its schedule: no clean-up
    step(0.05f);
    EXPECT_EQ(parent->updates, 5);
    // Passing true also drops the schedules of the node and its child. Both can still be asked
    // because of the retain above.
    parent->removeFromParentAndCleanup(true);
    EXPECT_FALSE(parent->isUpdateScheduled());
    EXPECT_FALSE(child->isScheduled(handler(&Probe::tick)));
    parent->release();
}

TEST_F(NodeTest, ScheduleOnceAndRepeatCount) {
    auto* p = createObject<Probe>();
    scene->addChild(p);
    // The count of 2 means repeats after the first call, and an interval of 0 means every step.
    p->schedule(handler(&Probe::tick), 0.f, 2, 0.f);  // three calls in all
    step(0.1f, 5);
    EXPECT_EQ(p->ticks, 3);
    p->ticks = 0;
    p->scheduleOnce(handler(&Probe::tick), 0.25f);
    // After two steps 0.2 has passed, short of 0.25. The third reaches 0.3 and fires, and the two
    // after it must not fire again.
    step(0.1f, 2);
    EXPECT_EQ(p->ticks, 0);
    step(0.1f, 3);
    EXPECT_EQ(p->ticks, 1);
}

TEST_F(NodeTest, VisibilityAncestorsAndCascadingOpacity) {
    Node* grand = LayerRGBA::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grand->addChild(parent);
    parent->addChild(child);
    scene->addChild(grand);
    EXPECT_FALSE(child->hasHiddenAncestor());
    grand->setVisible(false);
    EXPECT_TRUE(child->hasHiddenAncestor());
    // Hiding an ancestor leaves the child's own flag alone; only isVisibleInTree() takes the
    // ancestors into account.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
    grand->setVisible(true);
    grand->setOpacity(128);
    // The LayerRGBA hands its opacity down one level, and the plain parent does not pass it on.
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // a plain node does not cascade
}

TEST_F(NodeTest, AddChildTwiceOrToItselfIsRefused) {
    // Refused calls write to the log, and outside a capture such a line fails the test.
    LogCapture capture;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    b->addChild(a);
    EXPECT_EQ(a->getParent(), scene);
    a->addChild(a);
    // The one call here that is allowed: b had no parent yet.
    a->addChild(b);
    // The chain is now scene, a, b, so putting the scene under b would close a loop.
    b->addChild(scene);  // scene is an ancestor of b now? no: b is a's child
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(scene->getParent(), nullptr);
    a->addChild(nullptr);
    EXPECT_TRUE(capture.contains("null child"));
}

TEST_F(NodeTest, ReplaceSceneTakesOverAtNextStep) {
    auto* first = createObject<Probe>();
    scene->addChild(first);
    Scene* next = Scene::create();
    // Only notes the change: the old scene keeps running until the next step, so a scene can ask
    // for this in the middle of its own update.
    Director::shared().replaceScene(next);
    EXPECT_EQ(Director::shared().getRunningScene(), scene);
    step();
    EXPECT_EQ(Director::shared().getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
}

TEST_F(NodeTest, CleanupStopsActionsAndSchedulesOfTheWholeSubtree) {
    auto* parent = createObject<Probe>();
    auto* child = createObject<Probe>();
    // Without this, taking the parent out further down would free it and the child with it.
    parent->retain();
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    child->runAction(MoveBy::create(1.f, Vec2(0, 100)));
    child->scheduleUpdate();
    // A quarter of the one second move: the child stands at 25 and has had one update.
    step(0.25f);
    // Taken out without clean-up: everything waits and resumes on return.
    parent->removeFromParentAndCleanup(false);
    step(0.25f);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(child->getPositionY(), 25.f, 1e-3f);
    scene->addChild(parent);
    step(0.25f);
    EXPECT_NEAR(child->getPositionY(), 50.f, 1e-3f);
    EXPECT_EQ(child->updates, 2);
    // With clean-up: the child's action and update are gone too.
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isUpdateScheduled());
    scene->addChild(parent);
    // The child is running again but has nothing left to run, so it stays at 50 and at two
    // updates.
    step(0.25f);
    EXPECT_NEAR(child->getPositionY(), 50.f, 1e-3f);
    EXPECT_EQ(child->updates, 2);
    parent->release();
}

TEST_F(NodeTest, UpdateThatFreesAnotherScheduledNodeIsSafe) {
    struct Killer : Probe {
        Node* victim = nullptr;
        void update(float dt) override {
            Probe::update(dt);
            if (victim) victim->removeFromParent();  // frees it: the tree held the only reference
            // Cleared at once, so a later update does not touch the freed node.
            victim = nullptr;
        }
    };
    Probe::alive = 0;
    auto* killer = createObject<Killer>();
    auto* victim = createObject<Probe>();
    scene->addChild(killer);
    scene->addChild(victim);
    killer->scheduleUpdate();
    victim->scheduleUpdate();
    // Gives the victim a timer besides its update, as both kinds of entry must go with it.
    victim->schedule(handler(&Probe::tick), 0.f);
    step();  // the pool lets go of both
    EXPECT_EQ(victim->updates, 1);
    killer->victim = victim;
    // The victim is freed while the scheduler is still busy with this step. Its pointer is dead
    // from here on, so the checks ask only the killer and the counters.
    step();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(killer->updates, 2);
    EXPECT_EQ(Scheduler::shared().updateCount(), 1u);
    EXPECT_EQ(Scheduler::shared().timerCount(), 0u);
}

TEST_F(NodeTest, TagLookupReachesBelowTheFirstLevel) {
    Node* top = Node::create();
    Node* mid = Node::create();
    Node* deep = Node::create();
    Node* other = Node::create();
    // Two nodes share the tag 7 at different depths, so the two kinds of search have to give
    // different answers.
    mid->setTag(2);
    deep->setTag(7);
    other->setTag(7);
    top->addChild(mid);
    mid->addChild(deep);
    top->addChild(other);
    EXPECT_EQ(top->getChildByTag(7), other) << "the first level only";
    EXPECT_EQ(top->findChildByTag(7), deep) << "depth first, children in order";
    EXPECT_EQ(top->findChildByTag(2), mid);
    EXPECT_EQ(mid->findChildByTag(7), deep);
    EXPECT_EQ(top->findChildByTag(99), nullptr);
    EXPECT_EQ(deep->findChildByTag(7), nullptr) << "the node itself is not searched";
    scene->addChild(top);
}

namespace {
// At file scope, so the statement handed to the macro below needs no local variable of the test.
Node* g_owned = nullptr;
Node* g_thief = nullptr;
}  // namespace

TEST_F(NodeTest, AnEngineMisuseFailsTheTestThatLoggedIt) {
    Node* parent = Node::create();
    g_owned = Node::create();
    g_thief = Node::create();
    parent->addChild(g_owned);
    // Passes only if the statement causes exactly one non-fatal failure containing this text; the
    // macro keeps that failure from counting against the test.
    EXPECT_NONFATAL_FAILURE(g_thief->addChild(g_owned), "child already has a parent");
    EXPECT_EQ(g_owned->getParent(), parent);
    {
        LogCapture capture;  // a test that checks the line itself does not fail
        g_thief->addChild(g_owned);
        EXPECT_TRUE(capture.contains("child already has a parent"));
    }
}
