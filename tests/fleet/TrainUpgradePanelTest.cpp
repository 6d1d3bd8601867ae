// The overload and evolution screen as a player uses it: opened from the
// train card, the two tabs, the kind check boxes, the overload plan over
// gold, chosen kinds, levels, the overload's end and the level buttons,
// the evolution plan over red gems, materials and the maximum, and a train
// that left service.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FleetFixture.h"
#include "UtilTestSupport.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "ui/MainPanel.h"
#include "ui/RulePanel.h"
#include "ui/common/TabGroup.h"
#include "ui/train/TrainDetailPanel.h"
#include "ui/train/TrainUpgradePanel.h"
#include "util/Func.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace fleettest {
namespace {

const int64_t kNow = 1700000000000LL;
const int64_t kLater = kNow + 3600000;
// Type 10 has 30 passenger seats and no cargo.
const int kSeats = 30;

// Puts game data in place through the player object instead of the network, then opens the panel
// by taps and reads the node tree for what is shown. Each plan test reuses one train and opens a
// new panel for every case.
class TrainUpgradePanelTest : public FleetTest {
protected:
    // The shared tables are written first and this one is added to them. A row pairs a number of
    // carriages with the highest evolution level: 3 carriages allow level 20. A train with 0
    // carriages matches no row and has no maximum, which one evolution case relies on.
    void WriteTables() override {
        FleetTest::WriteTables();
        root.Write("static_data/StaticJinhuaLv.js", "[[3,20],[5,40]]");
    }
    void SetUp() override {
        FleetTest::SetUp();
        SetServerNow(kNow);
    }
    // Opens the card of the train and taps "超载进化" on it.
    TrainUpgradePanel* Open(TrainData* t) {
        player()->SetTrainData(t);
        panel->OnShowTrainDetailPanel(t);
        StepFor(1.2f);
        // A missing button gives null, which the callers assert on. The log is emptied after the
        // opening, so later counts hold just what the test's own taps sent.
        if (!Tap("超载进化")) return nullptr;
        StepFor(1.2f);
        TakeSent();
        return panel->GetTrainUpgradePanel();
    }
    // Both vectors need four entries, as they are indexed without a check. Their order is 业绩分,
    // 联盟贡献分, 联盟占领分, 天梯比分. The panel's check boxes are numbered differently: box 0 shows autoMax,
    // and boxes 1 to 4 show chosen[0] to chosen[3].
    void Overload(int train, std::vector<int> levels, std::vector<int> chosen, int64_t endDt, int autoMax = 0) {
        CGTrainChaoZaiListElement e;
        e.SetTrainID(static_cast<short>(train));
        e.SetLv1(levels[0]);
        e.SetLv2(levels[1]);
        e.SetLv3(levels[2]);
        e.SetLv4(levels[3]);
        // The message field is a double. Times in milliseconds are far below 2^53, so they pass
        // through it without loss.
        e.SetEndDt(static_cast<double>(endDt));
        e.SetAuto1(static_cast<unsigned char>(chosen[0]));
        e.SetAuto2(static_cast<unsigned char>(chosen[1]));
        e.SetAuto3(static_cast<unsigned char>(chosen[2]));
        e.SetAuto4(static_cast<unsigned char>(chosen[3]));
        e.SetAutoMax(static_cast<unsigned char>(autoMax));
        player()->setChaoZai(e);
    }
    void Effect(int effId, int type, int value) {
        CGAchieveEffNotice n;
        auto** p = new CGAchieveEffListElement*[1];
        p[0] = new CGAchieveEffListElement();
        p[0]->SetEffId(static_cast<unsigned char>(effId));
        p[0]->SetType(type);
        p[0]->SetValue(value);
        n.SetPList(p);
        n.SetListLen(1);
        player()->getAchieveData()->onMsgAchieveEffNotice(n);
    }
    void Materials(int type, int num) {
        CGTrainMaterialListElement e;
        e.SetTrainTypeId(static_cast<short>(type));
        e.SetNum(num);
        player()->setMaterialNum(e);
    }
    bool BoxHas(const std::string& text) {
        for (const std::string& s : TopBoxTexts())
            if (s == text) return true;
        ADD_FAILURE() << "the box does not say " << text;
        return false;
    }
    // Unlike BoxHas, a miss records no failure, so this one can be used to check that a text is
    // absent. Hidden nodes do not count, which is how the tests tell the two tabs apart.
    bool Has(engine::Node* under, const std::string& text) {
        for (const std::string& s : VisibleTexts(under))
            if (s == text) return true;
        return false;
    }
    // Searches depth first, starting with the node itself, and returns the first match or null. It
    // does not look at visibility.
    template <class T>
    static T* Find(engine::Node* under) {
        if (auto* hit = dynamic_cast<T*>(under)) return hit;
        for (engine::Node* child : under->getChildren())
            if (T* hit = Find<T>(child)) return hit;
        return nullptr;
    }
    static MyLabelTTF* FindLabel(engine::Node* under, const std::string& text) {
        if (auto* label = dynamic_cast<MyLabelTTF*>(under))
            if (text == label->GetString()) return label;
        for (engine::Node* child : under->getChildren())
            if (MyLabelTTF* hit = FindLabel(child, text)) return hit;
        return nullptr;
    }
    // Adds the prices of the levels from + 1 to to: Cost(0, 3) is levels 1, 2 and 3, and equal
    // ends give 0. The price comes from the game's own function, so the plan tests check how many
    // levels are bought and how they are added up, not the price formula.
    static int64_t Cost(int from, int to) {
        int64_t sum = 0;
        for (int n = from + 1; n <= to; ++n) sum += Func::getChaoZaiCost(kSeats, n);
        return sum;
    }
    static std::string E(int64_t v) {
        std::string s;
        Func::formatToE(v, s);
        return s;
    }
};

// A plain TEST without the fixture, so these functions must work without its tables or player. The
// input is a fraction and the text a percentage with two decimals: 0.0009 is 0.09%, where the zero
// after the point must stay.
TEST(TrainUpgradeMut, BonusTexts) {
    const struct {
        double mut;
        const char* text;
    } cases[] = {
        {Func::getChaoZaiMut(0), "0.00%"},  {Func::getChaoZaiMut(2), "1.01%"},   {Func::getChaoZaiMut(10), "5.23%"},
        {Func::getChaoZaiMut(100), "54.82%"}, {Func::getJinHuaMut(2), "2.02%"},  {0.0009, "0.09%"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrainUpgradePanel::getMutStr(c.mut), c.text) << c.mut;
}

TEST_F(TrainUpgradePanelTest, OpensFromTheCardWithBothTabsAndClosesBackToIt) {
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    t->GetTrainElement()->SetJinHuaLv(2);
    Overload(1, {2, 100, 0, 10}, {1, 0, 0, 1}, kNow + 3600000, 1);
    Effect(9, 0, 5);  // five more overload levels for every train
    TrainUpgradePanel* p = Open(t);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(panel->GettrainDetailPanel()->isVisible()) << "the card makes way";
    EXPECT_EQ(p->GetTab(), TrainUpgradePanel::kTabChaoZai);
    for (const char* text : {"超载等级上限", "1000级", "+5级", "本车业绩分", "2级", "+1.01%", "100级", "+54.82%", "10级",
                             "+5.23%", "0级", "+0.00%", "加入一键满级"})
        EXPECT_TRUE(Has(p, text)) << text;
    // Box 0 is ticked by autoMax and box 1 by the first kind. Box 2 stays empty for the second
    // kind although that kind has level 100: a level does not tick a box.
    EXPECT_TRUE(p->IsAutoTicked(0));
    EXPECT_TRUE(p->IsAutoTicked(1));
    EXPECT_FALSE(p->IsAutoTicked(2));
    EXPECT_TRUE(p->IsAutoTicked(4));
    EXPECT_TRUE(p->GetRuleButton()->isVisible());
    Screenshot("overload-tab");

    ASSERT_TRUE(Tap("进化", p));
    EXPECT_EQ(p->GetTab(), TrainUpgradePanel::kTabJinHua);
    // The five extra levels count for the overload alone, so the evolution limit shows +0级. Level
    // 2 reads +2.02% here and +1.01% on the overload tab, which shows that the right formula is
    // used on each.
    for (const char* text : {"进化等级上限", "20级", "+0级", "当前进化等级", "2级", "机车收益", "+2.02%"})
        EXPECT_TRUE(Has(p->GetJinHuaNode(), text)) << text;
    EXPECT_FALSE(p->GetChaoZaiNode()->isVisible());
    EXPECT_FALSE(Has(p, "本车业绩分"));
    Screenshot("evolution-tab");

    ASSERT_TRUE(TapButton(p->GetTabs()->GetDown(1))) << "the shown tab stays";
    EXPECT_EQ(p->GetTab(), TrainUpgradePanel::kTabJinHua);
    ASSERT_TRUE(Tap("超载", p));
    EXPECT_TRUE(p->GetChaoZaiNode()->isVisible());

    ASSERT_TRUE(TapButton(p->GetRuleButton()));
    RulePanel* rules = Find<RulePanel>(panel);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetRuleId(), 34);
    panel->OnHideRulePanel(34);
    ASSERT_TRUE(TapButton(p->GetClose()));
    EXPECT_EQ(panel->GetTrainUpgradePanel(), nullptr) << "each opening starts from a new panel";
    EXPECT_TRUE(panel->GettrainDetailPanel()->isVisible());
    EXPECT_TRUE(Sent<CGTrainChaoZaiLvUpReq>().empty());
}

// A tap sends the state opposite to the stored one, and the test looks at the box after the reply.
// There is no overload state at first, so the first accepted reply has to create it. Box 2 is
// tapped on and off again with box 0 in between, which shows that one box leaves the other alone.
TEST_F(TrainUpgradePanelTest, KindBoxesSendTheirStateAndShowTheStoredOne) {
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    TrainUpgradePanel* p = Open(t);
    ASSERT_NE(p, nullptr);
    for (int kind = 0; kind <= 4; ++kind) EXPECT_FALSE(p->IsAutoTicked(kind)) << "no overload state: all empty";
    const struct {
        int kind;
        int on;
    } taps[] = {{2, 1}, {0, 1}, {2, 0}};
    for (const auto& c : taps) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(TapButton(p->GetAutoBox(c.kind)));
        auto set = Sent<CGTrainChaoZaiSetReq>();
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0]->GetTrainID(), 1);
        EXPECT_EQ(set[0]->GetType(), c.kind);
        EXPECT_EQ(set[0]->GetIsAuto(), c.on);
        CGTrainChaoZaiSetRes ok;
        Reply(ok);
        EXPECT_EQ(p->IsAutoTicked(c.kind), c.on == 1);
    }
    ASSERT_NE(player()->getChaoZai(1), nullptr);
    EXPECT_EQ(player()->getChaoZai(1)->GetAutoMax(), 1);
    EXPECT_EQ(player()->getChaoZai(1)->GetAuto2(), 0);
}

