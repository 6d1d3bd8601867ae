// Answering daily-city and fight-team invitations as a player: the box's
// buttons are tapped, the answer goes out on the game connection to a
// loopback server, and the server's reply, handled on a later frame, closes
// the answered box, shows the result and the next invitation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "touch/TouchInjector.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::TextsUnder;
using testkit::Bytes;
using testkit::GameFrame;

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Records the button a box called back.
class Target : public engine::Node {
public:
    static Target* create() { return engine::createObject<Target>(); }
    void Yes(engine::Ref*) { calls.push_back("yes"); }
    std::vector<std::string> calls;
};

std::string DailyAnswer(int join, int inviter, int type) {
    CGAnswerDailyCityReq req;
    req.SetIsJoin(static_cast<unsigned char>(join));
    req.SetPlayerID(inviter);
    req.SetDctype(static_cast<unsigned char>(type));
    return Bytes(GameFrame(req));
}

std::string FightAnswer(int join, int inviter) {
    CGFightGroupAnswerReq req;
    req.SetIsJoin(static_cast<unsigned char>(join));
    req.SetWhoInvite(inviter);
    return Bytes(GameFrame(req));
}

const char kDaily5[] = "'公司：5'邀请您加入国内今日事件";
const char kDaily3[] = "'公司：3'邀请您加入国内今日事件";

class InvitationAnswerTest : public testkit::ScreenTest {
protected:
    // One frame: the connection is pumped, then the scene steps.
    void Frame() { Step(); }

    // The frames the client sent since the last call, keep-alives left out.
    std::vector<std::string> Sent() {
        std::vector<std::string> frames;
        for (const testkit::Frame& f : TakeSent()) frames.push_back(f.bytes);
        return frames;
    }

    // The button of the shown box with that caption, tapped at its centre.
    void Tap(const std::string& caption) {
        engine::Node* shown = box()->GetShownNode();
        ASSERT_NE(shown, nullptr) << "no box to tap " << caption << " on";
        ASSERT_TRUE(ScreenTest::Tap(caption, shown)) << caption;
    }

    // Texts of every box on the stack, bottom first.
    std::vector<std::vector<std::string>> StackTexts() const {
        std::vector<std::vector<std::string>> out;
        for (MyMsgBox::BoxInfo_t* entry : box()->GetStack()) out.push_back(TextsUnder(entry->node));
        return out;
    }

    // Opens an unrelated question box on top.
    void OpenUnrelated() {
        Target* target = Target::create();
        main->addChild(target);
        box()->YesOrNo(target, "unrelated", engine::handler(&Target::Yes), nullptr, "是", "否", nullptr);
        Step();
    }

    // The HUD lines that showed, each once (a line is seen on many frames).
    std::vector<std::string> HudLines() {
        std::vector<std::string> lines = HudTexts();
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return lines;
    }

    DailyNewsData* news() { return player()->getDailyNewsData(); }
};

// ---- daily city ------------------------------------------------------------------

TEST_F(InvitationAnswerTest, DailyCityJoinGoesOutAndItsReplyClearsTheQueue) {
    box()->TipDailyCityInvite(5, DAILY_CITY_TYPE1);
    box()->TipDailyCityInvite(7, DAILY_CITY_TYPE2);
    box()->TipDailyCityInvite(3, DAILY_CITY_TYPE1);
    Step();
    ASSERT_TRUE(Has(ShownTexts(), kDaily5));

    Tap("接受");
    EXPECT_EQ(Sent(), std::vector<std::string>{DailyAnswer(1, 5, 1)});
    EXPECT_TRUE(news()->IsAnswerPending());
    // The wait box went with the tap; the invitation stays until the reply.
    EXPECT_TRUE(Has(ShownTexts(), kDaily5));
    EXPECT_EQ(box()->GetStack().size(), 1u);

    Frame();
    EXPECT_TRUE(Has(ShownTexts(), kDaily5)) << "nothing changes before the reply";

    CGAnswerDailyCityRes res;
    res.SetRes(0);
    Reply(res);
    EXPECT_FALSE(news()->IsAnswerPending());
    EXPECT_EQ(box()->GetDailyCityQueueSize(), 0u) << "joined: the other invitations are dropped";
    EXPECT_EQ(box()->GetCurDailyCityInviter(), nullptr);
    EXPECT_TRUE(box()->GetStack().empty());
    EXPECT_EQ(box()->GetShownNode(), nullptr);
    EXPECT_EQ(HudLines(), std::vector<std::string>{"成功加入队伍"});
}

