// The assembly workshop as a player uses it: opened from the warehouse, a
// card per train type with its part counts, "组装" through the number input,
// "补齐" / "宝石补齐" behind their price question, the search, the cooldown
// line and the rules pop-up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/TrainInstallData.h"
#include "static/StaticBeans.h"
#include "ui/InputNumPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/SearchBox.h"
#include "ui/train/AssemblePanel.h"
#include "ui/train/AssembleRulePanel.h"
#include "ui/train/ComposeCellRenderer.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"
#include "platform/SimpleAudioEngine.h"
#include "text/Label.h"
#include "util/SoundFactory.h"

namespace {

// Every time in these tests is this instant plus or minus some milliseconds. A fixed clock is what
// lets the formatted dates be compared as whole strings.
const int64_t kNow = 1767225600000;  // 2026-01-01 08:00 in China

// Fixture for tests that drive the real screen. A test fills the bag with SendBag, sets times and
// money through Info, opens the workshop with OpenWorkshop and finds a card with Card. It then
// taps and compares the texts shown and the requests sent. The bag, times and money are set before
// opening, so the cards are built from them.
class AssemblePanelTest : public testkit::ScreenTest {
protected:
    // Writes the two static tables as JSON arrays whose rows are read by position, so a value
    // added or dropped in the middle shifts each later column.
    void WriteTables() override {
        // Type 24 fills for crystals (column 37 = 0), 25 for 30 gems, 26 not
        // at all; parts t1..t4 of type t: body, engine, head, blueprint,
        // worth 9, 11, 13 and 15 crystals, but nothing for type 29, whose
        // fill-up is free.
        struct TrainRow {
            // The two fields that vary between rows: canFill goes to column 35 and fillGem to
            // column 37, counted from 0.
            int id;
            const char* name;
            int canFill, fillGem;
        } trains[] = {{24, "先锋号", 1, 0}, {25, "和谐号", 1, 30}, {26, "东风号", 0, 0},
                      {27, "复兴号", 0, 0}, {28, "长城号", 0, 0}, {29, "和平号", 1, 0}};
        // Both strings start with the opening bracket, so a size above 1 means a row is already
        // there and a comma is due before the next one.
        std::string t = "[", parts = "[";
        for (const TrainRow& r : trains) {
            if (t.size() > 1) t += ",";
            // These are columns 0 to 16. The twelve zeros below are 17 to 28 and the four part ids
            // 29 to 32, which puts canFill at 35 and fillGem at 37.
            std::string row = "[" + std::to_string(r.id) + ",\"" + r.name + "\",\"\",1,1,500,2000,200,100,120,30,0,\"\",\"\",0,120,0";
            for (int b = 0; b < 12; ++b) row += ",0";
            // A part's id is its train's id times ten plus k: train 24 is built from 241, 242, 243
            // and 244. SendBag relies on the same rule.
            for (int k = 1; k <= 4; ++k) row += "," + std::to_string(r.id * 10 + k);
            t += row + ",0,0," + std::to_string(r.canFill) + ",10," + std::to_string(r.fillGem) + ",0]";
            const char* kinds[] = {"车厢", "底盘", "车头", "图纸"};
            // One row per part: id, name, kind from 0 to 3, train id, and the worth in the seventh
            // column. 7 + 2k gives 9 for k = 1 and 15 for k = 4; type 29 gets 0 throughout.
            for (int k = 1; k <= 4; ++k) {
                if (parts.size() > 1) parts += ",";
                parts += "[" + std::to_string(r.id * 10 + k) + ",\"" + kinds[k - 1] + "\"," + std::to_string(k - 1) +
                         "," + std::to_string(r.id) + ",0,0," + std::to_string(r.id == 29 ? 0 : 7 + 2 * k) + ",0]";
            }
        }
        root.Write("static_data/StaticTrain.js", t + "]");
        root.Write("static_data/StaticPart.js", parts + "]");
    }

    // The base fixture is set up first, then the server clock is pinned, since the cooldown and
    // the gem period are judged against it.
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        SetServerNow(kNow);
    }