// Gold is spent kind by kind in their order, each kind going as far as the step, the maximum of
// 1000 and the gold allow before the next gets its turn. With gold for three levels and a step of
// 10, the first chosen kind takes all three and the second gets no line. With a step of 1, gold
// for two first levels reaches both kinds and 1 is left over. An end time equal to kNow already
// counts as ended, so the stored 500 is ignored.
TEST_F(TrainUpgradePanelTest, OverloadPlans) {
    // SetGold takes a double, and 10^15 is below 2^53, so the amount stays exact.
    const int64_t plenty = 1000000000000000LL;
    const struct {
        const char* name;
        int64_t gold;
        std::vector<int> levels;
        std::vector<int> chosen;
        int64_t endDt;
        int step;
        std::vector<std::string> lines;  // empty: no box
        int64_t planned;
    } cases[] = {
        {"to the maximum from 900", plenty, {900, 0, 0, 0}, {1, 0, 0, 0}, kLater, TrainUpgradePanel::kStep1000,
         {"业绩分900级->1000级，花费" + E(Cost(900, 1000)) + "金币"}, Cost(900, 1000)},
        {"an ended overload plans from 0", plenty, {500, 0, 0, 0}, {1, 0, 0, 0}, kNow, TrainUpgradePanel::kStep10,
         {"业绩分0级->10级，花费" + E(Cost(0, 10)) + "金币"}, Cost(0, 10)},
        {"gold for three levels goes to the first chosen kind", Cost(0, 3), {0, 0, 0, 0}, {0, 1, 1, 0}, kLater,
         TrainUpgradePanel::kStep10, {"联盟贡献分0级->3级，花费" + E(Cost(0, 3)) + "金币"}, Cost(0, 3)},
        {"two kinds share the gold", 2 * Cost(0, 1) + 1, {0, 0, 0, 0}, {0, 0, 1, 1}, kLater,
         TrainUpgradePanel::kStep1,
         {"联盟占领分0级->1级，花费" + E(Cost(0, 1)) + "金币", "天梯比分0级->1级，花费" + E(Cost(0, 1)) + "金币"},
         2 * Cost(0, 1)},
        {"four kinds, four lines", plenty, {0, 5, 0, 7}, {1, 1, 1, 1}, kLater, TrainUpgradePanel::kStep1,
         {"业绩分0级->1级，花费" + E(Cost(0, 1)) + "金币", "联盟贡献分5级->6级，花费" + E(Cost(5, 6)) + "金币",
          "联盟占领分0级->1级，花费" + E(Cost(0, 1)) + "金币", "天梯比分7级->8级，花费" + E(Cost(7, 8)) + "金币"},
         2 * Cost(0, 1) + Cost(5, 6) + Cost(7, 8)},
        {"up to the maximum", plenty, {0, 0, 0, 998}, {0, 0, 0, 1}, kLater, TrainUpgradePanel::kStepMax,
         {"天梯比分998级->1000级，花费" + E(Cost(998, 1000)) + "金币"}, Cost(998, 1000)},
        {"nothing affordable sends without a box", 0, {0, 0, 0, 0}, {1, 1, 1, 1}, kLater,
         TrainUpgradePanel::kStep1, {}, 0},
        {"at the maximum sends without a box", plenty, {1000, 0, 0, 0}, {1, 0, 0, 0}, kLater,
         TrainUpgradePanel::kStep100, {}, 0},
    };
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Overload(1, c.levels, c.chosen, c.endDt);
        player()->GetPlayerInfo()->SetGold(static_cast<double>(c.gold));
        TrainUpgradePanel* p = Open(t);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(TapButton(p->GetStepButton(c.step)));
        EXPECT_EQ(p->GetPlannedGold(), c.planned);
        if (!c.lines.empty()) {
            std::string joined;
            for (const std::string& l : c.lines) joined += (joined.empty() ? "" : "\n") + l;
            EXPECT_TRUE(BoxHas(joined));
            // The plan is the box's body: a black 18-point text in 423 x 160.
            MyLabelTTF* body = FindLabel(engine::Director::shared().getRunningScene(), joined);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->getContentSize().width, 423.f);
            EXPECT_EQ(body->getContentSize().height, 160.f);
            // The index comes from the address of c within the array, so c must stay a reference;
            // a copy would break the subtraction.
            Screenshot(std::string("overload-plan-") + std::to_string(&c - cases));
            EXPECT_TRUE(Sent<CGTrainChaoZaiLvUpReq>().empty()) << "nothing before the answer";
            ASSERT_TRUE(TapBox("确定"));
        } else {
            EXPECT_TRUE(BoxHas("请稍后……")) << "sent at once: the wait box";
        }
        auto up = Sent<CGTrainChaoZaiLvUpReq>();
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0]->GetTrainID(), 1);
        // The type is the button pressed, not the number of levels planned: from 900 the plan
        // gains 100 levels, yet kStep1000 is sent.
        EXPECT_EQ(up[0]->GetType(), c.step);
        CGTrainChaoZaiLvUpRes res;
        res.SetRes(1);  // refused: the next case starts clean
        Reply(res);
        // The count is limited so that a box that does not close cannot hang the test. Closing the
        // panel brings the train card back, so the card is hidden too before the next case opens
        // it again.
        for (int i = 0; i < 3 && !TopBoxTexts().empty(); ++i) TapBox("确定");
        ASSERT_TRUE(TapButton(p->GetClose()));
        panel->OnHideTrainDetailPanel();
        StepFor(1.2f);
    }
}

