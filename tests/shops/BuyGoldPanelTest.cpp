// The shop window as the player uses it: each card and what goes out, the
// driver posts, the order list button, the gem pages and the recharge gift
// shop with its cards.
#include "ScreenTest.h"
#include "ShopsSupport.h"
#include "app/MyIapDelegate.h"
#include "data/GamePlayer.h"
#include "data/TaviOrderData.h"
#include "data/TopListData.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/GiftShopCellRenderer.h"
#include "ui/shop/TaviOrderListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"
#include "sprites/Animation.h"
#include "sprites/AnimationCache.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"

using utiltest::Row;
using utiltest::Table;

namespace {

// Ends each text with "|" and strings them together, so that a question can be looked for without
// knowing which label of the box holds it.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "|";
    return all;
}

// The end of a recharge round and the opening window of the gift shop are both set as offsets in
// milliseconds from this server time.
const int64_t kNow = 1798414200000LL;

}  // namespace

// The tests drive the one shop window that the main panel keeps: Open picks a tab, taps produce
// requests that Sent collects, and Reply feeds the server's answer back. Round and Card serve the
// recharge gift shop, the first building its answer and the second finding a card in the list that
// the answer fills.
class BuyGoldPanelTest : public testkit::ScreenTest {
protected:
    // Only goods whose question shows a name need a commodity row. Gem card 138 has none, since
    // its tap opens an order without asking.
    void WriteTables() override {
        root.Write("static_data/StaticCommodity.js",
                   Table({Row({{0, "101"}, {1, "\"点券礼包1\""}, {3, "10"}}), Row({{0, "1"}, {1, "\"金币礼包1\""}, {3, "10"}}),
                          Row({{0, "212"}, {1, "\"司机卡\""}, {3, "30"}}), Row({{0, "219"}, {1, "\"红宝石礼包1\""}, {3, "20"}})}));
        // Round 2: five goods (two pages); round 3 has none.
        auto goods = [](int id, int score, int limit, const char* name) {
            return Row({{0, std::to_string(id)}, {1, std::to_string(score)}, {2, std::to_string(limit)}, {3, "0"},
                        {5, std::string("\"") + name + "\""}});
        };
        root.Write("static_data/StaticRechargeShop.js",
                   Table({goods(2001, 100, 2, "返利1"), goods(2002, 200, 2, "返利2"), goods(2003, 300, 2, "返利3"),
                          goods(2004, 400, 2, "返利4"), goods(2005, 500, 2, "返利5"), goods(1001, 10, 1, "旧礼包")}));
    }
    // The cards' star animation, there when the window is built at start-up.
    void AddResources() override {
        std::vector<engine::SpriteFrame*> frames;
        for (const char* name : {"marketstar0001.png", "marketstar0002.png"})
            frames.push_back(engine::SpriteFrame::createPlaceholder(engine::Size(20.f, 20.f), name));
        // CardsTwinkle recognises the stars by their frame names, so the frames have to keep the
        // "marketstar" prefix. Two frames of 0.1 s make one run 0.2 s long.
        engine::AnimationCache::shared().addAnimation(engine::Animation::createWithSpriteFrames(frames, 0.1f),
                                                      "marketstar");
    }
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        // A fatal failure in the base only ends the base's SetUp. The lines below need the
        // finished screen, so this one has to stop as well.
        if (HasFatalFailure()) return;
        SetServerNow(kNow);
        // Makes the store products available, so that the gem tab shows its cards. The spinner
        // test purges the delegate to get the state before this call.
        MyIapDelegate::shared()->init();
    }
    BuyGoldPanel* Shop() const { return panel->GetBuyGoldPanel(); }
    // The hint picks the gem page: 2 opens the second, and 0 keeps the one last shown. The steps
    // after it give the window time to finish opening.
    void Open(int type, int hint = 0) {
        panel->OnShowBuyGoldPanel(type, hint);
        StepFor(1.2f);
    }
    // Builds the answer for a round that ends in one hour. Each pair in bought is a goods id and
    // the number already taken, so {2001, 2} with a limit of 2 means sold out.
    CGRechargeShopRes Round(int round, int score, std::initializer_list<std::pair<int, int>> bought = {}) {
        CGRechargeShopRes res;
        res.SetRound(round);
        res.SetScore(score);
        res.SetCurRoundEndTm(static_cast<double>(kNow + 3600000));
        // The extra slot keeps the array from having zero length when nothing was bought. It is
        // never filled, and the list length set below leaves it out.
        auto** list = new CGRechargeShopNumListElement*[bought.size() + 1];
        int i = 0;
        for (const auto& b : bought) {
            list[i] = new CGRechargeShopNumListElement();
            list[i]->SetGoodsId(b.first);
            // The index moves on only here, after both fields of the element are set. When the
            // loop ends it equals the number of filled slots.
            list[i++]->SetNum(static_cast<short>(b.second));
        }
        res.SetPList(list);
        res.SetListLen(i);
        return res;
    }
    // Gives null when no cell shows these goods. Callers look the card up afresh for each use and
    // do not keep the pointer, because an answer or a notice can rebuild the list in between.
    GiftShopCellRenderer* Card(int goodsId) {
        for (ICellRenderer* cell : Shop()->GetRechargeList()->GetCells())
            if (auto* card = dynamic_cast<GiftShopCellRenderer*>(cell))
                if (card->GetGoodsId() == goodsId && card->GetShopKind() == TLDFLAG_RECHARGEGIFT_SHOP) return card;
        return nullptr;
    }
};

