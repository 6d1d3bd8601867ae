// The number input as a player uses it: opened over a market, warehouse or
// workshop screen, "-", "+", "最大" and typed counts, "确定" with its
// confirmation and price, the request that goes out, and closing back to
// the caller.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "data/DepotData.h"
#include "data/PartData.h"
#include "ui/InputNumPanel.h"
#include "ui/train/AssemblePanel.h"
#include "ui/train/MarketListUI.h"
#include "ui/train/TrainGarageListUI.h"
#include "util/FuncDefine.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Takes the number dialog down its whole path: a caller screen opens, the dialog goes over it, a
// count is set and confirmed, and the outcome is read back as field text, box text and sent
// requests. The table rows and the bag reply supply the prices and stock behind the expected
// maxima and texts. Stock has to be sent before the dialog opens, because its maximum is read
// right after. Once a sale or purchase has closed the dialog, its old pointer is not used again.
const char* const kPrompt = "请输入机车密码，1~4个数字";

class InputNumPanelTest : public UiFixture {
protected:
    void WriteTables() override {
        // Train 24: 120 points; 26: 50 gems; parts 241..244 of type 24
        // (value 9); commodity 900 (30 gems).
        std::string trains = "[";
        // Each pair is the train id and the number that ends the price columns. With 0 a purchase
        // is expected in points at 120 each; with 50 it is expected in gems at 50 each, although
        // the 120 stands in both rows.
        for (auto t : {std::make_pair(24, 0), std::make_pair(26, 50)}) {
            if (trains.size() > 1) trains += ",";
            std::string row = "[" + std::to_string(t.first) + ",\"先锋" + std::to_string(t.first) +
                              "\",\"\",1,1,500,2000,200,100,120,30,0,\"\",\"\",0,120," + std::to_string(t.second);
            for (int b = 0; b < 12; ++b) row += ",0";
            // The first three of these four columns name the parts of a set and the 0 after them
            // asks for nothing, so three parts complete train 24. Train 26 has no set.
            row += t.first == 24 ? ",241,242,243,0" : ",0,0,0,0";
            trains += row + ",0,0,1,10,10,0]";
        }
        root.Write("static_data/StaticTrain.js", trains + "]");
        root.Write("static_data/StaticPart.js",
                   "[[241,\"车厢\",0,24,0,0,9,0],[242,\"底盘\",1,24,0,0,9,0],[243,\"车头\",2,24,0,0,9,0]]");
        root.Write("static_data/StaticCommodity.js", "[[900,\"金车头\",\"\",30,1,0,11,0,0]]");
    }

    // Fills the depot through a server reply. The two arrays run in parallel: entry i of the first
    // carries the bag place and count, entry i of the second the part type, so both need the same
    // length and order.
    void SendBag(const std::vector<std::pair<int, int>>& parts) {  // (part type, count), in-bag ids from 1
        CGItemListRes res;
        res.SetPacketType(BagType_Part);
        const int n = static_cast<int>(parts.size());
        auto** items = new CGItemListElement*[n];
        auto** elements = new CGItemListElementPart*[n];
        for (int i = 0; i < n; ++i) {
            items[i] = new CGItemListElement();
            items[i]->SetBagID(BagType_Part);
            // Places count from 1: {{241, 5}} becomes place 1 with five of part 241, which is why
            // the selling tests open the dialog with id 1.
            items[i]->SetInBagID(static_cast<short>(i + 1));
            items[i]->SetNumber(static_cast<short>(parts[i].second));
            elements[i] = new CGItemListElementPart();
            elements[i]->SetPartTypeID(static_cast<short>(parts[i].first));
        }
        res.SetPItemList(items);
        res.SetItemListLen(n);
        res.SetPItemListPart(elements);
        res.SetItemListPartLen(n);
        Reply(res);
    }