    // Parts held per train type as (head, body, engine, blueprint) counts.
    struct Held {
        int type;
        int head, body, engine, blueprint;
    };
    // Answers as the server would with the full list of parts. Cases that follow each other in one
    // test count on a new list replacing the former one: "three missing" expects "车头 × 0" although
    // earlier cases held heads of the same type.
    void SendBag(const std::vector<Held>& held) {
        std::vector<std::pair<int, int>> parts;  // part type, count
        for (const Held& h : held) {
            // Held names the head first, but part ids run body, engine, head, blueprint. The
            // counts are put in id order here, so that index k belongs to part id type * 10 + k +
            // 1.
            const int counts[4] = {h.body, h.engine, h.head, h.blueprint};
            // A kind with count 0 gets no bag entry at all, which is how a missing part reaches
            // the client.
            for (int k = 0; k < 4; ++k)
                if (counts[k] > 0) parts.emplace_back(h.type * 10 + k + 1, counts[k]);
        }
        CGItemListRes res;
        res.SetPacketType(BagType_Part);
        const int n = static_cast<int>(parts.size());
        // Two parallel arrays: index i holds the bag entry in one and its part type in the other,
        // so both need the same length and order.
        auto** items = new CGItemListElement*[n];
        auto** elements = new CGItemListElementPart*[n];
        for (int i = 0; i < n; ++i) {
            items[i] = new CGItemListElement();
            items[i]->SetBagID(BagType_Part);
            // Places in the bag are numbered from 1 and differ for each entry, even across train
            // types.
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

    // The player's own record, not a copy for the test: what is set here is what the workshop
    // reads, and what a reply changes can be read back.
    CGPlayerInfoNotice* Info() { return player()->GetPlayerInfo(); }

    // Opens the workshop from the warehouse's way in and lets it fly in.
    AssemblePanel* OpenWorkshop() {
        // The wait covers the fly-in, so buttons are in place before they are tapped. Requests
        // sent while opening are then thrown away, so that a later Sent or TakeSent sees just what
        // the test caused.
        panel->OnShowAssemblePanel();
        StepFor(1.2f);
        (void)TakeSent();
        // Good until the workshop is closed. Closing removes it, so tests take a new pointer after
        // each opening.
        return panel->GetassemblePanel();
    }
    // The shown card of that train type, or null.
    ComposeCellRenderer* Card(int type) {
        AssemblePanel* w = panel->GetassemblePanel();
        if (w == nullptr) return nullptr;
        ComposeCellRenderer* found = nullptr;
        // A std::function rather than a plain lambda, because the walk calls itself for each child
        // and needs a name to do so.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* c = dynamic_cast<ComposeCellRenderer*>(n)) {
                // Hidden cards and cards without data are passed over, so a type that has no card
                // on the page in view gives null. If several matched, the last one found would be
                // returned.
                if (c->isVisible() && c->GetData() != nullptr && c->GetData()->GetStb() != nullptr &&
                    c->GetData()->GetStb()->TrainTypeID == type)
                    found = c;
            }
            for (engine::Node* child : n->getChildren()) walk(child);
        };
        walk(w->GetList());
        return found;
    }
    // Names of the visible cards in tree order, with repeats kept, so a test can compare the whole
    // page at once. The workshop has to be open, because the walk starts from its list.
    std::vector<std::string> CardNames() {
        std::vector<std::string> names;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* c = dynamic_cast<ComposeCellRenderer*>(n)) {
                if (c->isVisible() && c->GetData() != nullptr) names.push_back(c->GetData()->GetStb()->Name);
            }
            for (engine::Node* child : n->getChildren()) walk(child);
        };
        walk(panel->GetassemblePanel()->GetList());
        return names;
    }
    // On means visible and enabled, Shown just visible. The pair tells a greyed button from an
    // absent one: during the cooldown the crystal button is Shown but not On.
    static bool On(MyButton* b) { return b != nullptr && b->isVisible() && b->isEnabled(); }
    static bool Shown(MyButton* b) { return b != nullptr && b->isVisible(); }
    // Compares whole texts, so a wrong price or an extra line in the question does not pass.
    bool BoxShows(const std::string& text) {
        for (const std::string& t : TopBoxTexts())
            if (t == text) return true;
        return false;
    }
};

