// The black market as the player uses it: the two markets with their cards
// and purchases, the discount tickets, the discount shop with the best
// ticket held, and the two rule pop-ups.
#include "ScreenTest.h"
#include "ShopsSupport.h"
#include "data/DiscountData.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/BlackMarketCellRenderer.h"
#include "ui/shop/BlackMarketPanel.h"
#include "ui/shop/BlackMarketRulePanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/DiscountRulePanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

namespace {

// Puts all texts into one string so that a single find searches them together: "a" and "b" become
// "a|b|". The bar keeps a phrase from matching across the end of one text and the start of the
// next.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "|";
    return all;
}

// A missing label gives "(none)", so a comparison fails with a readable text instead of crashing
// the test.
std::string Text(MyLabelTTF* label) { return label != nullptr ? label->GetString() : "(none)"; }

// Wraps a text in the quotes a string cell needs; numbers go into the tables bare. Nothing is
// escaped, so the text must not hold a quote itself.
std::string Q(const std::string& s) { return "\"" + s + "\""; }

// One market offer for Open. A positive type is a train and a negative one a part, so -5 is part
// 5. num is cast to an unsigned char and has to stay within 0 to 255.
struct Offer {
    int type;
    int price;
    int num;
};

// Drives the panel through the messages a server would send. Open asks for the market, answers it
// and brings the panel up; Discount then answers the event request that the panel makes by itself.
// Card, Cards and TapTab work on the panel on show, so a test calls Open first, and Discount too
// if it needs the discount tabs.
class BlackMarketPanelTest : public testkit::ScreenTest {
protected:
    void WriteTables() override {
        root.Write("static_data/StaticTrain.js",
                   Table({Row({{0, "10"}, {1, Q("和谐号")}}), Row({{0, "11"}, {1, Q("复兴号")}}),
                          Row({{0, "12"}, {1, Q("东风号")}}), Row({{0, "13"}, {1, Q("先锋号")}})}));
        // The 10 in the last column ties part 5 to train 10, whose properties the part's card is
        // expected to show.
        root.Write("static_data/StaticPart.js", Table({Row({{0, "5"}, {1, Q("和谐车头")}, {3, "10"}})}));
        // Week 3: three offers in points (train 10, 11 and part 5), two in crystals.
        root.Write("static_data/StaticBlackmarket.js",
                   Table({Row({{0, "3"}, {1, "10"}, {2, "0"}}), Row({{0, "3"}, {1, "11"}, {2, "0"}}),
                          Row({{0, "3"}, {1, "-5"}, {2, "0"}}), Row({{0, "3"}, {1, "12"}, {2, "1"}}),
                          Row({{0, "3"}, {1, "13"}, {2, "1"}})}));
        // Fills only the id, name, price and kind columns. The goods of the discount shop are the
        // rows with kind 12.
        auto commodity = [](int id, const std::string& name, int price, int kind) {
            return Row({{0, std::to_string(id)}, {1, Q(name)}, {3, std::to_string(price)}, {6, std::to_string(kind)}});
        };
        root.Write("static_data/StaticCommodity.js",
                   Table({commodity(333, "1折券", 11, 0), commodity(334, "2折券", 12, 0), commodity(335, "3折券", 13, 0),
                          commodity(336, "4折券", 14, 0), commodity(337, "5折券", 15, 0),
                          // The discount shop: a train, points, crystals.
                          commodity(900, "折扣机车", 1000, 12), commodity(901, "折扣点券", 200, 12),
                          commodity(902, "折扣红宝石", 300, 12),
                          // Their discounted commodities.
                          commodity(9001, "折扣机车1折", 100, 0), commodity(9003, "折扣机车3折", 300, 0),
                          commodity(9005, "折扣机车5折", 500, 0), commodity(9105, "折扣点券5折", 100, 0),
                          commodity(102, "点券礼包", 10, 0), commodity(219, "红宝石礼包", 20, 0)}));
        root.Write("static_data/StaticDiscountGoods.js",
                   Table({Row({{0, "900"}, {1, "1"}, {2, "1"}, {3, "10"}}), Row({{0, "901"}, {1, "2"}, {2, "8"}}),
                          Row({{0, "902"}, {1, "3"}, {2, "16"}})}));
        // Each row reads goods, ticket type, discounted commodity: goods 900 with a type 3 ticket
        // is bought as commodity 9003 for 300. Goods 901 has a row for type 5 alone, and 902 has
        // none, so no ticket helps there.
        root.Write("static_data/StaticDiscountCoid.js",
                   Table({Row({{0, "900"}, {1, "1"}, {2, "9001"}}), Row({{0, "900"}, {1, "3"}, {2, "9003"}}),
                          Row({{0, "900"}, {1, "5"}, {2, "9005"}}), Row({{0, "901"}, {1, "5"}, {2, "9105"}})}));
        root.Write("static_data/StaticActiveRule.js",
                   Table({Row({{0, "18"}, {1, Q("折扣规则")}, {2, Q("折扣券每期限购，使用最低折扣。")}})}));
    }
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the player is used.
        if (HasFatalFailure()) return;
        CGPlayerInfoNotice* info = player()->GetPlayerInfo();
        // Plenty of points, crystals and garage room by default, so a test that wants a refusal
        // lowers just the one value it is about.
        info->SetToken(100000);
        info->SetCrystal(100000);
        info->SetTrainMaxNum(200);
    }
    BlackMarketPanel* Market() const { return panel->GetBlackMarketPanel(); }
    // The HUD's way in: the offer asked, answered, the panel opened.
    void Open(std::initializer_list<Offer> offers = {{10, 5000, 2}, {11, 8000, 0}, {-5, 300, 1}, {12, 40, 3},
                                                        {13, 50, 1}}) {
        // The request goes through the player object, and the panel comes up on the answer to it.
        player()->ReqBlackmarket();
        ASSERT_EQ(Sent<CGBlackmarketReq>().size(), 1u);
        CGBlackmarketRes res;
        res.SetWeek(3);
        auto** list = new CGBlackmarketListElement*[offers.size()];
        int i = 0;
        for (const Offer& o : offers) {
            list[i] = new CGBlackmarketListElement();
            list[i]->SetTrainTypeID(o.type);
            list[i]->SetPrice(o.price);
            // The index moves on only in the last setter of the element, and after the loop it is
            // the list length.
            list[i++]->SetNum(static_cast<unsigned char>(o.num));
        }
        res.SetPList(list);
        res.SetListLen(i);
        Reply(res);
        StepFor(1.2f);
        ASSERT_NE(Market(), nullptr);
        ASSERT_EQ(Sent<CGDiscountInfoReq>().size(), 1u) << "the panel asks for the discount event";
    }
    // The discount event's answer: my tickets, the shop's stock, the goods bought.
    void Discount(int res, std::initializer_list<std::pair<int, int>> mine,
                  std::initializer_list<std::pair<int, int>> shop = {{1, 5}, {2, 0}, {3, 2}, {4, 1}, {5, 9}, {7, 3}},
                  std::initializer_list<std::pair<int, int>> bought = {}) {
        // res is the event's result: 0 opens the discount tabs, while another value, such as the 3
        // used below, leaves them hidden. The pairs in mine and shop are ticket type and count,
        // those in bought are goods id and count.
        CGDiscountInfoRes info;
        info.SetRes(static_cast<unsigned short>(res));
        info.SetRound(4);
        // Serves both ticket lists, whose element types differ but share SetNum and SetDtype. The
        // element type is taken from what make returns, and the result is the array with its
        // length.
        auto fill = [](auto& pairs, auto make) {
            using E = std::remove_pointer_t<decltype(make())>;
            // The extra place keeps the array from having size zero when the list is empty; the
            // length returned does not count it.
            auto** list = new E*[pairs.size() + 1];
            int i = 0;
            for (const auto& p : pairs) {
                list[i] = make();
                list[i]->SetNum(p.second);
                list[i++]->SetDtype(static_cast<unsigned char>(p.first));
            }
            return std::make_pair(list, i);
        };
        auto m = fill(mine, [] { return new CGDiscountTicketMyListElement(); });
        info.SetPTicketMyList(m.first);
        info.SetTicketMyListLen(m.second);
        auto s = fill(shop, [] { return new CGDiscountTicketShopListElement(); });
        info.SetPTicketShopList(s.first);
        info.SetTicketShopListLen(s.second);
        // Bought goods have other setters, a goods id and a bought count, so this list is built by
        // hand instead of through fill.
        auto** b = new CGDiscountGoodsBuyNumListElement*[bought.size() + 1];
        int n = 0;
        for (const auto& p : bought) {
            b[n] = new CGDiscountGoodsBuyNumListElement();
            b[n]->SetCoid(p.first);
            b[n++]->SetBuyNum(p.second);
        }
        info.SetPBuyNumList(b);
        info.SetBuyNumListLen(n);
        Reply(info);
    }
    // Finds the card of an offer among the cells of the list on show. The result is null for an
    // offer on the other market tab, or when the tab has no page list, as on the ticket page.
    // Tests look the card up again after a reply instead of keeping the pointer over a redraw.
    BlackMarketCellRenderer* Card(int type) {
        MyPageList* list = Market()->GetCurrentList();
        if (list == nullptr) return nullptr;
        for (ICellRenderer* cell : list->GetCells())
            if (auto* card = dynamic_cast<BlackMarketCellRenderer*>(cell))
                if (card->HasOffer() && card->GetOffer().trainTypeId == type) return card;
        return nullptr;
    }
    // Counts the cells that carry an offer, not the cells themselves, since a page may have empty
    // places. Unlike Card it needs a market tab on show, because it uses the current list without
    // a null check.
    int Cards() {
        int n = 0;
        for (ICellRenderer* cell : Market()->GetCurrentList()->GetCells())
            if (auto* card = dynamic_cast<BlackMarketCellRenderer*>(cell)) n += card->HasOffer() ? 1 : 0;
        return n;
    }
    // Taps the raised image of the tab, which belongs to a tab that is not selected, so the tab
    // asked for must be another than the current one.
    void TapTab(int tab) { ASSERT_TRUE(TapButton(Market()->GetTabs()->GetUp(tab))); }
};

