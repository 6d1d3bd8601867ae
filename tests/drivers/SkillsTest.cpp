// The driver's skill pop-up and the re-roll: which buttons a driver on or
// off a train may use, upgrade and slot prices with and without the half
// price, renaming, the dream train, and stepping through the candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriversFixture.h"
#include "UtilTestSupport.h"
#include "data/CaptainData.h"
#include "data/TrainData.h"
#include "ui/MainPanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/CaptainRandomSkillPanel.h"
#include "ui/train/CaptainSkillListCellRenderer.h"
#include "ui/train/CaptainSkillPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace drivertest {
namespace {

// A missing label gives a text that no test expects, so the comparison fails with a readable
// message instead of a crash.
std::string Text(MyLabelTTF* label) { return label != nullptr ? label->GetString() : "<none>"; }

class SkillsTest : public DriversFixture {
protected:
    // Opens the pop-up of a driver from the depot's standby card, as a player does.
    CaptainSkillPanel* OpenSkills(int id) {
        OpenDepot();
        // The pop-up opens with driver 0 and gets its driver afterwards; the Step then lets the
        // screen catch up before a test reads it. The result is null when no pop-up came up, which
        // the caller has to check.
        panel->OnShowCaptainSkillPanel();
        CaptainSkillPanel* p = panel->GetCaptainSkillPanel();
        if (p != nullptr) p->SetCaptainID(id);
        Step();
        return p;
    }
    // The index is the skill slot, counted from 0. The pop-up must be open and the slot filled,
    // since neither is checked here; a cell of another type gives null.
    CaptainSkillListCellRenderer* SkillCell(int i) {
        CaptainSkillPanel* p = panel->GetCaptainSkillPanel();
        return dynamic_cast<CaptainSkillListCellRenderer*>(p->GetSkillList()->GetCells()[static_cast<size_t>(i)]);
    }
    // Sends the half price state as a server reply. In the tests below 0 leaves full prices, 1
    // halves the upgrade and 2 halves the extra slot.
    void HalfPrices(int status) {
        CGGetCaptainHalfPriceRes res;
        res.SetStatus(static_cast<char>(status));
        Reply(res);
    }
    void Crystals(int n) { Info()->SetCrystal(n); }
};

// Being on a train disables the re-roll, the upgrade and the extra slot. Skill 1 has no upgrade
// button at all, whereas a skill at level 20 keeps its button but disabled, which is why
// hasUpgrade and upgrade are separate columns.
TEST_F(SkillsTest, ButtonsByTrainSkillAndLevel) {
    struct Case {
        const char* name;
        bool onTrain;
        int skill, level;
        bool reroll, upgrade, hasUpgrade, addSlot;
    } cases[] = {
        {"auto send off train", false, 1, 1, true, false, false, true},
        {"auto send on train", true, 1, 1, false, false, false, false},
        {"level 19 off train", false, 2, 19, true, true, true, true},
        {"level 20 off train", false, 2, 20, true, false, true, true},
        {"level 19 on train", true, 2, 19, false, false, true, false},
    };
    AddTrain(7);
    // Each case gets an id of its own, 20 to 24, which also keeps the screenshot names apart.
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendDrivers({{id, 1, 1, c.onTrain ? 7 : 32767, "甲", kPaid, 10, {c.skill}, {c.level}}});
        CaptainSkillPanel* p = OpenSkills(id);
        ASSERT_NE(p, nullptr);
        // Enabled off a train too: a driver without a train is turned away by a box after the tap,
        // as DreamNeedsATrainAndAThousandCrystals checks.
        EXPECT_TRUE(p->GetDreamButton()->isEnabled());
        EXPECT_EQ(p->GetAddSlotButton()->isEnabled(), c.addSlot);
        CaptainSkillListCellRenderer* cell = SkillCell(0);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetRandomButton(), nullptr);
        EXPECT_EQ(cell->GetRandomButton()->isEnabled(), c.reroll);
        EXPECT_EQ(cell->GetUpgradeButton() != nullptr, c.hasUpgrade);
        // Skill 1 has no button to ask, so for it the upgrade column is not looked at.
        if (cell->GetUpgradeButton() != nullptr) {
            EXPECT_EQ(cell->GetUpgradeButton()->isEnabled(), c.upgrade);
        }
        EXPECT_TRUE(Shows("等级：" + std::to_string(c.level)));
        // The table holds 250 per level and the screen shows a hundredth of it in whole numbers:
        // level 19 gives 4750 and shows 47%, level 20 gives 5000 and shows 50%.
        if (c.skill == 2) {
            EXPECT_TRUE(Shows(std::to_string(250 * c.level / 100) + "%"));
        }
        Screenshot(std::string("skills-") + std::to_string(id));
        // Closing goes from the top down: the pop-up first, which brings the depot back, then the
        // depot with time to leave the screen. Clearing the drivers last leaves the next case with
        // just the one it sends.
        panel->OnHideCaptainSkillPanel();
        EXPECT_EQ(panel->GetCaptainSkillPanel(), nullptr);
        EXPECT_TRUE(Depot()->isVisible()) << "the depot shows again";
        Depot()->OnClickClose(nullptr);
        StepFor(1.2f);
        player()->clearCapDic();
        ++id;
    }
}