// The rules behind the table: assembling needs all four kinds; a fill-up is offered when one or
// two are missing and the type allows it. The crystal button then follows the cooldown. In the gem
// period the gem button takes its place, ignores the cooldown, and is enabled just for a type with
// a gem price, so 25 can use it and 24 cannot.
TEST_F(AssemblePanelTest, CardButtonsFollowTheCountsTheColumnsThePeriodAndTheCooldown) {
    enum Period { kCrystal, kGem };
    enum Cooldown { kCooled, kWaiting };
    struct Case {
        const char* what;
        Held held;
        Period period;
        Cooldown cooldown;
        // What is expected of each button. The fill buttons have two flags because they can be
        // shown yet disabled; for assembling just the usable state is checked.
        bool assemble, fillShown, fillOn, gemShown, gemOn;
    } cases[] = {
        {"one kind missing, cooled", {24, 2, 1, 1, 0}, kCrystal, kCooled, false, true, true, false, false},
        {"one kind missing, waiting", {24, 2, 1, 1, 0}, kCrystal, kWaiting, false, true, false, false, false},
        {"two missing", {24, 3, 0, 0, 2}, kCrystal, kCooled, false, true, true, false, false},
        {"three missing", {24, 0, 0, 0, 4}, kCrystal, kCooled, false, false, false, false, false},
        {"all held", {24, 4, 4, 5, 4}, kCrystal, kCooled, true, false, false, false, false},
        {"gem period, gem price", {25, 2, 1, 1, 0}, kGem, kWaiting, false, false, false, true, true},
        {"gem period, no gem price", {24, 2, 1, 1, 0}, kGem, kCooled, false, false, false, true, false},
        {"type without the fill-up", {26, 2, 1, 1, 0}, kCrystal, kCooled, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cooled means a time already past, so one millisecond before now is used: a time equal to
        // now still counts as waiting. The waiting cases lie a day ahead.
        Info()->SetFillPartTime(static_cast<double>(c.cooldown == kCooled ? kNow - 1 : kNow + 86400000));
        // The gem period runs ten minutes to either side of now. Start and end both at 0 stand for
        // no period.
        Info()->SetGemFillPartStartTm(static_cast<double>(c.period == kGem ? kNow - 600000 : 0));
        Info()->SetGemFillPartEndTm(static_cast<double>(c.period == kGem ? kNow + 600000 : 0));
        SendBag({c.held});
        AssemblePanel* workshop = OpenWorkshop();
        ASSERT_NE(workshop, nullptr);
        ComposeCellRenderer* card = Card(c.held.type);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(On(card->GetAssembleButton()), c.assemble);
        EXPECT_EQ(Shown(card->GetFillButton()), c.fillShown);
        EXPECT_EQ(On(card->GetFillButton()), c.fillOn);
        EXPECT_EQ(Shown(card->GetGemFillButton()), c.gemShown);
        EXPECT_EQ(On(card->GetGemFillButton()), c.gemOn);
        // The labels are compared with the counts by name, which would show up a head count
        // printed on the body's line. Missing kinds are expected as "× 0", not left out.
        const std::vector<std::string> texts = VisibleTexts(card);
        for (const std::string& want :
             {"车头 × " + std::to_string(c.held.head), "车厢 × " + std::to_string(c.held.body),
              "底盘 × " + std::to_string(c.held.engine), "图纸 × " + std::to_string(c.held.blueprint)})
            EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
        // c is a reference into the array, so its address minus the array's start is the case's
        // index, and each case gets its own picture.
        Screenshot(std::string("card_") + std::to_string(&c - cases));
        // The workshop is closed and given a step to go away, so the next case builds its cards
        // from the new bag and times.
        panel->OnHideAssemblePanel();
        Step();
    }
}

// Reads the line once on each side of the cooldown, reopening in between so that the new time is
// picked up, and then checks the boundary itself.
TEST_F(AssemblePanelTest, TheCooldownLineSaysWhenTheCrystalFillUpComesBack) {
    SendBag({{24, 1, 1, 1, 1}});
    Info()->SetFillPartTime(static_cast<double>(kNow - 1));
    AssemblePanel* workshop = OpenWorkshop();
    EXPECT_STREQ(workshop->GetCooldownLabel()->GetString(), "零件补齐时间已冷却");
    panel->OnHideAssemblePanel();
    Step();
    // 2026-01-02 09:30 in China is 01:30 UTC.
    Info()->SetFillPartTime(static_cast<double>(kNow + (25 * 60 + 30) * 60 * 1000LL));
    // The time set is 25 hours 30 minutes after 08:00, or 91,800,000 ms, hence 09:30 on the next
    // day. The line gives it in China time, not UTC.
    workshop = OpenWorkshop();
    EXPECT_STREQ(workshop->GetCooldownLabel()->GetString(), "2026-01-02 09:30重置零件补齐");
    // Both arguments are the same instant, so this pins the boundary: the cooldown is over just
    // when now is later than the stored time.
    EXPECT_EQ(AssemblePanel::CooldownText(kNow, kNow), "2026-01-01 08:00重置零件补齐") << "not later: still waiting";
    Screenshot("cooldown_waiting");
}

// Follows one assembly from the card to the reply: the number input, the confirmation, the
// request, and the counts left over.
TEST_F(AssemblePanelTest, AssemblingGoesThroughTheNumberInputWithTheSmallestCount) {
    SendBag({{24, 4, 4, 5, 4}});
    OpenWorkshop();
    ComposeCellRenderer* card = Card(24);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(TapButton(card->GetAssembleButton()));
    InputNumPanel* input = panel->GetInputNumPanel();
    ASSERT_NE(input, nullptr);
    // The limit is the smallest of 4, 4, 5 and 4, because each set uses one part of every kind.
    EXPECT_EQ(input->GetMax(), 4);
    Screenshot("assemble_input");
    ASSERT_TRUE(Tap("最大", input));
    ASSERT_TRUE(Tap("确定", input));
    EXPECT_TRUE(BoxShows("你确定要合成机车材料吗？\n数量：4"));
    ASSERT_TRUE(TapBox("是"));
    // The request leaves after "是" in the confirmation; the number input alone does not send it.
    auto sent = Sent<CGTrainInstallReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetTrainTypeID(), 24);
    EXPECT_EQ(sent[0]->GetNum(), 4);
    // The reply takes the sets and refreshes the open workshop: engines left.
    CGTrainInstallRes ok;
    // No field of the reply is set, so the type and the count to take away come from what the
    // client kept of its request. Four sets leave 5 - 4 = 1 engine and none of the other kinds.
    Reply(ok);
    StepFor(0.5f);
    // The card is looked up again because the refresh may have put another one in its place.
    card = Card(24);
    ASSERT_NE(card, nullptr);
    const std::vector<std::string> texts = VisibleTexts(card);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "底盘 × 1"), texts.end());
    EXPECT_FALSE(On(card->GetAssembleButton()));
    Screenshot("after_assembling");
}