// autoMax is set but no kind is, and that must still count as nothing chosen. The gold is ample,
// so the error cannot come from a lack of it.
TEST_F(TrainUpgradePanelTest, NoKindChosenShowsTheErrorAndTheReplyRefreshes) {
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    Overload(1, {0, 0, 0, 0}, {0, 0, 0, 0}, kLater, 1);
    player()->GetPlayerInfo()->SetGold(1e12);
    TrainUpgradePanel* p = Open(t);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(TapButton(p->GetStepButton(TrainUpgradePanel::kStep1)));
    EXPECT_TRUE(BoxHas("未定义的错误 错误ID: 4211"));
    EXPECT_TRUE(Sent<CGTrainChaoZaiLvUpReq>().empty());
    ASSERT_TRUE(TapBox("确定"));

    // The choice changes while the panel is open, so the plan has to read the player's state at
    // the tap and not at the opening.
    Overload(1, {0, 0, 0, 0}, {1, 0, 0, 0}, kLater, 1);
    ASSERT_TRUE(TapButton(p->GetStepButton(TrainUpgradePanel::kStep10)));
    ASSERT_TRUE(TapBox("确定"));
    ASSERT_EQ(Sent<CGTrainChaoZaiLvUpReq>().size(), 1u);
    CGTrainChaoZaiLvUpRes res;
    // The message in the HUD must show the gold of the reply, 123456, and not the planned cost.
    // The new level and its bonus must appear without opening the panel again.
    res.SetGold(123456);
    res.SetLv1(10);
    res.SetEndDt(static_cast<double>(kNow + 7200000));
    Reply(res);
    EXPECT_EQ(HudLines().back(), "超载花费123456金币");
    EXPECT_TRUE(Has(p, "10级"));
    EXPECT_TRUE(Has(p, "+5.23%"));
}

