// The driver depot's "车队" and "强化" tabs as a player uses them: the two
// train slots, what the state line says and whether the button works, the
// price questions with and without coupons, the refusals, the requests,
// and how long the chosen trains stay chosen.
#include <gtest/gtest.h>

#include <string>

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "ui/MainPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/RulePanel.h"
#include "ui/common/ScreenFrame.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainListUI.h"
#include "util/FuncDefine.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using D = CaptainGaragePanel;

// The fixed server time, in milliseconds. The coupon periods below begin one second before it and
// end one second after.
const int64_t kNow = 1767225600000;

// Fixture for both tabs. Trains are added with AddTrain, the depot is opened with OpenTab and the
// two slots are filled with Choose, in that order, because changing the tab empties the slots.
// Tests then read the tab's widgets, or tap and compare the question, the request and the effect
// of the reply.
class CaptainGroupTabsTest : public testkit::ScreenTest {
protected:
    // Rows are read by position, so the values must keep their places. A train's highest carriage
    // stands in column 36, counted from 0.
    void WriteTables() override {
        // 24 takes carriages up to 10, 25 none, 26 up to 12; 24 is a coupon train.
        struct TrainRow {
            int id;
            const char* name;
            int maxCarriage;
        } trains[] = {{24, "韶山号", 10}, {25, "和谐号", 0}, {26, "东风号", 12}};
        std::string t = "[";
        for (const TrainRow& r : trains) {
            if (t.size() > 1) t += ",";
            std::string row = "[" + std::to_string(r.id) + ",\"" + r.name +
                              "\",\"\",1,1,500,2000,200,100,120,30,0,\"\",\"\",0,100,0";
            for (int b = 0; b < 12; ++b) row += ",1000";
            for (int k = 1; k <= 4; ++k) row += "," + std::to_string(r.id * 10 + k);
            t += row + ",0,0,1," + std::to_string(r.maxCarriage) + ",0,0]";
        }
        root.Write("static_data/StaticTrain.js", t + "]");
        // The first column is the level to be reached, the third the price in crystals when a
        // deputy is used. Going from group 1 to 2 therefore costs 120.
        root.Write("static_data/StaticTrainGroupCompose.js", "[[2,0,120,0,0],[3,0,200,0,0],[6,0,500,0,0]]");
        // The prices when materials stand in for the deputy, again by the level reached. Levels
        // without a row, such as 4, cost nothing.
        root.Write("static_data/StaticTrainGroupComposeMaterial.js", "[[2,60],[6,300]]");
        // Type 24 is the one type whose price coupons may reduce; 26 is left out to show the
        // difference.
        root.Write("static_data/StaticCouponTrain.js", "[[24,0]]");
        // 38 is the rule page of the "车队" tab and 39 that of the "强化" tab.
        root.Write("static_data/StaticActiveRule.js",
                   "[[38,\"车队规则\",\"合成车队的说明\"],[39,\"强化规则\",\"强化机车的说明\"]]");
    }

    void SetUp() override {
        testkit::ScreenTest::SetUp();
        SetServerNow(kNow);
    }

    // The live record of the player: money and coupon times set here are what the depot reads.
    CGPlayerInfoNotice* Info() { return player()->GetPlayerInfo(); }