TEST_F(BuyGoldPanelTest, CardsAndWhatGoesOut) {
    Open(BG_PANEL_TYPE_GEM);
    ASSERT_TRUE(Shows("宝石点卷电池"));
    Screenshot("gem-tab");
    // A gem card opens an order at once.
    ASSERT_TRUE(TapButton(Shop()->GetBuyButton(138)));
    auto orders = Sent<CGTaviOrderOptReq>();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->GetOptTag(), TAVI_ORDER_OPTTAG_NEW);
    EXPECT_EQ(orders[0]->GetOptData(), 138);
    // A result other than 0 refuses the order and raises a box, which has to be closed before the
    // other cards can be tapped.
    CGTaviOrderOptRes refused;
    refused.SetRes(1);
    Reply(refused);
    TapBox("确定");
    // The other cards ask first.
    const struct {
        int type;
        int coid;
        const char* question;
    } cases[] = {{BG_PANEL_TYPE_TOKEN, 101, "您确定要购买[点券礼包1]吗？"},
                 {BG_PANEL_TYPE_GOLD, 1, "您确定要购买[金币礼包1]吗？"},
                 {BG_PANEL_TYPE_CAPTAIN, 219, "您确定要购买[红宝石礼包1]吗？"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coid);
        Open(c.type);
        ASSERT_TRUE(TapButton(Shop()->GetBuyButton(c.coid)));
        EXPECT_NE(Joined(TopBoxTexts()).find(c.question), std::string::npos) << Joined(TopBoxTexts());
        Screenshot("ask-" + std::to_string(c.coid));
        TapBox("否");
        // Checked between the two answers: "否" must send nothing, so the single request found
        // after "是" can only come from the second box.
        EXPECT_TRUE(Sent<CGThirdBuyReq>().empty());
        ASSERT_TRUE(TapButton(Shop()->GetBuyButton(c.coid)));
        TapBox("是");
        auto bought = Sent<CGThirdBuyReq>();
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0]->GetCoid(), c.coid);
        EXPECT_EQ(bought[0]->GetNum(), 1);
        CGThirdBuyRes ok;
        Reply(ok);
        TapBox("确定");
    }
}

