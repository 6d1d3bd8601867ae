// The player's currencies, level and experience as the server's notices
// change them: what the HUD counts, which sounds play, the boxes that open,
// the notices held back while a lottery run shows, and the start-up chain
// of pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "zel/control/MyLabelTTF.h"
#include "data/MarketData.h"
#include "data/TrainGuide.h"
#include "ui/ChatPanel.h"
#include "ui/MainPanel.h"
#include "ui/shop/BuyGiftPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "util/SoundFactory.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Matches a part of each text, not the whole. An empty list gives false, so a negative check also
// passes when there is nothing to search.
bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

class AttributesTest : public testkit::ScreenTest {
protected:
    // Two train types: one shown from level 1, one only from level 11, so
    // the level-up box tells from which level it counts new trains.
    void WriteTables() override {
        root.Write("static_data/StaticTrain.js",
                   utiltest::Table({utiltest::Row({{0, "1"}, {1, "\"a\""}, {17, "1"}, {18, "1"}, {19, "1"}}),
                                    utiltest::Row({{0, "2"}, {1, "\"b\""}, {17, "0"}, {18, "1"}, {19, "1"}})}));
        // The currency and level sounds too.
        std::string sounds = "[";
        // The loop includes SND_LEVEL_UP itself. The comma goes before each row but the first, so
        // the joined text stays a valid array without a trailing comma.
        for (int id = 0; id <= SND_LEVEL_UP; ++id) {
            if (id > 0) sounds += ",";
            sounds += utiltest::Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
        }
        root.Write("static_data/StaticSound.js", sounds + "]");
    }
    // The base set-up comes first, because Info() reaches through the player. The balances are
    // fixed here since later tests expect exact sums from them, such as 1000 gold and 100 points.
    // Sounds are stopped last, so that Playing does not report one left from the set-up.
    void SetUp() override {
        ScreenTest::SetUp();
        Info()->SetGold(1000);
        Info()->SetToken(100);
        Info()->SetRmb(10);
        Quiet();
    }
    // The record belongs to the player, so callers must not free it. Setting a value through it
    // sends no notice, which is how tests choose a starting state without sounds or boxes of their
    // own.
    CGPlayerInfoNotice* Info() const { return player()->GetPlayerInfo(); }
    static void Quiet() { SoundFactory::SharedSoundFactory()->Stop(); }
    static bool Playing(int id) { return SoundFactory::SharedSoundFactory()->IsPlaying(id); }

    // The amount is added to the balance and is not a new total: Gold(5.5) on 1005 gives 1010.5.
    // Token works the same way with whole points.
    void Gold(double change) {
        CGGoldChangeNotice n;
        n.SetGold(change);
        Reply(n);
    }
    void Token(int change) {
        CGTokenChangeNotice n;
        n.SetToken(change);
        Reply(n);
    }
    // Unlike the currency notices, this carries the level reached, not a step. The wire field is a
    // short, so keep arguments within 32767.
    void Level(int level) {
        CGLevelChangeNotice n;
        n.SetLevel(static_cast<short>(level));
        Reply(n);
    }
    // The value is the new experience itself: after Exp(5000) the player has 5000, whatever was
    // there before. This notice also opens a level-up box left waiting by Level.
    void Exp(double exp) {
        CGExpChangeNotice n;
        n.SetExpModify(1);
        n.SetExp(exp);
        Reply(n);
    }
    // A lottery run is being shown.
    void StartRun(int context) {
        // The run lasts as long as the request is kept under this name. A test ends it by taking
        // the request back with __rReq and deleting it; otherwise it stays with the player.
        auto* req = new CGLotteryRunReq();
        req->SetContext(static_cast<short>(context));
        player()->KeepReq("LotteryRunReq", req);
    }
    size_t BoxCount() const { return box()->GetStack().size(); }
};

