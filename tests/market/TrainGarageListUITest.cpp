// The warehouse as a player uses it: the stored trains, parts and materials
// tabs, the search, putting a train back into service, building one from
// materials, turning trains into materials, selling, and picking a deputy
// for the driver depot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "ui/InputNumPanel.h"
#include "ui/MainPanel.h"
#include "text/Label.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/SearchBox.h"
#include "ui/common/TabGroup.h"
#include "ui/train/AssemblePanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainGarageListUI.h"
#include "ui/train/TrainGaragePartAndTrainCellRenderer.h"
#include "util/FuncDefine.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "ui/shop/BuyGoldPanel.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using G = TrainGarageListUI;
using Cell = TrainGaragePartAndTrainCellRenderer;

// Drives the warehouse screen as a player would: server messages fill the player's data, taps go
// to real buttons, and the checks read the cards shown and the requests sent. Each test starts
// from two train types in the static tables and enough points to pay. Most tests add their stock
// first and then open the screen. Stock added while it is open is followed by a forced Fresh
// before the cards are read. Opening throws away its own requests, so those found later come from
// the test's taps.
class TrainGarageListUITest : public testkit::ScreenTest {
protected:
    void WriteTables() override {
        // 24 "韶山号" (its body part 241 is worth 9 points), 25 "和谐号" (7).
        struct TrainRow {
            int id;
            const char* name;
            int bodyValue;
        } trains[] = {{24, "韶山号", 9}, {25, "和谐号", 7}};
        // Both strings start with their opening bracket, so a size above 1 means a row is already
        // there and a comma is due.
        std::string t = "[", parts = "[";
        for (const TrainRow& r : trains) {
            if (t.size() > 1) t += ",";
            std::string row = "[" + std::to_string(r.id) + ",\"" + r.name +
                              "\",\"\",1,1,500,2000,200,100,120,30,0,\"\",\"\",0,100,0";
            for (int b = 0; b < 12; ++b) row += ",1000";
            // The four part ids are train id x 10 + k, so train 24 points at 241 to 244. The part
            // rows below build their ids the same way; change both together or a train refers to
            // parts that do not exist.
            for (int k = 1; k <= 4; ++k) row += "," + std::to_string(r.id * 10 + k);
            t += row + ",0,0,1,10,0,0]";
            const char* kinds[] = {"车厢", "底盘", "车头", "图纸"};
            for (int k = 1; k <= 4; ++k) {
                if (parts.size() > 1) parts += ",";
                // Only the first part of a train carries its own value (9 or 7) and the other
                // three get 20, so a price built from the wrong part shows up at once. Part 253
                // becomes the third kind, "车头", of train 25.
                parts += "[" + std::to_string(r.id * 10 + k) + ",\"" + kinds[k - 1] + "\"," + std::to_string(k - 1) +
                         "," + std::to_string(r.id) + ",0,0," + std::to_string(k == 1 ? r.bodyValue : 20) + ",0]";
            }
        }
        root.Write("static_data/StaticTrain.js", t + "]");
        root.Write("static_data/StaticPart.js", parts + "]");
    }

    void SetUp() override {
        testkit::ScreenTest::SetUp();
        // Plenty of points, so no test fails on a price by accident; a test about too few points
        // lowers this itself.
        Info()->SetToken(100000);
    }

    CGPlayerInfoNotice* Info() { return player()->GetPlayerInfo(); }
    G* Garage() { return panel->GetgaragePanel(); }

