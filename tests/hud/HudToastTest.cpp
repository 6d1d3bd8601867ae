// The HUD's event toasts and the long event bar, driven second by second
// of server time.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "zel/net/msg/CGMsgs.h"
#include "data/StationData.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/MyMsgBox.h"

namespace {

const char* const kRefresh = "车站已刷新一批新旅客及货物";

class HudToastTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The HUD's own tick stays out of the way: these tests call the
        // once-a-second work themselves, at the times they choose.
        hud->setVisible(false);
        ev = hud->GetEventPannel();
        ASSERT_NE(ev, nullptr);
        // A half-hour boundary: its refresh toast (and any the HUD queued
        // before it was hidden) are shown and gone before each test.
        t0 = 1800000LL * 2000000;  // well after the local clock
        ev->OnMyUpdate(t0);
        ASSERT_EQ(ev->GetShortLog().back().title, kRefresh);
        for (int i = 0; i < 20 && (!ev->GetShortQueue().empty() || ev->GetShortPanel()->isVisible()); ++i) {
            t0 += 10000;
            ev->OnMyUpdate(t0);
            StepFor(3.2f);
        }
        ASSERT_TRUE(ev->GetShortQueue().empty());
        ASSERT_FALSE(ev->GetShortPanel()->isVisible());
        t0 += 10000;
    }
    // Runs the second at t and lets the fly-in or fly-out play.
    void Second(int64_t t) {
        ev->OnMyUpdate(t);
        Step();
    }
    std::string Shown(int64_t) const { return ShowingTitle(); }
    // A tap on the bar, with the HUD shown for it (its own tick, on the
    // local clock, finds nothing due against these later times).
    bool TapBar(const std::string& caption) {
        hud->setVisible(true);
        const bool ok = Tap(caption, ev);
        hud->setVisible(false);
        return ok;
    }
    std::string ShowingTitle() const {
        return ev->GetShortPanel()->isVisible() ? Text(ev->GetShortTitle()) : std::string();
    }
    TitleInfoEventPanel* ev = nullptr;
    int64_t t0 = 0;
};

TEST_F(HudToastTest, ToastsQueuedTogetherShowOneAfterAnother) {
    ev->ShowEventShort("甲", "收入1金币", 5000);
    ev->ShowEventShort("乙", "没有收入", 5000);
    ev->ShowEventShort("丙", "", 5000);
    std::vector<std::string> seen;
    int64_t t = t0;
    for (int s = 0; s < 40; ++s, t += 1000) {
        ev->OnMyUpdate(t);
        StepFor(1.f, 0.1f);
        const std::string title = ShowingTitle();
        if (!title.empty() && (seen.empty() || seen.back() != title)) seen.push_back(title);
        if (title == "甲" && s == 0) Screenshot("toast");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"甲", "乙", "丙"})) << "in order, none lost";
    EXPECT_TRUE(ev->GetShortQueue().empty());
}

TEST_F(HudToastTest, NoToastStartsWhileAnotherStands) {
    ev->ShowEventShort("甲", "", 5000);
    ev->ShowEventShort("乙", "", 5000);
    Second(t0);
    EXPECT_EQ(ShowingTitle(), "甲");
    EXPECT_EQ(Text(ev->GetShortBody()), "");
    // Its time is up: it flies out; the next waits for the fly-out to end.
    Second(t0 + 6000);
    EXPECT_FALSE(ev->GetShortPanel()->IsShow());
    Second(t0 + 7000);
    EXPECT_EQ(ShowingTitle(), "甲") << "still flying out";
    StepFor(3.1f);
    Second(t0 + 10000);
    EXPECT_EQ(ShowingTitle(), "乙");
}

TEST_F(HudToastTest, ClosingEarlyDoesNotBringTheNextForward) {
    ev->ShowEventShort("甲", "", 8000);
    ev->ShowEventShort("乙", "", 8000);
    Second(t0);
    ASSERT_TRUE(TapBar("关闭"));
    StepFor(3.1f);
    EXPECT_FALSE(ev->GetShortPanel()->isVisible());
    for (int64_t t = t0 + 1000; t <= t0 + 8000; t += 1000) {
        Second(t);
        EXPECT_EQ(ShowingTitle(), "") << "at " << (t - t0);
    }
    Second(t0 + 9000);
    EXPECT_EQ(ShowingTitle(), "乙") << "the first second after the closed toast's own end";
}