TEST_F(SkillsTest, PopUpShowsTheDriverAndStartsWithNoDriver) {
    panel->OnShowCaptainSkillPanel();
    CaptainSkillPanel* p = panel->GetCaptainSkillPanel();
    ASSERT_NE(p, nullptr);
    // Driver 0 stands for no driver yet, so the Refresh below finds nobody and the name label
    // keeps its placeholder.
    EXPECT_EQ(p->GetGapTainID(), 0);
    p->Refresh();  // no such driver: nothing changes
    EXPECT_EQ(Text(p->GetNameLabel()), "名字");
    panel->OnHideCaptainSkillPanel();
    // A class without a row shows an empty class name.
    SendDrivers({{3, 9, 0, 32767, "无名", kPaid, 10, {1, 3}, {1, 4}},
                 {4, 1, 0, 32767, "梦空", kPaid, 99, {2}, {1}}});
    p = OpenSkills(3);
    EXPECT_EQ(Text(p->GetNameLabel()), "无名");
    EXPECT_EQ(Text(p->GetClassLabel()), "");
    EXPECT_EQ(Text(p->GetDreamLabel()), "东风");
    EXPECT_EQ(p->GetSkillList()->GetItemNum(), 2);
    EXPECT_TRUE(Shows("电量加成"));
    Screenshot("skills-missing-class");
    // A dream train without a row stops the refresh after the buttons: the
    // labels and the list keep what they showed.
    p->SetCaptainID(4);
    Step();
    EXPECT_EQ(Text(p->GetNameLabel()), "无名");
    EXPECT_EQ(Text(p->GetDreamLabel()), "东风");
    // Driver 4 holds skill 2 alone, so a rebuilt list would count 1 and show that skill's name.
    EXPECT_EQ(p->GetSkillList()->GetItemNum(), 2);
    EXPECT_FALSE(Shows("距离加成"));
    Screenshot("skills-missing-dream");
}

// At level 3 the price is 100 × 3 + 1 = 301, and half of it is 150 with the remainder dropped. The
// question names the level held now, not the one to be reached.
TEST_F(SkillsTest, UpgradePriceAndTheReply) {
    struct Case {
        int halfStatus;
        const char* text;
    } cases[] = {{0, "你是否花费301点卷升级“距离加成Lv3”技能？"}, {1, "你是否花费150点卷升级“距离加成Lv3”技能？"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfStatus);
        HalfPrices(c.halfStatus);
        SendDrivers({{5, 1, 0, 32767, "乙", kPaid, 10, {1, 2}, {1, 3}}});
        OpenSkills(5);
        // Cell 1 is used because skill 1 in cell 0 offers no upgrade. The request carries the same
        // index counted from 0, hence slot id 1 below.
        TapButton(SkillCell(1)->GetUpgradeButton());
        EXPECT_TRUE(BoxShows(c.text)) << testkit::Join(TopBoxTexts());
        TapBox("是");
        auto sent = Sent<CGCapSkillUpgradeReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetCapID(), 5);
        EXPECT_EQ(sent[0]->GetSlotID(), 1);
        // The server lists the driver again, then answers.
        SendDrivers({{5, 1, 0, 32767, "乙", kPaid, 10, {1, 2}, {1, 4}}});
        // Nothing is set in the answer, so the level 4 shown afterwards has to come from the list
        // sent just before. With the order turned round, the refresh would still find level 3.
        CGCapSkillUpgradeRes ok;
        Reply(ok);
        EXPECT_TRUE(BoxShows("恭喜你！技能升级成功！"));
        TapBox("确定");
        EXPECT_TRUE(Shows("等级：4")) << "refreshed in place";
        panel->OnHideCaptainSkillPanel();
        Depot()->OnClickClose(nullptr);
        StepFor(1.2f);
    }
}