    // A train out of service (or in service) as the server adds it.
    void AddTrain(int inBagId, int type, int group = 1, int carriage = 0, bool inService = false) {
        // The train goes in as two linked elements: the bag entry with its place, and the train's
        // own data. The in-bag id given here is the id the tests later look cards up by.
        CGAddItemTrainNotice added;
        auto* item = new CGItemListElement();
        item->SetBagID(BagType_Train);
        item->SetInBagID(static_cast<short>(inBagId));
        item->SetNumber(1);
        auto* e = new CGItemListElementTrain();
        e->SetTrainTypeID(static_cast<short>(type));
        e->SetCaptainID(NetInvalidID);
        e->SetGroupNum(static_cast<short>(group));
        e->SetCarriageNum(static_cast<unsigned char>(carriage));
        // In service is one particular value, not a flag; 0 stands for a stored train here.
        e->SetInService(static_cast<short>(inService ? TRAIN_IN_SERVICE : 0));
        added.SetPItemElement(item);
        added.SetPItmeTrain(e);
        Reply(added);
    }
    // Sends the material stock as (train type, count) pairs, in the order given, so a test can
    // pass them unsorted and check the order the screen gives them.
    void SendMaterials(const std::vector<std::pair<int, int>>& materials) {
        CGTrainMaterialNotice notice;
        auto** list = new CGTrainMaterialListElement*[materials.size()];
        for (size_t i = 0; i < materials.size(); ++i) {
            list[i] = new CGTrainMaterialListElement();
            list[i]->SetTrainTypeId(static_cast<short>(materials[i].first));
            list[i]->SetNum(materials[i].second);
        }
        notice.SetPList(list);
        notice.SetListLen(static_cast<int>(materials.size()));
        Reply(notice);
    }
    // Parts bag: (part type, count) under in-bag ids 1, 2, ...
    void SendParts(const std::vector<std::pair<int, int>>& parts) {
        // Fills two parallel lists: entry i of both describes the same part, and the count is
        // written to each. The in-bag id is i + 1, so the second pair of a call is sold under id
        // 2.
        CGItemListRes res;
        res.SetPacketType(BagType_Part);
        const int n = static_cast<int>(parts.size());
        auto** items = new CGItemListElement*[n];
        auto** elements = new CGItemListElementPart*[n];
        for (int i = 0; i < n; ++i) {
            items[i] = new CGItemListElement();
            items[i]->SetBagID(BagType_Part);
            items[i]->SetInBagID(static_cast<short>(i + 1));
            items[i]->SetNumber(static_cast<short>(parts[i].second));
            elements[i] = new CGItemListElementPart();
            elements[i]->SetPartTypeID(static_cast<short>(parts[i].first));
            elements[i]->SetPartNumber(static_cast<short>(parts[i].second));
        }
        res.SetPItemList(items);
        res.SetItemListLen(n);
        res.SetPItemListPart(elements);
        res.SetItemListPartLen(n);
        Reply(res);
    }

    // Shows the warehouse, lets 1.2 seconds pass for it to open, then discards what opening sent.
    // Without that, a check that nothing was sent would trip over the opening's own requests.
    G* Open() {
        panel->OnShowGarage();
        StepFor(1.2f);
        (void)TakeSent();
        return Garage();
    }
    // A tab has an up and a down button, and the open tab shows the down one. Tapping whichever is
    // visible makes this work for the open tab as well as for the others.
    bool TapTab(int tab) {
        MyButton* up = Garage()->GetTabs()->GetUp(tab);
        return up != nullptr && up->isVisible() ? TapButton(up) : TapButton(Garage()->GetTabs()->GetDown(tab));
    }
    // Walks the current list depth first and returns the cards in child order, which is what the
    // order checks rely on. Hidden cells and cells with a negative flag hold no entry and are left
    // out, so a short last page counts only its real cards.
    std::vector<Cell*> Cards() {
        std::vector<Cell*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* c = dynamic_cast<Cell*>(n))
                if (c->isVisible() && c->GetFlag() >= 0) out.push_back(c);
            for (engine::Node* child : n->getChildren()) walk(child);
        };
        walk(Garage()->GetCurList());
        return out;
    }
    std::vector<int> CardTrainIds() {
        std::vector<int> ids;
        for (Cell* c : Cards()) ids.push_back(c->GetTrainId());
        return ids;
    }
    // Finds the card on the current page only, and returns null if the train is not there. Look
    // cards up again after the list changes instead of keeping the pointer.
    Cell* CardOfTrain(int id) {
        for (Cell* c : Cards())
            if (c->GetTrainId() == id) return c;
        return nullptr;
    }
    // The flag tells a part card from a material card, since both can be of the same train type.
    Cell* CardOfType(int flag, int type) {
        for (Cell* c : Cards())
            if (c->GetFlag() == flag && c->GetTrainTypeId() == type) return c;
        return nullptr;
    }
    // Compares whole texts, not pieces of them, so the numbers inside a question are checked too.
    bool BoxShows(const std::string& text) {
        for (const std::string& s : TopBoxTexts())
            if (s == text) return true;
        return false;
    }
    void Search(const std::string& text) {
        Garage()->GetSearch()->SetText(text);
        // Setting the text alone filters nothing; the button applies it. A failed assertion here
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(TapButton(Garage()->GetSearch()->GetButton()));
    }
};

