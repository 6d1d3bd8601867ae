// The donation and shop tabs of the alliance window as a member uses them:
// the day's counts and what the next donation costs, the currency checks
// before asking, the shop by level with its search, stock and purchase,
// and the train properties beside a card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceDonateRulePanel.h"
#include "ui/alliance/AllianceShopRulePanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "zel/control/MyMsgBox.h"
#include "ui/alliance/AllianceShopCellRenderer.h"
#include "sprites/Sprite.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/SearchBox.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// Gives a label's text, or a fixed word for a null label, so that a missing label shows up as a
// failed comparison and not as a crash.
std::string TextOf(MyLabelTTF* label) { return label != nullptr ? label->GetString() : "(none)"; }

// Each test starts with the window opened as a member. The helpers play the server: they cause a
// request, drop it from the record and send the answer, so a test's later checks see only the
// requests it caused itself.
class TradeTabsTest : public AllianceFixture {
protected:
    void SetUp() override {
        AllianceFixture::SetUp();
        OpenAs(kAsMember);
    }
    void CloseBoxes() {
        // Closing one box may bring up another, so this repeats until none is shown. The limit of
        // 10 ends the loop if a box will not close.
        for (int i = 0; i < 10 && BoxShown(); ++i) box()->CloseBox(box()->GetShownNode());
    }
    // Enters the donation tab and answers with the activity and the day's count. The count packs
    // three numbers into its decimal digits: gold donations in the hundreds, points in the tens
    // and red gems in the ones.
    void Donations(int active, int count) {
        TapTab("捐献");
        (void)TakeSent();
        CGAllianceDonateRes res;
        res.SetActive(active);
        res.SetAllCount(static_cast<short>(count));
        Reply(res);
    }
    // Sets the three currencies on the player's data directly, with no message, so the next tap is
    // checked against exactly these amounts.
    void Money(double gold, int token, int crystal) {
        player()->GetPlayerInfo()->SetGold(gold);
        player()->GetPlayerInfo()->SetToken(token);
        player()->GetPlayerInfo()->SetCrystal(crystal);
    }
    // The shop's answer: honour, level and the stock of goods 1 to 7.
    void Shop(int honour, int level, const std::vector<int>& stock) {
        // With the shop tab already open the goods are requested through the player instead of a
        // tap, so a test can call this repeatedly to change level or stock.
        if (window()->GetOpenTab() != AllianceDetailPanel::kTabShop) TapTab("商店");
        else player()->reqAllianceStoreGoods();
        (void)TakeSent();
        CGAllianceStoreGoodsRes res;
        res.SetHonorNum(honour);
        res.SetStoreLv(static_cast<short>(level));
        auto** list = new CGAllianceStoreGoodsElement*[stock.size()];
        for (size_t i = 0; i < stock.size(); ++i) {
            list[i] = new CGAllianceStoreGoodsElement();
            // The position in the list decides the good: entry 0 is good 1. A stock list shorter
            // than seven leaves the later goods out of the answer.
            list[i]->SetGoodsID(static_cast<short>(i + 1));
            list[i]->SetGoodsNum(static_cast<short>(stock[i]));
        }
        res.SetPList(list);
        res.SetListLen(static_cast<int>(stock.size()));
        Reply(res);
    }
    // Returns the cards of the page now shown, four at most in these tests. They must be fetched
    // again after a page turn or a purchase. A cell of another type would come back as null.
    std::vector<AllianceShopCellRenderer*> Cards() {
        std::vector<AllianceShopCellRenderer*> out;
        for (ICellRenderer* c : window()->GetShopList()->GetCells())
            out.push_back(dynamic_cast<AllianceShopCellRenderer*>(c));
        return out;
    }
    // Returns the ids of all goods listed over all pages, after level and search have been
    // applied, in contrast to Cards.
    std::vector<int> ListedGoods() {
        std::vector<int> ids;
        for (StaticAllianceStationFightStoreBean* row : window()->GetShopItems()) ids.push_back(row->ID);
        return ids;
    }
};