TEST_F(InvitationAnswerTest, DailyCityRefusalReplyShowsTheNextInviter) {
    box()->TipDailyCityInvite(5, DAILY_CITY_TYPE1);
    box()->TipDailyCityInvite(7, DAILY_CITY_TYPE2);
    box()->TipDailyCityInvite(3, DAILY_CITY_TYPE1);
    Step();

    Tap("拒绝");
    EXPECT_EQ(Sent(), std::vector<std::string>{DailyAnswer(0, 5, 1)});
    CGAnswerDailyCityRes res;
    res.SetRes(0);
    Reply(res);
    EXPECT_EQ(HudLines(), std::vector<std::string>{"成功拒绝邀请"});
    // The lowest key goes next: inviter 3 before inviter 7.
    ASSERT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), kDaily3));
    EXPECT_EQ(box()->GetDailyCityQueueSize(), 1u);

    // The pending answer was freed with the reply: the next answer goes out.
    Tap("拒绝");
    EXPECT_EQ(Sent(), std::vector<std::string>{DailyAnswer(0, 3, 1)});
    Reply(res);
    EXPECT_TRUE(Has(ShownTexts(), "'公司：7'邀请您加入国外今日事件"));
    Tap("接受");
    EXPECT_EQ(Sent(), std::vector<std::string>{DailyAnswer(1, 7, 2)});
}

TEST_F(InvitationAnswerTest, DailyCityErrorIsAFloatingTextAndTheQueueStays) {
    box()->TipDailyCityInvite(5, DAILY_CITY_TYPE1);
    box()->TipDailyCityInvite(3, DAILY_CITY_TYPE1);
    Step();
    Tap("接受");
    ASSERT_EQ(Sent().size(), 1u);

    CGAnswerDailyCityRes res;
    res.SetRes(777);
    Reply(res);
    EXPECT_EQ(HudLines(), std::vector<std::string>{"777 b"}) << "the error's line as a floating text";
    // No failure box: only the next invitation is up.
    ASSERT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), kDaily3));
    EXPECT_FALSE(news()->IsAnswerPending());
}

TEST_F(InvitationAnswerTest, AnswerWhilePendingIsRefusedAndTheLateReplyClosesOnlyItsBox) {
    box()->TipDailyCityInvite(1, DAILY_CITY_TYPE1);
    Step();
    Tap("接受");
    ASSERT_EQ(Sent(), std::vector<std::string>{DailyAnswer(1, 1, 1)});
    engine::Node* answered = box()->GetShownNode();

    // A new invitation shows over the answered one; its answer cannot go
    // out while the first is pending, so its box closes unanswered.
    box()->TipDailyCityInvite(2, DAILY_CITY_TYPE1);
    Step();
    ASSERT_TRUE(Has(ShownTexts(), "'公司：2'邀请您加入国内今日事件"));
    Tap("接受");
    EXPECT_TRUE(Sent().empty()) << "a second answer while one is pending";
    EXPECT_EQ(box()->GetShownNode(), answered);
    EXPECT_EQ(box()->GetStack().size(), 1u) << "no wait box left behind";

    OpenUnrelated();
    ASSERT_EQ(box()->GetStack().size(), 2u);

    CGAnswerDailyCityRes res;
    res.SetRes(0);
    Reply(res);
    ASSERT_EQ(StackTexts().size(), 1u) << "the answered box went, the unrelated one stays";
    EXPECT_TRUE(Has(ShownTexts(), "unrelated"));
    EXPECT_EQ(HudLines(), std::vector<std::string>{"成功加入队伍"});

    // A duplicate reply finds nothing pending and changes nothing.
    Reply(res);
    ASSERT_EQ(StackTexts().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), "unrelated"));
    EXPECT_TRUE(HudLines().empty());

    // And a later invitation is answered again.
    box()->TipDailyCityInvite(4, DAILY_CITY_TYPE2);
    Step();
    Tap("拒绝");
    EXPECT_EQ(Sent(), std::vector<std::string>{DailyAnswer(0, 4, 2)});
}

TEST_F(InvitationAnswerTest, DailyCitySenderShowsTheWaitBoxOnceWhilePending) {
    EXPECT_TRUE(news()->reqAnswerInvite(1, 8, DAILY_CITY_TYPE2));
    Step();
    EXPECT_TRUE(Has(ShownTexts(), "请稍候……"));
    EXPECT_EQ(Sent(), std::vector<std::string>{DailyAnswer(1, 8, 2)});
    EXPECT_FALSE(news()->reqAnswerInvite(0, 9, DAILY_CITY_TYPE1));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(box()->GetStack().size(), 1u) << "no second wait box";
    ASSERT_NE(news()->GetPendingAnswer(), nullptr);
    EXPECT_EQ(news()->GetPendingAnswer()->GetPlayerID(), 8);
    box()->SetShow(false, true);
}