TEST_F(TrainGarageListUITest, OpensOnTheStoredTrainsWithTheirPricesAndLevels) {
    AddTrain(1, 24, 2, 3);
    AddTrain(2, 25);
    AddTrain(3, 24, 1, 0, true);  // in service: not stored
    G* garage = Open();
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->isVisible());
    EXPECT_TRUE(Shows("仓  库", garage));
    EXPECT_EQ(garage->GetTab(), G::TAB_TRAIN);
    // Train 3 is in service and so missing from the list.
    EXPECT_EQ(CardTrainIds(), (std::vector<int>{1, 2}));
    Cell* first = CardOfTrain(1);
    ASSERT_NE(first, nullptr);
    // 2^2 x 9 x (3 + 1) points.
    EXPECT_EQ(first->GetPrice(), 144);
    EXPECT_TRUE(Shows("启用价：144点卷", first));
    EXPECT_TRUE(Shows("2级车队", first));
    EXPECT_TRUE(Shows("3级车厢", first));
    EXPECT_TRUE(Shows("韶山号", first));
    EXPECT_EQ(garage->GetPageBar()->GetText(), "001/001");
    EXPECT_EQ(garage->GetPageBar()->GetLabel()->GetLabel()->getFontSize(), 24.f);
    EXPECT_FALSE(garage->GetWarning()->isVisible());
    Screenshot("warehouse_trains");
    // A card's properties go at a touch of any of the warehouse's menus.
    first->OnClickThis(nullptr);
    ASSERT_TRUE(garage->GetPropPopup()->IsShown());
    // This touches the tab that is already open, so the stored trains stay listed and the same
    // card can be clicked again below.
    ASSERT_TRUE(TapTab(G::TAB_TRAIN));
    EXPECT_FALSE(garage->GetPropPopup()->IsShown()) << "a tab touch hides them";
    first->OnClickThis(nullptr);
    ASSERT_TRUE(garage->GetPropPopup()->IsShown());
    garage->OnClickMenu(nullptr);
    EXPECT_FALSE(garage->GetPropPopup()->IsShown());

    // Turning it into materials offers 2^2 x 4 = 16 of them.
    ASSERT_TRUE(TapButton(first->GetSecondButton()));
    EXPECT_TRUE(BoxShows("你是否把此机车转化为16个机车材料"));
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGTrainToMaterialReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID(), 1);
    CGTrainToMaterialRes ok;
    // The answer is sent with no field filled in, and the list must still lose train 1.
    Reply(ok);
    EXPECT_EQ(CardTrainIds(), (std::vector<int>{2})) << "the train went; the list was rebuilt";
}

TEST_F(TrainGarageListUITest, TheHalfPriceOfferHalvesTheReEnablePrice) {
    AddTrain(1, 24, 2, 3);
    CGGetTrainUpgradeHalfPriceRes half;
    // A status of 10 switches the half price on for the player, as the assertion below confirms.
    half.SetStatus(10);
    Reply(half);
    ASSERT_TRUE(player()->IsUpgradeTrainHalfUse());
    // Opening asks again: answer it the same way.
    panel->OnShowGarage();
    Reply(half);
    StepFor(1.2f);
    G* garage = Garage();
    // Rebuilds the cards so that they take their price with the offer in force.
    garage->Fresh(true);
    Cell* card = CardOfTrain(1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetPrice(), 72);
    EXPECT_EQ(G::EnablePrice(24, 2, 3, false), 144);
    // The last argument alone decides the halving: 2^2 x 9 x (3 + 1) = 144, and half of that is
    // 72.
    EXPECT_EQ(G::EnablePrice(24, 2, 3, true), 72);
    EXPECT_EQ(G::EnablePrice(99, 0, 0, false), -1) << "unknown type: no price";
    // The same formula as the price without the part's value: 2^2 x (3 + 1) = 16.
    EXPECT_EQ(G::MaterialCount(2, 3), 16);
}

