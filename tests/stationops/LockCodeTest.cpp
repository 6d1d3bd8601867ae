// The lock code as a player meets it: guarded actions (selling a station on
// the map) prompt for the code or go straight out, the prompt's digits are
// what the request carries, and the lock panel sets and changes the code.
#include <algorithm>

#include "OpsFixture.h"
#include "app/MyGate.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "touch/TouchInjector.h"
#include "menu/MenuItemToggle.h"
#include "text/TextFieldTTF.h"
#include "scene/ChinaMap.h"
#include "ui/LockPanel.h"
#include "ui/MainPanel.h"
#include "ui/SysSetupPanel.h"
#include "util/SoundFactory.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

namespace opstest {
namespace {

// The lock code passes through three places: the lock flag in the player's info, the code the
// client remembers, and the code each guarded request carries. The first fixture drives these
// through the sale of a station, where StartSale leads either to the prompt or straight to a
// request that SentCode reads. The second drives the panel that sets or changes the code, and the
// settings card that opens it. In requests 20000 stands for no code, and a typed code is
// remembered only once the server has accepted it.
class LockCodeTest : public OpsFixture {
protected:
    void SetUp() override {
        OpsFixture::SetUp();
        OwnStations({1, 2, 3});
    }
    // Sells the current station through the map's prompt: true when the
    // lock prompt opened.
    bool StartSale() {
        // The handler asks for confirmation first; the lock is looked at after the yes, so both
        // steps are needed to reach the prompt.
        map->OnClickSale(nullptr);
        Tap("是");
        return player()->IsLockPromptShown() && Shows("请输入机车密码，1~4个数字");
    }
    // Walks the message box's node tree with a stack until a text input turns up. It returns null
    // when the box holds none, so call it while the prompt is open.
    MyInput* PromptInput() {
        MyInput* input = nullptr;
        std::vector<engine::Node*> todo{box()};
        while (!todo.empty() && input == nullptr) {
            engine::Node* n = todo.back();
            todo.pop_back();
            input = dynamic_cast<MyInput*>(n);
            for (engine::Node* c : n->getChildren()) todo.push_back(c);
        }
        return input;
    }
    // The code of the one sale request sent; -2 when none was sent.
    int SentCode() {
        auto sent = Sent<CGCloseStationReq>();
        // Two or more requests also give -2. The cast below yields 0 to 65535, so -2 can never be
        // mistaken for a code.
        if (sent.size() != 1u) return -2;
        return static_cast<unsigned short>(sent[0]->GetKeyCode());
    }
};

TEST_F(LockCodeTest, GuardedActionsPromptOnlyWhileNoCodeIsAccepted) {
    // A prompt appears when the lock is set and the remembered value is 20000 or -1. Without a
    // lock, -1 turns into 20000 and goes out as no code. With a lock and -1, the typed 12 is sent
    // but -1 stays, since no answer has accepted it.
    struct Case {
        int hasLock;
        int remembered;
        bool prompts;
        int sent;  // with "12" typed in a prompt
        int rememberedAfter;
    } cases[] = {
        {0, 20000, false, 20000, 20000}, {0, -1, false, 20000, 20000}, {0, 1234, false, 1234, 1234},
        {1, 20000, true, 12, 20000},     {1, -1, true, 12, -1},        {1, 1234, false, 1234, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "HasLock " << c.hasLock << ", remembered " << c.remembered);
        Info()->SetHasLock(static_cast<short>(c.hasLock));
        player()->SetRememberedLockCode(c.remembered);
        EXPECT_EQ(StartSale(), c.prompts);
        if (c.prompts) {
            Screenshot("prompt");
            Type(PromptInput(), "12");
            EXPECT_EQ(PromptInput()->GetTextField()->getShownString(), "**") << "the typed code shows as stars";
            Tap("确定");
        }
        EXPECT_EQ(SentCode(), c.sent);
        EXPECT_EQ(player()->GetRememberedLockCode(), c.rememberedAfter);
        // No answer comes in this loop, so the request still waiting is taken out and deleted.
        // Otherwise the next case would start with a sale pending.
        delete static_cast<CGCloseStationReq*>(player()->TakeReply("CloseStationReq"));
    }
}

TEST_F(LockCodeTest, AnAcceptedCodeIsRememberedARefusedOneIsNot) {
    Info()->SetHasLock(1);
    ASSERT_TRUE(StartSale());
    Type(PromptInput(), "0012");
    Tap("确定");
    // Leading zeros are lost, so 0012 and 12 are the same code.
    EXPECT_EQ(SentCode(), 12) << "digits read as a number";
    // A nonzero result is a refusal: the station stays, and the client does not keep the 12 it
    // sent.
    Answer<CGCloseStationRes>(777);
    EXPECT_EQ(player()->GetRememberedLockCode(), 20000);
    EXPECT_NE(player()->GetStationDataByID(1), nullptr);
    // The box with the refusal is closed at once, so that the next sale's prompt is the one the
    // taps meet.
    box()->SetShow(false, true);
    // Asked again; this time the server takes it.
    ASSERT_TRUE(StartSale());
    Type(PromptInput(), "7");
    Tap("确定");
    EXPECT_EQ(SentCode(), 7);
    Answer<CGCloseStationRes>(0);
    EXPECT_EQ(player()->GetRememberedLockCode(), 7);
    EXPECT_TRUE(BoxShows("车站[北京]已关闭!"));
    box()->SetShow(false, true);
    // The next guarded action goes out with the accepted code.
    EXPECT_FALSE(StartSale());
    EXPECT_EQ(SentCode(), 7);
}

// Cancelling and confirming an empty field differ: the first drops the sale, the second sends it
// with 20000 and leaves the decision to the server.
TEST_F(LockCodeTest, CancelSendsNothingAndAnEmptyPromptSendsNoCode) {
    Info()->SetHasLock(1);
    ASSERT_TRUE(StartSale());
    Tap("取消");
    EXPECT_EQ(SentCode(), -2);
    ASSERT_TRUE(StartSale());
    Tap("确定");
    EXPECT_EQ(SentCode(), 20000);
}

TEST_F(LockCodeTest, AChangedCodeIsAskedForAtTheNextGuardedAction) {
    Info()->SetHasLock(0);
    player()->SetRememberedLockCode(1234);
    player()->ReqSetSecurePass(1234, 55);
    auto sent = Sent<CGSetSecurePassReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetOldPass(), 1234);
    EXPECT_EQ(sent[0]->GetNewPass(), 55);
    Answer<CGSetSecurePassRes>(0);
    // Success does not make the new 55 the remembered code. It resets the memory to -1 and sets
    // the lock flag, which together bring up the prompt at the next sale.
    EXPECT_EQ(player()->GetRememberedLockCode(), -1);
    EXPECT_EQ(Info()->GetHasLock(), 1);
    EXPECT_TRUE(BoxShows("密码修改成功"));
    box()->SetShow(false, true);
    EXPECT_TRUE(StartSale());
    // A reply nobody waits for changes nothing.
    player()->SetRememberedLockCode(9);
    Answer<CGSetSecurePassRes>(0);
    EXPECT_EQ(player()->GetRememberedLockCode(), 9);
}

// The panel has two pages, chosen by the lock flag, over one run of inputs: 0 and 1 are the new
// code and its repeat, 2 is the old code, 3 and 4 the new one and its repeat.
class LockPanelTest : public OpsFixture {
protected:
    // The gate answers this JSON body, through the client's own parser.
    static void GateAnswers(const std::string& body) {
        // The request comes from a factory and is left to the engine's pool; the response is made
        // with new, so it is released here after the handler has run.
        engine::HttpRequest* request = engine::HttpRequest::create();
        auto* response = new engine::HttpResponse(request);
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        MyGate::Shared()->OnHttpResGateInfo(nullptr, response);
        response->release();
    }
    LockPanel* OpenLock() {
        panel->OnShowLockPanel();
        StepFor(1.2f);
        LockPanel* lock = panel->GetLockPanel();
        // This records a failure but does not stop the caller, so the tests assert the pointer
        // again before using it.
        EXPECT_NE(lock, nullptr);
        return lock;
    }
};

TEST_F(LockPanelTest, TheSetPageSendsTheCodeTypedTwice) {
    LockPanel* lock = OpenLock();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->GetSetPage()->isVisible());
    EXPECT_FALSE(lock->GetChangePage()->isVisible());
    Type(lock->GetInput(0), "12");
    Type(lock->GetInput(1), "12");
    Screenshot("set-page");
    Tap("确定");
    auto sent = Sent<CGSetSecurePassReq>();
    ASSERT_EQ(sent.size(), 1u);
    // Setting a first code has no old one to give, so 20000 goes in its place.
    EXPECT_EQ(sent[0]->GetOldPass(), 20000);
    EXPECT_EQ(sent[0]->GetNewPass(), 12);
    Answer<CGSetSecurePassRes>(0);
    EXPECT_TRUE(BoxShows("密码修改成功"));
    Screenshot("set");
    // Refreshed by the reply: the change page, empty.
    EXPECT_TRUE(lock->GetChangePage()->isVisible());
    std::string text;
    lock->GetInput(0)->GetContentStr(text);
    EXPECT_EQ(text, "");
}

