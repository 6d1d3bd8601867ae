// The alliance window's manage tab as the leader and the deputy use it:
// the size radios and their fees, raising the limit, paying the fee, the
// recruit boxes, invitations and opening the applications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "platform/SimpleAudioEngine.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/TabGroup.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// Drives the manage tab of the alliance window as leader or deputy. The alliance is set up first,
// then the window is opened on that tab, and taps are followed through question box, outgoing
// request, reply and the state shown afterwards. Requests made while opening are dropped, so each
// test counts only its own. Some changes show at the tap and others wait for the reply, and the
// checks are placed on either side of the reply accordingly.
class AllianceManageTabTest : public AllianceFixture {
protected:
    // The alliance has six members whatever the limit. It has to be set before the window opens,
    // so that the tab is filled from it.
    AllianceDetailPanel* OpenManage(Role role, int maxMember = 30, int applicants = 2) {
        SetAlliance(role, 6, maxMember, applicants);
        OpenWindow();
        TapTab("管理");
        (void)TakeSent();
        return window();
    }
    // Hides the base class's function of the same name and narrows the search to the alliance
    // window, so a text elsewhere on the screen does not count.
    bool Shows(const std::string& text) { return ScreenTest::Shows(text, window()); }
};

// Tag t stands for (t + 1) * 10 members. With a limit of 30 the tags 0 to 2 offer no growth and
// are disabled, and tag 3, for 40, is the next size up and preselected.
TEST_F(AllianceManageTabTest, ThirtyMembersOfferFortyAndSixtyAsksForItsJump) {
    AllianceDetailPanel* w = OpenManage(kAsLeader, 30);
    EXPECT_TRUE(w->GetSizeRadios()->GetSelected() == 3) << "40成员 preselected";
    for (int tag = 0; tag < 10; ++tag) EXPECT_EQ(ItemEnabled(w->GetSizeRadios(), tag), tag >= 3) << tag;
    EXPECT_TRUE(Shows(AllianceRules::Gems(mgr().GetImproveFeeByMembers(40))));
    EXPECT_TRUE(Shows(AllianceRules::Gems(mgr().GetManageFeeByMembers(40))));
    EXPECT_EQ(w->GetSelectedMemberLimit(), 40);
    Screenshot("thirty-members");
    TapItem(w->GetSizeRadios(), 5);
    EXPECT_EQ(w->GetSelectedMemberLimit(), 60);
    EXPECT_TRUE(w->GetSizeRadios()->GetSelected() == 5);
    EXPECT_TRUE(Shows(AllianceRules::Gems(mgr().GetImproveFeeByMembers(60))));
    TapItem(w->GetSizeRadios(), 5);
    EXPECT_TRUE(w->GetSizeRadios()->GetSelected() == 5) << "the chosen size stays chosen";
    Tap("扩充支付", w);
    // Both fees belong to the chosen 60, not to the next step of 40: the jump is priced by its
    // target size.
    EXPECT_EQ(BoxText(), alliancescreens::Fmt("成员上限从30人扩充到60人需要%d宝石，之后维护费需要%d宝石／月，是否扩充？",
                                              mgr().GetImproveFeeByMembers(60), mgr().GetManageFeeByMembers(60)));
    Screenshot("improve-asked");
    PressBox("是");
    auto sent = Sent<CGImproveAlliedReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetMembers(), 60);
    CGImproveAlliedRes ok;
    Reply(ok);
    EXPECT_EQ(BoxText(), "联盟扩建成功!扩建后成员上限60人");
    PressBox("确定");
    // The reply carries no new limit here, so the client raises it to the 60 it asked for. The
    // next size up is then 70, tag 6, and tag 5 is no longer on offer.
    EXPECT_TRUE(w->GetSizeRadios()->GetSelected() == 6) << "the tab shows the new limit";
    EXPECT_FALSE(ItemEnabled(w->GetSizeRadios(), 5));
}

// At 100 no larger size is left: each radio is off and the growth fee falls to 0, while the
// monthly fee stays that of the current size.
TEST_F(AllianceManageTabTest, AHundredMembersCannotGrow) {
    AllianceDetailPanel* w = OpenManage(kAsLeader, 100);
    EXPECT_FALSE(FindButton("扩充支付", w)->isEnabled());
    EXPECT_TRUE(Shows("0宝石"));
    EXPECT_TRUE(Shows(AllianceRules::Gems(mgr().GetManageFeeByMembers(100))));
    for (int tag = 0; tag < 10; ++tag) EXPECT_FALSE(ItemEnabled(w->GetSizeRadios(), tag)) << tag;
    Screenshot("hundred-members");
}