TEST_F(TrainGarageListUITest, TooManyStoredTrainsShowTheWarning) {
    // One below the limit: 139 trains give no warning, the 140th brings it up. With four cards to
    // a page, 139 trains need 35 pages, the last holding three.
    for (int i = 1; i <= 139; ++i) AddTrain(i, 24);
    G* garage = Open();
    EXPECT_FALSE(garage->GetWarning()->isVisible());
    EXPECT_EQ(garage->GetPageBar()->GetText(), "001/035");
    AddTrain(140, 24);
    garage->Fresh(true);
    EXPECT_TRUE(garage->GetWarning()->isVisible());
    EXPECT_TRUE(Shows("仓库整车数量过多，请整理仓库，可将整车拆解成材料保存。", garage));
    Screenshot("warehouse_too_many");
}

TEST_F(TrainGarageListUITest, ReEnablingChecksThePointsAndSendsWithoutTheLockPrompt) {
    AddTrain(1, 24, 2, 3);
    // One point short of the price of 144; the second half of the test sets exactly 144, which
    // must be enough.
    Info()->SetToken(143);
    G* garage = Open();
    ASSERT_TRUE(TapButton(CardOfTrain(1)->GetActiveButton()));
    EXPECT_TRUE(BoxShows("重启用机车将使用144点卷。"));
    ASSERT_TRUE(TapBox("是"));
    EXPECT_TRUE(SentIds().empty()) << "too few points: nothing sent";
    ASSERT_NE(panel->GetBuyGoldPanel(), nullptr);
    EXPECT_TRUE(panel->GetBuyGoldPanel()->isVisible()) << "the shop opens on its points";
    // The shop has to be out of the way before the card's button can be tapped again.
    panel->OnHideBuyGoldPanel();
    StepFor(1.2f);
    Info()->SetToken(144);
    // The player has a lock set, yet the request must go out straight after the question.
    Info()->SetHasLock(1);
    ASSERT_TRUE(TapButton(CardOfTrain(1)->GetActiveButton()));
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGEnableTrainReq>();
    ASSERT_EQ(sent.size(), 1u) << "no lock code asked";
    EXPECT_EQ(sent[0]->GetInBagID(), 1);
    (void)garage;
}

TEST_F(TrainGarageListUITest, MaterialsBuildTrainsAndSellOneOrMany) {
    // Sent with type 25 first, so the sorted order checked below cannot come from the order of
    // arrival.
    SendMaterials({{25, 1}, {24, 3}});
    G* garage = Open();
    ASSERT_TRUE(TapTab(G::TAB_MATERIAL));
    std::vector<int> types;
    for (Cell* c : Cards()) types.push_back(c->GetTrainTypeId());
    EXPECT_EQ(types, (std::vector<int>{24, 25})) << "by train type";
    Cell* many = CardOfType(TLDFLAG_GARAGE_MATERIAL, 24);
    ASSERT_NE(many, nullptr);
    EXPECT_TRUE(Shows("数量：3", many));
    Screenshot("warehouse_materials");
    // Building: the part's points, then the request.
    ASSERT_TRUE(TapButton(many->GetActiveButton()));
    // The 9 points are the value of train 24's first part, unmultiplied.
    EXPECT_TRUE(BoxShows("重启用机车将使用9点卷。"));
    ASSERT_TRUE(TapBox("是"));
    auto built = Sent<CGMaterialToTrainReq>();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->GetTrainTypeID(), 24);
    while (box()->GetShownNode() != nullptr) box()->SetShow(false, true);
    // The loop above has closed every box still showing, so the next question tapped is the one
    // about selling.
    CGMaterialToTrainRes builtOk;
    Reply(builtOk);
    // Selling three: the number input; one: its question.
    many = CardOfType(TLDFLAG_GARAGE_MATERIAL, 24);
    ASSERT_TRUE(TapButton(many->GetSecondButton()));
    InputNumPanel* input = panel->GetInputNumPanel();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetType(), InputNumPanel::InputNum_Type_Sell_Material);
    // The input may not offer more than the stock, here 3.
    EXPECT_EQ(input->GetMax(), 3);
    panel->OnHideInputNumPanel(garage);
    Step();
    // With a single one in stock there is no amount to choose, so a yes or no question replaces
    // the number input.
    ASSERT_TRUE(TapButton(CardOfType(TLDFLAG_GARAGE_MATERIAL, 25)->GetSecondButton()));
    EXPECT_TRUE(BoxShows("是否要出售1个“和谐号”机车材料吗？"));
    ASSERT_TRUE(TapBox("是"));
    auto sold = Sent<CGSellMaterialReq>();
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0]->GetTrainTypeID(), 25);
    EXPECT_EQ(sold[0]->GetNum(), 1);
}