TEST_F(InvitationAnswerTest, WithoutAConnectionNothingIsSentAndTheQueueMovesOn) {
    box()->TipDailyCityInvite(5, DAILY_CITY_TYPE1);
    box()->TipDailyCityInvite(3, DAILY_CITY_TYPE1);
    box()->TipFightGroupInvite(9);
    Step();
    main->SetSocketGame(nullptr);  // the connection closes
    game = nullptr;
    ASSERT_FALSE(player()->HasLiveSocket());

    Tap("接受");  // the fight-team box is on top
    EXPECT_FALSE(Has(ShownTexts(), "'公司：9'邀请您加入战队"));
    Tap("接受");
    EXPECT_FALSE(news()->IsAnswerPending());
    // No wait box is stuck on screen: the next invitation shows.
    ASSERT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), kDaily3));
    EXPECT_TRUE(Sent().empty());
}

// ---- fight teams -----------------------------------------------------------------

TEST_F(InvitationAnswerTest, FightTeamAnswerGoesOutAndItsReplyShowsTheNextInviter) {
    box()->TipFightGroupInvite(9);
    box()->TipFightGroupInvite(4);
    Step();
    ASSERT_TRUE(Has(ShownTexts(), "'公司：9'邀请您加入战队"));

    Tap("接受");
    EXPECT_EQ(Sent(), std::vector<std::string>{FightAnswer(1, 9)});
    EXPECT_EQ(box()->GetStack().size(), 1u) << "the wait box went with the tap";
    EXPECT_TRUE(Has(ShownTexts(), "'公司：9'邀请您加入战队"));

    CGFightGroupAnswerRes res;
    res.SetRes(0);
    Reply(res);
    ASSERT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), "'公司：4'邀请您加入战队"));
    EXPECT_EQ(box()->GetCurFightGroupInviter(), 4);

    Tap("拒绝");
    EXPECT_EQ(Sent(), std::vector<std::string>{FightAnswer(0, 4)});
    Reply(res);
    EXPECT_TRUE(box()->GetStack().empty());
    EXPECT_TRUE(HudLines().empty());
}

TEST_F(InvitationAnswerTest, FightTeamErrorShowsTheFailureBoxAndTheNextInviter) {
    box()->TipFightGroupInvite(9);
    box()->TipFightGroupInvite(4);
    Step();
    Tap("拒绝");
    ASSERT_EQ(Sent(), std::vector<std::string>{FightAnswer(0, 9)});

    CGFightGroupAnswerRes res;
    res.SetRes(777);
    Reply(res);
    // The failure box, then the next invitation over it.
    std::vector<std::vector<std::string>> stack = StackTexts();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(Has(stack[0], "失败！"));
    EXPECT_TRUE(Has(stack[0], "777 a\n777 b\n777 c"));
    EXPECT_TRUE(Has(stack[1], "'公司：4'邀请您加入战队"));
    EXPECT_TRUE(Has(ShownTexts(), "'公司：4'邀请您加入战队"));
}

TEST_F(InvitationAnswerTest, FightTeamLateReplyNeverClosesAnUnrelatedBox) {
    box()->TipFightGroupInvite(9);
    Step();
    Tap("接受");
    ASSERT_EQ(Sent().size(), 1u);
    OpenUnrelated();

    CGFightGroupAnswerRes res;
    res.SetRes(0);
    Reply(res);
    ASSERT_EQ(StackTexts().size(), 1u) << "the answered box went, the unrelated one stays";
    EXPECT_TRUE(Has(ShownTexts(), "unrelated"));

    Reply(res);  // a stray second reply
    ASSERT_EQ(StackTexts().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), "unrelated"));
}

TEST_F(InvitationAnswerTest, FightTeamSenderShowsItsWaitBox) {
    EXPECT_TRUE(player()->reqFightGroupAnswer(12, 1));
    Step();
    EXPECT_TRUE(Has(ShownTexts(), "请稍后……"));
    EXPECT_EQ(Sent(), std::vector<std::string>{FightAnswer(1, 12)});
    box()->SetShow(false, true);
}

}  // namespace