// The number of skills held picks the slot row: one skill reads row 0 and its -400, two read row 1
// and its -800, and the question shows the amount without the sign. Three skills would need row 2,
// which the table lacks; -1 marks that case.
TEST_F(SkillsTest, AddSlotPriceByOwnedSkillsAndHalfPrice) {
    struct Case {
        const char* name;
        int halfStatus;
        std::vector<int> skills;
        int price;
    } cases[] = {
        {"first extra slot", 0, {1}, 400},
        {"first extra slot at half", 2, {1}, 200},
        {"second extra slot", 0, {1, 2}, 800},
        {"no slot row", 0, {1, 2, 3}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HalfPrices(c.halfStatus);
        // The cases share driver 6 with different skills, so the driver of the case before is
        // removed first.
        player()->clearCapDic();
        // Three levels are given for every case; SendDrivers goes by the number of skills and
        // ignores the surplus.
        SendDrivers({{6, 1, 0, 32767, "丙", kPaid, 10, c.skills, {1, 1, 1}}});
        OpenSkills(6);
        Tap("扩充技能");
        if (c.price < 0) {
            // Without a slot row there is no price to ask for, so the tap must bring up no box at
            // all.
            EXPECT_TRUE(TopBoxTexts().empty()) << testkit::Join(TopBoxTexts());
        } else {
            EXPECT_TRUE(BoxShows("你是否花费" + std::to_string(c.price) + "点卷扩充技能槽？"))
                << testkit::Join(TopBoxTexts());
            TapBox("是");
            auto sent = Sent<CGCapAddSkillSlotReq>();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetCapID(), 6);
            // No new driver list comes before this answer, so only the message is checked here,
            // not the number of slots.
            CGCapAddSkillSlotRes ok;
            Reply(ok);
            EXPECT_TRUE(BoxShows("恭喜你！技能扩充成功！"));
            TapBox("确定");
        }
        panel->OnHideCaptainSkillPanel();
        Depot()->OnClickClose(nullptr);
        StepFor(1.2f);
    }
}

// One letter is too short, the second name belongs to the other driver, and "ab" sits right on the
// lower limit of two. All three go through the same open pop-up, so a refusal must leave it fit
// for another try.
TEST_F(SkillsTest, RenameRefusesShortAndTakenNames) {
    SendDrivers({{1, 1, 0, 32767, "老王"}, {2, 1, 1, 32767, "小李"}});
    CaptainSkillPanel* p = OpenSkills(1);
    struct Case {
        const char* typed;
        const char* hud;  // null: the request goes out
    } cases[] = {{"a", "机车名称2~10个字符"}, {"小李", "司机名称小李已存在，请重新输入"}, {"ab", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Tap("改名");
        EXPECT_TRUE(BoxShows("请输司机名字，2~10个字符")) << testkit::Join(TopBoxTexts());
        // The input is fetched anew in each round, after the tap that brings up the rename box.
        Type(p->GetRenameInput(), c.typed);
        Screenshot(std::string("skills-rename-") + (c.hud == nullptr ? "ok" : "refused"));
        TapBox("确定");
        if (c.hud != nullptr) {
            // A refusal appears as a HUD line rather than a box, and it is decided before anything
            // is sent, so the list of requests stays empty.
            const std::vector<std::string> lines = HudLines();
            EXPECT_TRUE(std::find(lines.begin(), lines.end(), c.hud) != lines.end()) << testkit::Join(lines);
            EXPECT_TRUE(SentIds().empty());
        } else {
            auto sent = Sent<CGCaptainRenameReq>();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetNewName(), "ab");
            EXPECT_EQ(sent[0]->GetCapID(), 1);
            // The reply is given no name and no driver list follows, so the label can only get
            // "ab" from what the client kept of its own request.
            CGCaptainRenameRes ok;
            Reply(ok);
            EXPECT_TRUE(BoxShows("司机名称已修改"));
            TapBox("确定");
            EXPECT_EQ(Text(p->GetNameLabel()), "ab");
        }
        StepFor(3.f);
    }
}

