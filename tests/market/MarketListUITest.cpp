// The market as a player uses it: its tabs and their lists, the purchase of
// each kind of card through its question or the number input, the replies
// that follow, the coupon shop, the fame store, the search and the orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ArtBoxes.h"
#include "NodeQueries.h"
#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/MarketData.h"
#include "data/PartData.h"
#include "data/TaviOrderData.h"
#include "data/TrainData.h"
#include "data/TrainMarketData.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "ui/InputNumPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/SearchBox.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/TaviOrderListUI.h"
#include "ui/train/MarketFameCellRenderer.h"
#include "ui/train/MarketListCellReneerer.h"
#include "ui/train/MarketListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using M = MarketListUI;

// Every test follows one path: the small tables below feed the market, OpenMarket shows it, a tap
// on a card or tab makes the client send a request, Sent or SentIds reads that request, and Reply
// plays the server's answer. The expected prices, page counts and card orders all follow from the
// rows in WriteTables, so a changed row means changed expectations in many tests.
class MarketListUITest : public testkit::ScreenTest {
protected:
    // The tables refer to each other by id: trains name their parts, the commodity ids name a
    // part, coupon rows name an award, and awards and fame rows name a train or a part. An id
    // changed in one table has to be changed in the others too.
    void WriteTables() override {
        // Trains: 24 and 25 shown at every level, 25 also for 20 gems; 26
        // time-limited, shown up to level 10 only; 27..31 fill pages.
        struct TrainRow {
            int id;
            const char* name;
            int token, gem, timed;
            bool everyBand;
        } trains[] = {{24, "先锋号", 500, 0, 0, true},  {25, "和谐号", 300, 20, 0, true},
                      {26, "东风号", 100, 0, 1, false}, {27, "北京号", 10, 0, 0, true},
                      {28, "上海号", 10, 0, 0, true},   {29, "广州号", 10, 0, 0, true}};
        std::string t = "[", parts = "[";
        for (const TrainRow& r : trains) {
            if (t.size() > 1) t += ",";
            std::string row = "[" + std::to_string(r.id) + ",\"" + r.name + "\",\"\",1,1,500,2000,200,100,120,30,0,\"\",\"\",0," +
                              std::to_string(r.token) + "," + std::to_string(r.gem);
            // Twelve level bands. The first one is filled for each train, the rest only with
            // everyBand, which is what makes 26 disappear at the higher levels.
            for (int b = 0; b < 12; ++b) row += (b == 0 || r.everyBand) ? ",1000" : ",0";
            // Part ids are the train id times ten plus 1 to 4, so train 24 owns 241 to 244 and its
            // head, the third kind, is 243. The commodity, award and fame tables below rely on
            // that number.
            for (int k = 1; k <= 4; ++k) row += "," + std::to_string(r.id * 10 + k);
            t += row + ",0,0,1,10,0," + std::to_string(r.timed) + "]";
            const char* kinds[] = {"车厢", "底盘", "车头", "图纸"};
            for (int k = 1; k <= 4; ++k) {
                if (parts.size() > 1) parts += ",";
                // The price in points is 7 + 2k, giving 9, 11, 13 and 15 for the four kinds. The
                // head, with k = 3, costs the 13 points that the purchase test expects.
                parts += "[" + std::to_string(r.id * 10 + k) + ",\"" + r.name + kinds[k - 1] + "\"," +
                         std::to_string(k - 1) + "," + std::to_string(r.id) + ",0,0," + std::to_string(7 + 2 * k) +
                         ",0]";
            }
        }
        root.Write("static_data/StaticTrain.js", t + "]");
        root.Write("static_data/StaticPart.js", parts + "]");
        // One gem-market part: commodity 900, the head of 24, 88 gems.
        root.Write("static_data/StaticCommodity.js", R"([[900,"金车头","",88,1,0,11,0,0]])");
        // Ties commodity 900 to part 243. The gem card is titled with the part's name, not with
        // the commodity's own.
        root.Write("static_data/StaticCommodityIds.js", "[[900,243]]");
        // Coupon rows: a train, a part, a word, gold (not offered), an empty group.
        root.Write("static_data/StaticMoneyScoreShop.js",
                   R"([[1,"先锋号整车",11,120],[2,"先锋号车头",12,40],[3,"福字",13,10],[4,"金币",14,5],[5,"空",99,1]])");
        // Columns one to three are the award group, the kind of goods and the id: group 11 gives
        // train 24, group 12 gives part 243. Group 99, named by the last coupon row, is left out
        // on purpose so that the row has nothing to offer.
        root.Write("static_data/StaticAward.js",
                   "[[11,1,24,0,0,0,1,1,0],[12,3,243,0,0,0,1,1,0],[13,25,7,0,0,0,1,1,0],[14,2,0,0,0,0,100,100,0]]");
        // The last column is the part whose properties the card can show; -1 means that there is
        // none.
        root.Write("static_data/StaticFameStore.js",
                   R"([[1,0,0,300,"fame_gold.png","金币礼包",-1],[2,0,0,500,"part_243.png","先锋号车头礼",243]])");
    }

