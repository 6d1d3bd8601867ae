#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "text/GlyphFont.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "text/Label.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// One static row: the given cells (column -> JSON literal), 0 elsewhere up
// to the last column.
std::string Row(int columns, const std::map<int, std::string>& cells) {
    std::string out = "[";
    for (int c = 0; c < columns; ++c) {
        if (c > 0) out += ",";
        auto it = cells.find(c);
        out += it != cells.end() ? it->second : "0";
    }
    return out + "]";
}

// A screen that shows a train picture; touching it fills the screen's own
// pop-up background with the train's properties.
class TrainShop : public engine::Node {
public:
    static TrainShop* create() { return engine::createObject<TrainShop>(); }
    bool init() override {
        popup = engine::Sprite::createWithSpriteFrameName("pop_bg.png");
        popup->setPosition(480, 320);
        popup->setVisible(false);
        addChild(popup, 50);
        MyMenu* menu = MyMenu::create();
        menu->setPosition(0, 0);
        picture = MyButton::create("train_pic.png", nullptr, this, engine::handler(&TrainShop::OnTrain));
        picture->setPosition(100, 100);
        menu->addChild(picture);
        addChild(menu, 10);
        return true;
    }
    void OnTrain(engine::Ref*) {
        popup->removeAllChildrenWithCleanup(true);
        popup->setVisible(true);
        Func::createTranInfoPop(popup, row, composable, train);
    }
    engine::Sprite* popup = nullptr;
    MyButton* picture = nullptr;
    StaticTrainBean* row = nullptr;
    bool composable = false;
    TrainData* train = nullptr;
};

struct Shown {
    std::string text;
    engine::Vec2 pos;
    engine::Size box;
    float fontSize;
    engine::Color3B color;
};

class TrainInfoPopTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        AddSolidFrame("pop_bg.png", 350, 360, 80, 80, 80);
        AddSolidFrame("train_pic.png", 60, 40, 200, 200, 200);
        {
            engine::LogCapture quiet;  // the packaged tables are absent here
            StaticMgr::init();
        }
        // Type 21: name, country 1, comfort 35, range 300, speed 250,
        // weight 120, power 80, seats 203 and 104, up to 2 carriages.
        // Type 22: the same without carriages.
        std::map<int, std::string> t21 = {{0, "21"},  {1, "\"和谐号\""}, {2, "\"\""},  {4, "1"},
                                          {5, "35"},  {6, "300"},       {7, "250"},  {8, "120"},
                                          {9, "80"},  {10, "203"},      {11, "104"}, {12, "\"\""},
                                          {13, "\"\""}, {36, "2"}};
        std::map<int, std::string> t22 = t21;
        t22[0] = "22";
        t22[1] = "\"东风\"";
        t22[4] = "3";
        t22[36] = "0";
        ASSERT_TRUE(StaticMgr::Shared()->LoadFileText("StaticTrain.js",
                                                      "[" + Row(39, t21) + "," + Row(39, t22) + "]"));
        // Level 1 keeps the base figures; level 2 raises them.
        ASSERT_TRUE(StaticMgr::Shared()->LoadFileText(
            "StaticTrainLevel.js", "[" + Row(9, {{0, "1"}, {1, "1000"}, {2, "1000"}, {3, "1000"}, {4, "1000"}}) +
                                       "," +
                                       Row(9, {{0, "2"}, {1, "1500"}, {2, "1200"}, {3, "1100"}, {4, "1500"}}) + "]"));
        // Distance skill (2) at level 1: 1000 / 100 = 10 percent points.
        ASSERT_TRUE(StaticMgr::Shared()->LoadFileText("StaticCaptainSkillLevel.js",
                                                      "[" + Row(5, {{0, "2001"}, {1, "\"\""}, {2, "1000"}}) + "]"));
        g_pGamePlayer = new GamePlayer();
        shop = TrainShop::create();
        main->addChild(shop, 30);
        Step();
    }
    void TearDown() override {
        ControlFixture::TearDown();
        StaticMgr::Shutdown();
    }
    // The player's train of type 21, in-bag id 5: range level 1, speed,
    // weight and power level 2, one carriage, evolution level 3.
    TrainData* AddTrain() {
        CGItemListElement* item = new CGItemListElement();
        item->SetInBagID(5);
        CGItemListElementTrain* e = new CGItemListElementTrain();
        e->SetTrainTypeID(21);
        e->SetRangeLevel(1);
        e->SetSpeedLevel(2);
        e->SetWeightLevel(2);
        e->SetPowerLevel(2);
        e->SetCarriageNum(1);
        e->SetJinHuaLv(3);
        TrainData* train = new TrainData(item, e);
        g_pGamePlayer->AddTrainData(train);
        return train;
    }
    // A working driver on train 5 with the distance skill at level 1.
    void AddDriver(int64_t workEnd) {
        CGItemListElement* item = new CGItemListElement();
        item->SetInBagID(9);
        CGItemListElementCaptain* c = new CGItemListElementCaptain();
        c->SetTrainID(5);
        c->SetIsWork(1);
        c->SetWorkdt(static_cast<double>(workEnd));
        c->SetSlot0(CaptainSkillIndex_Distance);
        c->SetLevle0(1);
        g_pGamePlayer->AddCaptainData(new CaptainData(item, c));
    }
    // Touches the train picture and returns the pop-up's labels in the
    // order they were added.
    std::vector<Shown> Open(int type, bool composable, TrainData* train) {
        shop->row = StaticMgr::GetTrain(type);
        shop->composable = composable;
        shop->train = train;
        EXPECT_TRUE(engine::tapNode(shop->picture));
        Step();
        std::vector<Shown> out;
        EXPECT_TRUE(shop->popup->isVisible());
        for (engine::Node* child : shop->popup->getChildren()) {
            auto* label = dynamic_cast<MyLabelTTF*>(child);
            if (label == nullptr) continue;
            EXPECT_EQ(child->getZOrder(), 10);
            EXPECT_TRUE(label->isVisible());
            out.push_back({label->GetString(), label->getPosition(), label->getContentSize(),
                           label->GetLabel()->getFontSize(), label->GetLabel()->getColor()});
        }
        return out;
    }
    static std::vector<std::string> Texts(const std::vector<Shown>& shown) {
        std::vector<std::string> out;
        for (const Shown& s : shown) out.push_back(s.text);
        return out;
    }

    TrainShop* shop = nullptr;
};