    // Adds one train through the server's own notice. One in service is found with
    // GetTrainDataByID, a stored one with GetBackupTrainDataByID; main trains here are in service
    // and deputies are stored. Ids must not repeat within a test, because trains stay with the
    // player from case to case.
    void AddTrain(int inBagId, int type, int group, int carriage, bool inService) {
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
        e->SetInService(static_cast<short>(inService ? TRAIN_IN_SERVICE : 0));
        // Every train has this name; the strengthening question quotes it.
        e->SetTrainName("一号车");
        added.SetPItemElement(item);
        added.SetPItmeTrain(e);
        Reply(added);
    }
    // Opens the depot on the wanted tab and drops the requests this caused. The tab is tapped just
    // when another one is selected, and such a change clears the chosen trains, so Choose has to
    // come afterwards.
    D* OpenTab(int tab) {
        panel->OnShowCaptainGaragePanel(true);
        StepFor(1.2f);
        D* depot = panel->GetCaptainGaragePanel();
        if (depot != nullptr && depot->GetTabs()->GetSelected() != tab) TapButton(depot->GetTabs()->GetUp(tab));
        (void)TakeSent();
        return depot;
    }
    // Chooses the trains as the train list and the warehouse hand them back.
    void Choose(D* depot, int main, int deputy) {
        // Setting the ids alone does not redraw anything; Fresh brings the slots, the state line
        // and the button up to date. InvalidID leaves a slot empty.
        depot->setSelectTrainID1(main);
        depot->setSelectTrainID2(deputy);
        depot->Fresh();
    }
    // A loop, because several boxes can be waiting and each pass closes the one that is shown.
    void CloseBoxes() {
        while (box()->GetShownNode() != nullptr) box()->SetShow(false, true);
    }
    // Matches a whole text of the top box, so every line of a price question has to be right.
    bool BoxShows(const std::string& text) {
        for (const std::string& s : TopBoxTexts())
            if (s == text) return true;
        return false;
    }
    // Outside a period both times are 0, and the coupons held then count for nothing.
    void SetCoupons(int coupons, bool period) {
        Info()->SetLotteryCoupon(coupons);
        Info()->SetCouponStartTm(static_cast<double>(period ? kNow - 1000 : 0));
        Info()->SetCouponEndTm(static_cast<double>(period ? kNow + 1000 : 0));
    }
    // The discount reaches the client as a server reply. Status 0 leaves the full price and 4
    // leaves four tenths of it: 30000 becomes 12000.
    void SetDiscount(int status) {
        CGGetTrainUpgradeHalfPriceRes res;
        res.SetStatus(status);
        Reply(res);
    }
};

// The checks run in a fixed order, and several rows break more than one rule to prove it. The
// first differs in type, group and carriage yet names the type; the second differs in group and
// carriage and names the group.
TEST_F(CaptainGroupTabsTest, TheComposeStateSaysWhatIsWrongFirst) {
    struct Case {
        const char* what;
        // With dType 0 there is no deputy and materials are offered. The amounts expected fit 2 to
        // the power of the group, times carriage plus one: 32 × 3 = 96 for group 5 with carriage
        // 2, and 2 × 1 = 2 in the composing test below.
        int type, group, carriage;          // main (in service, id 1)
        int dType, dGroup, dCarriage;       // deputy (stored, id 2); dType 0: none
        const char* text;
        bool enabled;
    } cases[] = {
        {"another type", 24, 1, 0, 26, 2, 1, "车队不同", false},
        {"another group", 24, 1, 0, 24, 2, 1, "车队等级不同", false},
        {"another carriage", 24, 1, 0, 24, 1, 1, "车厢等级不同", false},
        {"full group", 24, 6, 0, 24, 6, 0, "车队已满级", false},
        {"materials", 24, 5, 2, 0, 0, 0, "可用96个材料合成车队", true},
        {"a matching deputy", 24, 1, 0, 24, 1, 0, "点击合成按钮开始合成车队", true},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses up two ids even without a deputy, so case n has the ids 2n - 1 and 2n and
        // never meets an earlier train.
        const int main = ++id, deputy = ++id;
        AddTrain(main, c.type, c.group, c.carriage, true);
        if (c.dType != 0) AddTrain(deputy, c.dType, c.dGroup, c.dCarriage, false);
        D* depot = OpenTab(D::kTabCombine);
        ASSERT_NE(depot, nullptr);
        Choose(depot, main, c.dType != 0 ? deputy : InvalidID);
        const D::GroupTab& tab = depot->GetCombineTab();
        EXPECT_STREQ(tab.state->GetString(), c.text);
        EXPECT_TRUE(tab.state->isVisible());
        EXPECT_EQ(tab.action->isEnabled(), c.enabled);
        // A deputy can be picked whenever there is a main train, even if the pair chosen now
        // cannot be composed.
        EXPECT_TRUE(tab.pickDeputy->isEnabled());
        EXPECT_TRUE(Shows(std::to_string(c.group) + "级车队", depot));
        Screenshot(std::string("compose_state_") + std::to_string(&c - cases));
    }
    // No main train: no state line and no deputy to pick.
    D* depot = panel->GetCaptainGaragePanel();
    Choose(depot, InvalidID, InvalidID);
    EXPECT_FALSE(depot->GetCombineTab().state->isVisible());
    EXPECT_FALSE(depot->GetCombineTab().pickDeputy->isEnabled());
    EXPECT_FALSE(depot->GetCombineTab().action->isEnabled());
    // A chosen train that is gone shows an empty slot.
    Choose(depot, 77, 78);
    // The six cases used the ids 1 to 12, so 77 and 78 belong to no train. A missing train is
    // treated like an empty slot.
    EXPECT_FALSE(depot->GetCombineTab().state->isVisible());
    EXPECT_TRUE(depot->GetCombineTab().deputy.placeholder->isVisible());
    // A main train gone while its deputy is still stored: the deputy's slot
    // shows it, nothing can be composed.
    Choose(depot, 77, 2);
    // Id 2 is the deputy of the first case, type 26 in group 2 and still stored, which explains
    // the name and level expected here.
    const D::TrainSlot& kept = depot->GetCombineTab().deputy;
    EXPECT_FALSE(kept.placeholder->isVisible());
    EXPECT_STREQ(kept.type->GetString(), "东风号");
    EXPECT_STREQ(kept.group->GetString(), "2级车队");
    EXPECT_TRUE(depot->GetCombineTab().main.placeholder->isVisible());
    EXPECT_FALSE(depot->GetCombineTab().state->isVisible());
    // Without a main train there is nothing to compose, however good the deputy.
    EXPECT_FALSE(depot->GetCombineTab().action->isEnabled());
    Screenshot("compose_deputy_without_main");
}