    // The base SetUp goes first, then the balances are laid over the player info. The 1000 gems
    // come back as the balance on the gem tab.
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        Info()->SetRmb(1000);
        Info()->SetToken(5000);
    }

    CGPlayerInfoNotice* Info() { return player()->GetPlayerInfo(); }
    M* Market() { return panel->GetmarketListUI(); }

    // Opens the market as the HUD button does and lets it fly in.
    M* OpenMarket() {
        // Goes through the player's request rather than straight to the panel, then waits out the
        // fly-in so that buttons are tapped in their final places. What was sent while opening is
        // thrown away, so a test that compares the sent messages sees just those it caused itself.
        player()->ReqMarketList(0);
        StepFor(1.2f);
        (void)TakeSent();
        return Market();
    }
    // The wait matters: the cells of the list are freed only when the fly-out has ended.
    void CloseMarket() {
        panel->OnHideTrainMarketList();
        StepFor(1.2f);
    }
    // A tab has an up and a down button, and the down one is tapped when the up one is missing or
    // hidden. This lets a test tap the tab that is already open, as the card layout test does with
    // the trains.
    bool TapTab(int tab) {
        MyButton* up = Market()->GetTabs()->GetUp(tab);
        return up != nullptr && up->isVisible() ? TapButton(up) : TapButton(Market()->GetTabs()->GetDown(tab));
    }
    bool TabShown(int tab) { return Market()->GetTabs()->IsTabShown(tab); }

    // Walks the current list depth first, so the cells come out in the order of the children, and
    // a hidden cell is left out while its children are still searched. The walk has no null check:
    // GetCurList() must return a node.
    template <class Cell>
    std::vector<Cell*> Cells() {
        std::vector<Cell*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* c = dynamic_cast<Cell*>(n))
                if (c->isVisible()) out.push_back(c);
            for (engine::Node* child : n->getChildren()) walk(child);
        };
        walk(Market()->GetCurList());
        return out;
    }
    // The texts of the cards shown, card by card (empty places as "").
    std::vector<std::string> CardTitles() {
        // An empty place counts as a cell too, so a page with one train yields its name and three
        // empty strings.
        std::vector<std::string> names;
        for (MarketListCellReneerer* c : Cells<MarketListCellReneerer>()) names.push_back(c->GetName());
        return names;
    }
    // Looks through the open page only and returns null when no card shows the text. The pointer
    // is good until the list is rebuilt, so look the card up again after a purchase, a search or a
    // page turn.
    MarketListCellReneerer* Card(const std::string& text) {
        for (MarketListCellReneerer* c : Cells<MarketListCellReneerer>())
            if (Shows(text, c)) return c;
        return nullptr;
    }
    // Compares whole texts, so a question must match to the last character, including its price
    // and its name.
    bool BoxShows(const std::string& text) {
        for (const std::string& s : TopBoxTexts())
            if (s == text) return true;
        return false;
    }
    // ASSERT_TRUE leaves just this helper when it fails; the calling test goes on and will then
    // fail at its own checks.
    void Search(const std::string& text) {
        Market()->GetSearch()->SetText(text);
        ASSERT_TRUE(TapButton(Market()->GetSearch()->GetButton()));
    }
    // Each pair is a product id and its bought flag. The array and its elements are made on the
    // heap and handed to the notice as pointers; nothing is deleted here.
    void SendFame(const std::vector<std::pair<int, int>>& products) {
        CGFameStoreNotice notice;
        auto** list = new CGFameElement*[products.size()];
        for (size_t i = 0; i < products.size(); ++i) {
            list[i] = new CGFameElement();
            list[i]->SetProductID(static_cast<short>(products[i].first));
            list[i]->SetHasBuy(static_cast<short>(products[i].second));
        }
        notice.SetPFameList(list);
        notice.SetFameListLen(static_cast<int>(products.size()));
        Reply(notice);
    }
    // Plays the notice that brings a bought train. It has to come before ReplyBuy, because the
    // client keeps the train from the notice and the purchase reply then decides what happens to
    // it.
    void SendTrainAdded(int inBagId, int type) {
        CGAddItemTrainNotice added;
        auto* item = new CGItemListElement();
        item->SetBagID(BagType_Train);
        item->SetInBagID(static_cast<short>(inBagId));
        item->SetNumber(1);
        auto* e = new CGItemListElementTrain();
        e->SetTrainTypeID(static_cast<short>(type));
        e->SetCaptainID(NetInvalidID);
        e->SetInService(TRAIN_IN_SERVICE);
        added.SetPItemElement(item);
        added.SetPItmeTrain(e);
        Reply(added);
    }
    // Like the train notice, it goes out before ReplyBuy: the parts are gathered until the reply
    // lists them. The number is written both to the item and to the part element.
    void SendPartAdded(int inBagId, int partType, int number) {
        CGAddItemPartNotice added;
        auto* item = new CGItemListElement();
        item->SetBagID(BagType_Part);
        item->SetInBagID(static_cast<short>(inBagId));
        item->SetNumber(static_cast<short>(number));
        auto* part = new CGItemListElementPart();
        part->SetPartTypeID(static_cast<short>(partType));
        part->SetPartNumber(static_cast<short>(number));
        added.SetPItemElement(item);
        added.SetPItemPart(part);
        Reply(added);
    }
    // Answers the boxes on top with their "确定".
    void CloseBoxes() {
        while (box()->GetShownNode() != nullptr) box()->SetShow(false, true);
    }
    // One reply serves both train and part purchases and carries no goods, only the result: 0 for
    // success, 5 for a full garage, and 777 here as a refusal with an error text.
    void ReplyBuy(int res) {
        CGBuyItemRes reply;
        reply.SetRes(static_cast<short>(res));
        Reply(reply);
    }
};