// The reply arrives while the pop-up covers the depot: the depot's card
// carries the new name once the pop-up closes.
TEST_F(SkillsTest, ARenameShowsOnTheDepotCard) {
    SendDrivers({{1, 1, 0, 32767, "老王"}});
    CaptainSkillPanel* p = OpenSkills(1);
    ASSERT_NE(p, nullptr);
    Tap("改名");
    Type(p->GetRenameInput(), "小张");
    TapBox("确定");
    ASSERT_EQ(Sent<CGCaptainRenameReq>().size(), 1u);
    CGCaptainRenameRes ok;
    Reply(ok);
    TapBox("确定");
    panel->OnHideCaptainSkillPanel();
    // The depot was hidden while the name changed, so it gets a step to show again before its card
    // is read.
    Step();
    ASSERT_TRUE(Depot()->isVisible());
    // The search is limited to the depot's own texts, so a name left elsewhere on the screen can
    // neither pass nor fail these checks.
    EXPECT_TRUE(Shows("小张", Depot())) << testkit::Join(testkit::VisibleTextsUnder(Depot()));
    EXPECT_FALSE(Shows("老王", Depot()));
    Screenshot("skills-renamed-card");
}

TEST_F(SkillsTest, DreamNeedsATrainAndAThousandCrystals) {
    // Type 11 differs from the dream type 10 that Driver_t gives by default, so a change of dream
    // shows in the label.
    AddTrain(7, false, 11);
    SendDrivers({{1, 1, 0, 32767, "甲"}, {2, 1, 1, 7, "乙"}});
    OpenSkills(1);
    Tap("指定\n梦想");
    // The train is checked first: driver 1 has none and is refused before any price is named.
    EXPECT_TRUE(BoxShows("只有在车上的司机才能指定梦想！"));
    TapBox("确定");
    EXPECT_TRUE(SentIds().empty());
    panel->OnHideCaptainSkillPanel();
    Depot()->OnClickClose(nullptr);
    StepFor(1.2f);
    struct Case {
        // The two cases lie on either side of the price of 1000: one crystal short is refused, the
        // exact sum is enough.
        int crystals;
        bool sent;
    } cases[] = {{999, false}, {1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crystals);
        Crystals(c.crystals);
        OpenSkills(2);
        Tap("指定\n梦想");
        EXPECT_TRUE(BoxShows("是否要制定司机的梦想职业为当前所在机车？\n花费：1000红宝石\n指定梦想机车：和谐"))
            << testkit::Join(TopBoxTexts());
        Screenshot("skills-dream-asked");
        // The crystals are checked only after the player agrees, so both cases see the same
        // question and part here.
        TapBox("是");
        if (!c.sent) {
            EXPECT_TRUE(BoxShows("红宝石不足！"));
            TapBox("确定");
            EXPECT_TRUE(SentIds().empty());
        } else {
            auto sent = Sent<CGCapCurTrainDreamReq>();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetCaptainID(), 2);
            // The list with dream 11 comes before the reply, so the new dream is already in the
            // data when the pop-up is refreshed.
            SendDrivers({{2, 1, 1, 7, "乙", kPaid, 11}});
            CGCapCurTrainDreamRes ok;
            Reply(ok);
            EXPECT_EQ(Text(panel->GetCaptainSkillPanel()->GetDreamLabel()), "和谐");
        }
        panel->OnHideCaptainSkillPanel();
        Depot()->OnClickClose(nullptr);
        StepFor(1.2f);
    }
}