    // The warehouse as the caller; what its opening asks the server (the
    // upgrade half price) is not the dialog's and is dropped.
    TrainGarageListUI* OpenGarage() {
        panel->OnShowGarage();
        (void)TakeSent();
        return panel->GetgaragePanel();
    }
    // The meaning of id follows type: a bag place when selling parts, a part type when buying
    // them, a train type otherwise. extra is a commodity id or 0. The result is null when no
    // dialog was made, so callers assert on it first.
    InputNumPanel* OpenInput(int type, engine::Node* caller, int id, int extra) {
        panel->OnShowInputNumPanel(type, caller, id, extra);
        Step();
        return panel->GetInputNumPanel();
    }
    // An empty field and a closed dialog both give an empty text, so an empty result alone does
    // not tell them apart.
    std::string Field() const {
        std::string text;
        if (InputNumPanel* input = panel->GetInputNumPanel()) input->GetInput()->GetContentStr(text);
        return text;
    }
    // Writes the field directly instead of through the keyboard, which lets a test put in counts
    // above the maximum, letters or nothing. There is no null check, so the dialog must be open.
    void Type(const std::string& text) { panel->GetInputNumPanel()->GetInput()->setContentStr(text.c_str()); }
    bool BoxShows(const std::string& text) {
        for (const std::string& t : TopBoxTexts())
            if (t == text) return true;
        return false;
    }
    // Answers the lock prompt when one shows.
    void PassLockPrompt() {
        if (BoxShows(kPrompt)) {
            Screenshot("lock_prompt");
            TapBox("确定");
        }
    }
};