// The five default offers split by the market table: trains 10 and 11 and part 5 are sold for
// points, trains 12 and 13 for crystals. Hence three cards on the first tab, all on one page, and
// two on the second.
TEST_F(BlackMarketPanelTest, TheTwoMarketsAndTheirCards) {
    Open();
    ASSERT_TRUE(Shows("火车黑市"));
    EXPECT_EQ(Market()->GetCurrentTab(), 0);
    EXPECT_FALSE(Market()->GetTabs()->IsTabShown(2)) << "the discount tabs wait for the event";
    EXPECT_FALSE(Market()->GetTabs()->IsTabShown(3));
    Discount(0, {});
    EXPECT_TRUE(Market()->GetTabs()->IsTabShown(2));
    EXPECT_TRUE(Market()->GetTabs()->IsTabShown(3));
    EXPECT_EQ(Cards(), 3);
    EXPECT_EQ(Market()->GetMarketBar()->GetText(), "01/01");
    // Card table: name, price, stock, button, sold-out mark.
    const struct {
        int type;
        const char* name;
        const char* price;
        const char* stock;
        bool can;
    } cards[] = {{10, "和谐号", "5000点卷", "2", true}, {11, "复兴号", "8000点卷", "0", false},
                 {-5, "和谐车头", "300点卷", "1", true}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.type);
        BlackMarketCellRenderer* card = Card(c.type);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetName(), c.name);
        EXPECT_TRUE(Shows(c.price, card));
        EXPECT_TRUE(Shows(c.stock, card));
        EXPECT_TRUE(Shows("剩余：", card));
        EXPECT_EQ(card->GetBuyButton()->isEnabled(), c.can);
        EXPECT_EQ(card->IsSoldOutShown(), !c.can);
        ASSERT_NE(card->GetPropTrain(), nullptr);
        // Type 11 expects train 11. Type 10 expects train 10, and so does -5, because part 5
        // belongs to that train.
        EXPECT_EQ(card->GetPropTrain()->TrainTypeID, 10 + (c.type == 11 ? 1 : 0)) << "a part shows its train";
    }
    Screenshot("points-market");
    // The card shows the train's properties; a menu touch hides them.
    ASSERT_TRUE(TapButton(dynamic_cast<MyButton*>(shopstest::FindUnder<MyButton>(Card(10)))));
    EXPECT_TRUE(Market()->GetPropPopup()->IsShown());
    Screenshot("properties");
    // One touch does two things here: it hides the properties still open from the first tab and
    // switches to the crystal market.
    TapTab(1);
    EXPECT_FALSE(Market()->GetPropPopup()->IsShown());
    EXPECT_EQ(Market()->GetCurrentTab(), 1);
    EXPECT_EQ(Market()->GetCurrentList(), Market()->GetGemList());
    EXPECT_FALSE(Market()->GetPointsList()->isVisible());
    EXPECT_EQ(Cards(), 2);
    EXPECT_TRUE(Shows("40红宝石", Card(12)));
    Screenshot("gem-market");
}