TEST_F(HudToastTest, OneRefreshToastHoweverManyBoundariesPassed) {
    const size_t before = ev->GetShortLog().size();
    // Five half-hours with no call at all (a hidden HUD), then one call.
    ev->OnMyUpdate(t0 + 5 * 1800000LL);
    size_t refreshes = 0;
    for (size_t i = before; i < ev->GetShortLog().size(); ++i)
        if (ev->GetShortLog()[i].title == kRefresh) ++refreshes;
    EXPECT_EQ(refreshes, 1u);
    // Not again before the next boundary.
    ev->OnMyUpdate(t0 + 5 * 1800000LL + 60000);
    EXPECT_EQ(ev->GetShortLog().size(), before + 1);
}

TEST_F(HudToastTest, AFinishedUpgradeIsAnnouncedOnce) {
    StationData* station = AddStation(2);
    EventData* upgrade = Event(1, 2, t0 + 2000);
    station->SetCurEd(upgrade);
    Second(t0 + 1000);
    Second(t0 + 3000);
    Second(t0 + 4000);
    size_t found = 0;
    for (const auto& toast : ev->GetShortLog()) {
        if (toast.title != "车站升级完成") continue;
        ++found;
        EXPECT_EQ(toast.body, "天津车站候车厅扩建完成！");
        EXPECT_EQ(toast.ms, 8000);
    }
    EXPECT_EQ(found, 1u);
}

TEST_F(HudToastTest, TheLongBarCountsDownWithItsPrefix) {
    struct Case {
        int eventId;
        const char* button;
        const char* prefix;
    };
    const Case cases[] = {{1, "加速", "工期"}, {2, "详情", "剩余"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventId);
        EventData* event = Event(c.eventId, 1, t0 + 3600000);
        ev->ShowEventLong(event);
        Second(t0);
        Second(t0 + 1000);
        EXPECT_EQ(ev->GetShownEvent(), event);
        EXPECT_TRUE(ev->GetLongPanel()->isVisible());
        EXPECT_EQ(Text(ev->GetLongButton()->GetLabel()), c.button);
        EXPECT_EQ(Text(ev->GetLongCountdown()).rfind(c.prefix, 0), 0u) << Text(ev->GetLongCountdown());
        Screenshot(std::string("long-") + c.prefix);
    }
    // Past its end the bar hides.
    Second(t0 + 3600000 + 1000);
    EXPECT_FALSE(ev->GetLongPanel()->isVisible());
}

TEST_F(HudToastTest, AFriendsEventShownFirstKeepsAnEmptyPrefix) {
    EventData* event = Event(4, 1, t0 + 3600000);
    ev->ShowEventLong(event);
    Second(t0);
    Second(t0 + 1000);
    EXPECT_EQ(ev->GetShownEvent(), event);
    EXPECT_EQ(ev->GetPrefix(), "");
    EXPECT_EQ(Text(ev->GetLongCountdown()), "剩余06小时56分") << "never written";
    EXPECT_EQ(Text(ev->GetLongTitle()), "好友活动");
}

TEST_F(HudToastTest, ADeletedEventLeavesEveryQueueEntry) {
    EventData* a = Event(2, 1, t0 + 3600000);
    EventData* b = Event(1, 2, t0 + 3600000);
    ev->ShowEventLong(a);
    ev->ShowEventLong(b);
    ev->ShowEventLong(a);
    ev->OnDeleteEd(a);
    ASSERT_EQ(ev->GetLongQueue().size(), 1u);
    EXPECT_EQ(ev->GetLongQueue().front(), b);
}

TEST_F(HudToastTest, TappingTheBarOfAForgottenEventDoesNothing) {
    EventData* upgrade = Event(1, 1, t0 + 3600000);
    ev->ShowEventLong(upgrade);
    Second(t0);
    ASSERT_EQ(ev->GetShownEvent(), upgrade);
    player()->GetPlayerInfo()->SetToken(10);
    ASSERT_TRUE(TapBar("加速"));
    auto sent = Sent<CGDirectStationUpgradeReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 1);
    delete static_cast<CGDirectStationUpgradeReq*>(player()->TakeReply("DirectStationUpgradeReq"));
    ev->OnDeleteEd(upgrade);
    EXPECT_TRUE(ev->GetLongPanel()->isVisible()) << "the bar stays until its old end time";
    ASSERT_TRUE(TapBar("加速"));
    EXPECT_TRUE(Sent<CGDirectStationUpgradeReq>().empty());
    Second(t0 + 3600000 + 1000);
    EXPECT_FALSE(ev->GetLongPanel()->isVisible());
}

TEST_F(HudToastTest, DetailsShowTheEventsText) {
    EventData* ad = Event(2, 1, t0 + 3600000);
    ev->ShowEventLong(ad);
    Second(t0);
    ASSERT_TRUE(TapBar("详情"));
    bool found = false;
    for (const std::string& t : TopBoxTexts()) found = found || t == "广告说明";
    EXPECT_TRUE(found);
}

}  // namespace