// Each case asks twice, answering "否" and then "是", with a balance at or next to the price. The
// price is that of the first kind held, in the order head, engine, body, blueprint, and five times
// as much when two kinds are missing. In gems it is the type's own price, with the same factor.
TEST_F(AssemblePanelTest, FillingUpAsksThePriceAndSendsOnlyWhenThePlayerCanPay) {
    struct Case {
        const char* what;
        Held held;
        bool gemPeriod;
        int crystals, gems;
        const char* question;
        // The two cases with a number here are one short: 64 crystals against 65 and 149 gems
        // against 150. The question is still asked, but "是" must then send nothing.
        int error;  // 0: sent
    } cases[] = {
        // One missing: the head's 13 crystals; two missing: 5 x 13.
        {"one missing, crystals", {24, 2, 1, 1, 0}, false, 13, 0, "补齐零件将花费13红宝石", 0},
        {"two missing, crystals", {24, 3, 0, 0, 2}, false, 64, 0, "补齐零件将花费65红宝石", 109},
        // The first held kind prices it: engine (11) before body and blueprint.
        {"no head, engine first", {24, 0, 2, 1, 1}, false, 99, 0, "补齐零件将花费11红宝石", 0},
        {"gems", {25, 2, 1, 1, 0}, true, 0, 30, "补齐零件将花费30宝石", 0},
        {"two missing, gems", {25, 3, 0, 0, 2}, true, 0, 149, "补齐零件将花费150宝石", 102},
        // A part worth nothing: the fill-up is free, asked at 0 and sent.
        {"free", {29, 2, 1, 1, 0}, false, 0, 0, "补齐零件将花费0红宝石", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, since a successful fill-up in the case before moved this time past
        // now, which would leave the crystal button disabled.
        Info()->SetFillPartTime(static_cast<double>(kNow - 1));
        Info()->SetGemFillPartStartTm(static_cast<double>(c.gemPeriod ? kNow - 600000 : 0));
        Info()->SetGemFillPartEndTm(static_cast<double>(c.gemPeriod ? kNow + 600000 : 0));
        // A balance equal to the price is enough: 13 crystals pay 13, 30 gems pay 30, and 0 pays
        // for the free one.
        Info()->SetCrystal(c.crystals);
        Info()->SetRmb(c.gems);
        SendBag({c.held});
        OpenWorkshop();
        ComposeCellRenderer* card = Card(c.held.type);
        ASSERT_NE(card, nullptr);
        // The period decides which of the two buttons is on the card, and TapButton needs the one
        // that is shown.
        MyButton* fill = c.gemPeriod ? card->GetGemFillButton() : card->GetFillButton();
        ASSERT_TRUE(TapButton(fill));
        EXPECT_TRUE(BoxShows(c.question));
        Screenshot(std::string("fill_question_") + std::to_string(&c - cases));
        // "否" sends nothing.
        ASSERT_TRUE(TapBox("否"));
        EXPECT_TRUE(TakeSent().empty());
        // Refusing changes nothing on the card, so the same button can be tapped again and asks
        // anew.
        ASSERT_TRUE(TapButton(fill));
        ASSERT_TRUE(TapBox("是"));
        auto sent = Sent<CGTrainFillPartReq>();
        if (c.error == 0) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetTrainTypeID(), c.held.type);
            CGTrainFillPartRes ok;
            // The next cooldown time comes from the server and is stored as it is, for a fill-up
            // paid in gems as well.
            ok.SetTime(static_cast<double>(kNow + 1000));
            Reply(ok);
            EXPECT_TRUE(BoxShows("组装成功，机车材料+1"));
            EXPECT_EQ(Info()->GetFillPartTime(), static_cast<double>(kNow + 1000));
        } else {
            EXPECT_TRUE(sent.empty());
        }
        while (box()->GetShow()) box()->SetShow(false, true);
        // The message boxes are shut before the workshop, so that in the next case the top box is
        // that case's question.
        panel->OnHideAssemblePanel();
        Step();
    }
}

