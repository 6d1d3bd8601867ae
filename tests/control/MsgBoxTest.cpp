/*
 * Exercises the stack of message boxes by opening them on MyMsgBox and tapping their real buttons,
 * then checking which box is on top, what remains below and which callbacks ran. Answer records
 * callbacks for plain boxes. InviteTest adds a player on an in-memory link, so that invitation
 * answers are sent and can be read back from the player's list of sent requests. Replies are
 * played by calling the reply handlers directly, which lets a test choose when each one arrives
 * relative to the taps.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ControlFixture.h"
#include "Screenshot.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "zel/net/msg/CLMsgs.h"
#include "menu/Menu.h"
#include "ui/shop/BuyGoldPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Records which of its buttons a box called back.
class Answer : public engine::Node {
public:
    static Answer* create() { return engine::createObject<Answer>(); }
    void Yes(engine::Ref*) { calls.push_back("yes"); }
    void No(engine::Ref*) { calls.push_back("no"); }
    // Opens a box from inside a callback, while the stack is still handling the tap that closed
    // the previous one.
    void OpenAnother(engine::Ref*) {
        calls.push_back("another");
        g_pMain->GetMbx()->Ok(nullptr, "second", nullptr, "OK", nullptr, 24);
    }
    // Kept in call order, so a test can check which callbacks ran, how often and in what sequence.
    std::vector<std::string> calls;
};

// The buttons of a box's content node, in menu order.
std::vector<MyButton*> ButtonsOf(engine::Node* content) {
    // Looks only at the menus directly under the content node and the buttons directly in them,
    // hidden and disabled ones included. Where a box has answers they come first and the close
    // button last, which is why tests use [0], [1] and back().
    std::vector<MyButton*> out;
    for (engine::Node* child : content->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            for (engine::Node* item : menu->getChildren())
                if (auto* b = dynamic_cast<MyButton*>(item)) out.push_back(b);
        }
    }
    return out;
}

// Returns the first label only, or an empty string when the box has none.
std::string TextOf(engine::Node* content) {
    for (engine::Node* child : content->getChildren())
        if (auto* l = dynamic_cast<MyLabelTTF*>(child)) return l->GetString();
    return "";
}

class MsgBoxTest : public ControlFixture {
protected:
    MyMsgBox* box() { return main->GetMbx(); }
    // The content node of the top box, or null when none is open. Tests fetch it again after each
    // tap, because a tap may close that box.
    engine::Node* shown() { return box()->GetShownNode(); }
};

// A box opened under a sticky wait box joins the stack without being shown. Closing the wait box
// brings it up, and the mask stays until the last box has gone.
TEST_F(MsgBoxTest, YesOrNoUnderWaitBoxShowsWhenTheWaitBoxCloses) {
    Answer* target = Answer::create();
    main->addChild(target);
    box()->NonClose("请稍候……");
    engine::Node* wait = shown();
    box()->YesOrNo(target, "确定?", engine::handler(&Answer::Yes), engine::handler(&Answer::No), "是", "否", nullptr);
    EXPECT_EQ(shown(), wait) << "the sticky wait box stays on top";
    ASSERT_EQ(box()->GetStack().size(), 2u);

    // The wait box's close button is disabled; tapping it changes nothing.
    engine::tapNode(ButtonsOf(wait).back());
    EXPECT_EQ(shown(), wait);

    // Closes only the top box, here the wait box.
    box()->SetShow(false, true);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(TextOf(shown()), "确定?");
    EXPECT_TRUE(shown()->isVisible());
    EXPECT_TRUE(box()->GetMask()->isVisible());

    std::vector<MyButton*> buttons = ButtonsOf(shown());
    ASSERT_EQ(buttons.size(), 3u);
    engine::tapNode(buttons[1]);  // right button: callback B
    EXPECT_EQ(target->calls, std::vector<std::string>{"no"});
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(box()->GetShow());
    EXPECT_FALSE(box()->GetMask()->isVisible());
    EXPECT_TRUE(box()->GetStack().empty());
}

TEST_F(MsgBoxTest, SecondBoxClosesAndTheFirstShowsBeforeTheCallbackRuns) {
    Answer* target = Answer::create();
    main->addChild(target);
    box()->YesOrNo(target, "first", engine::handler(&Answer::Yes), nullptr, "是", "否", nullptr);
    box()->YesOrNo(target, "second", engine::handler(&Answer::OpenAnother), nullptr, "是", "否", nullptr);
    EXPECT_EQ(TextOf(shown()), "second");
    engine::tapNode(ButtonsOf(shown())[0]);
    EXPECT_EQ(target->calls, std::vector<std::string>{"another"});
    // The box opened by the callback is on screen, the first below it.
    EXPECT_EQ(TextOf(shown()), "second");
    // Both the answered box and the one its callback opened read "second", so the text cannot tell
    // them apart. The size does: a box still open during its own callback would make three
    // entries.
    ASSERT_EQ(box()->GetStack().size(), 2u);
    engine::tapNode(ButtonsOf(shown()).back());  // its close button
    EXPECT_EQ(TextOf(shown()), "first");
    engine::tapNode(ButtonsOf(shown()).back());
    EXPECT_TRUE(box()->GetStack().empty());
    EXPECT_EQ(target->calls.size(), 1u) << "closing runs no callback";
}

TEST_F(MsgBoxTest, CallbackOfATargetThatLeftTheSceneIsDropped) {
    Answer* target = Answer::create();
    main->addChild(target);
    box()->YesOrNo(target, "q", engine::handler(&Answer::Yes), nullptr, "是", "否", nullptr);
    // The extra reference keeps the target readable after it leaves the scene. What drops the
    // callback is therefore its absence from the scene, not its destruction, and the box still
    // closes on the tap.
    target->retain();
    main->removeChild(target, true);  // a list refresh frees the cell
    Step();
    engine::tapNode(ButtonsOf(shown())[0]);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_TRUE(box()->GetStack().empty());
    target->release();
}

TEST_F(MsgBoxTest, PurchaseShortcutsOpenTheBuyPanelOnTheirTab) {
    // Each kind of shortage leads to its own tab. The same panel is asked for one tab after
    // another, so a tab left over from the previous case would fail the check.
    struct Case {
        int kind;
        int tab;
    } cases[] = {{1, BG_PANEL_TYPE_TOKEN}, {2, BG_PANEL_TYPE_GOLD}, {8, BG_PANEL_TYPE_GEM}};
    for (const Case& c : cases) {
        box()->ConTips("a", "b", "c", c.kind, nullptr);
        std::vector<MyButton*> buttons = ButtonsOf(shown());
        ASSERT_EQ(buttons.size(), 2u);
        engine::tapNode(buttons[0]);
        ASSERT_NE(panel->GetBuyGoldPanel(), nullptr);
        EXPECT_EQ(panel->GetBuyGoldPanel()->GetShownType(), c.tab) << "kind " << c.kind;
        EXPECT_TRUE(box()->GetStack().empty());
    }
}

TEST_F(MsgBoxTest, FailureBoxOfAnUnknownKindShowsOnlyItsCloseButton) {
    box()->ConTips("a", "b", "c", 3, nullptr);
    std::vector<MyButton*> buttons = ButtonsOf(shown());
    // The shortcut button is still created for a kind without a shortcut and is only hidden, so
    // the count stays at two and visibility has to be checked. The three texts are joined with
    // line breaks.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[0]->isVisible());
    EXPECT_TRUE(buttons[1]->isVisible());
    EXPECT_EQ(TextOf(shown()), "a\nb\nc");
}

TEST_F(MsgBoxTest, GarageShortcutAsksAndSendsThroughTheGameState) {
    g_pGamePlayer = new GamePlayer();
    // The garage upgrade that last went through is paid with points again.
    g_pGamePlayer->KeepReq("GarageUpgradeReq_last", new CGGarageUpgradeReq());
    box()->ConTips("a", "b", "c", 6, nullptr);
    std::vector<MyButton*> buttons = ButtonsOf(shown());
    ASSERT_EQ(buttons.size(), 3u);
    engine::tapNode(buttons[1]);  // "点卷直购车库"
    ASSERT_NE(shown(), nullptr);
    EXPECT_NE(TextOf(shown()).find("开启新的机车库将消耗"), std::string::npos);
    engine::tapNode(ButtonsOf(shown())[0]);  // "是"
    // The kept request lies under the name with "_last", the outgoing one under the plain name.
    // The cast relies on that name always holding this request type. Type 1 shows that the repeat
    // goes out as a payment with points.
    auto* sent = static_cast<CGGarageUpgradeReq*>(g_pGamePlayer->__fReq("GarageUpgradeReq"));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetReqType(), 1);
}

// The box outlives the object its button would call. After the release the tap must only close the
// box, without touching the old player.
TEST_F(MsgBoxTest, BoxOfADestroyedGameStateCallsNothing) {
    g_pGamePlayer = new GamePlayer();
    box()->YesOrNo(g_pGamePlayer, "q", engine::handler(&GamePlayer::ReqOpenNewGarageByToken), nullptr, "是", "否",
                   nullptr);
    g_pGamePlayer->release();
    g_pGamePlayer = nullptr;
    engine::tapNode(ButtonsOf(shown())[0]);
    EXPECT_TRUE(box()->GetStack().empty());
}

// A box layer created with true has no mask at all, so GetMask returns null and callers must allow
// for that. Boxes still show on it.
TEST_F(MsgBoxTest, BoxLayerWithoutMaskNeverDims) {
    MyMsgBox* guide = MyMsgBox::create(true);
    main->addChild(guide, 5);
    Step();
    guide->TipsGuide(nullptr, "guide", nullptr, nullptr, "好", 100, 100, 0, 0, false);
    EXPECT_EQ(guide->GetMask(), nullptr);
    EXPECT_NE(guide->GetShownNode(), nullptr);
}

// Both boxes are left open on purpose, one shown and one beneath it. The layer has to free the
// entries itself, since no button ever closes them.
TEST_F(MsgBoxTest, StackEntriesAreFreedWithTheLayer) {
    MyMsgBox* other = MyMsgBox::create(false);
    other->retain();
    main->addChild(other);
    other->YesOrNo(nullptr, "a", nullptr, nullptr, "1", "2", nullptr);
    other->NonClose("b");
    main->removeChild(other, true);
    other->release();  // ASan reports leaked entries
}

// ---- invitations -----------------------------------------------------------------

class InviteTest : public MsgBoxTest {
protected:
    using BoxInfo = MyMsgBox::BoxInfo_t;
    // A player past the tutorial on an in-memory game link: the answers
    // go out (before the tutorial is passed nothing would answer them).
    void SetUp() override {
        // Order matters here. The base set-up creates main, which receives the link below, and
        // memory links are switched on before the SocketGame is built so that it opens no real
        // connection.
        MsgBoxTest::SetUp();
        ClientSocket::SetMemoryLinks(true);
        auto* login = new CLUserLoginRes();
        login->SetIp("127.0.0.1");
        login->SetPort(9);
        game = new SocketGame(login);
        main->SetSocketGame(game);
        g_pGamePlayer = new GamePlayer();
        auto* info = new CGPlayerInfoNotice();
        info->SetIsPassGuide(1);
        g_pGamePlayer->SetPlayerInfo(info);
        g_pGamePlayer->SetSocketGame(game);
    }
    void TearDown() override {
        // The player also holds the link, so it goes first, then main lets go of the link, and
        // only then does the base class reset the globals. The check covers a set-up that ended
        // before main existed.
        GamePlayer::ReleaseCurrent();
        if (main != nullptr) main->SetSocketGame(nullptr);
        MsgBoxTest::TearDown();
    }
    SocketGame* game = nullptr;
    const std::vector<GamePlayer::SentReq>& sent() { return g_pGamePlayer->GetSentReqs(); }
};

// The first invitation takes the free slot at once, whatever its key. The rest wait in key order,
// where id 3 of kind 1 gives 31 and id 7 of kind 2 gives 72, so 3 comes next although it arrived
// last.
TEST_F(InviteTest, LowestKeyShowsFirstAndDuplicatesAreIgnored) {
    box()->TipDailyCityInvite(5, 1);
    EXPECT_EQ(TextOf(shown()), "'公司：5'邀请您加入国内今日事件");
    box()->TipDailyCityInvite(7, 2);
    box()->TipDailyCityInvite(3, 1);
    box()->TipDailyCityInvite(3, 1);
    EXPECT_EQ(box()->GetDailyCityQueueSize(), 2u);

    engine::tapNode(ButtonsOf(shown())[1]);  // refuse 5
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].name, "AnswerDailyCityReq");
    // The arguments are the answer (0 refuses, 1 accepts), the inviter's id and the kind.
    EXPECT_EQ(sent()[0].args, (std::vector<int64_t>{0, 5, 1}));
    // The wait box closed; the invitation stays until the reply.
    EXPECT_EQ(TextOf(shown()), "'公司：5'邀请您加入国内今日事件");

    // The reply: close the answered box, show the next.
    g_pGamePlayer->getDailyNewsData()->SetAnswerPending(false);
    box()->CloseDailyCityAnswerBox();
    box()->tryGetNextDailyCityInviter();
    EXPECT_EQ(TextOf(shown()), "'公司：3'邀请您加入国内今日事件");
}

TEST_F(InviteTest, InvitersOfAnyIdQueueApartInIdOrder) {
    // Ids whose key id × 10 + kind leaves 32 bits: each is its own entry,
    // and the smallest shows first.
    box()->TipDailyCityInvite(INT_MAX, 2);
    EXPECT_EQ(TextOf(shown()), "'公司：2147483647'邀请您加入国外今日事件");
    testkit::Screenshot("invite_largest_id");
    // The key is 2147483651. Held in 32 bits it would wrap to -2147483645 and sort wrongly among
    // the others.
    box()->TipDailyCityInvite(214748365, 1);
    box()->TipDailyCityInvite(214748365, 2);
    box()->TipDailyCityInvite(INT_MIN, 1);
    box()->TipDailyCityInvite(214748365, 1);
    // INT_MAX is on screen and not in the queue, and the repeated 214748365 of kind 1 is ignored.
    // The same id with kind 2 has a key of its own and counts separately.
    EXPECT_EQ(box()->GetDailyCityQueueSize(), 3u);
    const char* order[] = {"'公司：-2147483648'邀请您加入国内今日事件", "'公司：214748365'邀请您加入国内今日事件",
                           "'公司：214748365'邀请您加入国外今日事件"};
    for (const char* next : order) {
        engine::tapNode(ButtonsOf(shown()).back());  // close, no answer
        EXPECT_EQ(TextOf(shown()), next);
    }
}

TEST_F(InviteTest, ClosingAnInvitationFreesItsSlot) {
    box()->TipFightGroupInvite(9);
    box()->TipFightGroupInvite(4);
    EXPECT_EQ(box()->GetCurFightGroupInviter(), 9);
    // Closing sends nothing, yet it must free the slot, or the invitation from 4 would wait for
    // ever.
    engine::tapNode(ButtonsOf(shown()).back());  // close, no answer
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(box()->GetCurFightGroupInviter(), 4);
    EXPECT_EQ(TextOf(shown()), "'公司：4'邀请您加入战队");
    engine::tapNode(ButtonsOf(shown())[0]);  // accept
    ASSERT_EQ(sent().size(), 1u);
    // Team answers put the inviter's id first and the answer second, unlike the daily-city ones.
    EXPECT_EQ(sent()[0].args, (std::vector<int64_t>{4, 1}));
}

// Only one daily-city answer may be pending. Sending it frees the slot, so a new invitation can
// cover the box still waiting for its reply. Answering that one early sends nothing and closes
// just its own box.
TEST_F(InviteTest, RefusedAnswerClosesItsOwnBoxOnly) {
    box()->TipDailyCityInvite(1, 1);
    engine::tapNode(ButtonsOf(shown())[0]);  // accept 1: pending
    engine::Node* answered = shown();
    box()->TipDailyCityInvite(2, 1);  // slot free: shows over the answered box
    engine::Node* second = shown();
    ASSERT_NE(second, answered);
    engine::tapNode(ButtonsOf(second)[0]);  // refused: an answer is pending
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(shown(), answered);
    // The earlier answer's reply closes its own box and nothing else.
    Answer* target = Answer::create();
    main->addChild(target);
    box()->YesOrNo(target, "unrelated", engine::handler(&Answer::Yes), nullptr, "是", "否", nullptr);
    // The answered box now lies under an unrelated one. It has to be found by identity, since
    // closing the top box would take the wrong one.
    box()->CloseDailyCityAnswerBox();
    EXPECT_EQ(TextOf(shown()), "unrelated");
    EXPECT_EQ(box()->GetStack().size(), 1u);
}

// Invitation 3 is shown while the reply to 1 is still due, so the current box and the answered box
// are different ones. The reply must close the box it belongs to and leave 3 alone.
TEST_F(InviteTest, InvitationShownAfterARefusedAnswerIsClosedByItsOwnReply) {
    CGAnswerDailyCityRes refused;
    refused.SetRes(0);
    box()->TipDailyCityInvite(1, 1);
    engine::tapNode(ButtonsOf(shown())[1]);  // refuse 1: pending
    engine::Node* first = shown();
    box()->TipDailyCityInvite(2, 1);  // shows over the answered box
    box()->TipDailyCityInvite(3, 1);  // waits
    engine::tapNode(ButtonsOf(shown())[1]);  // refused: an answer is pending
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(TextOf(shown()), "'公司：3'邀请您加入国内今日事件");

    g_pGamePlayer->getDailyNewsData()->onMsgAnswerDailyCityRes(&refused);  // the reply to 1
    EXPECT_EQ(TextOf(shown()), "'公司：3'邀请您加入国内今日事件");
    // Compares addresses only, as the first box's node may already be freed.
    for (BoxInfo* e : box()->GetStack()) EXPECT_NE(e->node, first);

    // The reply to 1 ended the pending state, so this answer goes out where the one for 2 was held
    // back.
    engine::tapNode(ButtonsOf(shown())[1]);  // refuse 3: goes out
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].args, (std::vector<int64_t>{0, 3, 1}));
    g_pGamePlayer->getDailyNewsData()->onMsgAnswerDailyCityRes(&refused);
    EXPECT_TRUE(box()->GetStack().empty()) << "the reply closes the box it answers";
    EXPECT_EQ(box()->GetCurDailyCityInviter(), nullptr);
}

// Team answers may overlap, and the replies here carry nothing that names an inviter, so they are
// matched in the order sent: 9, then 4. Invitation 5 was closed without an answer and takes no
// place in that order.
TEST_F(InviteTest, FightTeamRepliesCloseTheirBoxesInOrder) {
    CGFightGroupAnswerRes ok;
    ok.SetRes(0);
    box()->TipFightGroupInvite(9);
    engine::Node* first = shown();
    engine::tapNode(ButtonsOf(first)[0]);  // accept 9: awaits its reply
    box()->TipFightGroupInvite(4);         // the slot is free: shows at once
    engine::Node* second = shown();
    engine::tapNode(ButtonsOf(second)[1]);  // refuse 4: goes out too
    box()->TipFightGroupInvite(5);
    engine::Node* third = shown();
    engine::tapNode(ButtonsOf(third).back());  // closed unanswered
    ASSERT_EQ(sent().size(), 2u);
    ASSERT_EQ(shown(), second);
    engine::tapNode(ButtonsOf(second).back());  // the user closes the second box himself

    g_pGamePlayer->onMsgFightGroupAnswerRes(&ok);  // the reply to 9
    EXPECT_TRUE(box()->GetStack().empty());
    box()->YesOrNo(nullptr, "unrelated", nullptr, nullptr, "是", "否", nullptr);
    // Answer 4 keeps its place even though its box was closed by hand. Without that place, this
    // reply could be taken for some other box and close it.
    g_pGamePlayer->onMsgFightGroupAnswerRes(&ok);  // the reply to 4: its box is gone already
    EXPECT_EQ(TextOf(shown()), "unrelated");
}

TEST_F(InviteTest, InvitationBoxClosedFromOutsideFreesItsSlot) {
    // The root layer closes the top box when the game connection drops.
    box()->TipFightGroupInvite(9);
    // Closes the top box without any of its buttons, so the slot has to be freed by the closing
    // itself. An empty team slot reads 0, an empty daily-city slot null.
    box()->SetShow(false, true);
    EXPECT_EQ(box()->GetCurFightGroupInviter(), 0);
    box()->TipFightGroupInvite(4);
    EXPECT_EQ(TextOf(shown()), "'公司：4'邀请您加入战队");

    // Teams and daily city have separate slots: this shows at once although the box for team 4 is
    // still open below.
    box()->TipDailyCityInvite(6, 2);
    box()->SetShow(false, true);  // the daily-city box was on top
    EXPECT_EQ(box()->GetCurDailyCityInviter(), nullptr);
    box()->TipDailyCityInvite(8, 1);
    EXPECT_EQ(TextOf(shown()), "'公司：8'邀请您加入国内今日事件");
    engine::tapNode(ButtonsOf(shown())[0]);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].args, (std::vector<int64_t>{1, 8, 1}));
}

TEST_F(InviteTest, LevelUpListsTheStationLine) {
    box()->TipsLevelUp(9, 10);
    ASSERT_NE(shown(), nullptr);
    bool found = false;
    // The box spreads its lines over several labels, so TextOf would see only the first one. All
    // children are searched for the station line.
    for (engine::Node* child : shown()->getChildren())
        if (auto* l = dynamic_cast<MyLabelTTF*>(child))
            if (std::string(l->GetString()).find("可同时拥有10座车站！") != std::string::npos) found = true;
    EXPECT_TRUE(found);
}

}  // namespace