// Every currency card twinkles with the looping star animation; the
// driver card has none.
TEST_F(BuyGoldPanelTest, CardsTwinkle) {
    Open(BG_PANEL_TYPE_GOLD);
    std::vector<engine::Sprite*> stars;
    // The walk calls itself, so it needs a named std::function captured by reference. It does not
    // ask whether a node is visible, so cards on tabs that are not open are counted too: 4 + 4 + 8
    // + 3 + 1 = 20.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
            if (sprite->getFrameName().rfind("marketstar", 0) == 0) stars.push_back(sprite);
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(Shop());
    // Four gold, four points, eight gems, three plus one crystal packs.
    EXPECT_EQ(stars.size(), 20u);
    for (engine::Sprite* star : stars) EXPECT_EQ(star->getNumberOfRunningActions(), 1u) << "a still frame";
    // Longer than two runs of the 0.2 s animation. One that played only once would have finished
    // by now and left its sprite without a running action.
    StepFor(0.5f);
    for (engine::Sprite* star : stars) EXPECT_EQ(star->getNumberOfRunningActions(), 1u) << "it loops";
    Screenshot("gold-cards");
}

TEST_F(BuyGoldPanelTest, TheDriverCardNeedsAFreePost) {
    Open(BG_PANEL_TYPE_CAPTAIN);
    // The limit is 500 posts: with 499 one more driver fits, with 500 none does. The question
    // comes up in both cases, and the count matters only after "是", where a full store shows a
    // message instead of sending.
    for (int posts : {499, 500}) {
        player()->GetPlayerInfo()->SetCapMaxNum(static_cast<short>(posts));
        ASSERT_TRUE(TapButton(Shop()->GetBuyButton(212)));
        EXPECT_NE(Joined(TopBoxTexts()).find("您确定要购买[司机卡]吗？"), std::string::npos);
        TapBox("是");
        auto bought = Sent<CGThirdBuyReq>();
        if (posts < 500) {
            ASSERT_EQ(bought.size(), 1u);
            EXPECT_EQ(bought[0]->GetCoid(), 212);
            CGThirdBuyRes ok;
            Reply(ok);
        } else {
            EXPECT_TRUE(bought.empty());
            EXPECT_NE(Joined(TopBoxTexts()).find("司机仓库500个位置已满"), std::string::npos);
            Screenshot("driver-posts-full");
        }
        // Both branches end with a box on screen, the result of the purchase or the message about
        // full posts, so one tap here serves both.
        TapBox("确定");
    }
}

TEST_F(BuyGoldPanelTest, TheOrderButton) {
    Open(BG_PANEL_TYPE_GOLD);
    // First the list is asked for.
    ASSERT_TRUE(Tap("账单", Shop()));
    auto asked = Sent<CGTaviOrderOptReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->GetOptTag(), TAVI_ORDER_OPTTAG_LIST);
    EXPECT_EQ(panel->GetTaviOrderListUI(), nullptr);
    // An answer without any orders is enough to open the list, and it also counts as having the
    // list: the second tap below opens it without another request.
    CGTaviOrderOptRes list;
    Reply(list);
    ASSERT_NE(panel->GetTaviOrderListUI(), nullptr) << "the reply opens the list";
    panel->OnHideTaviOrderListUI();
    Step();
    // Then it opens at once.
    ASSERT_TRUE(Tap("账单", Shop()));
    EXPECT_TRUE(Sent<CGTaviOrderOptReq>().empty());
    EXPECT_NE(panel->GetTaviOrderListUI(), nullptr);
}

TEST_F(BuyGoldPanelTest, GemPagesAndTheirArrows) {
    Open(BG_PANEL_TYPE_GEM, 2);
    EXPECT_TRUE(Shop()->IsGemPage2());
    EXPECT_EQ(Shop()->GetBar()->GetText(), "02/02");
    Screenshot("gem-page-2");
    ASSERT_TRUE(TapButton(Shop()->GetBar()->GetPre()));
    EXPECT_FALSE(Shop()->IsGemPage2());
    EXPECT_EQ(Shop()->GetBar()->GetText(), "01/02");
    // Back to page 2, so that the hint of 0 has a page other than the first to keep. On page 1 the
    // check below could not tell keeping from resetting.
    ASSERT_TRUE(TapButton(Shop()->GetBar()->GetNext()));
    Open(BG_PANEL_TYPE_GEM, 0);
    EXPECT_TRUE(Shop()->IsGemPage2()) << "a hint of 0 keeps the page last shown";
    Open(BG_PANEL_TYPE_GOLD);
    EXPECT_EQ(Shop()->GetBar()->GetText(), "01/01");
    EXPECT_FALSE(Shop()->GetBar()->GetPre()->isEnabled());
    EXPECT_FALSE(Shop()->GetBar()->GetNext()->isEnabled());
}