// Covers three lifetimes of the search text: a new search replaces it, a refresh keeps it, and
// closing the workshop ends it.
TEST_F(AssemblePanelTest, TheSearchKeepsTypesWhoseNameHoldsTheTextAndEveryOpeningDropsIt) {
    SendBag({{24, 1, 1, 1, 1}, {25, 1, 0, 0, 0}, {26, 2, 0, 0, 0}});
    AssemblePanel* workshop = OpenWorkshop();
    EXPECT_EQ(CardNames().size(), 3u);
    // Three types fit on one page, and the label pads both numbers to two digits.
    EXPECT_EQ(workshop->GetPageBar()->GetText(), "01/01");
    workshop->GetSearch()->SetText("和谐");
    // Setting the text does not filter by itself; the list changes when "查找" is tapped.
    ASSERT_TRUE(Tap("查找", workshop));
    EXPECT_EQ(CardNames(), std::vector<std::string>{"和谐号"});
    Screenshot("search_hexie");
    workshop->GetSearch()->SetText("和谐号快车");  // longer than every name
    ASSERT_TRUE(Tap("查找", workshop));
    EXPECT_TRUE(CardNames().empty());
    EXPECT_TRUE(Shows("神马都没有。。。。。。", workshop));
    // A refresh by a reply keeps the search on while the workshop is open.
    CGTrainInstallRes nobody;
    // An install reply with no request before it, used here for the refresh it brings. The search
    // for the long text is still on, so the list stays empty.
    Reply(nobody);
    EXPECT_TRUE(CardNames().empty());
    panel->OnHideAssemblePanel();
    Step();
    workshop = OpenWorkshop();
    EXPECT_EQ(CardNames().size(), 3u) << "a new opening lists everything";
}