TEST_F(MarketListUITest, OpensOnTheTrainsWithTheirPricesAndPages) {
    M* market = OpenMarket();
    ASSERT_NE(market, nullptr);
    EXPECT_TRUE(market->isVisible());
    // placeholder
    EXPECT_EQ(market->GetTab(), M::TAB_TRAIN);
    EXPECT_TRUE(Shows("大卖场", market));
    // Five trains for points at level 10 (the gem price wins for 25), two a row.
    EXPECT_EQ(CardTitles(), (std::vector<std::string>{"先锋号", "和谐号", "北京号", "上海号"}));
    EXPECT_TRUE(Shows("500点卷", Card("先锋号")));
    EXPECT_TRUE(Shows("20宝石", Card("和谐号")));
    EXPECT_FALSE(Shows("300点卷", Card("和谐号")));
    // Five trains at four places a page make two pages.
    EXPECT_EQ(market->GetPageBar()->GetText(), "001/002");
    EXPECT_TRUE(FindButton("买点卷", market) != nullptr);
    Screenshot("market_trains");
    ASSERT_TRUE(TapButton(market->GetPageBar()->GetNext()));
    EXPECT_EQ(market->GetPageBar()->GetText(), "002/002");
    EXPECT_EQ(CardTitles(), (std::vector<std::string>{"广州号", "", "", ""})) << "empty places fill the page";
    EXPECT_TRUE(Shows("神马都没有。。。。。。", market->GetCurList()));
    // The page survives closing and opening again.
    CloseMarket();
    EXPECT_FALSE(market->isVisible());
    OpenMarket();
    EXPECT_EQ(market->GetPageBar()->GetText(), "002/002");
}

