/*
 * Checks that a posted name reaches its observers, and only those, even when one of them posts
 * again during the call. Each observer notes the objects it was given, so the length of its list
 * is the number of calls. The notification center is shared by all tests, so teardown takes the
 * observers out of it before they are released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

struct Observer : Ref {
    bool init() { return true; }
    std::vector<Ref*> objects;
    std::string postWhenCalled;  // posted once, from inside the call
    void onNotice(Ref* object) {
        objects.push_back(object);
        if (postWhenCalled.empty()) return;
        // The name is moved out before posting, so a call coming back to this observer finds
        // nothing to post and the chain ends.
        std::string name;
        name.swap(postWhenCalled);
        NotificationCenter::shared().postNotification(name);
    }
};

}  // namespace

class NotificationCenterTest : public EngineTest {
protected:
    Observer* make() {
        Observer* o = createObject<Observer>();
        // Holds the observer until teardown, even if the pool is drained during the test.
        o->retain();
        made.push_back(o);
        return o;
    }
    void TearDown() override {
        for (Observer* o : made) {
            // Must come before the release, so that the center is not left with an observer that
            // is gone.
            NotificationCenter::shared().removeAllObservers(o);
            o->release();
        }
        EngineTest::TearDown();
    }
    std::vector<Observer*> made;
};

TEST_F(NotificationCenterTest, ObserversOfTheNameGetTheObjectAndNamesAreRecorded) {
    Observer* a = make();
    Observer* b = make();
    NotificationCenter::shared().addObserver(a, handler(&Observer::onNotice), "event_come_to_foreground");
    NotificationCenter::shared().addObserver(a, handler(&Observer::onNotice), "event_come_to_foreground");
    NotificationCenter::shared().addObserver(b, handler(&Observer::onNotice), "other");
    NotificationCenter::shared().postNotification("event_come_to_foreground", b);
    EXPECT_EQ(a->objects, (std::vector<Ref*>{b}));  // registered once
    EXPECT_TRUE(b->objects.empty());
    EXPECT_TRUE(NotificationCenter::shared().wasPosted("event_come_to_foreground"));
    // Adding an observer does not record a name; only posting does.
    EXPECT_FALSE(NotificationCenter::shared().wasPosted("other"));
    NotificationCenter::shared().removeObserver(a, "event_come_to_foreground");
    NotificationCenter::shared().postNotification("event_come_to_foreground");
    EXPECT_EQ(a->objects.size(), 1u);
}

TEST_F(NotificationCenterTest, AnObserverPostingInTurnDoesNotMakeOthersMissTheirCall) {
    Observer* removed = make();
    Observer* poster = make();
    Observer* last = make();
    Observer* inner = make();
    NotificationCenter::shared().addObserver(removed, handler(&Observer::onNotice), "outer");
    NotificationCenter::shared().addObserver(poster, handler(&Observer::onNotice), "outer");
    NotificationCenter::shared().addObserver(last, handler(&Observer::onNotice), "outer");
    NotificationCenter::shared().addObserver(inner, handler(&Observer::onNotice), "inner");
    // Removing the first of three before the post checks that the gap does not shift the others
    // out of their turn.
    NotificationCenter::shared().removeObserver(removed, "outer");
    poster->postWhenCalled = "inner";
    NotificationCenter::shared().postNotification("outer");
    EXPECT_TRUE(removed->objects.empty());
    EXPECT_EQ(poster->objects.size(), 1u);
    EXPECT_EQ(inner->objects.size(), 1u);
    EXPECT_EQ(last->objects.size(), 1u);
    // The outer name comes first, so it is recorded before its observers are called.
    EXPECT_EQ(NotificationCenter::shared().postedNames(), (std::vector<std::string>{"outer", "inner"}));
}