// Before the platform's products arrive the gem tab shows the spinner alone,
// its counter past the first page and both arrows off; their arrival while
// the "其他" tab is open redraws it and puts the gem pages back on page 1.
TEST_F(BuyGoldPanelTest, TheSpinnerUntilTheProductsArrive) {
    // SetUp has already loaded the products, so they are dropped again before the window is
    // opened.
    MyIapDelegate::Purge();
    Open(BG_PANEL_TYPE_GEM);
    EXPECT_TRUE(Shop()->IsStoreWaiting());
    EXPECT_FALSE(Shop()->IsGemPage2());
    EXPECT_EQ(Shop()->GetBar()->GetText(), "02/02");
    EXPECT_FALSE(Shop()->GetBar()->GetPre()->isEnabled());
    EXPECT_FALSE(Shop()->GetBar()->GetNext()->isEnabled());
    Screenshot("spinner");
    ASSERT_TRUE(Tap("其他", Shop()));
    EXPECT_EQ(Shop()->GetBar()->GetText(), "01/02");
    EXPECT_FALSE(Shop()->GetBar()->GetPre()->isEnabled());
    EXPECT_TRUE(Shop()->GetBar()->GetNext()->isEnabled());
    // Loading the products does not redraw the window in this test; the refresh is called by hand
    // after it. The order matters, as the refresh has to find the products in place.
    MyIapDelegate::shared()->init();
    Shop()->OnAppStoreRefreshOk();
    EXPECT_FALSE(Shop()->IsStoreWaiting());
    // The refresh redraws the open tab but must not switch to the gem tab.
    EXPECT_EQ(Shop()->GetShownType(), BG_PANEL_TYPE_CAPTAIN);
    ASSERT_TRUE(Tap("宝石", Shop()));
    EXPECT_FALSE(Shop()->IsGemPage2());
    EXPECT_EQ(Shop()->GetBar()->GetText(), "01/02");
    EXPECT_TRUE(Shop()->GetBar()->GetNext()->isEnabled());
    Screenshot("gem-page-1");
}