TEST_F(AllianceManageTabTest, TheFeeShowsExpiredOnlyOnceItRanOut) {
    // Tests the boundary: an expiry equal to kNoon does not count as run out, while one just
    // before it does.
    for (int64_t offset : {0LL, -1LL}) {
        SCOPED_TRACE(offset);
        CGAlliedInfoNotice* info = SetAlliance(kAsLeader);
        info->SetMgrExpired(static_cast<double>(kNoon + offset));
        OpenWindow();
        TapTab("管理");
        EXPECT_EQ(Shows("(已到期，请及时交纳！)"), offset < 0) << testkit::Join(VisibleTexts(window())) << " now " << player()->GetSvrTm();
        if (offset < 0) Screenshot("fee-expired");
        TapTab("信息");
        // The window is closed so that the second round opens it anew with the changed expiry.
        ui()->OnHideAllianceDetailPanel();
        StepFor(1.2f);
    }
}

TEST_F(AllianceManageTabTest, PayingTheFeeAsksWithTheMonthlyFee) {
    AllianceDetailPanel* w = OpenManage(kAsLeader, 30);
    Tap("管理支付", w);
    // The fee is that of the current limit of 30, although the radios preselect 40.
    EXPECT_EQ(BoxText(), alliancescreens::Fmt("您确定要支付%d宝石的管理维护费吗？", mgr().GetManageFeeByMembers(30)));
    PressBox("是");
    auto sent = Sent<CGAlliedPayMgrFeeReq>();
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the amount 1, not the fee in gems that the question names.
    EXPECT_EQ(sent[0]->GetAmount(), 1);
}

// The tag of a box is also the status sent: 0 accepts applications and 1 does not. The selection
// moves at the tap, before the server has answered.
TEST_F(AllianceManageTabTest, TheRecruitBoxesActAsAPair) {
    AllianceDetailPanel* w = OpenManage(kAsLeader);
    TabGroup* boxes = w->GetRecruitBoxes();
    EXPECT_EQ(boxes->GetSelected(), 0) << "accepting";
    TapItem(boxes, 1);
    auto no = Sent<CGAlliedUpdateRecruitStatusReq>();
    ASSERT_EQ(no.size(), 1u);
    EXPECT_EQ(no[0]->GetRecruitStatus(), 1);
    EXPECT_EQ(boxes->GetSelected(), 1);
    CGAlliedUpdateRecruitStatusRes ok;
    Reply(ok);
    // The stored status is read after the reply, which itself names no status, so the client has
    // to remember which one it asked for.
    EXPECT_EQ(mgr().GetAin()->GetRecruitStatus(), 1);
    TapItem(boxes, 1);
    EXPECT_TRUE(SentIds().empty()) << "the selected box tapped again sends nothing";
    EXPECT_EQ(boxes->GetSelected(), 1);
    TapItem(boxes, 0);
    auto yes = Sent<CGAlliedUpdateRecruitStatusReq>();
    ASSERT_EQ(yes.size(), 1u);
    EXPECT_EQ(yes[0]->GetRecruitStatus(), 0);
    Screenshot("recruiting");
}

// The two boxes sound like buttons: the click on every tap, the selected
// box's included, and no tab sound.
TEST_F(AllianceManageTabTest, EveryTapOnARecruitBoxClicks) {
    AllianceDetailPanel* w = OpenManage(kAsLeader);
    TabGroup* boxes = w->GetRecruitBoxes();
    std::string click;
    ASSERT_TRUE(SoundFactory::SharedSoundFactory()->GetFileStr(click, SND_BTN_CLICK));
    auto& audio = engine::SimpleAudioEngine::shared();
    // Taps a new box, the same one again, then the other, so the middle round covers the tap that
    // changes nothing.
    for (int box : {1, 1, 0}) {
        SCOPED_TRACE(box);
        StepFor(2.f);  // the last click has ended
        // Drops the sounds of earlier rounds, so exactly one click can be expected in each.
        audio.clearCalls();
        TapItem(boxes, box);
        int clicks = 0, others = 0;
        for (const auto& c : audio.calls())
            if (c.op == "playEffect") ++(c.path == click ? clicks : others);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(others, 0);
        EXPECT_EQ(boxes->GetSelected(), box);
        // The repeated tap sends no request, so a reply is given only when there is one to answer.
        if (!Sent<CGAlliedUpdateRecruitStatusReq>().empty()) {
            CGAlliedUpdateRecruitStatusRes ok;
            Reply(ok);
        }
    }
}