TEST_F(TrainGarageListUITest, PartsSellThroughTheInputOrTheirQuestion) {
    // The three body parts get in-bag id 1 and the single part 253 gets 2, the id expected in the
    // sale request.
    SendParts({{241, 3}, {253, 1}});
    G* garage = Open();
    ASSERT_TRUE(TapTab(G::TAB_PART));
    ASSERT_EQ(Cards().size(), 2u);
    // The card is found by its train type, 24, not by the part's type, 241.
    Cell* three = CardOfType(TLDFLAG_GARAGE_PART, 24);
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(Shows("车厢 × 3", three));
    EXPECT_TRUE(Shows("甩卖价：1000金币", three));
    Screenshot("warehouse_parts");
    ASSERT_TRUE(TapButton(three->GetActiveButton()));
    InputNumPanel* input = panel->GetInputNumPanel();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetType(), InputNumPanel::InputNum_Type_SellPart);
    EXPECT_EQ(input->GetMax(), 3);
    panel->OnHideInputNumPanel(garage);
    Step();
    ASSERT_TRUE(TapButton(CardOfType(TLDFLAG_GARAGE_PART, 25)->GetActiveButton()));
    EXPECT_TRUE(BoxShows("你确定要卖出“车头”吗？\n获得：2222金币？"));
    ASSERT_TRUE(TapBox("是"));
    auto sold = Sent<CGSalePartReq>();
    ASSERT_EQ(sold.size(), 1u);
    // The request names the place in the bag, not the part type 253.
    EXPECT_EQ(sold[0]->GetPartInBagID(), 2);
    EXPECT_EQ(sold[0]->GetNum(), 1);
    CGSalePartRes ok;
    Reply(ok);
    EXPECT_EQ(Cards().size(), 1u) << "the sold part left the list";
    // "组装" opens the workshop in place of the warehouse.
    ASSERT_TRUE(Tap("组装", garage));
    StepFor(1.2f);
    ASSERT_NE(panel->GetassemblePanel(), nullptr);
    EXPECT_TRUE(panel->GetassemblePanel()->isVisible());
}

TEST_F(TrainGarageListUITest, TheSearchKeepsTrainTypesByNameAndATabSwitchDropsIt) {
    AddTrain(1, 24);
    AddTrain(2, 25);
    SendParts({{241, 1}, {251, 1}});
    G* garage = Open();
    Search("韶");
    EXPECT_EQ(CardTrainIds(), (std::vector<int>{1}));
    Screenshot("warehouse_search");
    ASSERT_TRUE(TapTab(G::TAB_PART));
    EXPECT_EQ(Cards().size(), 2u) << "a tab switch drops the search";
    // The text stays in the box although the filter is gone, so the button alone can apply it
    // again on the new tab.
    EXPECT_EQ(garage->GetSearch()->GetText(), "韶");
    ASSERT_TRUE(TapButton(garage->GetSearch()->GetButton()));
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Cards()[0]->GetTrainTypeId(), 24) << "a part by its train type's name";
    // Searching for an empty text brings the full list back.
    Search("");
    EXPECT_EQ(Cards().size(), 2u);
    // Tapping the open stored-trains tab turns its toggle off and keeps the list.
    ASSERT_TRUE(TapTab(G::TAB_TRAIN));
    EXPECT_EQ(garage->GetTab(), G::TAB_TRAIN);
    ASSERT_TRUE(TapButton(garage->GetTabs()->GetDown(G::TAB_TRAIN)));
    // The toggle group now reports no selection while GetTab still names the stored trains. Code
    // that needs the current list must ask GetTab.
    EXPECT_EQ(garage->GetTabs()->GetSelected(), -1);
    EXPECT_EQ(garage->GetTab(), G::TAB_TRAIN);
    EXPECT_EQ(CardTrainIds(), (std::vector<int>{1, 2}));
}