// Each train and part card keeps its buy button inside itself, clear of
// the name and the price, at the size of its art.
TEST_F(MarketListUITest, ACardsBuyButtonStandsInsideTheCardClearOfItsTexts) {
    OpenMarket();
    for (int tab : {M::TAB_TRAIN, M::TAB_PART}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(TapTab(tab));
        const std::vector<MarketListCellReneerer*> cards = Cells<MarketListCellReneerer>();
        ASSERT_FALSE(cards.empty());
        for (MarketListCellReneerer* card : cards) {
            if (card->GetBuyButton() == nullptr) continue;  // an empty place
            SCOPED_TRACE(card->GetName());
            const engine::Size art = testkit::ArtSize("traingaragecellmarket1.png");
            // The card's origin is its centre, so half the art's size is taken off on both axes to
            // get the corner of its box.
            const engine::Vec2 centre = card->convertToWorldSpace(engine::Vec2());
            const engine::Rect box(centre.x - art.width / 2.f, centre.y - art.height / 2.f, art.width, art.height);
            const engine::Rect buy = testkit::ArtBoxAt(card->GetBuyButton(), "restart_up.png");
            EXPECT_TRUE(testkit::Inside(buy, box)) << testkit::Describe(buy) << " leaves " << testkit::Describe(box);
            for (const std::string& text : testkit::VisibleTextsUnder(card)) {
                MyLabelTTF* label = testkit::FindLabel(card, text);
                if (label == nullptr || label->getParent() == card->GetBuyButton()) continue;
                // The caption may sit deeper than one level below the button, so all ancestors of
                // the label are checked before it counts as a text of the card.
                bool onButton = false;
                for (engine::Node* n = label; n != nullptr; n = n->getParent()) onButton |= n == card->GetBuyButton();
                if (onButton) continue;  // its caption
                EXPECT_FALSE(testkit::Overlap(testkit::TextBox(label), buy))
                    << text << " " << testkit::Describe(testkit::TextBox(label)) << " under " << testkit::Describe(buy);
            }
        }
        Screenshot("cards-" + std::to_string(tab));
    }
}

