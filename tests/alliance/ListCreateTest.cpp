// A player without an alliance: the list of alliances, searching, applying
// and withdrawing, and founding one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/common/TabGroup.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceCellRenderer.h"
#include "ui/alliance/AllianceCreatePanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceListUI.h"
#include "ui/alliance/AllianceScreens.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// Gives a player without an alliance a scripted server: each test opens a screen, taps or types,
// checks the requests that went out, then feeds in a reply and checks the box, caption or panel
// that follows. One fixture brings up the list by answering its opening requests in a fixed order,
// the other shows the founding form directly. Both discard the requests made while opening, so
// later counts hold only what the test itself caused. A box left open has to be pressed away
// before the next step.
class AllianceListTest : public AllianceFixture {
protected:
    // The HUD's road: own info without an alliance, the applied list, page 1.
    AllianceListUI* OpenList(std::vector<CGAlliedListElement*> page, int allNumber,
                             std::vector<CGAlliedListElement*> applied = {}) {
        // Both lists come from the same helper and nothing in them says which is which, so the
        // applied one has to be answered before the page. Swapped, the cards would be built from
        // the applied alliances.
        player()->ReqAlliedInfo(kOwn);
        CGAlliedInfoRes none;
        none.SetPlayerId(kOwn);
        Reply(none);
        Reply(*AlliancePage(applied, static_cast<int>(applied.size())));
        Reply(*AlliancePage(page, allNumber));
        StepFor(1.2f);
        (void)TakeSent();
        return ui()->GetallianceListUI();
    }
    // Gives null when the list is closed, when the index lies past the built cells, or when the
    // cell is of another type. A negative index turns into a huge size_t and so ends in null too.
    AllianceCellRenderer* Card(int i) {
        AllianceListUI* list = ui()->GetallianceListUI();
        if (list == nullptr || static_cast<size_t>(i) >= list->GetList()->GetCells().size()) return nullptr;
        return dynamic_cast<AllianceCellRenderer*>(list->GetList()->GetCells()[i]);
    }
};

// A full alliance blocks only a new application: with 30 of 30 members the apply button is off,
// but someone who already applied can still withdraw. Closed recruiting (last argument 1)
// outweighs an earlier application, and the card falls back to the disabled apply caption.
TEST_F(AllianceListTest, JoinButtonsFollowEachAlliancesState) {
    struct Case {
        const char* what;
        CGAlliedListElement* alliance;
        bool applied;
        bool enabled;
        const char* caption;
    } cases[] = {
        {"open", Alliance(1, 20001, 3, 30, 0), false, true, "申请\n入盟"},
        {"not recruiting", Alliance(2, 20011, 3, 30, 1), false, false, "申请\n入盟"},
        {"full", Alliance(3, 20021, 30, 30, 0), false, false, "申请\n入盟"},
        {"applied", Alliance(4, 20031, 3, 30, 0), true, true, "撤消\n申请"},
        {"applied and full", Alliance(5, 20041, 30, 30, 0), true, true, "撤消\n申请"},
        {"applied, not recruiting", Alliance(6, 20051, 3, 30, 1), true, false, "申请\n入盟"},
    };
    std::vector<CGAlliedListElement*> page, applied;
    // The applied entries carry nothing but the id, with zeros elsewhere, so a card can find its
    // application by id only.
    for (const Case& c : cases) {
        page.push_back(c.alliance);
        if (c.applied) applied.push_back(Alliance(c.alliance->GetAlliedID(), 0, 0, 0, 0));
    }
    AllianceListUI* list = OpenList(page, 6, applied);
    ASSERT_NE(list, nullptr);
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(cases[i].what);
        AllianceCellRenderer* card = Card(static_cast<int>(i));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetJoinButton(), nullptr);
        EXPECT_TRUE(card->GetJoinButton()->isVisible());
        EXPECT_EQ(card->GetJoinButton()->isEnabled(), cases[i].enabled);
        EXPECT_EQ(std::string(card->GetJoinButton()->GetLabel()->GetString()), cases[i].caption);
    }
    // Six alliances fill exactly one page, so neither arrow has anywhere to go.
    EXPECT_EQ(list->GetPageLabel()->GetString(), std::string("001/001"));
    EXPECT_FALSE(list->GetArrowLeft()->isEnabled());
    EXPECT_FALSE(list->GetArrowRight()->isEnabled());
    Screenshot("list-states");
}

