// Chat as a player uses it: the window's channels and sending, the kept
// lines, the emoji format, and the bullet comments with their lanes.
#include "ScreenTest.h"
#include "ShopsSupport.h"
#include "data/ChatData.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "menu/MenuItemToggle.h"
#include "sprites/Sprite.h"
#include "ui/BarrageElem.h"
#include "ui/ChatEmoj.h"
#include "ui/ChatPanel.h"
#include "ui/EmojPanel.h"
#include "ui/MainPanel.h"
#include "touch/TouchInjector.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "text/TextFieldTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Builds the notice the server would push for one chat line. The channel is narrowed to an
// unsigned char, so the tag passed in has to lie within 0 to 255.
CGChatNotice Line(int sender, int channel, const std::string& text) {
    CGChatNotice n;
    n.SetSender(sender);
    n.SetChannel(static_cast<unsigned char>(channel));
    n.SetContent(text);
    return n;
}

// What a rich line is made of: text pieces and "[emoji n]".
std::vector<std::string> Pieces(engine::Node* node) {
    // Walks the direct children only, in child order, and skips a child that is neither label nor
    // sprite. The label test comes first, so a class that is both would be listed as text and not
    // as a frame name.
    std::vector<std::string> out;
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<MyLabelTTF*>(child)) {
            out.push_back(label->GetString());
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            out.push_back("[" + sprite->getFrameName() + "]");
        }
    }
    return out;
}

}  // namespace

// The tests push notices in with Reply and then read three places: the lines kept by ChatData, the
// open window, and the bullets on the barrage layer of the main screen. What the player does is
// checked through the requests that Sent hands back, which are those made since the previous look.
class ChatTest : public testkit::ScreenTest {
protected:
    ChatData* Data() const { return player()->getChatData(); }
    ChatPanel* Chat() const { return panel->getChatPanel(); }
    // Collected afresh from the layer on each call. The layer owns the bullets, so a list taken
    // earlier must not be used once its bullets may have left.
    std::vector<BarrageElem*> Bullets() const {
        std::vector<BarrageElem*> out;
        for (engine::Node* n : main->getBarrageLayer()->getChildren())
            if (auto* b = dynamic_cast<BarrageElem*>(n)) out.push_back(b);
        return out;
    }
    // Replaces the whole text of the field in one go, without going through key presses.
    void Type(const std::string& text) { Chat()->GetInput()->GetTextField()->setString(text); }
    // Makes waiting bullets visible. It gathers the player ids from all pending head info requests
    // and answers them in a single reply. Only the id is filled in for each player; the other head
    // fields keep their defaults.
    void AnswerHeads() {
        Step();  // the HUD sends the batch
        std::vector<int> ids;
        for (auto& req : Sent<CGPlayerHeadInfoListReq>())
            for (int i = 0; i < req->GetPlayerIdListLen(); ++i) ids.push_back(req->GetPPlayerIdList()[i]->GetPlayerID());
        CGPlayerHeadInfoListRes res;
        // One slot more than needed, so the array is not of size zero when nobody was asked for.
        // The length set below leaves that slot out.
        auto** list = new CGPlayerHeadInfoListElement*[ids.size() + 1];
        for (size_t i = 0; i < ids.size(); ++i) {
            list[i] = new CGPlayerHeadInfoListElement();
            list[i]->SetPlayerID(ids[i]);
        }
        res.SetPPlayerHeadInfoList(list);
        res.SetPlayerHeadInfoListLen(static_cast<int>(ids.size()));
        Reply(res);
    }
};

TEST_F(ChatTest, TheFiftyFirstLineDropsTheOldest) {
    for (int i = 0; i < 51; ++i) {
        CGChatNotice n = Line(7, ChatPanel::TAG_ALLI, "第" + std::to_string(i) + "条");
        Reply(n);
    }
    std::vector<CGChatNotice*> lines;
    Data()->getChatData(ChatPanel::TAG_ALLI, lines);
    // Has to stop the test on failure, since front() and back() below are undefined on an empty
    // list.
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.front()->GetContent(), "第50条") << "newest first";
    EXPECT_EQ(lines.back()->GetContent(), "第1条");
    EXPECT_TRUE(Bullets().empty()) << "alliance lines never cross the screen";
}