TEST_F(MarketListUITest, TheFameTabShowsFromLevel90AndTheTimedTabOnlyWithTimedGoods) {
    struct Case {
        int level;
        bool fame, timed;
    } cases[] = {{10, false, true}, {89, false, false}, {90, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Info()->SetLevel(static_cast<short>(c.level));
        // The lists depend on the level, so the market data is marked for rebuilding before the
        // next opening. Levels 89 and 90 stand on both sides of the fame limit.
        player()->GetMarketData()->SetNeedReInit();
        M* market = OpenMarket();
        EXPECT_EQ(TabShown(M::TAB_FAME), c.fame);
        EXPECT_EQ(TabShown(M::TAB_TIME), c.timed);
        EXPECT_TRUE(TabShown(M::TAB_PART) && TabShown(M::TAB_TRAIN) && TabShown(M::TAB_RMB) && TabShown(M::TAB_COUPON));
        // "高级车" is raised in orange, the other tabs plain.
        for (int tab : {M::TAB_PART, M::TAB_RMB, M::TAB_COUPON}) {
            auto* raised = dynamic_cast<engine::Sprite*>(market->GetTabs()->GetUp(tab)->getNormalImage());
            ASSERT_NE(raised, nullptr);
            EXPECT_EQ(raised->getFrameName(), tab == M::TAB_RMB ? "topitem_orange_nor.png" : "topitem_nor.png") << tab;
        }
        Screenshot("market_tabs_level_" + std::to_string(c.level));
        (void)market;
        CloseMarket();
    }
    // The timed tab lists the timed train, then its parts, unfiltered.
    Info()->SetLevel(10);
    player()->GetMarketData()->SetNeedReInit();
    OpenMarket();
    ASSERT_TRUE(TapTab(M::TAB_TIME));
    // The train and its four parts make five entries; the fourth part falls on the second page.
    EXPECT_EQ(CardTitles(), (std::vector<std::string>{"东风号", "东风号车厢", "东风号底盘", "东风号车头"}));
    Screenshot("market_timed");
}

TEST_F(MarketListUITest, EachKindOfCardBuysItsOwnWay) {
    M* market = OpenMarket();
    // A train for points: the question, then the purchase of one.
    ASSERT_TRUE(TapButton(Card("先锋号")->GetBuyButton()));
    EXPECT_TRUE(BoxShows("你确认要花费500点卷购买先锋号吗?"));
    Screenshot("market_buy_train_question");
    ASSERT_TRUE(TapBox("是"));
    auto trains = Sent<CGBuyTrainReq>();
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains[0]->GetTrainTypeID(), 24);
    EXPECT_EQ(trains[0]->GetNum(), 1);
    EXPECT_EQ(trains[0]->GetIsMaterial(), 0);
    // No train notice was played before this reply, and that absence alone turns the success into
    // a material.
    ReplyBuy(0);
    EXPECT_TRUE(BoxShows("购买成功，机车材料+1")) << "no train came: it went to the materials";
    CloseBoxes();

    // A train with a gem price: the number input, no question.
    ASSERT_TRUE(TapButton(Card("和谐号")->GetBuyButton()));
    InputNumPanel* input = panel->GetInputNumPanel();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetType(), InputNumPanel::InputNum_Type_BuyTrain);
    // The limit does not come from the balance: 1000 gems at 20 each would pay for 50.
    EXPECT_EQ(input->GetMax(), 64);
    EXPECT_TRUE(TopBoxTexts().empty());
    Screenshot("market_buy_gem_train_input");
    panel->OnHideInputNumPanel(market);
    Step();
    EXPECT_TRUE(SentIds().empty());

    // A part for points: the question, then one part.
    ASSERT_TRUE(TapTab(M::TAB_PART));
    ASSERT_NE(Card("先锋号车头"), nullptr);
    EXPECT_TRUE(Shows("13点卷", Card("先锋号车头")));
    ASSERT_TRUE(TapButton(Card("先锋号车头")->GetBuyButton()));
    EXPECT_TRUE(BoxShows("你确认要花费13点卷购买先锋号车头吗?"));
    ASSERT_TRUE(TapBox("是"));
    auto parts = Sent<CGBuyPartReq>();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->GetPartTypeID(), 243);
    // Zero marks a purchase for points, without a commodity.
    EXPECT_EQ(parts[0]->GetCoid(), 0);
    EXPECT_EQ(parts[0]->GetNum(), 1);
    ReplyBuy(0);
    CloseBoxes();

    // A gem-market part: the number input with its commodity.
    ASSERT_TRUE(TapTab(M::TAB_RMB));
    MarketListCellReneerer* gemPart = Card("88宝石");
    ASSERT_NE(gemPart, nullptr);
    EXPECT_EQ(gemPart->GetKind(), TrainMarketData::KIND_GEM_PART);
    ASSERT_TRUE(TapButton(gemPart->GetBuyButton()));
    input = panel->GetInputNumPanel();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetType(), InputNumPanel::InputNum_Type_BuyPart);
    EXPECT_TRUE(TopBoxTexts().empty() || !BoxShows("你确认要花费88宝石购买先锋号车头吗?"));
    panel->OnHideInputNumPanel(market);
    Step();

    // A coupon-shop train: the exchange question, then its row.
    ASSERT_TRUE(TapTab(M::TAB_COUPON));
    ASSERT_TRUE(TapButton(Card("120购物券")->GetBuyButton()));
    EXPECT_TRUE(BoxShows("你确认要花费120购物券兑换先锋号整车吗?"));
    ASSERT_TRUE(TapBox("是"));
    auto coupons = Sent<CGMoneyScoreBuyReq>();
    ASSERT_EQ(coupons.size(), 1u);
    // The request names the row of the coupon shop, 1, not the award group 11 or the train 24
    // behind it.
    EXPECT_EQ(coupons[0]->GetIdx(), 1);
}