TEST_F(TrainInfoPopTest, ATrainTypeShowsItsRowInTheFixedLayout) {
    engine::GlyphFont::shared().setBoxes(true);  // the glyph positions, box by box
    std::vector<Shown> shown = Open(21, false, nullptr);
    ASSERT_EQ(shown.size(), 11u);
    const engine::Color3B black = engine::Color3B::black(), white = engine::Color3B::white();
    const Shown expected[] = {
        {"和谐号", {175, 287}, {230, 32}, 20, black},
        {"机车性能说明", {155, 335}, {276, 30}, 22, engine::Color3B(6, 181, 226)},
        {"国籍：中国", {175, 200}, {230, 100}, 20, black},
        {"可合成车厢", {130, 139}, {120, 20}, 16, white},
        {"5客 5货", {233, 139}, {108, 26}, 20, black},
        {"35", {130, 109}, {120, 20}, 16, white},
        {"0", {233, 109}, {108, 26}, 20, black},
        {"250", {162, 79}, {100, 26}, 20, black},
        {"300", {275, 79}, {100, 26}, 20, black},
        {"120", {162, 47}, {100, 26}, 20, black},
        {"80", {275, 47}, {100, 26}, 20, black},
    };
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].pos, expected[i].pos);
        EXPECT_EQ(shown[i].box, expected[i].box);
        EXPECT_EQ(shown[i].fontSize, expected[i].fontSize);
        EXPECT_EQ(shown[i].color, expected[i].color);
    }
    // The name and values are left-aligned in their boxes: the name's first
    // glyph sits at the box's left edge, not centred.
    Picture pic = Snap(shop->popup, 350, 360);
    int row = 360 - 287;  // the name's middle line, counted from the top
    EXPECT_EQ(pic.At(175 - 115 + 5, row), engine::Color4B(0, 0, 0, 255));
}

TEST_F(TrainInfoPopTest, ThePlayersTrainShowsItsOwnFigures) {
    TrainData* train = AddTrain();
    const std::vector<std::string> base = {"和谐号", "可组装机车性能说明", "国籍：中国", "车厢：1", "5客 5货", "35",
                                           "3",      "300",                "300",        "132",     "120"};
    EXPECT_EQ(Texts(Open(21, true, train)), base);

    // A working driver's distance skill lengthens the range; reopening
    // replaces the labels rather than adding to them.
    AddDriver(Func::GetServerTm() + 60000);
    std::vector<std::string> withDriver = base;
    withDriver[8] = "330";
    EXPECT_EQ(Texts(Open(21, true, train)), withDriver);
    // Once the driver's shift is over the bonus is gone.
    StepFor(61.f, 1.f);
    EXPECT_EQ(Texts(Open(21, true, train)), base);
}

TEST_F(TrainInfoPopTest, ATypeWithoutCarriagesSaysSoWithOrWithoutATrain) {
    TrainData* train = AddTrain();
    for (TrainData* t : {static_cast<TrainData*>(nullptr), train}) {
        std::vector<Shown> shown = Open(22, false, t);
        ASSERT_EQ(shown.size(), 11u);
        EXPECT_EQ(shown[2].text, "国籍：欧美");
        EXPECT_EQ(shown[3].text, "无法合成车厢");
    }
}

TEST_F(TrainInfoPopTest, NoSpriteOrNoTypeAddsNothing) {
    engine::LogCapture logs;
    shop->row = nullptr;
    EXPECT_TRUE(engine::tapNode(shop->picture));
    Step();
    EXPECT_TRUE(shop->popup->getChildren().empty());
    Func::createTranInfoPop(nullptr, StaticMgr::GetTrain(21), false, nullptr);
    EXPECT_TRUE(logs.contains("createTranInfoPop"));
}

}  // namespace
