// The leader's internal management: handing over, the deputy, the awards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceMgrPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// Works the management panel's four rows, each an input with its button: leadership, deputy,
// league award and match award. OpenMgr brings the panel up and answers its award request, which
// comes before the award rows can be used, as the counts enable them. Ok then gives the button
// that belongs to an input. The tests type a number, press, answer the box, and look at what was
// sent and what the input still holds.
class AllianceMgrPanelTest : public AllianceFixture {
protected:
    // The window's "内部管理" as the leader, with red gems and award counts.
    AllianceMgrPanel* OpenMgr(int crystals, int num1, int num2, Role role = kAsLeader) {
        player()->GetPlayerInfo()->SetCrystal(crystals);
        SetAlliance(role);
        OpenWindow();
        if (role == kAsLeader) {
            Tap("内部管理", window());
        } else {
            // Without the leader's tap the panel is shown by a direct call. The award request that
            // goes with the tap then has to be made by hand, or the count below would be 0.
            ui()->OnShowAllianceMgrPanel();
            player()->ReqGetAllianceAward();
        }
        StepFor(1.2f);
        auto asked = Sent<CGGetAllianceAwardReq>();
        EXPECT_EQ(asked.size(), 1u) << "the awards are fetched on every opening";
        CGGetAllianceAwardRes award;
        // The counts travel as unsigned char, so a test may pass 0 to 255; 256 would arrive as 0.
        award.SetNum1(static_cast<unsigned char>(num1));
        award.SetNum2(static_cast<unsigned char>(num2));
        Reply(award);
        return ui()->GetAllianceMgrPanel();
    }
    // Needs an open panel, as p is not checked. An input that is none of the first three is taken
    // for the match award's.
    MyButton* Ok(MyInput* row) {
        AllianceMgrPanel* p = ui()->GetAllianceMgrPanel();
        if (row == p->GetOwnerInput()) return p->GetOwnerButton();
        if (row == p->GetDeputyInput()) return p->GetDeputyButton();
        if (row == p->GetLeagueAwardInput()) return p->GetLeagueAwardButton();
        return p->GetMatchAwardButton();
    }
};

TEST_F(AllianceMgrPanelTest, EachActOverTheTypedNumbers) {
    // 5000 gems and two of each award keep the price and the counts out of play, so the outcome
    // depends on the typed text.
    AllianceMgrPanel* p = OpenMgr(5000, 2, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getZOrder(), window()->getZOrder() + 20);
    Screenshot("management");
    const std::string invalid = "输入信息无效", self = "不能是自己";
    // The order of the rows is part of the test, since they share one panel. The "77" of the
    // fourth row is what the awards ask about in the fifth. An empty string expects no box at all,
    // as when the deputy's row gets "0".
    struct Case {
        const char* text;
        std::string owner, deputy, award;  // "?" asks about the typed number, "?N" about N
    } cases[] = {
        {"", invalid, invalid, invalid},
        {"0", invalid, "", invalid},
        {"42", self, self, "?"},
        {"77", "?", "?", "?"},
        // Too wide for the award inputs, which stay empty: they act on the
        // previous press's number.
        {"123456789012345678901234567890", invalid, invalid, "?77"},
        {"2147483648", invalid, invalid, invalid},
    };
    // Acts 2 and 3 are the two awards and share one expected text. The last row fits the inputs
    // but is one above the largest int, so it counts as invalid and not as empty.
    for (const Case& c : cases) {
        for (int act = 0; act < 4; ++act) {
            MyInput* input = act == 0   ? p->GetOwnerInput()
                             : act == 1 ? p->GetDeputyInput()
                             : act == 2 ? p->GetLeagueAwardInput()
                                        : p->GetMatchAwardInput();
            const std::string& want = act == 0 ? c.owner : act == 1 ? c.deputy : c.award;
            SCOPED_TRACE(std::string(c.text) + " act " + std::to_string(act));
            // Nothing has to be typed for the empty text, as the inputs are still untouched in the
            // first row.
            if (*c.text != '\0') Type(input, c.text);
            TapButton(Ok(input));
            if (want.empty()) {
                EXPECT_FALSE(BoxShown());
            } else if (want[0] == '?') {
                // "?77" gives "77", whatever was typed. A bare "?" expects the typed text itself
                // in the question.
                const std::string id = want.size() > 1 ? want.substr(1) : std::string(c.text);
                EXPECT_NE(BoxText().find(id), std::string::npos) << BoxText();
                PressBox("否");
            } else {
                EXPECT_EQ(BoxText(), want);
                PressBox("确定");
            }
            EXPECT_EQ(alliancescreens::TextOf(input), "") << "every act clears its input";
        }
    }
    // Holds for all 24 presses, six texts by four acts: the questions were declined, and the
    // notices send nothing.
    EXPECT_TRUE(SentIds().empty());
}