// Here the type's own limits come first, then type and group of the deputy. Unlike composing, the
// two carriage levels may differ: the last row pairs 2 with 5 and is accepted.
TEST_F(CaptainGroupTabsTest, TheStrengthenStateSaysWhatIsWrongFirst) {
    struct Case {
        const char* what;
        // Carriage 10 counts as full even for type 26, whose table allows 12: the general limit of
        // 10 applies before the type's own.
        int type, group, carriage;
        int dType, dGroup, dCarriage;
        const char* text;
        bool enabled;
    } cases[] = {
        {"no carriages for the type", 25, 1, 0, 0, 0, 0, "此型号机车无法添加车厢", false},
        {"carriage 10 on a type of 12", 26, 1, 10, 0, 0, 0, "强化已满级", false},
        {"another type", 24, 1, 0, 26, 1, 0, "机车类型不同", false},
        {"another group", 24, 1, 0, 24, 2, 0, "车队等级不同", false},
        {"materials", 24, 2, 3, 0, 0, 0, "可用4个机车材料强化", true},
        {"a deputy", 24, 1, 2, 24, 1, 5, "点击强化按钮开始强化", true},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh ids for each case, as the trains of earlier cases are still with the player.
        const int main = ++id, deputy = ++id;
        AddTrain(main, c.type, c.group, c.carriage, true);
        if (c.dType != 0) AddTrain(deputy, c.dType, c.dGroup, c.dCarriage, false);
        D* depot = OpenTab(D::kTabStrength);
        ASSERT_NE(depot, nullptr);
        Choose(depot, main, c.dType != 0 ? deputy : InvalidID);
        const D::GroupTab& tab = depot->GetStrengthTab();
        EXPECT_STREQ(tab.state->GetString(), c.text);
        EXPECT_EQ(tab.action->isEnabled(), c.enabled);
        // The two tabs are separate nodes in one depot, and selecting one hides the other.
        EXPECT_TRUE(tab.node->isVisible());
        EXPECT_FALSE(depot->GetCombineTab().node->isVisible());
        Screenshot(std::string("strengthen_state_") + std::to_string(&c - cases));
    }
}