TEST_F(AttributesTest, LevelExperienceFormula) {
    struct Case {
        int level;
        // 1291 is the first level whose cube passes INT_MAX: 1290 cubed is 2146689000, 1291 cubed
        // is 2151685171. Results too large for int64_t must stop at INT64_MAX instead of wrapping,
        // and so must the one for INT_MIN.
        int64_t exp;
    } cases[] = {{1, 1343},
                 {2, 1376},
                 {10, 3066},
                 // Levels whose cube or square leaves 32 bits count on.
                 {1291, 111846916096},
                 {65535, 737918606003666944},
                 // Beyond 64 bits: the largest experience.
                 {200000, INT64_MAX},
                 {INT_MAX, INT64_MAX},
                 {INT_MIN, INT64_MAX}};
    for (const Case& c : cases) EXPECT_EQ(GamePlayer::CountLevelExp(c.level), c.exp) << c.level;
    Info()->SetLevel(9);
    // The next level counts, not the current one: at level 9 the result is the value for level 10
    // in the table above.
    EXPECT_EQ(player()->GetNextLevelExp(), 3066);
}

TEST_F(AttributesTest, LevelAndExperienceFromTheWireShowOnTheHud) {
    struct Case {
        int level;
        // The percentage is the experience over what the next level needs, held between 0 and 100.
        // At level 9 that is 1533 of 3066, so 50. NaN and negative infinity have no usable share
        // and must show 0 rather than reach the text.
        double exp;
        const char* percent;
        const char* shot;
    } cases[] = {{30000, 1e300, "100％", "hud_level_30000_huge_exp"},
                 {30000, std::numeric_limits<double>::quiet_NaN(), "0％", "hud_level_30000_nan_exp"},
                 {1291, -std::numeric_limits<double>::infinity(), "0％", "hud_level_1291_negative_exp"},
                 {9, 1533, "50％", "hud_level_9"}};
    for (const Case& c : cases) {
        // The level goes first, because the experience that follows is measured against it and
        // opens the waiting level-up box.
        CGLevelChangeNotice level;
        level.SetLevel(static_cast<short>(static_cast<unsigned short>(c.level)));
        Reply(level);
        CGExpChangeNotice exp;
        exp.SetExp(c.exp);
        Reply(exp);
        EXPECT_TRUE(Shows("LV:" + std::to_string(c.level))) << c.level;
        EXPECT_TRUE(Shows(c.percent)) << c.level << " " << c.exp;
        Screenshot(c.shot);
        // The level-up box the experience notice opened.
        for (int i = 0; i < 3 && BoxCount() > 0; ++i) box()->SetShow(false, true);
        // The closing loop gives up after three tries, so a box that refuses to close fails here
        // instead of hanging the test. The next case must start with none open.
        EXPECT_EQ(BoxCount(), 0u);
    }
}

TEST_F(AttributesTest, CurrencyChangesStopAtTheLimitsOfTheirType) {
    struct Case {
        const char* name;
        int before;
        int change;
        // Sums outside the int range stop at its end: INT_MAX - 5 plus INT_MAX stays INT_MAX. The
        // last case guards against stopping too early, since INT_MAX plus INT_MIN is exactly -1
        // and fits.
        int after;
    } cases[] = {
        {"ordinary", 10, 5, 15},
        {"up to the top", INT_MAX - 5, INT_MAX, INT_MAX},
        {"down to the bottom", INT_MIN + 5, INT_MIN, INT_MIN},
        {"from the top down", INT_MAX, INT_MIN, -1},
    };
    for (const Case& c : cases) {
        // Gems are kept in the field called Rmb, while the notice called Rmb further down changes
        // the crystals. Take care not to pair them by name.
        Info()->SetRmb(c.before);
        CGGemChangeNotice gems;
        gems.SetGems(c.change);
        Reply(gems);
        EXPECT_EQ(Info()->GetRmb(), c.after) << "gems " << c.name;
        // A gain in gems opens a box and a loss does not, so the tap depends on the case. Left
        // open, the box would be counted in the next one.
        if (BoxCount() > 0) {
            if (c.change == INT_MAX) Screenshot("gems_up_to_the_top");
            TapBox("确定");
        }
        EXPECT_EQ(BoxCount(), 0u);

        Info()->SetToken(c.before);
        Token(c.change);
        EXPECT_EQ(Info()->GetToken(), c.after) << "points " << c.name;

        Info()->SetCrystal(c.before);
        CGRmbChangeNotice crystal;
        crystal.SetCrystal(c.change);
        Reply(crystal);
        EXPECT_EQ(Info()->GetCrystal(), c.after) << "crystals " << c.name;
    }
    // Gold is a double and can therefore receive NaN. No value is expected here; the step puts
    // that state on the HUD for the screenshot.
    Info()->SetGold(0);
    Gold(std::numeric_limits<double>::quiet_NaN());
    Screenshot("currencies_at_limits");
}