// A level costs one material and 50 red gems, and the smallest limit decides. In the first case
// 500 gems pay for 10 levels but 4 materials stop at 4; in the second 120 / 50 gives 2. From level
// 18 the maximum of 20 leaves 2, and 49 gems pay for none. Where no level can be gained, the
// request still goes out, just without the question.
TEST_F(TrainUpgradePanelTest, EvolutionPlans) {
    const struct {
        const char* name;
        int crystals;
        int materials;
        int level;
        int carriages;
        int step;
        int to;  // the level the box offers; 0: no box
    } cases[] = {
        {"materials limit", 500, 4, 0, 3, TrainUpgradePanel::kStep10, 4},
        {"red gems limit", 120, 9, 0, 3, TrainUpgradePanel::kStep10, 2},
        {"the maximum limits", 5000, 90, 18, 3, TrainUpgradePanel::kStep10, 20},
        {"the step limits", 5000, 90, 0, 5, TrainUpgradePanel::kStep1, 1},
        {"up to the maximum", 5000, 90, 0, 3, TrainUpgradePanel::kStepMax, 20},
        {"at the maximum: no box", 5000, 90, 20, 3, TrainUpgradePanel::kStep1, 0},
        {"no carriage: no maximum", 5000, 90, 0, 0, TrainUpgradePanel::kStep1, 0},
        {"too few red gems: no box", 49, 90, 0, 3, TrainUpgradePanel::kStep1, 0},
    };
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player()->GetPlayerInfo()->SetCrystal(c.crystals);
        Materials(10, c.materials);
        t->GetTrainElement()->SetJinHuaLv(static_cast<short>(c.level));
        t->GetTrainElement()->SetCarriageNum(static_cast<unsigned char>(c.carriages));
        TrainUpgradePanel* p = Open(t);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(Tap("进化", p));
        ASSERT_TRUE(TapButton(p->GetStepButton(c.step)));
        if (c.to > 0) {
            const int d = c.to - c.level;
            char text[256];
            std::snprintf(text, sizeof text, "是否要超载机车“和谐号”从%d级提升到%d级\n花费：%d个机车材料，%d红宝石。", c.level,
                          c.to, d, d * 50);
            EXPECT_TRUE(BoxHas(text));
            Screenshot(std::string("evolution-plan-") + std::to_string(&c - cases));
            EXPECT_TRUE(Sent<CGTrainJinHuaLvUpReq>().empty());
            ASSERT_TRUE(TapBox("是"));
        } else {
            EXPECT_TRUE(BoxHas("请稍后……")) << "sent at once: the wait box";
        }
        auto up = Sent<CGTrainJinHuaLvUpReq>();
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0]->GetTrainID(), 1);
        EXPECT_EQ(up[0]->GetType(), c.step);
        CGTrainJinHuaLvUpRes res;
        // The level of the reply is taken as it is. In the cases without a box it is 0, so the
        // panel must show 0级 even for the train that stood at 20.
        res.SetLv(static_cast<short>(c.to));
        Reply(res);
        EXPECT_EQ(HudLines().back(), "进化成功");
        EXPECT_TRUE(Has(p->GetJinHuaNode(), std::to_string(c.to) + "级"));
        ASSERT_TRUE(TapButton(p->GetClose()));
        panel->OnHideTrainDetailPanel();
        StepFor(1.2f);
    }
}

