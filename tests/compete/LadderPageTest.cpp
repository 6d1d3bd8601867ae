// The ladder main page and its pop-ups as a player uses them: the class on
// the picture, the week's dates, automatic sign-up, sign-up and the class
// skip.
#include <gtest/gtest.h>

#include "CompeteFixture.h"
#include "data/GamePlayer.h"
#include "menu/MenuItemToggle.h"
#include "sprites/Sprite.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/compete/LadderAwardShowPanel.h"
#include "ui/compete/LadderClassUpgradePanel.h"
#include "ui/compete/LadderDetailPanel.h"
#include "ui/compete/LadderRulePanel.h"
#include "ui/compete/LadderMatchMain.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

namespace competetest {
namespace {

class LadderPageTest : public CompeteTest {
protected:
    // Opens the page, lets it settle and throws away the requests the opening itself sent, so a
    // later Sent count of 1 can only come from the tap under test.
    LadderMatchMain* OpenPage() {
        panel->OnShowLadder();
        Settle();
        (void)TakeSent();
        return panel->GetLadderMatch();
    }
};

// The price goes by the current class, not the target: class 5 costs 64000000 gold or 3200
// vouchers, class 6 twice that. Class 7 has a gold price of its own but already the 199999999
// figure in vouchers, which classes 0, 10 and 11 give for both currencies.
TEST(LadderPrices, ClassSkipPricesByClass) {
    struct Case {
        int matchClass;
        int64_t gold, vouchers;
    } cases[] = {
        {0, 199999999, 199999999}, {1, 300000, 200},           {5, 64000000, 3200},  {6, 128000000, 6400},
        {7, 256000000, 199999999}, {10, 199999999, 199999999}, {11, 199999999, 199999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matchClass);
        EXPECT_EQ(LadderClassUpgradePanel::Price(c.matchClass, LADDER_CLASS_UPGRADE_COIN_TYPE_GOLD), c.gold);
        EXPECT_EQ(LadderClassUpgradePanel::Price(c.matchClass, LADDER_CLASS_UPGRADE_COIN_TYPE_TOKEN), c.vouchers);
    }
}

TEST_F(LadderPageTest, OpeningAsksTheLogAndTheOwnRecord) {
    // OpenPage would discard the very requests checked here, so the page is opened by hand.
    // SentIds empties the log as it reads. No record is ever answered, hence the score of 0.
    panel->OnShowLadder();
    auto ids = SentIds();
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(Sent<CGFGUserLadderMatchInfoReq>().size(), 0u) << "already taken above";
    Settle();
    LadderMatchMain* page = panel->GetLadderMatch();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShow());
    EXPECT_EQ(Text(page->GetRoundScoreLabel()), "本轮积分：0");
    Screenshot("before-the-record");
}

TEST_F(LadderPageTest, TheMarkerAndHeadStandOverTheClass) {
    LadderMatchMain* page = OpenPage();
    struct Case {
        int matchClass;
        float x, headY;
    } cases[] = {{1, 53, 143}, {10, 533, 258}, {0, 53, 143}, {11, 53, 143}};
    // The order of the cases matters: class 0 follows class 10, so falling back to the place of
    // class 1 has to move the marker from 533 back to 53.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matchClass);
        Info(42, c.matchClass);
        EXPECT_FLOAT_EQ(page->GetHeadMarker()->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(page->GetHeadMarker()->getPosition().y, 221.f);
        ASSERT_NE(page->GetAvatar(), nullptr);
        EXPECT_FLOAT_EQ(page->GetAvatar()->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(page->GetAvatar()->getPosition().y, c.headY);
    }
    Info(42, 10);
    Screenshot("class-10");
}

TEST_F(LadderPageTest, TheSkipFollowsTheClassAndOffersVouchers) {
    LadderMatchMain* page = OpenPage();
    Info(42, 5);
    EXPECT_TRUE(page->GetClassUpgradeButton()->isEnabled());
    ASSERT_TRUE(TapButton(page->GetClassUpgradeButton()));
    Settle();
    LadderClassUpgradePanel* skip = panel->GetLadderClassUpgradePanel();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(Text(skip->GetPriceLabel()), "3200");
    EXPECT_EQ(Text(skip->GetCurrencyLabel()), "点卷");
    EXPECT_EQ(Text(skip->GetTargetClassLabel()), "6");
    Screenshot("class-skip-offer");
    ASSERT_TRUE(Tap("确定", skip));
    auto sent = Sent<CGLadderClassUpgradeReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetCoinType(), LADDER_CLASS_UPGRADE_COIN_TYPE_TOKEN);
    EXPECT_EQ(panel->GetLadderClassUpgradePanel(), nullptr) << "closed after sending";
    // The skip panel is already gone when the reply arrives, so its pointer is not used past the
    // send. The reply is left at its defaults and no new record follows: the page itself has to
    // count class 5 up to 6, where the button is disabled.
    CGLadderClassUpgradeRes done;
    Reply(done);
    EXPECT_FALSE(page->GetClassUpgradeButton()->isEnabled()) << "class 6 after the skip";
    // Relegated back to 4: the skip is offered again without a new login.
    Info(42, 4);
    EXPECT_TRUE(page->GetClassUpgradeButton()->isEnabled());
}

TEST_F(LadderPageTest, ARefusedAutomaticSignUpLeavesTheBoxUnticked) {
    LadderMatchMain* page = OpenPage();
    Info(42, 3, 0);
    engine::MenuItemToggle* toggle = page->GetAutoSignToggle();
    ASSERT_EQ(toggle->getSelectedIndex(), 0u);
    ASSERT_TRUE(engine::tapNode(toggle));
    Step();
    auto sent = Sent<CGAutoSignUpReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetIsAutoSign(), 1);
    // The toggle flips on the tap, ahead of the answer. The result 3 must therefore turn it back
    // to 0 and leave the stored player state at 0, or box and player would disagree.
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    CGAutoSignUpRes refused;
    refused.SetRes(3);
    Reply(refused);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(player()->getAutoSignUpState(), 0);
    EXPECT_TRUE(Shows("设置自动报名状态失败，请稍后再试。"));
    Screenshot("auto-sign-up-refused");
}