TEST_F(AttributesTest, GoldAndPointChangesCountAndSound) {
    struct Case {
        const char* name;
        bool gold;
        double change;
        // A gain of 5 gold is silent and 5.5 is heard, so the limit is tested from both sides.
        // Losing gold makes no sound, whereas points sound in both directions.
        bool sound;
    } cases[] = {
        {"gold +5", true, 5, false},   {"gold +5.5", true, 5.5, true}, {"gold -20", true, -20, false},
        {"points +3", false, 3, true}, {"points -4", false, -4, true},
    };
    for (const Case& c : cases) {
        // Without this, the sound of the +5.5 case could still be playing when the -20 case
        // expects silence.
        Quiet();
        // Balances carry over from case to case (1000, 1005, 1010.5, 990.5), so each check
        // compares with the value read just before its notice.
        const double gold = Info()->GetGold();
        const int token = Info()->GetToken();
        if (c.gold) {
            Gold(c.change);
            EXPECT_DOUBLE_EQ(Info()->GetGold(), gold + c.change) << c.name;
            EXPECT_EQ(Playing(SND_GOLD_CHANGE), c.sound) << c.name;
        } else {
            Token(static_cast<int>(c.change));
            EXPECT_EQ(Info()->GetToken(), token + static_cast<int>(c.change)) << c.name;
            EXPECT_EQ(Playing(SND_TOKEN_CHANGE), c.sound) << c.name;
        }
    }
}

TEST_F(AttributesTest, DuringALotteryRunGoldAndPointsWaitForItsEnd) {
    StartRun(0);
    Gold(100);
    Gold(50.5);
    Token(-2);
    EXPECT_DOUBLE_EQ(Info()->GetGold(), 1000) << "held back";
    EXPECT_EQ(Info()->GetToken(), 100) << "held back: the run's context is 0";
    EXPECT_EQ(player()->HeldLotteryNoticeCount(), 3u);
    // __rReq hands the request back to the caller, who must delete it. Ending the run this way
    // does not apply what was held; that takes ApplyHeldLotteryNotices.
    delete static_cast<CGLotteryRunReq*>(player()->__rReq("LotteryRunReq"));
    Gold(1);  // after the run: applied at once, after nothing else
    EXPECT_DOUBLE_EQ(Info()->GetGold(), 1001);
    player()->ApplyHeldLotteryNotices();
    // The held changes add to the balance of this moment, not to the one at the start of the run:
    // 1001 + 100 + 50.5 = 1151.5, and 100 - 2 = 98 points.
    EXPECT_DOUBLE_EQ(Info()->GetGold(), 1151.5);
    EXPECT_EQ(Info()->GetToken(), 98);
    EXPECT_EQ(player()->HeldLotteryNoticeCount(), 0u);
    Screenshot("after-run");
}