// ---- donations -----------------------------------------------------------------------------------------

TEST_F(TradeTabsTest, TheDayCountsSetRemainingButtonsAndNextCosts) {
    // The remaining number is 5 less the sum of the count's digits: 111 leaves 2, and 123 leaves 5
    // - 6 = -1. Each digit also picks the next price of its own kind, so 123 means one gold, two
    // points and three red-gem donations, with next costs of 120000, 300 and 40. With 6 the
    // red-gem digit runs past the last price, and cost and reward read 0.
    struct Case {
        int count;
        const char* remaining;
        // The buttons go by the shared remainder, not by kind: at 5 all three are off, although
        // only red gems were given.
        bool buttons;
        // gold, points, red gems: the next donation's cost and first reward.
        const char* cost[3];
        const char* reward[3];
    } cases[] = {
        {0, "剩余捐献次数：5", true, {"500万", "100", "10"}, {"10", "10", "10"}},
        {5, "剩余捐献次数：0", false, {"500万", "100", "60"}, {"10", "10", "60"}},
        {111, "剩余捐献次数：2", true, {"120000", "200", "20"}, {"20", "20", "20"}},
        {123, "剩余捐献次数：-1", false, {"120000", "300", "40"}, {"20", "30", "40"}},
        {6, "剩余捐献次数：-1", false, {"500万", "100", "0"}, {"10", "10", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Leaves the donation tab first, so that the tap in Donations is a real change of tab.
        if (window()->GetOpenTab() == AllianceDetailPanel::kTabDonate) TapTab("信息");
        // The activity differs in each round, so a label left over from the round before would
        // fail the check.
        Donations(70 + c.count, c.count);
        EXPECT_EQ(TextOf(window()->GetActivityLabel()), "联盟活跃度：" + std::to_string(70 + c.count));
        EXPECT_EQ(TextOf(window()->GetRemainingLabel()), c.remaining);
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(window()->GetDonateButton(k)->isEnabled(), c.buttons);
            EXPECT_EQ(TextOf(window()->GetDonateCostLabel(k)), c.cost[k - 1]);
            EXPECT_EQ(TextOf(window()->GetDonateRewardLabel(k, 0)), c.reward[k - 1]);
        }
        Screenshot("donate-" + std::to_string(c.count));
    }
}

TEST_F(TradeTabsTest, EachKindChecksItsCurrencyBeforeAsking) {
    Donations(10, 0);
    // With a count of 0 the first prices apply: 5000000 gold, 100 points or 10 red gems. Each kind
    // is tried with exactly its price, which must be enough, and with one less, which must not.
    // The other two currencies stay at 0, so a check of the wrong one would fail.
    struct Case {
        const char* name;
        double gold;
        int token, crystal;
        int kind;
        const char* question;  // empty: the lack-of-currency message instead
    } cases[] = {
        {"gold exact", 5000000.0, 0, 0, 1, "你确定向联盟捐献500万金币吗？"},
        {"gold short", 4999999.0, 0, 0, 1, ""},
        {"points exact", 0, 100, 0, 2, "你确定向联盟捐献100点卷吗？"},
        {"points short", 0, 99, 0, 2, ""},
        {"gems exact", 0, 0, 10, 3, "你确定向联盟捐献10红宝石吗？"},
        {"gems short", 0, 0, 9, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A box left from the last round would otherwise be read as this round's question.
        CloseBoxes();
        Money(c.gold, c.token, c.crystal);
        ASSERT_TRUE(TapButton(window()->GetDonateButton(c.kind)));
        if (*c.question != '\0') {
            EXPECT_EQ(BoxText(), c.question);
            ASSERT_TRUE(PressBox("是"));
            auto sent = Sent<CGAllianceMemberDonateReq>();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetType(), c.kind);
            CGAllianceMemberDonateRes res;
            res.SetActive(20);
            // The count goes back to 0, so the first price still holds in the next round. After a
            // counted gold donation the price would be 120000, and the short case with 4999999
            // would have enough.
            res.SetAllCount(0);
            Reply(res);
        } else {
            // The lack is shown (a box, or the buy window of the currency).
            BuyGoldPanel* buy = ui()->GetBuyGoldPanel();
            EXPECT_TRUE(BoxShown() || (buy != nullptr && buy->isVisible()));
            // The text must not begin with the question's opening. With no such text find gives
            // npos, which passes as well, so this holds whether the lack is shown by a box or by
            // the buy window.
            EXPECT_NE(BoxText().find("你确定"), 0u) << "nothing is asked";
            EXPECT_TRUE(Sent<CGAllianceMemberDonateReq>().empty());
            ui()->OnHideBuyGoldPanel();
            StepFor(1.2f);
        }
    }
}

TEST_F(TradeTabsTest, TheDonationRuleHidesTheWindowWhileShown) {
    Donations(0, 0);
    ASSERT_TRUE(Tap("捐献规则", window()));
    Step();
    // The rule panel exists only while it is shown: after its close handler and one step the
    // pointer is null again and the window is back.
    ASSERT_NE(ui()->GetAllianceDonateRulePanel(), nullptr);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(Shows(RuleText(3), ui()->GetAllianceDonateRulePanel()));
    Screenshot("donate-rule");
    ui()->GetAllianceDonateRulePanel()->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(ui()->GetAllianceDonateRulePanel(), nullptr);
    EXPECT_TRUE(window()->isVisible());
}

// ---- the shop ------------------------------------------------------------------------------------------------

TEST_F(TradeTabsTest, TheShopListsByLevelWithLevelZeroAsOne) {
    // Goods add up with the level: level 2 brings 4 and 5, level 9 also 6. Level 0 lists the same
    // goods as level 1, but the label still shows the 0 that was received.
    struct Case {
        int level;
        std::vector<int> goods;
    } cases[] = {{0, {1, 2, 3, 7}}, {1, {1, 2, 3, 7}}, {2, {1, 2, 3, 4, 5, 7}}, {9, {1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Shop(1000, c.level, {5, 5, 5, 5, 5, 5, 5});
        EXPECT_EQ(ListedGoods(), c.goods);
        EXPECT_EQ(TextOf(window()->GetStoreLevelLabel()), std::to_string(c.level));
        EXPECT_EQ(TextOf(window()->GetHonourLabel()), "1000");
        EXPECT_EQ(window()->GetCurrentPageList(), window()->GetShopList());
    }
    Screenshot("shop-level9");
}

TEST_F(TradeTabsTest, CardsShowStockPricesAndBuyOnlyWhileStocked) {
    Shop(1000, 1, {3, 0});  // goods 3 and 7 unlisted in the answer: stock 0
    std::vector<AllianceShopCellRenderer*> cards = Cards();
    // Level 1 lists goods 1, 2, 3 and 7, so the last card is good 7 and not good 4.
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0]->GetTrain()->Name, ShopTrainName(1));
    EXPECT_TRUE(Shows("剩余：3个", cards[0]));
    EXPECT_TRUE(Shows("500万金币", cards[0]));
    EXPECT_TRUE(Shows("100荣誉值", cards[0]));
    EXPECT_TRUE(cards[0]->GetBuyButton()->isEnabled());
    EXPECT_TRUE(Shows("剩余：0个", cards[1]));
    EXPECT_FALSE(cards[1]->GetBuyButton()->isEnabled());
    EXPECT_FALSE(cards[2]->GetBuyButton()->isEnabled()) << "a good the answer left out has no stock";
    EXPECT_EQ(cards[3]->GetTrain(), nullptr) << "a good without a train award shows no train";
    // The question is built by a static method and can be checked without a tap, which the card's
    // empty stock would not allow. A null train leaves the name between the quotes empty.
    EXPECT_EQ(AllianceShopCellRenderer::BuyQuestion(*cards[3]->GetItem(), nullptr),
              "你确认要购买“”吗？\n花费:3500万金币，700荣誉值");
    Screenshot("shop-cards");
}

TEST_F(TradeTabsTest, APurchaseKeepsThePageAndLowersStockAndHonour) {
    // Level 2 lists goods 1, 2, 3, 4, 5 and 7. Four fit on a page, so page 2 holds 5 and 7. Good 5
    // has a single piece, so one purchase takes it to 0.
    Shop(1000, 2, {5, 5, 5, 5, 1, 5, 5});
    window()->GetPageBar()->OnClickNext(nullptr);
    EXPECT_EQ(window()->GetShopList()->GetCurPage(), 2);
    std::vector<AllianceShopCellRenderer*> cards = Cards();
    ASSERT_EQ(cards[0]->GetItem()->ID, 5);
    ASSERT_TRUE(TapButton(cards[0]->GetBuyButton()));
    EXPECT_EQ(BoxText(), "你确认要购买“" + ShopTrainName(5) + "”吗？\n花费:2500万金币，500荣誉值");
    ASSERT_TRUE(PressBox("是"));
    auto sent = Sent<CGAllianceStoreBuyGoodReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetGoodsID(), 5);
    // The answer is sent with no field set, which counts as success. The test puts neither the
    // good nor the new honour into it, so the window has to work them out from the purchase: 1000
    // - 500 leaves 500, and the stock falls from 1 to 0.
    CGAllianceStoreBuyGoodRes ok;
    Reply(ok);
    EXPECT_EQ(window()->GetShopList()->GetCurPage(), 2) << "the page stays";
    EXPECT_EQ(window()->GetHonour(), 500);
    EXPECT_EQ(TextOf(window()->GetHonourLabel()), "500");
    EXPECT_EQ(window()->getGoodsNum(5), 0);
    // The cards are fetched again, because the purchase may have rebuilt the list and left the old
    // pointers stale.
    cards = Cards();
    EXPECT_FALSE(cards[0]->GetBuyButton()->isEnabled()) << "the last piece went";
    EXPECT_EQ(window()->GetPageBar()->GetText(), "02/02");
    Screenshot("shop-bought-last");

    // A refused purchase changes nothing; an unknown good neither.
    ASSERT_EQ(Cards()[1]->GetItem()->ID, 7);
    ASSERT_TRUE(TapButton(Cards()[1]->GetBuyButton()));
    ASSERT_TRUE(PressBox("是"));
    (void)TakeSent();
    CGAllianceStoreBuyGoodRes refused;
    // A result other than the default marks the refusal, and then neither price nor stock may be
    // taken off.
    refused.SetRes(3);
    Reply(refused);
    EXPECT_EQ(window()->GetHonour(), 500);
    CloseBoxes();
    window()->buyOkFreshStore(999);
    EXPECT_EQ(window()->GetHonour(), 500);
}

