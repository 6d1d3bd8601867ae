// A screen visited again and again holds no more memory than after its
// first visits: the notice board and the joint-transport event opened and
// closed 30 times, with the server answering every request and with the
// requests left unanswered (their wait boxes stacking up behind the one
// on screen). The heap is read from the allocator's own count of the
// bytes in use, before and after the 30 visits.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator keeps its own count (their runtime's interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/PublicNotice.h"
#include "ui/shop/TaskPanel.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

const int kVisits = 30;
// What 30 visits may leave behind in all: the bookkeeping of the requests
// still unanswered (a stack entry each), nothing of the screens or their
// boxes' pictures.
const size_t kAllowedGrowth = 48 * 1024;

class VisitHeapTest : public testkit::ScreenTest {
protected:
    // One visit: open, a few frames, the server's answers (or none), close,
    // a few frames for what was let go to be freed.
    void Visit(const std::function<void()>& open, const std::function<void()>& answer,
               const std::function<void()>& close) {
        open();
        Step();
        if (answer) answer();
        Step();
        close();
        Step();
        Step();
        (void)TakeSent();
    }
    // The heap's growth over kVisits visits after three to warm up (caches
    // of pictures, tables and texts fill on the first).
    size_t Growth(const std::function<void()>& open, const std::function<void()>& answer,
                  const std::function<void()>& close, const std::string& shot) {
        for (int i = 0; i < 3; ++i) Visit(open, answer, close);
        Screenshot(shot + "-after-warm-up");
        const size_t before = HeapInUse();
        for (int i = 0; i < kVisits; ++i) Visit(open, answer, close);
        const size_t after = HeapInUse();
        Screenshot(shot + "-after-30");
        const size_t grown = after > before ? after - before : 0;
        std::printf("%s: %zu bytes more after %d visits (%zu a visit); %zu boxes stacked\n", shot.c_str(), grown,
                    kVisits, grown / kVisits, box()->GetStack().size());
        return grown;
    }

    void OpenNotice() { panel->ShowPublicNoticeUi(); }
    void CloseNotice() { panel->HidePublicNoticeUi(); }
    void AnswerNotice() {
        CGLotteryInfoRes lottery;
        Reply(lottery);
        CGTransportNumRes transport;
        Reply(transport);
    }
    void OpenEvent() { panel->OnShowTaskPanel(); }
    void CloseEvent() { panel->OnHideTaskPanel(); }
    void AnswerEvent() {
        CGTaskTlsRes event;
        event.SetRes(0);
        Reply(event);
    }
};

TEST_F(VisitHeapTest, NoticeBoardVisitsAnswered) {
    EXPECT_LT(Growth([this] { OpenNotice(); }, [this] { AnswerNotice(); }, [this] { CloseNotice(); }, "notice-answered"),
              kAllowedGrowth);
    EXPECT_TRUE(box()->GetStack().empty()) << "every wait box closed with its answer";
}

TEST_F(VisitHeapTest, NoticeBoardVisitsUnanswered) {
    EXPECT_LT(Growth([this] { OpenNotice(); }, nullptr, [this] { CloseNotice(); }, "notice-unanswered"),
              kAllowedGrowth);
    // One wait box a visit, one of them on screen; the answers close them.
    ASSERT_EQ(box()->GetStack().size(), static_cast<size_t>(kVisits + 3));
    EXPECT_TRUE(Shows("请稍候……"));
    for (int i = 0; i < kVisits + 3; ++i) AnswerNotice();
    EXPECT_TRUE(box()->GetStack().empty());
    EXPECT_FALSE(Shows("请稍候……"));
    Screenshot("notice-unanswered-all-answered");
}

TEST_F(VisitHeapTest, EventVisitsAnswered) {
    EXPECT_LT(Growth([this] { OpenEvent(); }, [this] { AnswerEvent(); }, [this] { CloseEvent(); }, "event-answered"),
              kAllowedGrowth);
    EXPECT_TRUE(box()->GetStack().empty());
}

TEST_F(VisitHeapTest, EventVisitsUnanswered) {
    EXPECT_LT(Growth([this] { OpenEvent(); }, nullptr, [this] { CloseEvent(); }, "event-unanswered"), kAllowedGrowth);
    ASSERT_EQ(box()->GetStack().size(), static_cast<size_t>(kVisits + 3));
    EXPECT_TRUE(Shows("请稍后……"));
    for (int i = 0; i < kVisits + 3; ++i) AnswerEvent();
    EXPECT_TRUE(box()->GetStack().empty());
    EXPECT_FALSE(Shows("请稍后……"));
    Screenshot("event-unanswered-all-answered");
}

}  // namespace