// Checks the price texts directly, without tapping through the question. One coupon is worth 10
// crystals when composing and 100 points when strengthening, and no more coupons are spent than
// the price needs.
TEST_F(CaptainGroupTabsTest, CouponsStandInForPartOfThePrice) {
    AddTrain(1, 24, 1, 0, true);
    AddTrain(2, 26, 1, 0, true);
    struct Case {
        int coupons;
        bool period;
        int type;
        const char* text;
    } compose[] = {
        {25, true, 24, "12代金券"},
        {5, true, 24, "70红宝石，5代金券"},
        {25, false, 24, "120红宝石"},
        {25, true, 26, "120红宝石"},  // not a coupon train
    };
    // The price is 120 crystals. 25 coupons cover it with 12 of them; 5 coupons take off 50 and
    // leave 70. Outside the period, or for type 26, the full 120 stays.
    for (const Case& c : compose) {
        SetCoupons(c.coupons, c.period);
        EXPECT_EQ(D::CombineCostText(1, true, c.type), c.text) << c.coupons << " " << c.period;
    }
    // Coupons are switched off first, so the material prices below appear undiminished.
    SetCoupons(0, false);
    EXPECT_EQ(D::CombineCostText(1, false, 24), "60红宝石") << "the material price of the next level";
    // From group 3 the next level is 4, which the material table does not have.
    EXPECT_EQ(D::CombineCostText(3, false, 24), "0红宝石") << "no row: free";

    struct Strength {
        int discount;
        int coupons;
        bool period;
        const char* text;
    } strength[] = {
        {0, 0, false, "30000点卷"},
        {4, 0, false, "12000点卷"},
        {4, 50, true, "7000点券，50代金券"},
        {4, 500, true, "120代金券"},
    };
    // The discount is applied before the coupons. 12000 less 50 × 100 leaves 7000, while 500
    // coupons are more than enough and just 12000 / 100 = 120 are used.
    for (const Strength& c : strength) {
        SetDiscount(c.discount);
        SetCoupons(c.coupons, c.period);
        EXPECT_EQ(D::StrengthCostText(24), c.text) << c.discount << " " << c.coupons;
    }
}

// Composes twice with the same main train: first with materials, which the server refuses, then
// with a deputy, which succeeds.
TEST_F(CaptainGroupTabsTest, ComposingAsksThePriceAndSendsTheChosenTrains) {
    AddTrain(1, 24, 1, 0, true);
    AddTrain(2, 24, 1, 0, false);
    D* depot = OpenTab(D::kTabCombine);
    // The crystals held show on the tab (every refresh writes them: no
    // notice of crystals reaches the depot).
    Info()->SetCrystal(345);
    // The refresh inside Choose is what carries the 345 onto the tab.
    Choose(depot, 1, InvalidID);
    EXPECT_STREQ(depot->GetCombineTab().count->GetString(), "345");
    Screenshot("compose_tab");
    ASSERT_TRUE(TapButton(depot->GetCombineTab().action));
    // With materials the question has two cost lines, the materials and then the crystals from the
    // material table.
    EXPECT_TRUE(BoxShows("你确定要进行机车合成?\n花费：2个机车材料\n花费：60红宝石"));
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGTrainGroupComposeReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID0(), 1);
    // An empty deputy slot travels as id 0 with IsTrain 0, not as InvalidID.
    EXPECT_EQ(sent[0]->GetTrainID1(), 0);
    EXPECT_EQ(sent[0]->GetIsTrain(), 0);
    CGTrainGroupComposeRes refused;
    // Any result other than the default marks the reply as a refusal; the trains and the choice
    // stay as they were, so the player can try again.
    refused.SetRes(4303);
    Reply(refused);
    EXPECT_EQ(depot->getSlectTrainID1(), 1) << "a refusal keeps the choice";
    CloseBoxes();

    Choose(depot, 1, 2);
    ASSERT_TRUE(TapButton(depot->GetCombineTab().action));
    // With a deputy the materials line is gone, and the price is 120 instead of 60.
    EXPECT_TRUE(BoxShows("你确定要进行机车合成?\n花费：120红宝石"));
    ASSERT_TRUE(TapBox("是"));
    sent = Sent<CGTrainGroupComposeReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID0(), 1);
    EXPECT_EQ(sent[0]->GetTrainID1(), 2);
    EXPECT_EQ(sent[0]->GetIsTrain(), 1);
    CGTrainGroupComposeRes ok;
    // The reply has no fields set. The client itself raises the main train to group 2 and takes
    // the deputy out of storage, using the ids it sent.
    Reply(ok);
    EXPECT_EQ(depot->getSlectTrainID1(), InvalidID) << "success clears the choice";
    EXPECT_EQ(depot->getSlectTrainID2(), InvalidID);
    EXPECT_EQ(player()->GetTrainDataByID(1)->GetTrainElement()->GetGroupNum(), 2);
    EXPECT_EQ(player()->GetBackupTrainDataByID(2), nullptr);
    EXPECT_FALSE(depot->GetCombineTab().state->isVisible());
}