// Card(0) is looked up afresh at every step, so the test holds even if a reply rebuilds the cells.
// No new list page is sent in between: the caption has to turn on the join or cancel answer alone.
TEST_F(AllianceListTest, ApplyingAndWithdrawingTurnTheCard) {
    OpenList({Alliance(1, 20001, 3, 30, 0)}, 1);
    TapButton(Card(0)->GetJoinButton());
    auto join = Sent<CGAlliedJoinReq>();
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0]->GetAlliedID(), 1);
    // An answer whose result is left at its default counts as success, here and in the other tests
    // of this file.
    CGAlliedJoinRes ok;
    Reply(ok);
    EXPECT_EQ(BoxText(), "成功申请！");
    PressBox("确定");
    EXPECT_EQ(std::string(Card(0)->GetJoinButton()->GetLabel()->GetString()), "撤消\n申请");
    Screenshot("applied");
    TapButton(Card(0)->GetJoinButton());
    auto cancel = Sent<CGCancelJoinReq>();
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0]->GetAlliedID(), 1);
    CGCancelJoinRes done;
    Reply(done);
    EXPECT_EQ(BoxText(), "成功撤销！");
    PressBox("确定");
    EXPECT_EQ(std::string(Card(0)->GetJoinButton()->GetLabel()->GetString()), "申请\n入盟");
}

// The second argument of Alliance is the leader's id. The two entries differ in id and leader
// only, so the garage button can depend on nothing but the leader being kOwn.
TEST_F(AllianceListTest, ACardOfAnAllianceLedByThePlayerHasNoGarageButton) {
    OpenList({Alliance(1, kOwn, 3, 30, 0), Alliance(2, 20011, 3, 30, 0)}, 2);
    EXPECT_FALSE(Card(0)->GetVisitButton()->isEnabled());
    EXPECT_TRUE(Card(1)->GetVisitButton()->isEnabled());
}

// The limit counts bytes, not characters: "a" is one byte and is refused, while the single
// character "中" takes three bytes in UTF-8 and passes.
TEST_F(AllianceListTest, SearchNeedsTwoBytes) {
    AllianceListUI* list = OpenList({Alliance(1, 20001, 3, 30, 0)}, 1);
    struct Case {
        const char* name;
        bool sent;
    } cases[] = {{"", false}, {"a", false}, {"ab", true}, {"中", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the names would pile up in the field, and "ab" would be typed behind
        // the "a" of the case before.
        list->GetNameInput()->Reset();
        if (*c.name != '\0') Type(list->GetNameInput(), c.name);
        Tap("查找", list);
        auto sent = Sent<CGAlliedFindReq>();
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(BoxText(), "您输入的联盟名称错误！");
            PressBox("确定");
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetInputName(), c.name);
        // The found alliances, then the verdict.
        Reply(*AlliancePage({Alliance(8, 20081, 3, 30, 0, c.name)}, 1));
        // The result message brings no alliances itself; the card looked for below comes from the
        // page replied just before it.
        CGAlliedFindRes found;
        Reply(found);
        EXPECT_TRUE(Shows(c.name, list));
    }
    Type(list->GetNameInput(), "无名");
    Tap("查找", list);
    (void)TakeSent();
    // Result 1 arrives without a list page in front of it, and the box has to come from the result
    // alone.
    CGAlliedFindRes missing;
    missing.SetRes(1);
    Reply(missing);
    EXPECT_EQ(BoxText(), "未找到任何联盟！");
    Screenshot("search-missing");
}

// The label follows the total of 13, not the single card received. With six to a page that makes 6
// + 6 + 1, hence three pages.
TEST_F(AllianceListTest, PagesOfTheList) {
    AllianceListUI* list = OpenList({Alliance(1, 20001, 3, 30, 0)}, 13);
    EXPECT_EQ(list->GetPageLabel()->GetString(), std::string("001/003"));
    EXPECT_FALSE(list->GetArrowLeft()->isEnabled());
    // Only the page number travels in the request; the client holds no second page to turn to.
    TapButton(list->GetArrowRight());
    auto next = Sent<CGAlliedListReq>();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]->GetPage(), 2);
}

TEST_F(AllianceListTest, CreatingReplacesTheListWithTheForm) {
    OpenList({Alliance(1, 20001, 3, 30, 0)}, 1);
    Tap("创建联盟", ui()->GetallianceListUI());
    StepFor(1.2f);
    EXPECT_EQ(ui()->GetallianceListUI(), nullptr) << "the list is closed and forgotten";
    ASSERT_NE(ui()->GetAllianceCreatePanel(), nullptr);
    Screenshot("create-form");
}

// Opens the founding form through the main panel without passing the list, so these tests need no
// list replies.
class AllianceCreateTest : public AllianceFixture {
protected:
    AllianceCreatePanel* OpenForm() {
        ui()->OnShowAllianceCreatePanel();
        StepFor(1.2f);
        (void)TakeSent();
        return ui()->GetAllianceCreatePanel();
    }
};