TEST_F(TrainGarageListUITest, ComposeModeListsOnlyMatchingTrainsAndPicksADeputy) {
    // Only type 24 with group 2 out of service matches the main train: 2, 5, 6, 7, 8 and 9. Train
    // 3 fails on its group, train 4 on its type.
    AddTrain(1, 24, 2, 0, true);  // the main train
    AddTrain(2, 24, 2);
    AddTrain(3, 24, 1);
    AddTrain(4, 25, 2);
    for (int i = 5; i <= 9; ++i) AddTrain(i, 24, 2);
    panel->OnShowCaptainGaragePanel(true);
    StepFor(1.2f);
    CaptainGaragePanel* depot = panel->GetCaptainGaragePanel();
    ASSERT_NE(depot, nullptr);
    depot->GetTabs()->Select(CaptainGaragePanel::kTabCombine, true);
    depot->setSelectTrainID1(1);
    // The main train is set first, then the depot is refreshed to show it; its type, 24, becomes
    // the warehouse's filter further down.
    depot->Fresh();
    G* garage = Garage();
    // This text fits only train type 25. Were it applied in compose mode, none of the type 24
    // trains would be listed.
    garage->GetSearch()->SetText("和谐");
    // The depot's "选择副车" hides it and opens the warehouse in compose mode.
    ASSERT_TRUE(TapButton(depot->GetCombineTab().pickDeputy));
    StepFor(1.2f);
    EXPECT_FALSE(depot->isVisible());
    ASSERT_TRUE(garage->isVisible());
    EXPECT_EQ(garage->getOpenType(), TrainListOpenType_Compose);
    EXPECT_EQ(garage->GetFilterTrainTypeID(), 24);
    EXPECT_EQ(CardTrainIds(), (std::vector<int>{2, 5, 6, 7})) << "type 24, group 2, the search ignored";
    // Six trains match and a page holds four, so 8 and 9 are on the second page.
    EXPECT_EQ(garage->GetPageBar()->GetText(), "001/002");
    Cell* card = CardOfTrain(2);
    ASSERT_NE(card, nullptr);
    // In this mode a card is picked by touching it, so its two buttons are hidden.
    EXPECT_FALSE(card->GetActiveButton()->isVisible());
    EXPECT_FALSE(card->GetSecondButton()->isVisible());
    Screenshot("warehouse_compose_mode");
    ASSERT_TRUE(TapTab(G::TAB_PART));
    EXPECT_EQ(garage->GetTab(), G::TAB_TRAIN) << "parts cannot be a deputy";
    ASSERT_TRUE(TapButton(garage->GetPageBar()->GetNext()));
    // The forced refresh goes back to the first page, which also puts train 5's card within reach
    // of the pick below.
    garage->Fresh(true);
    EXPECT_EQ(garage->GetPageBar()->GetText(), "001/002") << "back on page 1";

    CardOfTrain(5)->OnClickThis(nullptr);
    StepFor(1.2f);
    // The pick hands the train's id to the depot, closes the warehouse and brings the depot back.
    EXPECT_EQ(depot->getSlectTrainID2(), 5);
    EXPECT_TRUE(depot->isVisible());
    EXPECT_FALSE(garage->isVisible());
    // The mode is cleared on the way out, so the compose filter does not carry over to the next
    // opening.
    EXPECT_EQ(garage->getOpenType(), TrainListOpenType_Unknow);

    // Without a main train nothing can be picked.
    depot->setSelectTrainID1(99);
    // No train has id 99, so there is nothing to match against. The list must come out empty
    // rather than unfiltered, in this open type too.
    garage->setOpenType(TrainListOpenType_Strength);
    EXPECT_TRUE(CardTrainIds().empty());
}

}  // namespace