// Gold, red gems, materials and a chosen kind are all in place, so being out of service is the one
// thing that can hold the requests back. The train leaves service after the panel has opened.
// Boxes are answered if they appear, and the final check covers the check box and both level
// buttons together.
TEST_F(TrainUpgradePanelTest, ATrainThatLeftServiceGetsNoRequest) {
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    Overload(1, {0, 0, 0, 0}, {1, 0, 0, 0}, kLater);
    player()->GetPlayerInfo()->SetGold(1e12);
    player()->GetPlayerInfo()->SetCrystal(5000);
    Materials(10, 9);
    TrainUpgradePanel* p = Open(t);
    ASSERT_NE(p, nullptr);
    t->GetTrainElement()->SetInService(0);
    ASSERT_TRUE(TapButton(p->GetAutoBox(2)));
    EXPECT_FALSE(p->IsAutoTicked(2)) << "no request: the box keeps the stored state";
    ASSERT_TRUE(TapButton(p->GetStepButton(TrainUpgradePanel::kStep1)));
    if (!TopBoxTexts().empty()) TapBox("确定");
    ASSERT_TRUE(Tap("进化", p));
    ASSERT_TRUE(TapButton(p->GetStepButton(TrainUpgradePanel::kStep1)));
    if (!TopBoxTexts().empty()) TapBox("是");
    EXPECT_TRUE(TakeSent().empty());
}