// The workshop's own frame: a 24-point page label, the blueprints' count
// a step closer under the engines' than the warehouse's, and a close that
// clicks and closes.
TEST_F(AssemblePanelTest, ThePageLabelTheCountLinesAndTheClosesSounds) {
    SendBag({{24, 2, 1, 1, 4}});
    AssemblePanel* workshop = OpenWorkshop();
    ASSERT_NE(workshop, nullptr);
    MyLabelTTF* page = workshop->GetPageBar()->GetLabel();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetLabel(), nullptr);
    // Read from the inner label, where the size in use is kept.
    EXPECT_EQ(page->GetLabel()->getFontSize(), 24.f);
    ComposeCellRenderer* card = Card(24);
    ASSERT_NE(card, nullptr);
    // From the top, the lines lie 21, 21 and then 17 apart: 60, 39, 18 and 1. The last step is the
    // closer one.
    const struct {
        const char* text;
        float y;
    } lines[] = {{"车头 × 2", 60.f}, {"车厢 × 1", 39.f}, {"底盘 × 1", 18.f}, {"图纸 × 4", 1.f}};
    for (const auto& line : lines) {
        MyLabelTTF* found = nullptr;
        // Just the card's direct children are looked at, because positions are relative to the
        // parent and the expected ones are measured from the card.
        for (engine::Node* child : card->getChildren())
            if (auto* l = dynamic_cast<MyLabelTTF*>(child))
                if (std::string(l->GetString()) == line.text) found = l;
        ASSERT_NE(found, nullptr) << line.text;
        EXPECT_EQ(found->getPositionY(), line.y) << line.text;
        EXPECT_EQ(found->getPositionX(), -25.f) << line.text;
    }
    Screenshot("workshop");

    std::string click, close;
    // The audio record holds file paths, so the two sound ids are turned into paths before
    // comparing.
    ASSERT_TRUE(SoundFactory::SharedSoundFactory()->GetFileStr(click, SND_BTN_CLICK));
    ASSERT_TRUE(SoundFactory::SharedSoundFactory()->GetFileStr(close, SND_PAGE_CLOSE));
    auto& audio = engine::SimpleAudioEngine::shared();
    // Lets the sounds of the opening pass before the record is cleared, so that the counts below
    // belong to the close button alone.
    StepFor(2.f);
    audio.clearCalls();
    ASSERT_TRUE(TapButton(workshop->GetCloseButton()));
    int clicks = 0, closes = 0;
    for (const auto& c : audio.calls())
        if (c.op == "playEffect") {
            clicks += c.path == click ? 1 : 0;
            closes += c.path == close ? 1 : 0;
        }
    // Exactly one of each: the button's click and the page's closing sound. A count of 2 would
    // mean the sound is started in two places.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closes, 1);
    StepFor(1.2f);
    EXPECT_EQ(panel->GetassemblePanel(), nullptr);
}