TEST_F(MarketListUITest, APartPurchaseListsThePartsItBroughtAndRefreshesTheCounts) {
    OpenMarket();
    ASSERT_TRUE(TapTab(M::TAB_PART));
    MarketListCellReneerer* head = Card("先锋号车头");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(Shows("车头 × 0", head));
    ASSERT_TRUE(TapButton(head->GetBuyButton()));
    ASSERT_TRUE(TapBox("是"));
    (void)TakeSent();
    // One part was asked for and two arrive, so the box below proves that the text is built from
    // the notice and not from the request.
    SendPartAdded(5, 243, 2);
    ReplyBuy(0);
    EXPECT_TRUE(BoxShows("配件购买成功！获得配件\n[先锋号车头×2]\n已放入零件仓库!"));
    EXPECT_EQ(player()->__fReq("AddItemPartNotice_DataVec"), nullptr);
    EXPECT_EQ(Market()->GetPageBar()->GetText(), "001/005") << "the page stays";
    head = Card("先锋号车头");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(Shows("车头 × 2", head)) << "the list was rebuilt with the new count";
    Screenshot("market_parts_after_buying");
    CloseBoxes();

    // A refusal shows its error and leaves no parts behind for the next purchase.
    ASSERT_TRUE(TapButton(Card("先锋号车厢")->GetBuyButton()));
    ASSERT_TRUE(TapBox("是"));
    (void)TakeSent();
    // The part arrives although the purchase is then refused; had it stayed in the kept list, the
    // next success would name it as well.
    SendPartAdded(6, 241, 1);
    ReplyBuy(777);
    EXPECT_TRUE(Shows("777 a\n777 b\n777 c"));
    EXPECT_EQ(player()->__fReq("AddItemPartNotice_DataVec"), nullptr);
}

TEST_F(MarketListUITest, TrainPurchaseRepliesByResult) {
    struct Case {
        const char* what;
        bool trainArrives;
        int res;
        const char* text;
        bool switched;
    } cases[] = {
        {"a new train", true, 0, "购买成功", true},
        {"to the materials", false, 0, "购买成功，机车材料+1", false},
        {"garage full", true, 5, "机车购买成功！\n机车槽已满，自动封存！\n请查看机车材料", false},
        {"refused", false, 777, "777 a\n777 b\n777 c", false},
    };
    // Raised for every train that arrives, so each gets its own place: 51 in the first case, 52 in
    // the third, 53 after the loop.
    int bag = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = player()->GetTrainData() != nullptr ? player()->GetTrainData()->GetInBagID() : -1;
        OpenMarket();
        ASSERT_TRUE(TapButton(Card("先锋号")->GetBuyButton()));
        ASSERT_TRUE(TapBox("是"));
        ASSERT_EQ(Sent<CGBuyTrainReq>().size(), 1u);
        if (c.trainArrives) SendTrainAdded(++bag, 24);
        ReplyBuy(c.res);
        EXPECT_TRUE(Shows(c.text)) << TopBoxTexts().size();
        EXPECT_EQ(player()->__fReq("AddItemTrainNotice_TrainData"), nullptr) << "taken on every result";
        EXPECT_EQ(player()->__fReq("BuyTrainReq"), nullptr);
        TrainData* current = player()->GetTrainData();
        // Only the first case makes the new train the current one. After it the current train
        // stays 51, even when 52 arrives with the garage full.
        EXPECT_EQ(current != nullptr ? current->GetInBagID() : -1, c.switched ? bag : before);
        CloseBoxes();
    }
    // A train paid in gems is answered by the third-party purchase reply,
    // which lets go of the kept train as well.
    OpenMarket();
    ASSERT_TRUE(TapButton(Card("先锋号")->GetBuyButton()));
    ASSERT_TRUE(TapBox("是"));
    (void)TakeSent();
    SendTrainAdded(++bag, 24);
    // Checks that the train really is kept first; otherwise finding nothing after the reply would
    // prove nothing.
    ASSERT_NE(player()->__fReq("AddItemTrainNotice_TrainData"), nullptr);
    CGThirdBuyRes third;
    Reply(third);
    EXPECT_EQ(player()->__fReq("AddItemTrainNotice_TrainData"), nullptr);
    EXPECT_EQ(player()->__fReq("BuyTrainReq"), nullptr);
    CloseBoxes();
    // A reply that nobody waits for changes nothing and shows nothing.
    ReplyBuy(0);
    EXPECT_EQ(box()->GetShownNode(), nullptr);
}