// Each price is tried from both sides. 4999 points are short for the 5000 of train 10 and exactly
// 5000 are enough; 39 crystals are short for the 40 of train 12 and 40 are enough.
TEST_F(BlackMarketPanelTest, BuyingInTheMarkets) {
    Open();
    Discount(0, {});
    CGPlayerInfoNotice* info = player()->GetPlayerInfo();
    // Short of points: the way to the shop window's points tab.
    info->SetToken(4999);
    ASSERT_TRUE(TapButton(Card(10)->GetBuyButton()));
    EXPECT_NE(Joined(TopBoxTexts()).find("您的点卷不足，是否前往充值界面进行充值？"), std::string::npos);
    Screenshot("short-of-points");
    TapBox("是");
    // Yes in this box leads to the shop window and must not send the purchase as well.
    EXPECT_TRUE(Sent<CGBlackmarketBuyReq>().empty());
    ASSERT_NE(panel->GetBuyGoldPanel(), nullptr);
    EXPECT_EQ(panel->GetBuyGoldPanel()->GetShownType(), BG_PANEL_TYPE_TOKEN);
    // The shop window has to be closed, and time run on, before the cards of the market can be
    // tapped again.
    panel->OnHideBuyGoldPanel();
    StepFor(1.2f);
    info->SetToken(5000);
    // The garage full, then not.
    const struct {
        int maxTrains;
        const char* question;
    } asks[] = {{0, "您车库已满，如购入新车会放入仓库，启用时将消耗启用点卷.\n是否确定不扩充车库直接购买？"},
                {200, "你是否花费5000点卷购买和谐号吗？"}};
    for (const auto& a : asks) {
        SCOPED_TRACE(a.maxTrains);
        // With room for 0 trains the garage counts as full and the question warns about the depot;
        // with 200 the plain price question comes. Both are answered with no, so neither sends a
        // request.
        info->SetTrainMaxNum(static_cast<unsigned short>(a.maxTrains));
        ASSERT_TRUE(TapButton(Card(10)->GetBuyButton()));
        EXPECT_NE(Joined(TopBoxTexts()).find(a.question), std::string::npos) << Joined(TopBoxTexts());
        TapBox("否");
        EXPECT_TRUE(Sent<CGBlackmarketBuyReq>().empty());
    }
    ASSERT_TRUE(TapButton(Card(-5)->GetBuyButton()));
    EXPECT_NE(Joined(TopBoxTexts()).find("你是否花费300点卷购买和谐车头吗？"), std::string::npos);
    TapBox("是");
    auto sent = Sent<CGBlackmarketBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the signed offer type, so a part goes out as -5 and not as 5.
    EXPECT_EQ(sent[0]->GetTrainTypeID(), -5);
    // A reply with its default result counts as success. The test names no offer in it, so the
    // stock that drops is that of the offer last asked for.
    CGBlackmarketBuyRes ok;
    Reply(ok);
    EXPECT_TRUE(Shows("购买成功！！！"));
    TapBox("确定");
    // The stock reached 0: sold out, red, disabled; the page stays.
    ASSERT_NE(Card(-5), nullptr);
    // The one part in stock was just bought, 1 less 1, and the card is still found after the
    // redraw instead of leaving the page.
    EXPECT_EQ(Card(-5)->GetOffer().num, 0);
    EXPECT_TRUE(Card(-5)->IsSoldOutShown());
    EXPECT_FALSE(Card(-5)->GetBuyButton()->isEnabled());
    Screenshot("part-sold-out");
    // A success reply for a sold-out offer leaves its stock at 0.
    player()->ReqBlackmarketBuy(11);
    (void)TakeSent();
    // The purchase was asked for directly, as the card's own button is disabled at stock 0. The
    // reply must not count below zero; in an unsigned char, 0 less 1 would turn into 255.
    Reply(ok);
    TapBox("确定");
    EXPECT_EQ(Card(11)->GetOffer().num, 0);
    // Index 1 is train 11, the second offer given to Open. The stored data is checked as well as
    // the card.
    EXPECT_EQ(player()->GetBlackmarketData()->GetPList()[1]->GetNum(), 0);
    // A refusal shows its error text and changes nothing.
    player()->ReqBlackmarketBuy(10);
    (void)TakeSent();
    CGBlackmarketBuyRes refused;
    refused.SetRes(1);
    Reply(refused);
    EXPECT_FALSE(TopBoxTexts().empty());
    TapBox("确定");
    // The two trains of the default offer are still there, so only a success lowers the stock.
    EXPECT_EQ(Card(10)->GetOffer().num, 2);
    // Crystals: short, then bought.
    TapTab(1);
    info->SetCrystal(39);
    ASSERT_TRUE(TapButton(Card(12)->GetBuyButton()));
    EXPECT_NE(Joined(TopBoxTexts()).find("您的红宝石不足，是否前往充值界面进行充值？"), std::string::npos);
    TapBox("是");
    ASSERT_NE(panel->GetBuyGoldPanel(), nullptr);
    // Being short of crystals opens the same shop window on another tab than being short of points
    // did.
    EXPECT_EQ(panel->GetBuyGoldPanel()->GetShownType(), BG_PANEL_TYPE_CAPTAIN);
    panel->OnHideBuyGoldPanel();
    StepFor(1.2f);
    info->SetCrystal(40);
    ASSERT_TRUE(TapButton(Card(12)->GetBuyButton()));
    EXPECT_NE(Joined(TopBoxTexts()).find("你是否花费40红宝石购买东风号吗？"), std::string::npos);
    TapBox("是");
    ASSERT_EQ(Sent<CGBlackmarketBuyReq>().size(), 1u);
}