// Five types page as two pages; the arrows turn them without a sound, and
// a touch on the screen's menus hides the properties pop-up.
TEST_F(AssemblePanelTest, TheArrowsTurnThePagesSilentlyAndATouchHidesTheProperties) {
    // Each type holds at least one part, which earns it a card. With four cards to a page, five
    // types give two pages, and 28 stands alone on the second.
    SendBag({{24, 1, 1, 1, 1}, {25, 1, 0, 0, 0}, {26, 2, 0, 0, 0}, {27, 1, 1, 0, 0}, {28, 0, 0, 0, 3}});
    AssemblePanel* workshop = OpenWorkshop();
    ASSERT_NE(workshop, nullptr);
    EXPECT_EQ(workshop->GetPageBar()->GetText(), "01/02");
    auto& audio = engine::SimpleAudioEngine::shared();
    // As for the close button, the opening's sounds have to be over before counting starts.
    StepFor(2.f);
    audio.clearCalls();
    ASSERT_TRUE(TapButton(workshop->GetPageBar()->GetNext()));
    EXPECT_EQ(workshop->GetPageBar()->GetText(), "02/02");
    EXPECT_EQ(CardNames(), std::vector<std::string>{"长城号"});
    Screenshot("page-2");
    ASSERT_TRUE(TapButton(workshop->GetPageBar()->GetPre()));
    EXPECT_EQ(workshop->GetPageBar()->GetText(), "01/02");
    int effects = 0;
    for (const auto& c : audio.calls()) effects += c.op == "playEffect" ? 1 : 0;
    EXPECT_EQ(effects, 0) << "the arrows turn the page silently";
    // Called directly, without the tap. The first call goes from page 1 to 2 and the second has
    // nowhere to go. This also leaves page 2 open, where the card of type 28 is found below.
    workshop->OnNextPage(nullptr);
    workshop->OnNextPage(nullptr);  // the last page: stays
    EXPECT_EQ(workshop->GetPageBar()->GetText(), "02/02");

    ComposeCellRenderer* card = Card(28);
    ASSERT_NE(card, nullptr);
    // The card opens a pop-up that belongs to the workshop, so it is the workshop's menu handler
    // that hides it again.
    card->OnClickThis(nullptr);
    ASSERT_TRUE(workshop->GetPropPopup()->IsShown());
    workshop->OnClickMenu(nullptr);
    EXPECT_FALSE(workshop->GetPropPopup()->IsShown());
}

// Follows the two extra views from the workshop: the pop-up lies over it, while the rules page
// hides it until closed.
TEST_F(AssemblePanelTest, TheCardShowsTheTrainsPropertiesAndTheRulesHideTheWorkshop) {
    SendBag({{24, 1, 1, 1, 1}});
    AssemblePanel* workshop = OpenWorkshop();
    ComposeCellRenderer* card = Card(24);
    ASSERT_NE(card, nullptr);
    card->OnClickThis(nullptr);
    EXPECT_TRUE(workshop->GetPropPopup()->IsShown());
    Screenshot("properties");
    ASSERT_TRUE(Tap("零件补齐\n说明", workshop));
    StepFor(0.3f);
    AssembleRulePanel* rules = panel->GetAssembleRulePanel();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isVisible());
    // The workshop is hidden but not removed, so the pointer taken at the opening still holds when
    // the rules are closed.
    EXPECT_FALSE(workshop->isVisible());
    EXPECT_TRUE(Shows("零件补齐说明", rules));
    const std::vector<std::string> texts = VisibleTexts(rules);
    EXPECT_NE(std::find(texts.begin(), texts.end(), AssembleRulePanel::kRuleText), texts.end());
    Screenshot("rules");
    panel->OnHideAssembleRulePanel();
    Step();
    EXPECT_EQ(panel->GetAssembleRulePanel(), nullptr);
    EXPECT_TRUE(workshop->isVisible());
    // Closing removes the workshop; the next opening builds a new one.
    panel->OnHideAssemblePanel();
    Step();
    // Unlike the rules page, closing the workshop drops it, and pointers to it or its cards must
    // not be used afterwards.
    EXPECT_EQ(panel->GetassemblePanel(), nullptr);
}

}  // namespace