TEST_F(LockPanelTest, TheChangePageSendsTheOldAndTheNewCode) {
    Info()->SetHasLock(1);
    LockPanel* lock = OpenLock();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->GetChangePage()->isVisible());
    // Old code first, then the new one twice; the repeat is compared on the client and is not part
    // of the request.
    Type(lock->GetInput(2), "12");
    Type(lock->GetInput(3), "4321");
    Type(lock->GetInput(4), "4321");
    Screenshot("change-page");
    Tap("确定");
    auto sent = Sent<CGSetSecurePassReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetOldPass(), 12);
    EXPECT_EQ(sent[0]->GetNewPass(), 4321);
}

TEST_F(LockPanelTest, EmptyOrMismatchedFieldsAreRefusedWithoutARequest) {
    // Error 4003 is for an empty field and 4002 for two new codes that differ. The pair 12 and
    // empty fits both and gives 4003, so emptiness is tested first.
    struct Case {
        int hasLock;
        std::vector<std::string> typed;  // the shown page's fields in order
        int error;
    } cases[] = {
        {0, {"12", ""}, 4003}, {0, {"", ""}, 4003},      {0, {"12", "13"}, 4002},
        {1, {"", "5", "5"}, 4003}, {1, {"1", "5", ""}, 4003}, {1, {"1", "5", "6"}, 4002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "error " << c.error << " page " << c.hasLock);
        Info()->SetHasLock(static_cast<short>(c.hasLock));
        LockPanel* lock = OpenLock();
        ASSERT_NE(lock, nullptr);
        lock->Refresh();
        // The typed texts are listed per page, so the change page starts at input 2 and the set
        // page at input 0.
        const int first = c.hasLock != 0 ? 2 : 0;
        for (size_t i = 0; i < c.typed.size(); ++i) Type(lock->GetInput(first + static_cast<int>(i)), c.typed[i]);
        Tap("确定");
        EXPECT_TRUE(Sent<CGSetSecurePassReq>().empty());
        EXPECT_TRUE(BoxShows("未定义的错误 错误ID: " + std::to_string(c.error)));
        Screenshot("refused-" + std::to_string(c.error));
        box()->SetShow(false, true);
        // Closing the panel lets each case open it again under its own lock flag.
        panel->OnHideLockPanel();
        Step();
    }
}

