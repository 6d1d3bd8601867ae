// Confirm, then send: the question, the answers, the lock code in front of
// the guarded form, and answers that come after the asker left the screen.
#include <gtest/gtest.h>

#include "ShapesFixture.h"
#include "data/GamePlayer.h"
#include "ui/common/ConfirmStep.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace shapestest {
namespace {

// Asks a question in the message box and runs the asker's member function once the right answer is
// tapped. Asker only counts how often its two handlers ran. While a box is open its step hangs
// under the asker as a child node, which ties the pending action to the asker's stay on the
// screen. AskGuarded puts the question before a possible lock code prompt, while Guarded goes
// straight to the lock code. A frame is stepped after each ask, before the box is read or tapped.
class Asker : public engine::Node {
public:
    static Asker* create() { return engine::createObject<Asker>(); }
    void DoYes(engine::Ref*) { ++yes; }
    void DoNo(engine::Ref*) { ++no; }
    int yes = 0;
    int no = 0;
};

const char* const kPrompt = "请输入机车密码，1~4个数字";

// Compares whole texts; a longer text that merely contains the wanted one does not count.
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

using ConfirmStepTest = ShapesTest;

TEST_F(ConfirmStepTest, YesRunsTheActionNoDoesNot) {
    Asker* asker = Open(Asker::create());
    ConfirmStep::Ask(asker, "你确认要花费10点卷购买机车吗?", &Asker::DoYes);
    Step();
    EXPECT_TRUE(Contains(TopBoxTexts(), "你确认要花费10点卷购买机车吗?"));
    Screenshot("question");
    ASSERT_TRUE(TapBox("是"));
    EXPECT_EQ(asker->yes, 1);
    EXPECT_TRUE(TopBoxTexts().empty()) << "the box closes";

    // No handler is given for the refusal, so 否 only closes the box and neither counter moves.
    ConfirmStep::Ask(asker, "再买一辆?", &Asker::DoYes);
    Step();
    ASSERT_TRUE(TapBox("否"));
    EXPECT_EQ(asker->yes, 1);
    EXPECT_EQ(asker->no, 0);

    ConfirmStep::Ask(asker, "出售?", &Asker::DoYes, "确定", "取消", &Asker::DoNo);
    Step();
    ASSERT_TRUE(TapBox("取消"));
    EXPECT_EQ(asker->no, 1);
    EXPECT_EQ(asker->yes, 1);
    EXPECT_EQ(asker->getChildrenCount(), 0u) << "answered steps leave the asker";
}

TEST_F(ConfirmStepTest, ABoxClosedWithoutAnAnswerLeavesNoStepBehind) {
    Asker* asker = Open(Asker::create());
    for (int i = 0; i < 3; ++i) {
        ConfirmStep::Ask(asker, "出售?", &Asker::DoYes);
        Step();
        // Closing this way runs neither answer, so the step cannot rely on an answer to be
        // removed. If each round left its step behind, the asker would hold four children after
        // the fourth question instead of one.
        box()->OnClickClose(nullptr);  // the box's close button
        Step();
    }
    ConfirmStep::Ask(asker, "出售?", &Asker::DoYes);
    Step();
    EXPECT_EQ(asker->getChildrenCount(), 1u) << "only the step of the box shown";
    ASSERT_TRUE(TapBox("是"));
    EXPECT_EQ(asker->yes, 1);
    EXPECT_EQ(asker->getChildrenCount(), 0u);
}

TEST_F(ConfirmStepTest, AnAnswerAfterTheAskerLeftReachesNobody) {
    Asker* asker = Asker::create();
    // Keeps the asker alive after it leaves its parent, so that its counter can still be read; the
    // release at the end balances this.
    asker->retain();
    Open(asker);
    ConfirmStep::Ask(asker, "出售车站?", &Asker::DoYes);
    Step();
    asker->removeFromParent();  // the screen closed while the box is up
    Step();
    ASSERT_TRUE(TapBox("是"));
    EXPECT_EQ(asker->yes, 0);
    asker->release();
}

// One combination of lock flag and remembered code. mayPrompt binds in one direction only: false
// forbids a prompt, while true permits one without demanding it.
struct LockCase {
    int hasLock;
    int remembered;   // 20000 none, -1 just set, else a real code
    bool mayPrompt;   // no code, or a real one remembered: never a prompt
};

TEST_F(ConfirmStepTest, TheGuardedFormRunsOnlyWhenNoCodePromptShowed) {
    const LockCase cases[] = {
        {0, 20000, false}, {0, -1, false}, {0, 1234, false},
        {1, 20000, true},  {1, -1, true},  {1, 1234, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "HasLock " << c.hasLock << ", remembered " << c.remembered);
        player()->GetPlayerInfo()->SetHasLock(static_cast<short>(c.hasLock));
        player()->SetRememberedLockCode(c.remembered);
        Asker* asker = Open(Asker::create());
        ConfirmStep::AskGuarded(asker, "出售零件?", &Asker::DoYes);
        Step();
        ASSERT_TRUE(TapBox("是"));
        const bool prompted = Contains(TopBoxTexts(), kPrompt);
        if (!c.mayPrompt) {
            EXPECT_FALSE(prompted);
        }
        // With a prompt the first 是 must not run the action yet; confirming the code does. Either
        // way the count stands at 1 afterwards.
        if (prompted) {
            EXPECT_EQ(asker->yes, 0) << "waits for the code";
            ASSERT_TRUE(TapBox("确定"));
        }
        EXPECT_EQ(asker->yes, 1);

        // The lock code alone, and a prompt answered after the asker left.
        player()->SetRememberedLockCode(c.remembered);
        // The row's code has just been set again, since answering the first prompt may have
        // changed it. Without a prompt the action runs at once and the count goes from 1 to 2;
        // with one, the asker leaves first and the count stays at 1.
        ConfirmStep::Guarded(asker, &Asker::DoYes);
        Step();
        if (Contains(TopBoxTexts(), kPrompt)) {
            asker->retain();
            asker->removeFromParent();
            ASSERT_TRUE(TapBox("确定"));
            EXPECT_EQ(asker->yes, 1) << "the asker left: its action does not run";
            asker->release();
        } else {
            EXPECT_EQ(asker->yes, 2);
            asker->removeFromParent();
        }
        // Closes whatever boxes are still up, one per frame, so that the next row's texts and taps
        // do not meet an old box.
        while (!TopBoxTexts().empty()) {
            box()->SetShow(false, true);
            Step();
        }
    }
}

}  // namespace
}  // namespace shapestest