TEST_F(InputNumPanelTest, MinusPlusAndMaxKeepTheCountWithinTheMaximum) {
    SendBag({{241, 5}});
    TrainGarageListUI* garage = OpenGarage();
    InputNumPanel* input = OpenInput(InputNumPanel::InputNum_Type_SellPart, garage, 1, 0);
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(garage->isVisible()) << "the caller is hidden";
    EXPECT_EQ(input->GetMax(), 5);
    EXPECT_EQ(Field(), "1");
    Screenshot("opened");
    // A typed count is first cut to the maximum of 5 and then changed by one: 9 with minus gives 5
    // - 1 = 4, and 9 with plus stays 5. An empty field counts as 0, so plus gives 1, and minus
    // stops at 1 while there is stock.
    struct Case {
        const char* typed;
        const char* button;
        const char* shown;
    } cases[] = {
        {"9", "-", "4"}, {"9", "+", "5"}, {"3", "-", "2"}, {"3", "+", "4"}, {"1", "-", "1"},
        {"0", "+", "1"}, {"5", "+", "5"}, {"2", "最大", "5"}, {"", "+", "1"}, {"", "-", "1"},
    };
    for (const Case& c : cases) {
        Type(c.typed);
        ASSERT_TRUE(Tap(c.button, input));
        EXPECT_EQ(Field(), c.shown) << "\"" << c.typed << "\" then " << c.button;
    }
    Type("9");
    Tap("-", input);
    Screenshot("minus_from_nine");
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(InputNumPanelTest, NothingLeftMeansNoCountAndOkAsksForOne) {
    TrainGarageListUI* garage = panel->GetgaragePanel();
    InputNumPanel* input = OpenInput(InputNumPanel::InputNum_Type_SellPart, garage, 7, 0);  // no such part
    ASSERT_NE(input, nullptr);
    // No bag was sent, so place 7 is empty and the maximum is 0. That outweighs the usual lowest
    // count of 1: plus leaves 0 in the field.
    EXPECT_EQ(input->GetMax(), 0);
    ASSERT_TRUE(Tap("+", input));
    EXPECT_EQ(Field(), "0");
    ASSERT_TRUE(Tap("确定", input));
    const std::vector<std::string> hud = HudLines();
    EXPECT_NE(std::find(hud.begin(), hud.end(), "请输入数量"), hud.end());
    EXPECT_TRUE(TopBoxTexts().empty()) << "no confirmation";
    Screenshot("asks_for_a_count");
    // Text that is no number is refused the same way.
    Type("abc");
    ASSERT_TRUE(Tap("确定", input));
    EXPECT_TRUE(TopBoxTexts().empty());
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(InputNumPanelTest, SellingPartsOffersTheirGoldAndGoesThroughTheLockCode) {
    SendBag({{241, 5}});
    TrainGarageListUI* garage = OpenGarage();
    InputNumPanel* input = OpenInput(InputNumPanel::InputNum_Type_SellPart, garage, 1, 0);
    ASSERT_NE(input, nullptr);
    Type("3");
    ASSERT_TRUE(Tap("确定", input));
    // A part sells at 1000 gold here, so 3 give 3000, and the cut count further down gives 5 x
    // 1000 = 5000.
    EXPECT_TRUE(BoxShows("你确定要卖出“车厢”吗？\n数量：3\n获得：3000金币？"));
    Screenshot("sell_confirmation");
    // "否" leaves the dialog open.
    ASSERT_TRUE(TapBox("否"));
    EXPECT_TRUE(input->isVisible());
    EXPECT_TRUE(TakeSent().empty());
    // Above the maximum the count is cut before the question.
    Type("8");
    ASSERT_TRUE(Tap("确定", input));
    EXPECT_EQ(Field(), "5");
    EXPECT_TRUE(BoxShows("你确定要卖出“车厢”吗？\n数量：5\n获得：5000金币？"));
    ASSERT_TRUE(TapBox("是"));
    // The prompt can stand between the confirmation and the request, so it has to be answered
    // before the sent requests are read.
    PassLockPrompt();
    auto sent = Sent<CGSalePartReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPartInBagID(), 1);
    EXPECT_EQ(sent[0]->GetNum(), 5);
    EXPECT_EQ(panel->GetInputNumPanel(), nullptr) << "closed after sending";
    EXPECT_TRUE(garage->isVisible()) << "the caller shows again";
    Screenshot("after_the_sale");
}

TEST_F(InputNumPanelTest, BuyingTrainsPricesThemAndBuysWholeOrAsMaterials) {
    panel->OnShowMarketList();
    MarketListUI* market = panel->GetmarketListUI();
    // The first two rows ask the same question, 2 x 120 = 240 points, and differ only in the
    // button, which sets the material mark of the request. The third is 3 x 50 = 150 gems.
    struct Case {
        int type;
        const char* count;
        const char* text;
        const char* button;
        int material;
    } cases[] = {
        {24, "2", "你确定要购买“先锋24”吗？\n数量：2\n花费：240点券", "买整车", 0},
        {24, "2", "你确定要购买“先锋24”吗？\n数量：2\n花费：240点券", "买材料", 1},
        {26, "3", "你确定要购买“先锋26”吗？\n数量：3\n花费：150宝石", "买整车", 0},
    };
    for (const Case& c : cases) {
        InputNumPanel* input = OpenInput(InputNumPanel::InputNum_Type_BuyTrain, market, c.type, 0);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->GetMax(), 64);
        Type(c.count);
        ASSERT_TRUE(Tap("确定", input));
        EXPECT_TRUE(BoxShows(c.text)) << c.type;
        Screenshot(std::string("buy_train_") + std::to_string(c.type) + "_" + std::to_string(c.material));
        ASSERT_TRUE(TapBox(c.button));
        auto sent = Sent<CGBuyTrainReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetTrainTypeID(), c.type);
        EXPECT_EQ(sent[0]->GetNum(), std::atoi(c.count));
        EXPECT_EQ(sent[0]->GetIsMaterial(), c.material);
        EXPECT_EQ(panel->GetInputNumPanel(), nullptr);
        EXPECT_TRUE(market->isVisible());
        // The purchase waits for its reply: the wait box goes away.
        box()->SetShow(false, true);
    }
}