// Calls the click handlers directly, since in several of these states the button is disabled and a
// tap would not reach them. The handlers have to refuse by themselves.
TEST_F(CaptainGroupTabsTest, RefusalsComeInTheirOrderAndSendNothing) {
    struct Case {
        const char* what;
        bool strengthen;
        // The result of joining is main plus deputy plus one. 5 + 5 + 1 = 11 passes the limit of
        // 10, so that pair is refused; in the last row 2 + 2 + 1 = 5 would fit, and the group is
        // what stops it.
        int type, group, carriage;
        int dGroup, dCarriage;  // dGroup 0: no deputy
        int error;
    } cases[] = {
        {"compose at group 6", false, 24, 6, 0, 0, 0, 4304},
        {"no carriages", true, 25, 1, 0, 0, 0, 4324},
        {"highest carriage", true, 24, 1, 10, 0, 0, 4321},
        {"main and deputy past the highest", true, 24, 1, 5, 1, 5, 4320},
        {"deputy of another group", true, 24, 1, 2, 2, 2, 4322},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int main = ++id, deputy = ++id;
        AddTrain(main, c.type, c.group, c.carriage, true);
        if (c.dGroup != 0) AddTrain(deputy, c.type, c.dGroup, c.dCarriage, false);
        D* depot = OpenTab(c.strengthen ? D::kTabStrength : D::kTabCombine);
        Choose(depot, main, c.dGroup != 0 ? deputy : InvalidID);
        if (c.strengthen)
            depot->OnClickStrengthTrain(nullptr);
        else
            depot->OnClickCombine(nullptr);
        // In these tests an error's message is its number with a, b and c on three lines, so the
        // text shown tells which refusal came first.
        const std::string n = std::to_string(c.error);
        EXPECT_TRUE(Shows(n + " a\n" + n + " b\n" + n + " c")) << c.error;
        EXPECT_TRUE(SentIds().empty());
        // The refusal's box must be gone before the next case looks for its own.
        CloseBoxes();
    }
}

// Strengthens twice with the same main train, with materials and then with a deputy, and checks
// the level promised in the question against the one reached.
TEST_F(CaptainGroupTabsTest, StrengtheningAsksAndSendsTheCarriageRequest) {
    AddTrain(1, 24, 2, 3, true);
    AddTrain(2, 24, 2, 1, false);
    D* depot = OpenTab(D::kTabStrength);
    Info()->SetToken(777);
    // The points have a refresh of their own, so the count is right before any train is chosen.
    depot->FreshToken();
    EXPECT_STREQ(depot->GetStrengthTab().count->GetString(), "777");
    Choose(depot, 1, InvalidID);
    Screenshot("strengthen_tab");
    ASSERT_TRUE(TapButton(depot->GetStrengthTab().action));
    // Materials raise the carriage by one, from 3 to 4.
    EXPECT_TRUE(BoxShows("你确定要把一号车的车厢等级升级到4级吗？\n花费：4个机车材料\n花费：30000点卷"));
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGAddCarriageReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID0(), 1);
    EXPECT_EQ(sent[0]->GetTrainID1(), 0);
    EXPECT_EQ(sent[0]->GetIsTrain(), 0);
    CGAddCarriageRes refused;
    // A refusal again, so the train is still at carriage 3 for the second round.
    refused.SetRes(9);
    Reply(refused);
    CloseBoxes();

    Choose(depot, 1, 2);
    ASSERT_TRUE(TapButton(depot->GetStrengthTab().action));
    // The deputy adds its own carriage and one more: 3 + 1 + 1 = 5. The points are the same as
    // with materials.
    EXPECT_TRUE(BoxShows("你确定要把一号车的车厢等级升级到5级吗？\n花费：30000点卷"));
    ASSERT_TRUE(TapBox("是"));
    sent = Sent<CGAddCarriageReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainID1(), 2);
    EXPECT_EQ(sent[0]->GetIsTrain(), 1);
    CGAddCarriageRes ok;
    Reply(ok);
    // The level is worked out by the client, as the reply carries none, and has to match the 5 in
    // the question.
    EXPECT_EQ(player()->GetTrainDataByID(1)->GetTrainElement()->GetCarriageNum(), 5);
    EXPECT_EQ(depot->getSlectTrainID1(), InvalidID);
}