TEST_F(BuyGoldPanelTest, TheRechargeGiftShop) {
    // Outside the window the tab is hidden, but the page still asks.
    Open(BG_PANEL_TYPE_RechargeShop);
    EXPECT_FALSE(Shop()->IsRechargeTabShown());
    // Sent empties its list when read, so this count covers the first opening alone, and the later
    // checks for none and for one start from zero.
    ASSERT_EQ(Sent<CGRechargeShopReq>().size(), 1u);
    CGRechargeShopRes empty = Round(3, 0);
    Reply(empty);
    EXPECT_EQ(Shop()->GetBar()->GetText(), "00/01") << "a round without rows";
    // Nor does a tap on another tab bring it back.
    ASSERT_TRUE(Tap("宝石", Shop()));
    EXPECT_EQ(Shop()->GetShownType(), BG_PANEL_TYPE_GEM);
    EXPECT_FALSE(Shop()->IsRechargeTabShown()) << "a tab tap shows the closed round's tab";
    EXPECT_EQ(testkit::FindButtonUnder(Shop(), "返利"), nullptr);
    EXPECT_TRUE(Sent<CGRechargeShopReq>().empty());
    Screenshot("recharge-closed-gem-tab");
    // The window is closed before the round's times are set, so the next opening has to work out
    // from them whether the tab is shown.
    panel->OnHideBuyGoldPanel();
    StepFor(1.2f);
    player()->GetPlayerInfo()->SetRechargeShopStartTm(static_cast<double>(kNow - 1000));
    // The end lies 100 s ahead, far more than the 1.2 s stepped at each opening, so the round does
    // not run out during the test.
    player()->GetPlayerInfo()->SetRechargeShopEndTm(static_cast<double>(kNow + 100000));
    Open(BG_PANEL_TYPE_GOLD);
    EXPECT_TRUE(Shop()->IsRechargeTabShown());
    // Inside the round the tab stays shown through tab taps, and opens the shop.
    ASSERT_TRUE(Tap("点卷", Shop()));
    EXPECT_TRUE(Shop()->IsRechargeTabShown());
    ASSERT_TRUE(Tap("返利", Shop()));
    EXPECT_EQ(Shop()->GetShownType(), BG_PANEL_TYPE_RechargeShop);
    EXPECT_TRUE(Shop()->IsRechargeTabShown());
    ASSERT_EQ(Sent<CGRechargeShopReq>().size(), 1u);
    CGRechargeShopRes round = Round(2, 250, {{2001, 2}});
    Reply(round);
    EXPECT_EQ(Shop()->GetBar()->GetText(), "01/02");
    EXPECT_TRUE(Shows("今日累计充值：250"));
    Screenshot("recharge-round-2");
    // Card table: goods 2001 sold out, 2002 open (200 ≤ 250), 2003 needs 300.
    const struct {
        // What remains is the limit less the number bought: 2 - 2 = 0 for goods 2001. Goods 2003
        // still has 2 left and is blocked by its score alone, so the text and the buttons are
        // checked separately.
        int goods;
        const char* remain;
        bool can;
    } cards[] = {{2001, "剩余：0个", false}, {2002, "剩余：2个", true}, {2003, "剩余：2个", false}};
    for (const auto& c : cards) {
        GiftShopCellRenderer* card = Card(c.goods);
        ASSERT_NE(card, nullptr) << c.goods;
        EXPECT_EQ(card->GetRemainText(), c.remain) << c.goods;
        EXPECT_EQ(card->GetBuyButton()->isEnabled(), c.can) << c.goods;
        EXPECT_EQ(card->GetSendButton()->isEnabled(), c.can) << c.goods;
    }
    // "兑换" asks; a notice rebuilds the list while the box is open; "是" still buys.
    ASSERT_TRUE(TapButton(Card(2002)->GetBuyButton()));
    EXPECT_NE(Joined(TopBoxTexts()).find("你确认要兑换返利2吗？"), std::string::npos) << Joined(TopBoxTexts());
    Screenshot("recharge-ask");
    // The rebuild may replace the card whose button opened the box. The answer to the box must
    // still lead to goods 2002, so it cannot depend on that card.
    Shop()->freshRechargeShopList(false);
    Step();
    TapBox("是");
    auto bought = Sent<CGRechargeGiftBuyReq>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->GetGoodsId(), 2002);
    EXPECT_EQ(bought[0]->GetToPlayer(), 0) << "for oneself";
    // No goods id is set in this answer, yet the card must go from 2 left to 1. The window has to
    // know from its own request which goods were bought.
    CGRechargeGiftBuyRes ok;
    ok.SetScore(250);
    ok.SetRound(2);
    ok.SetCurRoundEndTm(static_cast<double>(kNow + 3600000));
    Reply(ok);
    EXPECT_EQ(Card(2002)->GetRemainText(), "剩余：1个");
    // The next page, and "赠送" opening the send pop-up over the hidden shop.
    ASSERT_TRUE(TapButton(Shop()->GetBar()->GetNext()));
    EXPECT_EQ(Shop()->GetBar()->GetText(), "02/02");
    // Goods 2002 is on the first page, so the test turns back before tapping its send button.
    ASSERT_TRUE(TapButton(Shop()->GetBar()->GetPre()));
    ASSERT_TRUE(TapButton(Card(2002)->GetSendButton()));
    ASSERT_NE(panel->GetGiftSendPanel(), nullptr);
    EXPECT_FALSE(Shop()->isVisible());
    Screenshot("recharge-send");
}