TEST_F(LockPanelTest, AFieldTakesAtMostFourDigitsAndNothingElse) {
    LockPanel* lock = OpenLock();
    ASSERT_NE(lock, nullptr);
    // The letters fall out, leaving 12345, and the limit of four then drops the 5.
    Type(lock->GetInput(0), "1a2b345");
    std::string text;
    lock->GetInput(0)->GetContentStr(text);
    EXPECT_EQ(text, "1234");
    EXPECT_EQ(lock->GetInput(0)->GetTextField()->getShownString(), "1234") << "the digits as typed";
    Shot(lock, "four-digits");
}

TEST_F(LockPanelTest, TheSettingsCardOpensTheLockPanelAndSwitchesTheSound) {
    Info()->SetPlayerID(4711);
    panel->OnShowSysSetup();
    Step();
    SysSetupPanel* card = panel->GetSysSetupPanel();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shows("4711"));
    EXPECT_FALSE(card->GetSafeCodeLabel()->isVisible()) << "the gate does not show the safe code";
    Shot(card, "settings");
    ASSERT_NE(card->GetSoundSwitch(), nullptr);
    // The switch is a toggle item rather than one of the buttons, so it is tapped as a plain node.
    ASSERT_TRUE(engine::tapNode(card->GetSoundSwitch()));
    Step();
    EXPECT_EQ(card->GetSoundSwitch()->getSelectedIndex(), 1u);
    EXPECT_FALSE(SoundFactory::SharedSoundFactory()->GetSoundEnable());
    Shot(card, "sound-off");
    ASSERT_TRUE(TapButton(card->GetCloseButton()));
    Step();
    EXPECT_EQ(panel->GetSysSetupPanel(), nullptr) << "closed and removed";
    panel->OnShowSysSetup();
    Step();
    card = panel->GetSysSetupPanel();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetSoundSwitch()->getSelectedIndex(), 0u) << "a fresh card starts in its first state";
    EXPECT_FALSE(SoundFactory::SharedSoundFactory()->GetSoundEnable());
    Shot(card, "reopened-sound-still-off");
    // The card closes itself as it opens the lock panel, so the two are not on screen together.
    ASSERT_TRUE(TapButton(card->GetLockButton()));
    StepFor(1.2f);
    EXPECT_EQ(panel->GetSysSetupPanel(), nullptr);
    ASSERT_NE(panel->GetLockPanel(), nullptr);
    EXPECT_TRUE(panel->GetLockPanel()->isVisible());
    Shot(panel->GetLockPanel(), "lock-from-settings");
}