// On a screen wider than the design canvas the screen is moved once after
// building: its buttons stand where the 960 x 640 layout puts them, shifted
// by half the extra width.
TEST_F(TrainUpgradePanelTest, AWideScreenCentresTheLayout) {
    // The size has to be set before the panel is built, because the shift is applied once. The
    // extra width is 1136 - 960 = 176 and half of it is 88, so the first level button moves from
    // 180 to 268 and the close button from 860 to 948.
    SetScreenSize(1136.f, 640.f);
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    player()->SetTrainData(t);
    panel->OnShowTrainUpgradePanel(1);
    StepFor(1.2f);
    TrainUpgradePanel* p = panel->GetTrainUpgradePanel();
    ASSERT_NE(p, nullptr);
    for (int s = 0; s < TrainUpgradePanel::kStepCount; ++s) {
        // The zero point in anchor-relative coordinates is the button's own anchor, so the shift
        // of its parents is included whatever the size of the button.
        const engine::Vec2 at = p->GetStepButton(s)->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f));
        EXPECT_FLOAT_EQ(at.x, 180.f + 150.f * static_cast<float>(s) + 88.f) << s;
    }
    const engine::Vec2 close = p->GetClose()->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(close.x, 860.f + 88.f);
    Screenshot("overload-wide");
}

}  // namespace
}  // namespace fleettest