// The card of the task event's gift shop: its send button only, and what
// an event in error shows.
TEST_F(BuyGoldPanelTest, TheTaskGiftCard) {
    // The row and the item are made once, outside the loop, so they outlive each card that is
    // given their address.
    StaticTaskGiftShopBean row;
    row.ID = 4;
    row.Name = "兑换礼包";
    row.Price = 50;
    row.Limit = 3;
    TopListData item;
    item.SetFlg(TLDFLAG_TASKGIFT_SHOP);
    item.SetData(&row);
    const struct {
        // With result 1 nothing remains and the button is off, although 100 points would pay for
        // the gift. With result 0 the price of 50 decides: 49 is one short, and exactly 50 is
        // enough.
        int res;
        int giftscore;
        const char* remain;
        bool can;
    } cases[] = {{1, 100, "剩余：0个", false}, {0, 49, "剩余：3个", false}, {0, 50, "剩余：3个", true}};
    for (const auto& c : cases) {
        CGTaskTlsRes tls;
        tls.SetRes(static_cast<short>(c.res));
        tls.SetGiftscore(c.giftscore);
        // The answer has to come before SetData, because the card takes its remaining count and
        // button state from what the answer left behind.
        Reply(tls);
        GiftShopCellRenderer* card = GiftShopCellRenderer::create();
        // The card is never added to a parent, so the test holds its own reference until the
        // matching release at the end of the round.
        card->retain();
        card->SetData(0, &item);
        EXPECT_EQ(card->GetRemainText(), c.remain) << c.res << " " << c.giftscore;
        EXPECT_EQ(card->GetBuyButton(), nullptr);
        ASSERT_NE(card->GetSendButton(), nullptr);
        EXPECT_EQ(card->GetSendButton()->isEnabled(), c.can) << c.res << " " << c.giftscore;
        card->release();
    }
    // 32767 is the largest value of a signed 16-bit number. 32768 would turn into -32768, so such
    // an id has to be refused.
    EXPECT_TRUE(GiftShopCellRenderer::IdFits(32767));
    EXPECT_FALSE(GiftShopCellRenderer::IdFits(32768)) << "not sent wrapped";
}

// The train properties of a recharge card go away at a touch on any of the
// window's menus: the tabs, the arrows, a card's buy button.
TEST_F(BuyGoldPanelTest, AMenuTouchHidesTheProperties) {
    Open(BG_PANEL_TYPE_GEM);
    StaticTrainBean row;
    row.TrainTypeID = 7;
    row.Name = "和谐号";
    PropPopup* pop = Shop()->GetPropPopup();
    ASSERT_NE(pop, nullptr);
    // The order matters: the next arrow needs the two gem pages, the second touch switches to the
    // gold tab, and the third taps gold card 1, which is on that tab.
    const std::function<bool()> touches[] = {
        [&] { return TapButton(Shop()->GetBar()->GetNext()); },
        [&] { return Tap("金币", Shop()); },
        [&] {
            // The result is kept before the box is answered, so the lambda reports the tap itself.
            // Answering "否" clears the question without buying.
            const bool tapped = TapButton(Shop()->GetBuyButton(1));
            TapBox("否");
            return tapped;
        },
    };
    for (const auto& touch : touches) {
        // Shown anew in each round, since the touch before has hidden it.
        Shop()->ShowTrainPropInfo(&row, 134.f, 73.5f, false);
        ASSERT_TRUE(pop->IsShown());
        Screenshot("properties");
        ASSERT_TRUE(touch());
        EXPECT_FALSE(pop->IsShown());
    }
    Shop()->ShowTrainPropInfo(&row, 134.f, 73.5f, false);
    // Calls the menu handler directly and without a sender, so hiding the properties must not
    // depend on which button was touched.
    Shop()->OnClickMenu(nullptr);
    EXPECT_FALSE(pop->IsShown());
}