// The driver holds skills 1 and 3, which leaves 2 and 4 to choose from. The title counts slots
// from 1, so cell 1 reads as slot 2, while the request below still carries slot id 1.
TEST_F(SkillsTest, RerollStepsThroughTheLackedSkills) {
    SendDrivers({{4, 1, 0, 32767, "丁", kPaid, 10, {1, 3}, {1, 2}}});
    OpenSkills(4);
    TapButton(SkillCell(1)->GetRandomButton());
    CaptainRandomSkillPanel* r = panel->GetCaptainRandomSkillPanel();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getZOrder(), panel->GetCaptainSkillPanel()->getZOrder() + 20);
    EXPECT_TRUE(Shows("技能槽2"));
    EXPECT_EQ(r->GetCandidates(), (std::vector<int>{2, 4}));
    // Nothing is chosen when the panel opens, so confirming at once brings a reminder in place of
    // a price.
    Tap("确认");
    EXPECT_TRUE(BoxShows("请切换技能"));
    TapBox("确定");
    Screenshot("reroll-first");
    // Slot index 1: the price column 3, 30 + id.
    const std::vector<std::pair<std::string, int>> steps = {{"距离加成", 32}, {"运行时间", 34}, {"距离加成", 32}};
    // Three taps on two candidates: the first picks skill 2, the second skill 4, and the third
    // wraps round to skill 2. The price follows the skill each time.
    for (const auto& step : steps) {
        Tap("切换");
        EXPECT_EQ(Text(r->GetCandidateLabel()), step.first);
        EXPECT_EQ(Text(r->GetPriceLabel()), std::to_string(step.second));
    }
    Screenshot("reroll-chosen");
    Tap("确认");
    EXPECT_TRUE(BoxShows("你是否花费32点卷重置技能？重置后，当前技能等级将会变成1级！"))
        << testkit::Join(TopBoxTexts());
    TapBox("是");
    auto sent = Sent<CGCapRandomSkillReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetCaptainID(), 4);
    EXPECT_EQ(sent[0]->GetSlotID(), 1);
    EXPECT_EQ(sent[0]->GetSkillID(), 2);
    // Skill 2 takes the place of skill 3 and starts at level 1, as the question warned, although
    // skill 3 stood at level 2.
    SendDrivers({{4, 1, 0, 32767, "丁", kPaid, 10, {1, 2}, {1, 1}}});
    CGCapRandomSkillRes ok;
    Reply(ok);
    EXPECT_EQ(panel->GetCaptainRandomSkillPanel(), nullptr) << "closed after the re-roll";
    EXPECT_TRUE(Shows("距离加成"));
}

// With three candidates the fourth tap is back at the first. With every skill held there is
// nothing to step to, so each tap must leave the placeholder text in the label.
TEST_F(SkillsTest, RerollCandidatesTable) {
    struct Case {
        const char* name;
        std::vector<int> held;
        std::vector<int> candidates;
        int steps;
        std::vector<std::string> shown;
    } cases[] = {
        {"three candidates four steps", {1}, {2, 3, 4}, 4, {"距离加成", "电量加成", "运行时间", "距离加成"}},
        {"every skill held", {1, 2, 3, 4}, {}, 2, {"切换技能", "切换技能"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->clearCapDic();
        std::vector<int> levels(c.held.size(), 1);
        SendDrivers({{9, 1, 0, 32767, "戊", kPaid, 10, c.held, levels}});
        OpenSkills(9);
        TapButton(SkillCell(0)->GetRandomButton());
        CaptainRandomSkillPanel* r = panel->GetCaptainRandomSkillPanel();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetCandidates(), c.candidates);
        for (int i = 0; i < c.steps; ++i) {
            Tap("切换");
            EXPECT_EQ(Text(r->GetCandidateLabel()), c.shown[static_cast<size_t>(i)]);
        }
        Tap("确认");
        // Without a candidate the reminder appears and has only to be acknowledged. Otherwise a
        // choice has been made, the price question comes up, and "否" declines it, so no skill
        // changes.
        EXPECT_EQ(BoxShows("请切换技能"), c.candidates.empty());
        TapBox(c.candidates.empty() ? "确定" : "否");
        // No re-roll went through in these cases, so the panel is still open and is closed by
        // hand, before the pop-up it lies over.
        panel->OnHideCaptainRandomSKillPanel();
        panel->OnHideCaptainSkillPanel();
        Depot()->OnClickClose(nullptr);
        StepFor(1.2f);
    }
}

TEST_F(SkillsTest, RerollCandidatesWalkTheTableByKeyAcrossGaps) {
    // Replaces the skill table that WriteTables filled. The new rows count only after LoadStatic,
    // so it has to run before Candidates is asked.
    root.Write("static_data/StaticCaptainSkill.js",
               utiltest::Table({utiltest::Row({{0, "1"}, {1, "\"自动发车\""}}),
                                utiltest::Row({{0, "5"}, {1, "\"五\""}}), utiltest::Row({{0, "3"}, {1, "\"三\""}})}));
    root.LoadStatic();
    // The rows are written in the order 1, 5, 3 but come back by rising key. The missing 2 and 4
    // are skipped and do not end the walk, and the held skill 1 is left out; with nothing held,
    // all three rows are candidates.
    EXPECT_EQ(CaptainRandomSkillPanel::Candidates({1}), (std::vector<int>{3, 5}));
    EXPECT_EQ(CaptainRandomSkillPanel::Candidates({}), (std::vector<int>{1, 3, 5}));
}

}  // namespace
}  // namespace drivertest