TEST_F(AttributesTest, TheRunsOwnPriceIsPaidAtOnce) {
    struct Case {
        int context;
        int change;
        // A change passes at once when the run's context is 1 and the amount is zero or less. A
        // gain waits even then, and with context 0 a price waits too.
        bool atOnce;
    } cases[] = {{1, -10, true}, {1, 0, true}, {1, 1, false}, {0, -10, false}};
    for (const Case& c : cases) {
        StartRun(c.context);
        // Read anew for each case, because the earlier ones have moved the balance.
        const int token = Info()->GetToken();
        Token(c.change);
        EXPECT_EQ(Info()->GetToken(), c.atOnce ? token + c.change : token) << c.context << " " << c.change;
        player()->ApplyHeldLotteryNotices();
        delete static_cast<CGLotteryRunReq*>(player()->__rReq("LotteryRunReq"));
    }
}

TEST_F(AttributesTest, HeldNoticesGoWithThePlayer) {
    // Freed with the player (the leak checker sees any that is not).
    StartRun(0);
    Gold(10);
    Token(10);
    Level(11);
    // At least three things must be waiting for the teardown to free them. The level notice counts
    // as well: it stays pending until an experience notice comes, and none is sent here.
    EXPECT_GT(player()->PendingCount(), 2u);
}

TEST_F(AttributesTest, LevelUpBoxOpensOnTheNextExperienceNotice) {
    // Set directly, so no level notice is waiting yet and 10 is the level from which new trains
    // are counted.
    Info()->SetLevel(10);
    Level(11);
    EXPECT_EQ(Info()->GetLevel(), 11);
    EXPECT_TRUE(Playing(SND_LEVEL_UP));
    // The level, the sound, the guide and the market data follow the level notice at once. The box
    // alone waits for the experience.
    EXPECT_EQ(player()->GetGuide()->GetLastLevelChecked(), 11);
    EXPECT_TRUE(player()->GetMarketData()->IsNeedReInit());
    EXPECT_EQ(BoxCount(), 0u) << "no box before the experience notice";
    Exp(5000);
    EXPECT_DOUBLE_EQ(Info()->GetExp(), 5000);
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_TRUE(Contains(TopBoxTexts(), "11"));
    EXPECT_TRUE(Contains(TopBoxTexts(), "新开启1种新型火车！")) << "counted from level 10";
    Screenshot("level-up");
    // The first experience notice used up the pending level change, so a second one finds nothing
    // to announce.
    Exp(5100);
    EXPECT_EQ(BoxCount(), 1u) << "one box per level change";
}

TEST_F(AttributesTest, TwoLevelNoticesShowOneBoxFromTheLevelBeforeTheSecond) {
    // The capture must exist before the notices are sent, or the line checked at the end would be
    // missed.
    engine::LogCapture log;
    Info()->SetLevel(10);
    Level(11);
    Level(12);
    Exp(6000);
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_TRUE(Contains(TopBoxTexts(), "12"));
    // The second train appears at level 11. Counting from 11 to 12 finds nothing new and leaves
    // the line out; counting from 10 would have announced one.
    EXPECT_FALSE(Contains(TopBoxTexts(), "新开启")) << "counted from level 11, not 10";
    EXPECT_TRUE(log.contains("JniTavi_onVxLevelUp:42, 12, 10"));
}