// Leading zeros are dropped, so "007" invites player 7. 2147483647 is the largest 32-bit signed
// value and still goes out; the 15-digit number does not fit and sends nothing, just like an empty
// field or one with letters.
TEST_F(AllianceManageTabTest, InvitationsReadPlainDecimals) {
    AllianceDetailPanel* w = OpenManage(kAsDeputy);
    struct Case {
        const char* text;
        int sent;  // 0: nothing
    } cases[] = {{"007", 7}, {"", 0}, {"123456789012345", 0}, {"2147483647", 2147483647}, {"ab12", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w->GetInviteInput()->Reset();
        if (*c.text != '\0') Type(w->GetInviteInput(), c.text);
        // The box takes name characters; what is no plain number sends nothing.
        std::string typed;
        w->GetInviteInput()->GetContentStr(typed);
        // Shows that the letters do reach the field, so it is the sending step that turns "ab12"
        // down.
        if (std::string(c.text) == "ab12") {
            EXPECT_EQ(typed, "ab12");
        }
        Tap("发出邀请", w);
        auto sent = Sent<CGAlliedInviteToJoinReq>();
        if (c.sent == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetInvitedPID(), c.sent);
        EXPECT_EQ(sent[0]->GetPlayerID(), kOwn);
        // Every invitation is answered with result 3, and its box is pressed away so that the next
        // case can type and tap.
        CGAlliedInviteToJoinRes rested;
        rested.SetRes(3);
        Reply(rested);
        EXPECT_EQ(BoxText(), "被邀请公司今日公休，邀请发送失败！");
        PressBox("确定");
    }
}

// The question appears only while automatic refusal is on, and its number is the count of waiting
// applications, here 4. Declining keeps the refusal running and asks the server for nothing;
// agreeing stops it and asks for page 1.
TEST_F(AllianceManageTabTest, DealingWithApplicationsStopsTheAutomaticRefusal) {
    AllianceDetailPanel* w = OpenManage(kAsLeader, 30, 4);
    mgr().SetAutoRefusedApp(true);
    Tap("处理申请", w);
    EXPECT_EQ(BoxText(), "正在自动拒绝全部入盟申请，剩余4条消息，是否要取消自动拒绝？");
    PressBox("否");
    EXPECT_TRUE(mgr().GetAutoRefusedApp());
    EXPECT_TRUE(Sent<CGAlliedApplicantListReq>().empty());
    Tap("处理申请", w);
    PressBox("是");
    EXPECT_FALSE(mgr().GetAutoRefusedApp());
    auto sent = Sent<CGAlliedApplicantListReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPage(), 1);
    // The tap only sends the request; the applications open when their page arrives.
    Reply(*ApplicantPage({30001}, 1));
    ASSERT_NE(ui()->GetAllianceApplicanListUI(), nullptr) << "the reply opens the applications";
    ui()->OnHideAllianceApplicanListUI();
    // Without the automatic refusal it opens at once.
    Tap("处理申请", w);
    // A box may be up only if it shows the waiting text. Any other text would mean the question
    // came although the refusal is off.
    EXPECT_FALSE(BoxShown() && BoxText() != "请稍候……");
    EXPECT_EQ(Sent<CGAlliedApplicantListReq>().size(), 1u);
}

// With nobody waiting the button is disabled, so neither the question nor a request can come from
// it.
TEST_F(AllianceManageTabTest, NoApplicationsNothingToHandle) {
    AllianceDetailPanel* w = OpenManage(kAsLeader, 30, 0);
    EXPECT_FALSE(FindButton("处理申请", w)->isEnabled());
    EXPECT_TRUE(Shows("0条消息"));
}

}  // namespace
}  // namespace alliancetest