// Radio tag t stands for (t + 1) * 10 members: tag 0 gives 10 and tag 9 gives 100. Both fees are
// looked up by that member count, not by the tag.
TEST_F(AllianceCreateTest, SizeRadiosSetTheFees) {
    AllianceCreatePanel* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetMemberCount(), 10);
    EXPECT_EQ(form->GetRadios()->GetSelected(), 0);
    EXPECT_TRUE(Shows(alliancescreens::Fmt("%d宝石", mgr().GetCreateFeeByMembers(10)), form));
    TapItem(form->GetRadios(), 9);
    EXPECT_EQ(form->GetMemberCount(), 100);
    EXPECT_EQ(form->GetRadios()->GetSelected(), 9);
    // The other fee texts are built from the same table the form is checked against, so a wrong
    // table would go unnoticed there. This line pins one entry to a literal number.
    EXPECT_EQ(mgr().GetCreateFeeByMembers(100), 230) << "the tenth entry of the fee table";
    EXPECT_TRUE(Shows("230宝石", form));
    EXPECT_TRUE(Shows(alliancescreens::Fmt("%d宝石/月", mgr().GetManageFeeByMembers(100)), form));
    TapItem(form->GetRadios(), 9);
    EXPECT_EQ(form->GetRadios()->GetSelected(), 9) << "the selected radio stays";
    EXPECT_EQ(form->GetMemberCount(), 100);
    Screenshot("hundred-members");
}

TEST_F(AllianceCreateTest, ANameNeedsTwoBytesAndTheQuestionNamesTheFees) {
    AllianceCreatePanel* form = OpenForm();
    struct Case {
        const char* name;
        bool asks;
    } cases[] = {{"", false}, {"a", false}, {"ab", true}, {"中", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->GetNameInput()->Reset();
        if (*c.name != '\0') Type(form->GetNameInput(), c.name);
        Tap("创建联盟", form);
        if (!c.asks) {
            // Only the number inside the refusal text is checked, and the whole text is printed if
            // it is absent.
            EXPECT_NE(BoxText().find("3401"), std::string::npos) << BoxText();
            PressBox("确定");
            continue;
        }
        EXPECT_EQ(BoxText(), alliancescreens::Fmt("创建10人联盟，需要%d宝石，自创建日第二个月起每月需要%d宝石，是否创建？",
                                                  mgr().GetCreateFeeByMembers(10), mgr().GetManageFeeByMembers(10)));
        // Declining sends nothing and leaves the form as it was. The last case therefore leaves
        // "中" in the name field, and the request at the end of the test is expected to carry it.
        PressBox("否");
    }
    // Covers the whole loop: neither a refused name nor a declined question may have reached the
    // server.
    EXPECT_TRUE(SentIds().empty());
    Type(form->GetDescInput(), "一起跑");
    Tap("创建联盟", form);
    Screenshot("create-asked");
    PressBox("是");
    auto sent = Sent<CGCreateAlliedReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetAlliedName(), "中");
    EXPECT_EQ(sent[0]->GetAlliedDesc(), "一起跑");
    // No radio was tapped, so the form's opening size of 10 goes out.
    EXPECT_EQ(sent[0]->GetMaxMembers(), 10);
    EXPECT_EQ(sent[0]->GetPlayerId(), kOwn);
}

TEST_F(AllianceCreateTest, RefusedNamesAndDescriptionsHaveTheirTexts) {
    AllianceCreatePanel* form = OpenForm();
    struct Case {
        int res;
        const char* text;
    } cases[] = {{32767, "联盟名称不合法！"}, {32766, "联盟描述不合法！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        Type(form->GetNameInput(), "ab");
        Tap("创建联盟", form);
        PressBox("是");
        (void)TakeSent();
        CGCreateAlliedRes res;
        // Both codes fit a short, 32767 being its largest value, so the cast loses nothing.
        res.SetRes(static_cast<short>(c.res));
        Reply(res);
        EXPECT_EQ(BoxText(), c.text);
        PressBox("确定");
        // A refusal leaves the form open with its text, so the field is emptied before the next
        // round types "ab" again.
        form->GetNameInput()->Reset();
    }
}

TEST_F(AllianceCreateTest, ACreatedAllianceOpensItsWindow) {
    AllianceCreatePanel* form = OpenForm();
    Type(form->GetNameInput(), "新联盟");
    Tap("创建联盟", form);
    PressBox("是");
    (void)TakeSent();
    // The alliance has to be in place before the success answer, which carries no alliance data
    // here, because the window opens on that answer and needs something to show. The returned
    // pointer is the live entry, so the name can still be set on it.
    CGAlliedInfoNotice* info = SetAlliance(kAsLeader, 1, 10, 0);
    info->SetAlliedName("新联盟");
    CGCreateAlliedRes ok;
    Reply(ok);
    EXPECT_EQ(BoxText(), "创建联盟成功！");
    PressBox("确定");
    StepFor(1.2f);
    EXPECT_EQ(ui()->GetAllianceCreatePanel(), nullptr);
    EXPECT_TRUE(window()->IsShow());
    EXPECT_TRUE(Shows("新联盟", window()));
    Screenshot("created");
}

}  // namespace
}  // namespace alliancetest