TEST_F(InputNumPanelTest, BuyingPartsPaysPointsOrTheCommoditysGems) {
    panel->OnShowMarketList();
    MarketListUI* market = panel->GetmarketListUI();
    // With 0 the part's own value counts, 4 x 9 = 36 points; with 900 the commodity supplies both
    // the name and the price, 4 x 30 = 120 gems.
    struct Case {
        int extra;
        const char* text;
    } cases[] = {{0, "你确定要购买“车头”吗？\n数量：4\n花费：36点券"},
                 {900, "你确定要购买“金车头”吗？\n数量：4\n花费：120宝石"}};
    for (const Case& c : cases) {
        InputNumPanel* input = OpenInput(InputNumPanel::InputNum_Type_BuyPart, market, 243, c.extra);
        ASSERT_NE(input, nullptr);
        Type("4");
        ASSERT_TRUE(Tap("确定", input));
        EXPECT_TRUE(BoxShows(c.text));
        Screenshot("buy_part_" + std::to_string(c.extra));
        ASSERT_TRUE(TapBox("是"));
        auto sent = Sent<CGBuyPartReq>();
        ASSERT_EQ(sent.size(), 1u);
        // The part type stays 243 in both rows; the commodity id is what tells the two offers
        // apart.
        EXPECT_EQ(sent[0]->GetPartTypeID(), 243);
        EXPECT_EQ(sent[0]->GetCoid(), c.extra);
        EXPECT_EQ(sent[0]->GetNum(), 4);
        // No reply is fed in, so the wait box is shut by hand before the next row opens the dialog
        // again.
        box()->SetShow(false, true);
    }
}

TEST_F(InputNumPanelTest, AssemblingIsLimitedByTheSetsTheDepotCompletes) {
    // Type 24 asks for body, engine and head, no blueprint.
    SendBag({{241, 2}, {242, 5}, {243, 3}});
    panel->OnShowAssemblePanel();
    AssemblePanel* workshop = panel->GetassemblePanel();
    InputNumPanel* input = OpenInput(InputNumPanel::InputNum_Type_Part_Compose, workshop, 24, 0);
    ASSERT_NE(input, nullptr);
    // The scarcest part decides: min(2, 5, 3) = 2 sets.
    EXPECT_EQ(input->GetMax(), 2);
    ASSERT_TRUE(Tap("最大", input));
    ASSERT_TRUE(Tap("确定", input));
    EXPECT_TRUE(BoxShows("你确定要合成机车材料吗？\n数量：2"));
    Screenshot("assemble_confirmation");
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGTrainInstallReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainTypeID(), 24);
    EXPECT_EQ(sent[0]->GetNum(), 2);
    EXPECT_TRUE(workshop->isVisible());
}

TEST_F(InputNumPanelTest, SellingMaterialsAndClosing) {
    // Four materials of type 24 held.
    CGTrainMaterialNotice materials;
    auto** list = new CGTrainMaterialListElement*[1];
    list[0] = new CGTrainMaterialListElement();
    list[0]->SetTrainTypeId(24);
    list[0]->SetNum(4);
    materials.SetPList(list);
    materials.SetListLen(1);
    Reply(materials);
    TrainGarageListUI* garage = OpenGarage();
    // The id is the train type here, since the notice lists materials by type and gives them no
    // bag place.
    InputNumPanel* input = OpenInput(InputNumPanel::InputNum_Type_Sell_Material, garage, 24, 0);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetMax(), 4);
    Type("3");
    ASSERT_TRUE(Tap("确定", input));
    ASSERT_TRUE(TapBox("是"));
    PassLockPrompt();  // the sale goes out and the dialog closes
    auto sold = Sent<CGSellMaterialReq>();
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0]->GetTrainTypeID(), 24);
    EXPECT_EQ(sold[0]->GetNum(), 3);
    EXPECT_EQ(panel->GetInputNumPanel(), nullptr);
    CGSellMaterialRes soldRes;
    Reply(soldRes);  // closes the wait box
    // Closing by its button sends nothing and shows the caller again.
    input = OpenInput(InputNumPanel::InputNum_Type_BuyTrain, garage, 24, 0);
    ASSERT_NE(input, nullptr);
    Screenshot("before_closing");
    // The close button is recognised by having no text label. Only menus directly under the dialog
    // are searched and the last match wins, so another button without a label there could change
    // which one is tapped.
    MyButton* close = nullptr;
    for (engine::Node* n : input->getChildren()) {
        if (auto* menu = dynamic_cast<MyMenu*>(n)) {
            for (engine::Node* item : menu->getChildren()) {
                auto* b = dynamic_cast<MyButton*>(item);
                if (b != nullptr && b->GetLabel() == nullptr) close = b;
            }
        }
    }
    ASSERT_TRUE(TapButton(close));
    EXPECT_EQ(panel->GetInputNumPanel(), nullptr);
    EXPECT_TRUE(garage->isVisible());
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