TEST_F(MarketListUITest, TheCouponShopOffersTrainsPartsAndWordsAndAsksForTheBalance) {
    M* market = OpenMarket();
    ASSERT_TRUE(TapTab(M::TAB_COUPON));
    EXPECT_EQ(SentIds(), std::vector<int>{CG_MONEY_SCORE_REQ});
    std::vector<int> kinds;
    for (MarketListCellReneerer* c : Cells<MarketListCellReneerer>()) kinds.push_back(c->GetKind());
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, 5, -1})) << "gold and the empty group are skipped";
    // Counts the offers themselves, without the empty place that fills the page.
    EXPECT_EQ(market->GetCouponEntries().size(), 3u);
    EXPECT_TRUE(Shows("10购物券", market->GetCurList()));
    CGMoneyScoreRes balance;
    balance.SetScore(260);
    Reply(balance);
    EXPECT_STREQ(market->GetCouponLabel()->GetString(), "购物券：260");
    EXPECT_TRUE(Shows("每充值1蓝宝石，获得1购物券，系统赠送的蓝宝石不能获得购物券", market));
    Screenshot("market_coupons");
    // A word has no name to search by: any search drops it.
    Search("先锋");
    kinds.clear();
    for (MarketListCellReneerer* c : Cells<MarketListCellReneerer>()) kinds.push_back(c->GetKind());
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, -1, -1}));
}

TEST_F(MarketListUITest, TheSearchFiltersTheOpenTabAndATabSwitchDropsItButKeepsTheText) {
    M* market = OpenMarket();
    Search("号");
    EXPECT_EQ(CardTitles().size(), 4u) << "every train name holds it";
    Search("先锋");
    EXPECT_EQ(CardTitles(), (std::vector<std::string>{"先锋号", "", "", ""}));
    EXPECT_EQ(market->GetPageBar()->GetText(), "001/001");
    Screenshot("market_search");
    Search("先锋号先锋号先锋号");
    EXPECT_EQ(CardTitles(), (std::vector<std::string>{"", "", "", ""})) << "longer than every name";
    Search("");
    EXPECT_EQ(market->GetPageBar()->GetText(), "001/002") << "an empty field lists everything";

    Search("和谐");
    ASSERT_TRUE(TapTab(M::TAB_PART));
    // The filter and the text in the field are separate: the switch ends the first and keeps the
    // second, so a tap on the button below applies the old text to the parts.
    EXPECT_FALSE(market->GetSearch()->IsActive());
    EXPECT_EQ(market->GetSearch()->GetText(), "和谐");
    // Five untimed trains with four parts each give 20 cards, or five pages.
    EXPECT_EQ(market->GetPageBar()->GetText(), "001/005") << "all parts: the search is off";
    ASSERT_TRUE(TapButton(market->GetSearch()->GetButton()));
    EXPECT_EQ(CardTitles(), (std::vector<std::string>{"和谐号车厢", "和谐号底盘", "和谐号车头", "和谐号图纸"}));
    // Closing and opening again switches the search off, too.
    CloseMarket();
    OpenMarket();
    EXPECT_EQ(market->GetPageBar()->GetText(), "001/005");
}