// "选择主车" leaves the depot for the train list in the tab's mode, whose
// close brings the depot back; "?" opens the tab's rule page over the
// hidden depot.
TEST_F(CaptainGroupTabsTest, PickingAndTheRulesLeaveTheDepotAndComeBack) {
    AddTrain(1, 24, 1, 0, true);
    // Each row ties a tab to the mode the train list must open in and to the rule page behind its
    // "?" button.
    const struct {
        int tab;
        int mode;
        int rule;
        const char* text;
    } tabs[] = {{D::kTabCombine, TrainListOpenType_Compose, 38, "合成车队的说明"},
                {D::kTabStrength, TrainListOpenType_Strength, 39, "强化机车的说明"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.rule);
        D* depot = OpenTab(t.tab);
        ASSERT_NE(depot, nullptr);
        ASSERT_TRUE(Tap("选择主车", depot));
        // The list asks for the saved routes on its first opening.
        if (!Sent<CGGetSaveWpReq>().empty()) {
            // Answered with an empty reply. In the second round the list already has its routes
            // and sends nothing, so this branch is skipped.
            CGGetSaveWpRes routes;
            Reply(routes);
        }
        StepFor(1.2f);
        TrainListUI* list = panel->GettrainList();
        ASSERT_NE(list, nullptr);
        // The depot is hidden and not removed; the same pointer is used again once the list has
        // closed.
        EXPECT_FALSE(depot->isVisible()) << "the depot is hidden while the player picks";
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->getOpenType(), t.mode);
        Screenshot("pick_main_" + std::to_string(t.rule));
        ASSERT_TRUE(TapButton(list->GetFrame()->GetClose()));
        StepFor(1.2f);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(depot->isVisible()) << "closing the list brings the depot back";

        // Both tabs have the same set of widgets, so the rest of the round works on either.
        const D::GroupTab& tab = t.tab == D::kTabCombine ? depot->GetCombineTab() : depot->GetStrengthTab();
        ASSERT_TRUE(TapButton(tab.rule));
        ASSERT_NE(panel->GetRulePanel(), nullptr);
        EXPECT_EQ(panel->GetRulePanel()->GetRuleId(), t.rule);
        EXPECT_TRUE(Shows(t.text));
        EXPECT_FALSE(depot->isVisible()) << "the rule page hides the depot";
        Screenshot("rule_" + std::to_string(t.rule));
        // The rule page is closed by the id it was opened with, and the depot returns after one
        // step.
        panel->OnHideRulePanel(t.rule);
        Step();
        EXPECT_TRUE(depot->isVisible());
        // Closed here so that the next round starts from a real opening and picks its own tab.
        panel->OnHideCaptainGaragePanel();
        StepFor(1.2f);
    }
}

// Tells hiding apart from leaving. Picking a train hides the depot for a while, so the choice must
// outlast that; a tab change or the close button ends it.
TEST_F(CaptainGroupTabsTest, TheChoiceSurvivesHidingButNotATabChangeOrTheCloseButton) {
    AddTrain(1, 24, 1, 0, true);
    D* depot = OpenTab(D::kTabCombine);
    Choose(depot, 1, InvalidID);
    panel->OnHideCaptainGaragePanel();
    StepFor(1.2f);
    // The depot comes back as the same object, which is why the old pointer is still used below.
    panel->OnShowCaptainGaragePanel(true);
    StepFor(1.2f);
    EXPECT_EQ(depot->getSlectTrainID1(), 1) << "hiding to pick a train keeps it";
    EXPECT_TRUE(Shows("韶山号", depot));
    ASSERT_TRUE(TapButton(depot->GetTabs()->GetUp(D::kTabStrength)));
    EXPECT_EQ(depot->getSlectTrainID1(), InvalidID) << "a tab change clears it";
    // Chosen again on the second tab, so that the close button has something to clear.
    Choose(depot, 1, InvalidID);
    EXPECT_EQ(depot->getSlectTrainID1(), 1);
    depot->OnClickClose(nullptr);
    EXPECT_EQ(depot->getSlectTrainID1(), InvalidID) << "the close button clears it";
}

}  // namespace