TEST_F(AttributesTest, GemsSpeakersAndBuyStates) {
    struct Case {
        int gems;
        // The purchase box appears for a gain only. Zero and negative amounts still go through the
        // balance, but silently.
        bool box;
    } cases[] = {{30, true}, {0, false}, {-5, false}};
    for (const Case& c : cases) {
        const int before = Info()->GetRmb();
        CGGemChangeNotice n;
        n.SetGems(c.gems);
        Reply(n);
        EXPECT_EQ(Info()->GetRmb(), before + c.gems);
        EXPECT_EQ(Contains(TopBoxTexts(), "购买成功！获得[" + std::to_string(c.gems) + "]宝石。"), c.box) << c.gems;
        if (c.box) {
            Screenshot("gems");
            Tap("确定");
        }
        EXPECT_EQ(BoxCount(), 0u);
    }

    Info()->SetSpeaker(2);
    CGAttrChgNotice other;
    other.SetFlag(2);
    other.SetValue(9);
    Reply(other);
    EXPECT_EQ(Info()->GetSpeaker(), 2) << "other flags change nothing";
    CGAttrChgNotice speaker;
    speaker.SetFlag(1);
    speaker.SetValue(7);
    Reply(speaker);
    // The value replaces the count and is not added to it: 2 becomes 7, not 9. The chat panel's
    // label must follow in the same step.
    EXPECT_EQ(Info()->GetSpeaker(), 7);
    ASSERT_NE(panel->getChatPanel(), nullptr);
    ASSERT_NE(panel->getChatPanel()->GetSpeakerLabel(), nullptr);
    EXPECT_EQ(std::string(panel->getChatPanel()->GetSpeakerLabel()->GetString()), "7个");

    CGUserConfigNotice cfg;
    // Each field gets a different value, so a mix-up between the three buy states would show.
    cfg.SetCfg0(1);
    cfg.SetCfg1(2);
    cfg.SetCfg2(3);
    cfg.SetCfg3(9);
    Reply(cfg);
    EXPECT_EQ(player()->GetFirstBuy(), 1);
    EXPECT_EQ(player()->GetSecondBuy(), 2);
    EXPECT_EQ(player()->GetTimeBuy(), 3);
}

TEST_F(AttributesTest, StartUpChainOpensGiftsThenWelfareThenTodaysMatch) {
    // Opened from the HUD, the gift packs do not go on with the chain.
    panel->OnShowBuyGiftPanel(0);
    ASSERT_NE(panel->getBuyGiftPanel(), nullptr);
    // Lets time pass after opening, before the close button is tapped.
    StepFor(1.2f);
    ASSERT_TRUE(TapButton(panel->getBuyGiftPanel()->GetCloseButton()));
    EXPECT_EQ(panel->GetWelfarePanel(), nullptr);

    player()->checkOpenUI(1);
    BuyGiftPanel* gift = panel->getBuyGiftPanel();
    ASSERT_NE(gift, nullptr) << "the gift packs open first";
    // This flag marks gift packs opened by the chain; closing them then leads on to welfare,
    // unlike those opened from the HUD above.
    EXPECT_TRUE(gift->GetNeedCheck());
    StepFor(1.2f);
    Screenshot("gifts");
    ASSERT_TRUE(TapButton(gift->GetCloseButton()));
    EXPECT_EQ(panel->getBuyGiftPanel(), nullptr);
    WelfareMainPanel* welfare = panel->GetWelfarePanel();
    ASSERT_NE(welfare, nullptr) << "closing the gift packs goes on to welfare";
    EXPECT_TRUE(player()->IsOpenWelfare());
    ASSERT_TRUE(TapButton(welfare->GetCloseButton()));
    // The flag is what is checked here, not a panel on the screen.
    EXPECT_TRUE(player()->IsOpenTodayLadderMatch()) << "closing welfare goes on to today's match";

}

TEST_F(AttributesTest, EveryOfferBoughtGoesStraightToWelfareOnce) {
    CGUserConfigNotice cfg;
    // With all three buy states set there is no offer left to show, so the chain skips the gift
    // packs and begins with welfare.
    cfg.SetCfg0(1);
    cfg.SetCfg1(1);
    cfg.SetCfg2(7);
    Reply(cfg);
    player()->checkOpenUI(1);
    EXPECT_EQ(panel->getBuyGiftPanel(), nullptr);
    ASSERT_NE(panel->GetWelfarePanel(), nullptr);
    // Closed before the second call, so that a null panel afterwards proves it was not opened
    // again.
    ASSERT_TRUE(TapButton(panel->GetWelfarePanel()->GetCloseButton()));
    player()->checkOpenUI(1);
    EXPECT_EQ(panel->GetWelfarePanel(), nullptr) << "once";
    EXPECT_EQ(panel->getBuyGiftPanel(), nullptr);
}

}  // namespace