// The input clears after every press; pressing again with it empty hands
// the leadership or an award to the number of the previous press. Only the
// deputy's act reads an empty input as invalid.
TEST_F(AllianceMgrPanelTest, AnEmptyInputActsOnThePreviousPressNumber) {
    AllianceMgrPanel* p = OpenMgr(5000, 2, 2);
    ASSERT_NE(p, nullptr);
    Type(p->GetLeagueAwardInput(), "77");
    TapButton(p->GetLeagueAwardButton());
    EXPECT_EQ(BoxText(), "确定把联盟奖励发给公司编号：77\n吗？");
    PressBox("否");
    EXPECT_EQ(alliancescreens::TextOf(p->GetLeagueAwardInput()), "");
    TapButton(p->GetLeagueAwardButton());
    EXPECT_EQ(BoxText(), "确定把联盟奖励发给公司编号：77\n吗？") << "the previous press's member again";
    Screenshot("award-again-for-77");
    PressBox("是");
    auto sent = Sent<CGGiveAwardToSomeoneReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetGivePlayerID(), 77);
    // The league award row sends type 1; the match award row sends type 2, checked further down.
    EXPECT_EQ(sent[0]->GetType(), 1);
    CGGiveAwardToSomeoneRes ok;
    Reply(ok);
    PressBox("确定");

    // The number is read before it is refused as one's own. The empty press after it therefore
    // meets 42 again and not "输入信息无效".
    Type(p->GetOwnerInput(), "42");
    TapButton(p->GetOwnerButton());
    EXPECT_EQ(BoxText(), "不能是自己");
    PressBox("确定");
    TapButton(p->GetOwnerButton());
    EXPECT_EQ(BoxText(), "不能是自己") << "the number read last stays, even one refused";
    PressBox("确定");

    Type(p->GetDeputyInput(), "77");
    TapButton(p->GetDeputyButton());
    PressBox("否");
    TapButton(p->GetDeputyButton());
    EXPECT_EQ(BoxText(), "输入信息无效");
    PressBox("确定");
    // The award message was already taken by Sent, so this covers the owner's and the deputy's
    // presses after it.
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(AllianceMgrPanelTest, HandingOverNeedsTwoThousandRedGems) {
    // The two sides of the price: 1999 is one short, 2000 is just enough.
    for (int crystals : {1999, 2000}) {
        SCOPED_TRACE(crystals);
        AllianceMgrPanel* p = OpenMgr(crystals, 0, 0);
        Type(p->GetOwnerInput(), "77");
        TapButton(p->GetOwnerButton());
        if (crystals < 2000) {
            EXPECT_EQ(BoxText(), "转让失败，红宝石不足");
            PressBox("确定");
            EXPECT_TRUE(SentIds().empty());
            // A refusal leaves the panel open, so it and the window are closed by hand before the
            // next turn opens them again.
            ui()->OnHideAllianceMgrPanel();
            ui()->OnHideAllianceDetailPanel();
            StepFor(1.2f);
            continue;
        }
        EXPECT_EQ(BoxText(), "确定吧联盟转让给77吗？\n需要花费：2000红宝石");
        Screenshot("hand-over-asked");
        PressBox("是");
        auto sent = Sent<CGChgAllianceOwnerReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetNewOwnerID(), 77);
        CGChgAllianceOwnerRes ok;
        Reply(ok);
        EXPECT_EQ(BoxText(), "成功转让联盟给公司编号77");
        // Success removes the panel and the leader flag at once, while the window is checked only
        // after 1.2 seconds of steps.
        EXPECT_EQ(ui()->GetAllianceMgrPanel(), nullptr);
        EXPECT_FALSE(mgr().GetIsLeader());
        StepFor(1.2f);
        EXPECT_FALSE(window()->IsShow());
    }
}