TEST_F(LadderPageTest, SigningUpClosesThePageOnlyForANewEntrant) {
    for (int isJoin : {0, 1}) {
        SCOPED_TRACE(isJoin);
        LadderMatchMain* page = OpenPage();
        Info(42, 3, isJoin);
        ASSERT_TRUE(Tap("报名", page));
        ASSERT_EQ(Sent<CGFGSignUpLadderMatchReq>().size(), 1u);
        CGFGSignUpLadderMatchRes ok;
        Reply(ok);
        EXPECT_TRUE(Shows("报名参加天梯赛成功."));
        Settle();
        // A new entrant (isJoin 0) loses the page after signing up, one already joined keeps it.
        // The page is read after its closing, so the test relies on the object outliving its own
        // hiding.
        EXPECT_EQ(page->IsShow(), isJoin == 1);
        CloseBoxes();
        panel->OnHideLadder();
        Settle();
    }
}

TEST_F(LadderPageTest, NextRoundSignUpShowsNextWednesday) {
    LadderMatchMain* page = OpenPage();
    // The fourth argument, the next-round sign-up, is 0 first, so the label has to turn visible
    // through the second record.
    Info(42, 3, 1, 0);
    EXPECT_FALSE(page->GetSignedUpNextLabel()->isVisible());
    Info(42, 3, 1, 1);
    EXPECT_TRUE(page->GetSignedUpNextLabel()->isVisible());
    // Round 100 is in the week of rounds 99..105; next week starts with round 106.
    EXPECT_EQ(Text(page->GetNextRoundDateLabel()), "2013年04月03日");
    Screenshot("signed-up-for-next");
}

TEST_F(LadderPageTest, TheRestDayStillShowsTheWholeWeek) {
    // The clock moves before the page opens. 105 / 7 is already 15, but (105 - 1) / 7 = 14 and 14
    // x 7 + 1 = 99, so the range still begins on 27 March, the day of round 99.
    AtRound(105);  // a Tuesday: 105 = 15 x 7
    LadderMatchMain* page = OpenPage();
    EXPECT_EQ(Text(page->GetRoundDatesLabel()), "2013年03月27日——04月02日");
}

TEST_F(LadderPageTest, TheAwardPictureAndTheRulesWithTheirSignUp) {
    LadderMatchMain* page = OpenPage();
    Info(42, 3, 0);
    ASSERT_TRUE(Tap("奖品", page));
    ASSERT_NE(panel->GetLadderAwardShowPanel(), nullptr);
    EXPECT_TRUE(Shows("点卷×80"));
    EXPECT_TRUE(Shows("+40000"));
    Screenshot("weekly-awards");
    ASSERT_TRUE(TapButton(CloseOf(panel->GetLadderAwardShowPanel())));
    EXPECT_EQ(panel->GetLadderAwardShowPanel(), nullptr);

    ASSERT_TRUE(Tap("详情", page));
    Settle();
    ASSERT_TRUE(Tap("比赛\n规则", panel->GetLadderDetailPanel()));
    EXPECT_EQ(panel->GetLadderDetailPanel(), nullptr) << "the hub closes for the rules";
    ASSERT_NE(panel->GetLadderRulePanel(), nullptr);
    Screenshot("rules");
    (void)TakeSent();
    // This caption has a space between its two characters, unlike the button on the page, so the
    // two texts cannot be swapped.
    ASSERT_TRUE(Tap("报 名", panel->GetLadderRulePanel()));
    EXPECT_EQ(Sent<CGFGSignUpLadderMatchReq>().size(), 1u);
}

}  // namespace
}  // namespace competetest
