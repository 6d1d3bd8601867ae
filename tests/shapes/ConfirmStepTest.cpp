// Confirm, then send: the question, the answers, the lock code in front of
// the guarded form, and answers that come after the asker left the screen.
#include <gtest/gtest.h>

#include "ShapesFixture.h"
#include "data/GamePlayer.h"
#include "ui/common/ConfirmStep.h"
#include "zel/net/msg/CGMsgs.h"

namespace shapestest {
namespace {

class Asker : public engine::Node {
public:
    static Asker* create() { return engine::createObject<Asker>(); }
    void DoYes(engine::Ref*) { ++yes; }
    void DoNo(engine::Ref*) { ++no; }
    int yes = 0;
    int no = 0;
};

const char* const kPrompt = "请输入机车密码，1~4个数字";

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

TEST_F(ConfirmStepTest, AnAnswerAfterTheAskerLeftReachesNobody) {
    Asker* asker = Asker::create();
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

TEST_F(ConfirmStepTest, TheGuardedFormRunsOnlyWhenNoCodePromptShowed) {
    for (int hasLock : {0, 1}) {
        SCOPED_TRACE(hasLock);
        player()->GetPlayerInfo()->SetHasLock(hasLock);
        Asker* asker = Open(Asker::create());
        ConfirmStep::AskGuarded(asker, "出售零件?", &Asker::DoYes);
        Step();
        ASSERT_TRUE(TapBox("是"));
        if (Contains(TopBoxTexts(), kPrompt)) {
            EXPECT_EQ(asker->yes, 0) << "waits for the code";
            ASSERT_TRUE(TapBox("确定"));
        }
        EXPECT_EQ(asker->yes, 1);
        if (hasLock == 0) {
            EXPECT_TRUE(TopBoxTexts().empty()) << "without a lock code no prompt shows";
        }

        ConfirmStep::Guarded(asker, &Asker::DoYes);  // the lock code alone
        Step();
        if (Contains(TopBoxTexts(), kPrompt)) {
            ASSERT_TRUE(TapBox("确定"));
        }
        EXPECT_EQ(asker->yes, 2);
        asker->removeFromParent();
    }
}

}  // namespace
}  // namespace shapestest