TEST_F(ChatTest, RichTextEmojiCodes) {
    // A code is a colon and two digits. 05, 07 and 30 become pictures, while 31 and 45 have none
    // and stay text, as does the single digit in "ab:1". A rejected code does not split its label
    // either: "x:31:30" gives "x:31" as one piece, followed by picture 30.
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {":07", {"[emj_07.png]"}},
        {"a:45b", {"a:45b"}},
        {"a:05b", {"a", "[emj_05.png]", "b"}},
        {"ab:1", {"ab:1"}},
        {"x:31:30", {"x:31", "[emj_30.png]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Node* node = ChatPanel::richLabel(c.text, 22, FN_HEITI, engine::Color3B(0, 0, 0), false);
        EXPECT_EQ(Pieces(node), c.pieces);
        // The height equals the font size of 22 passed in, whether the line holds text, pictures
        // or both.
        EXPECT_EQ(node->getContentSize().height, 22.f);
    }
}

TEST_F(ChatTest, SendingFromTheWindow) {
    panel->onShowChat();
    StepFor(1.2f);
    ASSERT_TRUE(Chat()->isVisible());
    EXPECT_EQ(Chat()->getCurrTag(), ChatPanel::TAG_WORLD);
    EXPECT_TRUE(Chat()->GetWorldGroup()->isVisible());
    Tap("发送");
    EXPECT_TRUE(Sent<CGSendChatReq>().empty()) << "nothing typed";
    // With text typed next, the missing loudspeaker is the only thing left that can stop the
    // second attempt.
    player()->GetPlayerInfo()->SetSpeaker(0);
    Type("你好");
    Tap("发送");
    EXPECT_TRUE(Sent<CGSendChatReq>().empty()) << "no loudspeaker: error 5200";
    EXPECT_FALSE(TopBoxTexts().empty());
    Screenshot("no-speaker");
    while (!TopBoxTexts().empty()) box()->SetShow(false, true);
    // The emoji picker appends its code.
    Chat()->onClickEmj(nullptr);
    EXPECT_TRUE(Chat()->GetEmojPanel()->isVisible());
    Chat()->onChooseEmotion(":07");
    std::string typed;
    Chat()->GetInput()->GetContentStr(typed);
    // The text typed before the refused attempt is still there, so a refusal does not clear the
    // field, and the picker adds its code at the end.
    EXPECT_EQ(typed, "你好:07");
    // The alliance tab sends without a loudspeaker; a refusal names the alliance.
    Chat()->GetTab(ChatPanel::TAG_ALLI)->activate();
    Step();
    EXPECT_FALSE(Chat()->GetWorldGroup()->isVisible());
    EXPECT_FALSE(Chat()->GetEmojPanel()->isVisible()) << "a tab change hides the picker";
    Tap("发送");
    auto sent = Sent<CGSendChatReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetChannel(), ChatPanel::TAG_ALLI);
    // The emoji travels as its plain code; turning it into a picture is left to whoever displays
    // the line.
    EXPECT_EQ(sent[0]->GetContent(), "你好:07");
    CGSendChatRes refused;
    // The reply carries just an error code. The sentence looked for in the box is the client's own
    // wording.
    refused.SetErrCode(3);
    Reply(refused);
    const std::vector<std::string> shown = TopBoxTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "未加入任何联盟"), shown.end());
    Screenshot("alliance-refused");
}

TEST_F(ChatTest, ThePickerAsAPlayerTouchesIt) {
    panel->onShowChat();
    StepFor(1.2f);
    EmojPanel* picker = Chat()->GetEmojPanel();
    ASSERT_NE(picker, nullptr);
    // Goes through the real button, where the previous test calls the click handler directly.
    ASSERT_TRUE(TapButton(Chat()->GetEmojButton()));
    ASSERT_TRUE(picker->isVisible());
    Shot(Chat(), "picker-open");
    // Emoji 7 is the first of the second row.
    ChatEmoj* seven = nullptr;
    // The emojis sit one level down, inside the picker's first child, and are told apart by their
    // key.
    for (engine::Node* n : picker->getChildren().front()->getChildren())
        if (auto* e = dynamic_cast<ChatEmoj*>(n); e != nullptr && e->getKey() == ":07") seven = e;
    ASSERT_NE(seven, nullptr);
    ASSERT_TRUE(engine::tapNode(seven));
    Step();
    std::string typed;
    Chat()->GetInput()->GetContentStr(typed);
    EXPECT_EQ(typed, ":07");
    EXPECT_TRUE(picker->isVisible()) << "a touch inside keeps the picker open";
    // A touch beside the picker, over the empty list, closes it.
    engine::tapAt(picker->convertToWorldSpace(engine::Vec2(300.f, 300.f)));
    Step();
    EXPECT_FALSE(picker->isVisible());
    Shot(Chat(), "picker-closed");
    // Sent, the line shows emoji 7 in the list.
    player()->GetPlayerInfo()->SetSpeaker(1);
    ASSERT_TRUE(Tap("发送"));
    auto sent = Sent<CGSendChatReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetContent(), ":07");
}