TEST_F(AllianceMgrPanelTest, AppointingTheDeputyRebuildsItsName) {
    // No gems at all: unlike handing over, appointing a deputy has no price.
    AllianceMgrPanel* p = OpenMgr(0, 1, 0);
    Type(p->GetDeputyInput(), "77");
    TapButton(p->GetDeputyButton());
    EXPECT_EQ(BoxText(), "确定任命公司编号77\n为副联盟长吗？");
    PressBox("是");
    auto sent = Sent<CGSetAllianceMgrReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMgrID(), 77);
    CGSetAllianceMgrRes ok;
    Reply(ok);
    EXPECT_EQ(BoxText(), "公司编号77成为副联盟长");
    // The answer carries no number. The 77 comes from the request and is written into the kept
    // information, which the window reads for its deputy.
    EXPECT_EQ(mgr().GetAin()->GetMgrID(), 77);
    EXPECT_NE(window()->GetDeputyAvatar(), nullptr);
}

TEST_F(AllianceMgrPanelTest, AwardCountsEnableTheirRows) {
    // A count of 0 turns its row off, and 3 leaves the other on, so each row follows its own
    // count.
    AllianceMgrPanel* p = OpenMgr(0, 0, 3);
    EXPECT_FALSE(p->GetLeagueAwardButton()->isEnabled());
    EXPECT_TRUE(p->GetMatchAwardButton()->isEnabled());
    EXPECT_EQ(p->GetLeagueAwardCountLabel()->GetString(), std::string("0"));
    EXPECT_EQ(p->GetMatchAwardCountLabel()->GetString(), std::string("3"));
    Screenshot("awards-0-3");
    Type(p->GetMatchAwardInput(), "77");
    TapButton(p->GetMatchAwardButton());
    EXPECT_EQ(BoxText(), "确定把联盟奖励发给公司编号：77\n吗？");
    PressBox("是");
    auto sent = Sent<CGGiveAwardToSomeoneReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetGivePlayerID(), 77);
    EXPECT_EQ(sent[0]->GetType(), 2);
    CGGiveAwardToSomeoneRes ok;
    Reply(ok);
    EXPECT_EQ(BoxText(), "成功发将给公司：77");
    // The client counts down itself, from 3 to 2, as the answer brings no new count.
    EXPECT_EQ(p->GetMatchAwardCountLabel()->GetString(), std::string("2"));
}

TEST_F(AllianceMgrPanelTest, BeforeAnyAwardAnswerBothRowsAreOff) {
    player()->GetPlayerInfo()->SetCrystal(0);
    SetAlliance(kAsLeader);
    OpenWindow();
    Tap("内部管理", window());
    AllianceMgrPanel* p = ui()->GetAllianceMgrPanel();
    ASSERT_NE(p, nullptr);
    // OpenMgr can't be used here, since it answers with counts. A result of 2 is a failure, so the
    // rows keep the state they had before any answer: off, with a count of 0.
    CGGetAllianceAwardRes failed;
    failed.SetRes(2);
    Reply(failed);
    EXPECT_EQ(BoxText(), "获取失败");
    EXPECT_FALSE(p->GetLeagueAwardButton()->isEnabled());
    EXPECT_FALSE(p->GetMatchAwardButton()->isEnabled());
    EXPECT_EQ(p->GetLeagueAwardCountLabel()->GetString(), std::string("0"));
}

TEST_F(AllianceMgrPanelTest, OnlyTheLeaderActsAndTheInputKeepsItsText) {
    // One of each award keeps the award row enabled, so the press reaches the role check and isn't
    // stopped by a dead button.
    AllianceMgrPanel* p = OpenMgr(5000, 1, 1, kAsDeputy);
    for (MyInput* input : {p->GetOwnerInput(), p->GetDeputyInput(), p->GetLeagueAwardInput()}) {
        Type(input, "77");
        TapButton(Ok(input));
        EXPECT_EQ(BoxText(), "只有盟主才有权限");
        PressBox("确定");
        // The role is checked before the number is used, and this refusal is the one that doesn't
        // clear the input.
        EXPECT_EQ(alliancescreens::TextOf(input), "77");
    }
    EXPECT_TRUE(SentIds().empty());
}

}  // namespace
}  // namespace alliancetest