TEST_F(TradeTabsTest, TheSearchFiltersByTrainNameAndEndsWithTheTab) {
    Shop(1000, 9, {1, 1, 1, 1, 1, 1, 1});
    // Each case is the search text, the goods left and the page text. An empty text lists
    // everything, good 7 included, but a text such as 号 drops it, because it has no train whose
    // name could match. No match reads as page 0 of 1, and six goods at four a page make two
    // pages.
    struct Case {
        const char* text;
        std::vector<int> goods;
        const char* page;
    } cases[] = {{"磁悬浮", {}, "00/01"}, {"", {1, 2, 3, 4, 5, 6, 7}, "01/02"}, {"号", {1, 2, 3, 4, 5, 6}, "01/02"},
                 {"复兴", {2}, "01/01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        window()->GetSearch()->SetText(c.text);
        ASSERT_TRUE(TapButton(window()->GetSearch()->GetButton()));
        EXPECT_EQ(ListedGoods(), c.goods);
        EXPECT_EQ(window()->GetPageBar()->GetText(), c.page);
    }
    Screenshot("shop-search");
    // Going to the donations and back ends the search. The last case's text must still stand in
    // the box, although it no longer filters.
    Donations(0, 0);
    TapTab("商店");
    EXPECT_FALSE(window()->GetSearch()->IsActive()) << "a tab switch ends the search";
    EXPECT_EQ(window()->GetSearch()->GetText(), "复兴") << "the text stays";
}

// Closing and reopening the window on the shop tab ends the search too:
// the shop's answer then lists every good again, the text still typed.
TEST_F(TradeTabsTest, ReopeningTheWindowEndsTheSearch) {
    Shop(1000, 9, {1, 1, 1, 1, 1, 1, 1});
    window()->GetSearch()->SetText("复兴");
    ASSERT_TRUE(TapButton(window()->GetSearch()->GetButton()));
    // The list is first narrowed to good 2, so that the full list after reopening can only come
    // from a search that has ended.
    ASSERT_EQ(ListedGoods(), std::vector<int>{2});
    ui()->OnHideAllianceDetailPanel();
    StepFor(1.2f);
    OpenWindow();
    // The requests are checked before Shop is called, since Shop drops whatever was sent before it
    // answers.
    EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_STORE_GOODS_REQ}) << "the open shop tab asks again";
    EXPECT_FALSE(window()->GetSearch()->IsActive());
    Shop(1000, 9, {1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(ListedGoods(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(window()->GetSearch()->GetText(), "复兴") << "the text stays";
    Screenshot("shop-reopened");
}

TEST_F(TradeTabsTest, TheTrainPropertiesHangBesideTheTappedCard) {
    Shop(1000, 2, {1, 1, 1, 1});
    std::vector<AllianceShopCellRenderer*> cards = Cards();
    PropPopup* pop = window()->GetTrainInfoPop();
    // The cards stand in two columns and two rows. The pop-up goes to the free side, right of a
    // card in the left column and left of one in the right column. For the upper row it hangs from
    // the card's top, for the lower row it stands on the bottom of the screen.
    struct Case {
        int card;
        bool right;   // the pop-up right of the card
        bool top;     // hanging from the card's top (else on the screen's bottom)
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ASSERT_TRUE(TapButton(cards[c.card]->GetCardButton()));
        ASSERT_TRUE(pop->IsShown());
        // Card and pop-up have different parents, so each position is added to its parent's before
        // the two are compared.
        const float cardX = cards[c.card]->getPosition().x + window()->GetShopList()->getPosition().x;
        const float popX = pop->GetSprite()->getPosition().x + pop->getPosition().x;
        EXPECT_EQ(popX > cardX, c.right);
        // An anchor of 1 places the sprite by its top edge and 0 by its bottom edge, which tells
        // the hanging pop-up from the standing one.
        EXPECT_EQ(pop->GetSprite()->getAnchorPoint().y, c.top ? 1.f : 0.f);
        if (c.top) {
            // The card's position is not its top edge, so 73.5 is added to reach it.
            const float cardTop = cards[c.card]->getPosition().y + window()->GetShopList()->getPosition().y + 73.5f;
            EXPECT_FLOAT_EQ(pop->GetSprite()->getPosition().y + pop->getPosition().y, cardTop)
                << "its top level with the card's top";
        }
        Screenshot("shop-prop-" + std::to_string(c.card));
        // Any touch on a menu of the window hides it.
        window()->OnClickMenu(nullptr);
        EXPECT_FALSE(pop->IsShown());
    }
}

TEST_F(TradeTabsTest, TheShopRuleShowsRuleTwo) {
    // The answer lists no goods at all; the rule must open all the same and hide the window while
    // it is shown.
    Shop(0, 1, {});
    ASSERT_TRUE(Tap("商城介绍", window()));
    Step();
    ASSERT_NE(ui()->GetAllianceShopRulePanel(), nullptr);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(Shows(RuleText(2), ui()->GetAllianceShopRulePanel()));
    Screenshot("shop-rule");
}

}  // namespace
}  // namespace alliancetest