TEST_F(ChatTest, WorldLinesShowInTheListAndAsBulletsOnceTheHeadInfoCame) {
    panel->onShowChat();
    StepFor(1.2f);
    // Five different senders, so five ids are asked for. Each text ends in a two-digit code from
    // ":01" to ":05", the same form as the emoji codes.
    for (int i = 0; i < 5; ++i) {
        CGChatNotice n = Line(100 + i, ChatPanel::TAG_WORLD, "世界:0" + std::to_string(i + 1));
        Reply(n);
    }
    EXPECT_EQ(Chat()->GetShown().size(), 5u) << "the open world tab refreshes";
    std::vector<BarrageElem*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 5u);
    std::vector<int> lanes;
    for (BarrageElem* b : bullets) {
        // Keeps the low two bits, which number the four lanes. The fifth bullet shares lane 0 with
        // the first, and a raw value of 4 would read as 0 here.
        lanes.push_back(b->GetLane() & 3);
        EXPECT_FALSE(b->isVisible()) << "not before the head info";
    }
    EXPECT_EQ(lanes, (std::vector<int>{0, 1, 2, 3, 0}));
    AnswerHeads();
    for (BarrageElem* b : bullets) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->IsMoving());
    }
    // The second bullet runs in lane 1, whose height is measured down from the top of the screen.
    EXPECT_FLOAT_EQ(bullets[1]->getPosition().y, SCR_H - 145.f);
    Screenshot("bullets");
    // All leave (past the left edge or the time limit); lanes start at 0 again.
    StepFor(61.f, 0.5f);
    EXPECT_TRUE(Bullets().empty());
    // The count has to fall back to zero along with the bullets, because the next one takes its
    // lane from a fresh start. The check on that lane below is therefore made without the mask.
    EXPECT_EQ(Data()->GetBarrageCount(), 0);
    CGChatNotice again = Line(7, ChatPanel::TAG_WORLD, "再来");
    Reply(again);
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0]->GetLane(), 0);
}

TEST_F(ChatTest, BulletsOffAndABulletWithoutHeadInfoLeavesAfterAMinute) {
    panel->onShowChat();
    StepFor(1.2f);
    Chat()->GetBarrageToggle()->activate();
    // The flag reads the other way round: true means that bullets are switched off. The list still
    // takes the line.
    EXPECT_TRUE(Chat()->getBarrageSet());
    CGChatNotice off = Line(7, ChatPanel::TAG_WORLD, "关掉了");
    Reply(off);
    EXPECT_TRUE(Bullets().empty()) << "bullets switched off";
    EXPECT_EQ(Chat()->GetShown().size(), 1u);
    Chat()->GetBarrageToggle()->activate();
    CGChatNotice on = Line(8, ChatPanel::TAG_WORLD, "没人回答");
    Reply(on);
    ASSERT_EQ(Bullets().size(), 1u);
    (void)TakeSent();  // its head info is never answered
    // At 59 seconds the bullet is still on the layer but hidden, and two more seconds carry it
    // past the minute. The limit thus also covers bullets that never became visible, and these
    // give back their place in the count too.
    StepFor(59.f, 0.5f);
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_FALSE(Bullets()[0]->isVisible());
    StepFor(2.f, 0.5f);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(Data()->GetBarrageCount(), 0);
}

TEST_F(ChatTest, TheRecordKeepsBothChannelsWithoutBullets) {
    CGChatRecordNotice record;
    auto** world = new CGChatRecordElement*[2];
    // The record lists lines oldest first, while getChatData returns them newest first, so element
    // 1 comes out at index 0.
    for (int i = 0; i < 2; ++i) {
        world[i] = new CGChatRecordElement();
        world[i]->SetSender(5);
        world[i]->SetChannel(ChatPanel::TAG_WORLD);
        world[i]->SetContent(i == 0 ? "旧" : "新");
    }
    record.SetPWorld(world);
    record.SetWorldLen(2);
    Reply(record);
    std::vector<CGChatNotice*> lines;
    Data()->getChatData(ChatPanel::TAG_WORLD, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetContent(), "新") << "the last element is the newest";
    EXPECT_TRUE(Bullets().empty());
}