// The gate's switch and the player's safe code decide the card's last line.
TEST_F(LockPanelTest, TheSafeCodeShowsOnlyWhenTheGateAllowsIt) {
    // The gate's flag alone decides whether the label is visible, while the text needs both the
    // flag and a code. With the flag on and no code, the label is therefore visible but empty.
    const struct {
        int showSafeCode;
        const char* safecode;
        bool visible;
        const char* text;
    } cases[] = {
        {1, "A7K9", true, "安全码：A7K9\n（请妥善保管此码，不要告诉他人）"},
        {1, "", true, ""},
        {0, "A7K9", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.showSafeCode) + " " + c.safecode);
        GateAnswers("{\"svrs\":[],\"showSafeCode\":" + std::to_string(c.showSafeCode) + "}");
        // Stops here if the body was not parsed, since the label checks would then judge an old
        // flag.
        ASSERT_EQ(MyGate::Shared()->GetCgb().showSafeCode, c.showSafeCode);
        Info()->SetSafecode(c.safecode);
        panel->OnShowSysSetup();
        Step();
        SysSetupPanel* card = panel->GetSysSetupPanel();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetSafeCodeLabel()->isVisible(), c.visible);
        EXPECT_EQ(card->GetSafeCodeLabel()->GetString(), std::string(c.text));
        // The first character tells an empty code from a set one, which keeps the pictures of the
        // three cases apart.
        Shot(card, std::string("safe-code-") + std::to_string(c.showSafeCode) + (*c.safecode != 0 ? "-set" : "-empty"));
        ASSERT_TRUE(TapButton(card->GetCloseButton()));
        Step();
    }
}

}  // namespace
}  // namespace opstest