TEST_F(BlackMarketPanelTest, ADiscountEventInErrorLeavesTheMarkets) {
    Open();
    // The answer carries a ticket together with the error result, and the tabs must stay hidden
    // all the same.
    Discount(3, {{1, 1}});
    EXPECT_FALSE(Market()->GetTabs()->IsTabShown(2));
    EXPECT_FALSE(Market()->GetTabs()->IsTabShown(3));
    TapTab(1);
    EXPECT_EQ(Cards(), 2) << "the markets keep working";
    Screenshot("event-closed");
}

// Goes through the ticket page: stock and buttons, a purchase refused and then confirmed, the two
// messages that follow it, and the rules pop-up.
TEST_F(BlackMarketPanelTest, TheDiscountTickets) {
    Open();
    Discount(0, {});
    ASSERT_TRUE(Market()->GetTabs()->IsTabShown(2));
    TapTab(2);
    EXPECT_TRUE(Market()->GetTicketPage()->isVisible());
    // The ticket page has no page list, so the current list is null while it is shown.
    EXPECT_FALSE(Market()->GetCurrentList() != nullptr);
    EXPECT_FALSE(Shows("黑市介绍", Market())) << "the market's buttons go with its tabs";
    // Stock per type; type 7 of the shop's list is skipped.
    const struct {
        int type;
        const char* stock;
        bool can;
    } tickets[] = {{1, "5个", true}, {2, "0个", false}, {3, "2个", true}, {4, "1个", true}, {5, "9个", true}};
    for (const auto& t : tickets) {
        SCOPED_TRACE(t.type);
        // A button is enabled as long as its stock is above 0, so of the five types only type 2 is
        // closed.
        EXPECT_EQ(Text(Market()->GetTicketStockLabel(t.type)), t.stock);
        EXPECT_EQ(Market()->GetTicketButton(t.type)->isEnabled(), t.can);
    }
    Screenshot("tickets");
    ASSERT_TRUE(TapButton(Market()->GetTicketButton(3)));
    // Ticket type 3 is sold as commodity 335, from which the box takes both the name 3折券 and the
    // price 13.
    EXPECT_NE(Joined(TopBoxTexts()).find("你确定要购买“3折券”吗？\n花费：13蓝宝石"), std::string::npos)
        << Joined(TopBoxTexts());
    TapBox("否");
    EXPECT_TRUE(Sent<CGDiscountTicketBuyReq>().empty());
    ASSERT_TRUE(TapButton(Market()->GetTicketButton(3)));
    TapBox("是");
    auto sent = Sent<CGDiscountTicketBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetDtype(), 3);
    // The stock notice is kept for the next redraw, which the reply makes.
    CGDiscountTicketShopNotice stock;
    stock.SetDtype(3);
    stock.SetNum(0);
    Reply(stock);
    // The old count still stands although the notice said 0, which shows that the notice changes
    // the data and not the page.
    EXPECT_EQ(Text(Market()->GetTicketStockLabel(3)), "2个");
    CGDiscountTicketBuyRes ok;
    Reply(ok);
    EXPECT_EQ(Text(Market()->GetTicketStockLabel(3)), "0个");
    EXPECT_FALSE(Market()->GetTicketButton(3)->isEnabled());
    // The rules pop-up takes the panel's place.
    ASSERT_TRUE(Tap("规则", Market()));
    ASSERT_NE(panel->GetDiscountRulePanel(), nullptr);
    // The panel is only hidden while the rules are open, not freed, so it comes back with its
    // state once they close.
    EXPECT_FALSE(Market()->isVisible());
    EXPECT_TRUE(Shows("折扣券每期限购，使用最低折扣。"));
    Screenshot("discount-rules");
    ASSERT_TRUE(TapButton(shopstest::FindUnder<MyButton>(panel->GetDiscountRulePanel())));
    Step();
    EXPECT_EQ(panel->GetDiscountRulePanel(), nullptr);
    EXPECT_TRUE(Market()->isVisible());
}