TEST_F(MarketListUITest, TheFameStoreShowsItsProductsRefreshesAndExchanges) {
    Info()->SetLevel(90);
    // Counts the refreshes already used: 5 free ones less 4 leave 1. The successful refresh below
    // uses the last, and the button goes dead.
    Info()->SetFameStoreFreshNum(4);
    SendFame({{1, 0}, {2, 1}, {77, 0}});
    M* market = OpenMarket();
    ASSERT_TRUE(TapTab(M::TAB_FAME));
    EXPECT_STREQ(market->GetFreshLabel()->GetString(), "剩余刷新次数：1");
    EXPECT_TRUE(market->GetFameFreshButton()->isEnabled());
    auto cells = Cells<MarketFameCellRenderer>();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(Shows("金币礼包", cells[0]));
    EXPECT_TRUE(Shows("300声望", cells[0]));
    EXPECT_TRUE(cells[0]->GetBuyButton()->isEnabled());
    EXPECT_FALSE(cells[1]->GetBuyButton()->isEnabled()) << "bought already";
    EXPECT_TRUE(Shows("点击查看属性", cells[1]));
    EXPECT_FALSE(Shows("点击查看属性", cells[0]));
    EXPECT_EQ(cells[2]->GetRow(), nullptr) << "a product missing from the table";
    EXPECT_TRUE(Shows("神马都没有。。。。。。", cells[2]));
    EXPECT_TRUE(Shows("\t声望商店每天0点刷新，每天有5次免费刷新的机会", market));
    Screenshot("market_fame");

    ASSERT_TRUE(TapButton(cells[0]->GetBuyButton()));
    EXPECT_TRUE(BoxShows("你确认要花费300声望购买吗？"));
    ASSERT_TRUE(TapBox("是"));
    auto bought = Sent<CGBuyFameProductReq>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->GetProductID(), 1);
    CloseBoxes();

    ASSERT_TRUE(Tap("刷新", market));
    EXPECT_EQ(SentIds(), std::vector<int>{CG_RANDOM_FAME_PRODUCT_REQ});
    CGRandomFameProductRes ok;
    Reply(ok);
    EXPECT_STREQ(market->GetFreshLabel()->GetString(), "剩余刷新次数：0");
    EXPECT_FALSE(market->GetFameFreshButton()->isEnabled());
    Screenshot("market_fame_no_refresh_left");

    // The part product shows its train's properties; a tab tap hides them.
    cells = Cells<MarketFameCellRenderer>();
    ASSERT_GE(cells.size(), 2u);
    cells[1]->OnClickThis(nullptr);
    EXPECT_TRUE(market->GetPropPopup()->IsShown());
    ASSERT_TRUE(TapTab(M::TAB_TRAIN));
    EXPECT_FALSE(market->GetPropPopup()->IsShown());
}

TEST_F(MarketListUITest, TheGemMarketShowsTheBalanceAndOrdersAskTheServerOnlyWhenNeeded) {
    M* market = OpenMarket();
    ASSERT_TRUE(TapTab(M::TAB_RMB));
    EXPECT_STREQ(market->GetGemLabel()->GetString(), "1000宝石");
    EXPECT_EQ(CardTitles(), (std::vector<std::string>{"和谐号", "先锋号车头", "", ""}));
    Screenshot("market_gems");
    ASSERT_TRUE(Tap("账单", market));
    auto asked = Sent<CGTaviOrderOptReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->GetOptTag(), TAVI_ORDER_OPTTAG_LIST);
    EXPECT_EQ(asked[0]->GetOptData(), static_cast<double>(player()->GetMod()->GetLastOrderID()));
    // Once the list is known, "账单" opens it without asking.
    while (box()->GetShownNode() != nullptr) box()->SetShow(false, true);
    CGTaviOrderOptRes listed;
    // Puts the answer straight into the model instead of playing it through Reply; having it there
    // is what lets the next tap open the list without a request.
    player()->GetMod()->SetTOORes(listed);
    ASSERT_TRUE(Tap("账单", market));
    EXPECT_TRUE(SentIds().empty());
    ASSERT_NE(panel->GetTaviOrderListUI(), nullptr);
    EXPECT_TRUE(panel->GetTaviOrderListUI()->isVisible());
    Screenshot("market_orders");
}

TEST_F(MarketListUITest, ShowRmbTrainOpensTheGemMarketNextAndACardTapShowsProperties) {
    M* market = Market();
    // Called while the market is still closed: it sets the tab for the next opening.
    market->ShowRmbTrain();
    OpenMarket();
    EXPECT_EQ(market->GetTab(), M::TAB_RMB);
    CloseMarket();
    OpenMarket();
    EXPECT_EQ(market->GetTab(), M::TAB_RMB) << "the tab stays";
    ASSERT_TRUE(TapTab(M::TAB_TRAIN));
    MarketListCellReneerer* card = Card("先锋号");
    ASSERT_NE(card, nullptr);
    card->OnClickThis(nullptr);
    EXPECT_TRUE(market->GetPropPopup()->IsShown());
    Screenshot("market_train_properties");
    // Turning the page has to hide the properties, since the card they belong to is no longer
    // shown.
    ASSERT_TRUE(TapButton(market->GetPageBar()->GetNext()));
    EXPECT_FALSE(market->GetPropPopup()->IsShown());
    // Closing frees the cells of the trains list once the fly-out ends.
    CloseMarket();
    EXPECT_TRUE(Cells<MarketListCellReneerer>().empty());
}

}  // namespace