// One long session in the shop. Later steps depend on earlier ones: the bought counts and the page
// reached so far decide the order of the goods and which of them is shown.
TEST_F(BlackMarketPanelTest, TheDiscountShopPaysWithTheBestTicket) {
    Open();
    // Tickets of types 3 and 5; goods 901 bought up to its limit.
    Discount(0, {{3, 1}, {5, 2}, {1, 0}}, {}, {{901, 2}});
    TapTab(3);
    EXPECT_TRUE(Market()->GetShopPage()->isVisible());
    // Goods with something left come first in file order and sold-out ones follow. 901 is already
    // at its limit and so falls behind 902.
    const std::vector<int> order = {900, 902, 901};
    ASSERT_EQ(Market()->GetDiscountGoods().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(Market()->GetDiscountGoods()[i]->Coid, order[i]) << i;
    EXPECT_EQ(Market()->GetGoodsBar()->GetText(), "01/03");
    EXPECT_EQ(Text(Market()->GetMyTicketLabel(3)), "1");
    EXPECT_EQ(Text(Market()->GetMyTicketLabel(5)), "2");
    EXPECT_EQ(Text(Market()->GetMyTicketLabel(1)), "0");
    // The lowest type held wins. Type 1 is in the list with a count of 0 and does not count, so of
    // types 3 and 5 it is 3.
    EXPECT_EQ(Market()->GetBestTicket(), 3);
    // The price is that of commodity 9003, the one the coid table gives for goods 900 and ticket
    // type 3.
    EXPECT_EQ(Text(Market()->GetTicketPrice()), "3折价格：300蓝宝石");
    EXPECT_EQ(Text(Market()->GetFullPrice()), "原价：1000蓝宝石");
    // The 900 equals the full 1000 less 100, the price with a type 1 ticket, and not 1000 less the
    // 300 shown for the ticket held.
    EXPECT_EQ(Text(Market()->GetSaving()), "900");
    EXPECT_EQ(Text(Market()->GetRemain()), "剩余：1个");
    EXPECT_FALSE(Market()->GetGoodsPicture()->getChildren().empty()) << "the train's picture";
    Screenshot("shop-train");
    ASSERT_TRUE(TapButton(Market()->GetBuyGoodsButton()));
    EXPECT_NE(Joined(TopBoxTexts()).find("您是否要购买“折扣机车”？\n原价：1000蓝宝石\n使用“3折券”花费：300蓝宝石"),
              std::string::npos)
        << Joined(TopBoxTexts());
    TapBox("使用");
    auto sent = Sent<CGThirdBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    // With a ticket the request names the discounted commodity 9003, not the goods 900.
    EXPECT_EQ(sent[0]->GetCoid(), 9003);
    EXPECT_EQ(sent[0]->GetNum(), 1);
    CGThirdBuyRes ok;
    Reply(ok);
    TapBox("确定");
    // The bought count arrives: goods 900 moves behind, the first goods shows.
    CGDiscountGoodsBuyNumNotice boughtNotice;
    // The bought count is kept under the goods id 900, although the purchase went out as 9003. One
    // was left, so a count of 1 sells it out.
    boughtNotice.SetCoid(900);
    boughtNotice.SetBuyNum(1);
    Reply(boughtNotice);
    // 901 was sold out before 900 and still comes after it, so the order does not depend on when
    // the goods ran out.
    const std::vector<int> after = {902, 900, 901};  // the sold-out ones in file order
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(Market()->GetDiscountGoods()[i]->Coid, after[i]) << i;
    // Goods 902 has no discounted commodity: held tickets count as none, no saving.
    EXPECT_EQ(Market()->GetShownGoods()->Coid, 902);
    // Tickets of types 3 and 5 are still held. The best ticket is worked out for each goods, and
    // 902 has no row in the coid table.
    EXPECT_EQ(Market()->GetBestTicket(), BlackMarketPanel::kNoTicket);
    EXPECT_FALSE(Market()->GetTicketPrice()->isVisible());
    EXPECT_FALSE(Market()->GetSaving()->isVisible());
    ASSERT_TRUE(TapButton(Market()->GetBuyGoodsButton()));
    // Without a usable ticket the box gives one price, the button reads 购买 instead of 使用, and the
    // request names the goods 902 itself.
    EXPECT_NE(Joined(TopBoxTexts()).find("您是否要购买“折扣红宝石”？\n花费：300蓝宝石"), std::string::npos)
        << Joined(TopBoxTexts());
    Screenshot("shop-no-ticket");
    TapBox("购买");
    sent = Sent<CGThirdBuyReq>();
    // One request again, although 9003 was sent earlier in this test: the count covers only what
    // has gone out since.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetCoid(), 902);
    Reply(ok);
    TapBox("确定");
    // The arrows: left disabled on the first goods, right on the last.
    EXPECT_FALSE(Market()->GetGoodsBar()->GetPre()->isEnabled());
    ASSERT_TRUE(TapButton(Market()->GetGoodsBar()->GetNext()));
    EXPECT_EQ(Market()->GetShownGoods()->Coid, 900);
    EXPECT_EQ(Text(Market()->GetRemain()), "剩余：0个");
    ASSERT_TRUE(TapButton(Market()->GetGoodsBar()->GetNext()));
    EXPECT_EQ(Market()->GetGoodsBar()->GetText(), "03/03");
    EXPECT_FALSE(Market()->GetGoodsBar()->GetNext()->isEnabled());
    EXPECT_TRUE(Market()->GetGoodsBar()->GetPre()->isEnabled());
    // Bought up to its limit: remaining 0 and no buying.
    EXPECT_EQ(Market()->GetShownGoods()->Coid, 901);
    EXPECT_EQ(Text(Market()->GetRemain()), "剩余：0个");
    EXPECT_FALSE(Market()->GetBuyGoodsButton()->isEnabled());
    Screenshot("shop-sold-out");
    // A new ticket: the notice tells the gain and the shop redraws.
    CGDiscountTicketMyNotice mine;
    // The notice carries the new total. Type 1 stood at 0, so a total of 2 is also the gain of 2
    // that the box reports.
    mine.SetDtype(1);
    mine.SetNum(2);
    Reply(mine);
    EXPECT_TRUE(Shows("获得1折券x2"));
    TapBox("确定");
    EXPECT_EQ(Text(Market()->GetMyTicketLabel(1)), "2");
    // The index counts from 0 and the bar from 1, so index 2 reads 03/03.
    EXPECT_EQ(Market()->GetGoodsIndex(), 2) << "the redraw keeps the goods page";
    EXPECT_EQ(Market()->GetGoodsBar()->GetText(), "03/03");
    EXPECT_EQ(Market()->GetShownGoods()->Coid, 901);
    // A purchase on the middle page stays there once its count arrives.
    ASSERT_TRUE(TapButton(Market()->GetGoodsBar()->GetPre()));
    ASSERT_EQ(Market()->GetShownGoods()->Coid, 900);
    boughtNotice.SetCoid(902);
    boughtNotice.SetBuyNum(1);
    Reply(boughtNotice);
    // The page number is checked here and not the goods on it, since a new count may change the
    // order of the goods.
    EXPECT_EQ(Market()->GetGoodsBar()->GetText(), "02/03");
    EXPECT_EQ(Market()->GetGoodsIndex(), 1);
    ASSERT_TRUE(TapButton(Market()->GetGoodsBar()->GetNext()));
    // The arrow must start from the page kept, 2 to 3. An arrow that still counted from the first
    // page would give 02/03.
    EXPECT_EQ(Market()->GetGoodsBar()->GetText(), "03/03") << "the arrows move from the page shown";
    Screenshot("shop-page-kept");
}

// Type 1 tickets are held but there is nothing to spend them on. The page must cope with no goods
// at all: null for the shown goods, 00/00 on the bar and no buying.
TEST_F(BlackMarketPanelTest, NoDiscountGoodsLeavesAnEmptyPage) {
    // Replaces the commodity table with a single ticket, which is not a discount goods. It has to
    // be loaded again before Open, so that the panel finds the new table when it fills its shop.
    root.Write("static_data/StaticCommodity.js", Table({Row({{0, "333"}, {1, Q("1折券")}, {3, "11"}})}));
    root.LoadStatic();
    Open();
    Discount(0, {{1, 3}});
    TapTab(3);
    EXPECT_TRUE(Market()->GetDiscountGoods().empty());
    EXPECT_EQ(Market()->GetShownGoods(), nullptr);
    EXPECT_FALSE(Market()->GetBuyGoodsButton()->isEnabled());
    EXPECT_EQ(Market()->GetGoodsBar()->GetText(), "00/00");
    EXPECT_FALSE(Market()->GetGoodsName()->isVisible());
    Screenshot("shop-empty");
}

// Covers the way out of both windows: closing the rules brings the market back, and closing the
// market leaves nothing open.
TEST_F(BlackMarketPanelTest, TheMarketRulesAndClosing) {
    Open();
    Discount(0, {});
    ASSERT_TRUE(Tap("黑市介绍", Market()));
    BlackMarketRulePanel* rule = panel->GetBlackMarketRulePanel();
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(Market()->isVisible());
    // This text is a constant of the panel class, whereas the discount rules come from the rule
    // table.
    EXPECT_TRUE(Shows(BlackMarketRulePanel::kRuleText));
    Screenshot("market-rules");
    ASSERT_TRUE(TapButton(shopstest::FindUnder<MyButton>(rule)));
    // One step is enough for the rules to go; the market itself is given 1.2 seconds after its
    // close button.
    Step();
    EXPECT_EQ(panel->GetBlackMarketRulePanel(), nullptr);
    EXPECT_TRUE(Market()->isVisible());
    ASSERT_TRUE(TapButton(Market()->GetCloseButton()));
    StepFor(1.2f);
    EXPECT_EQ(Market(), nullptr) << "closing frees the panel";
    // The pop stack must be empty too, so that no closed window is left on it.
    EXPECT_TRUE(panel->GetPopStack().empty());
}

// Works on the data class alone, without a panel. SetMyTicketNum stores the new total and returns
// the change against the old one: 2 from nothing gives 2, 5 after 2 gives 3, and 1 after 5 gives
// -4.
TEST(DiscountDataTest, NoticesSetOrAppend) {
    DiscountData data;
    EXPECT_EQ(data.SetMyTicketNum(3, 2), 2) << "a new type counts whole";
    EXPECT_EQ(data.SetMyTicketNum(3, 5), 3);
    EXPECT_EQ(data.SetMyTicketNum(3, 1), -4);
    EXPECT_EQ(data.GetMyTicketNum(3), 1);
    // A type never set reads as 0, so callers need no check for its presence.
    EXPECT_EQ(data.GetMyTicketNum(4), 0);
    data.SetShopTicketNum(2, 7);
    data.SetShopTicketNum(2, 6);
    // Setting the same type twice replaces the count; a second entry would make the size 2.
    EXPECT_EQ(data.GetShopTickets().size(), 1u);
    EXPECT_EQ(data.GetShopTicketNum(2), 6);
    data.SetBuyNum(900, 1);
    EXPECT_EQ(data.GetBuyNum(900), 1);
    EXPECT_EQ(data.GetBuyNum(901), 0);
    CGDiscountInfoRes empty;
    // The lists hold entries from the steps above, so an empty answer has to clear them and not
    // merely add nothing.
    data.setInfo(&empty);
    EXPECT_TRUE(data.GetMyTickets().empty()) << "an answer replaces all three lists";
    EXPECT_TRUE(data.GetShopTickets().empty());
    EXPECT_TRUE(data.GetBought().empty());
}

}  // namespace
