// The pending-request map and the display of error codes (failure box, buy
// panel, HUD line, unknown codes), through the real message-box stack.
#include <gtest/gtest.h>

#include <algorithm>

#include "DataFixture.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "util/SoundFactory.h"
#include "zel/control/MyMsgBox.h"

using datatest::DataFixture;

namespace {

// Checks a map from request names to raw pointers, and how an error code picks its display: a
// failure box, a tab of the buy panel or a line on the HUD. The two meet in code 100, where the
// names still pending decide which extra button the box offers. TakeReply joins them from the
// other side, closing the wait box only if it finds an entry. The tests swap the global player and
// root layer and read the shared box stack, so they clear or restore these between steps.
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

TEST(PendingMap, RegisterTakeAndPeek) {
    GamePlayer player;
    // The map stores addresses and does not care what they point to, so plain ints on the stack
    // will do, as long as nothing frees them.
    int a = 1, b = 2;
    EXPECT_EQ(player.__fReq("K"), nullptr);
    EXPECT_EQ(player.__rReq("K"), nullptr);
    EXPECT_EQ(player.__sReq("K", &a), nullptr);
    EXPECT_EQ(player.__fReq("K"), &a);
    EXPECT_EQ(player.__fReq("K"), &a) << "peeking leaves the entry";
    // Registering again hands back what it replaces, for the caller to free.
    EXPECT_EQ(player.__sReq("K", &b), &a);
    EXPECT_EQ(player.PendingCount(), 1u);
    EXPECT_EQ(player.__rReq("K"), &b);
    EXPECT_EQ(player.__rReq("K"), nullptr);
    EXPECT_EQ(player.PendingCount(), 0u);
    // The same object again replaces nothing.
    player.__sReq("K", &a);
    // Null matters here: a caller that frees whatever comes back would otherwise free the object
    // that is still registered.
    EXPECT_EQ(player.__sReq("K", &a), nullptr);
    // Keys are independent.
    player.__sReq("StartTrainsReq_sd", &b);
    EXPECT_EQ(player.__rReq("StartTrainsReq_sd"), &b);
    EXPECT_EQ(player.__rReq("K"), &a);
}

class ShowErrorTest : public DataFixture {
protected:
    // The sound factory is shared, so a sound from an earlier row would count too; stop it before
    // the call under test.
    bool ErrorSounded() { return SoundFactory::SharedSoundFactory()->IsPlaying(SND_ERROR); }
};

TEST_F(ShowErrorTest, EveryRowOfTheTable) {
    struct Case {
        int code;
        std::vector<std::string> pending;
        // Expected: a failure box with these extra button captions, or a buy
        // panel tab, or a HUD line.
        bool box;
        std::vector<std::string> buttons;
        int buyTab;
        std::string hud;
    };
    // For code 100 a pending request adds a direct purchase button. When both requests are pending
    // the station's button wins and the garage's is left out. A buyTab of -1 means the buy panel
    // must not open; an empty hud leaves the HUD unchecked.
    const std::vector<Case> cases = {
        {100, {}, true, {"购买金币"}, -1, ""},
        {100, {"OpenNewStationReq"}, true, {"购买金币", "点卷直购车站"}, -1, ""},
        {100, {"GarageUpgradeReq"}, true, {"购买金币", "点卷直购车库"}, -1, ""},
        {100, {"GarageUpgradeReq", "OpenNewStationReq"}, true, {"购买金币", "点卷直购车站"}, -1, ""},
        {101, {}, false, {}, BG_PANEL_TYPE_TOKEN, ""},
        {102, {}, true, {"购买宝石"}, -1, ""},
        {109, {}, false, {}, BG_PANEL_TYPE_CAPTAIN, ""},
        {1012, {}, false, {}, -1, "电力不足"},
        {1301, {}, false, {}, -1, "真遗憾，火车升级失败，再接再厉一定成功。"},
        {3802, {}, false, {}, -1, "司机已罢工，请支付工资后再使用自动发车功能"},
        {3814, {}, false, {}, -1, "真遗憾，技能扩充失败，再接再厉一定成功。"},
        {3815, {}, false, {}, -1, "真遗憾，技能升级失败，再接再厉一定成功。"},
        {4303, {}, false, {}, -1, "真遗憾，机车合成失败，再接再厉一定成功"},
        {777, {}, true, {}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SoundFactory::SharedSoundFactory()->Stop();
        while (!box()->GetStack().empty()) box()->SetShow(false, true);
        // A new player per row starts with an empty pending map, so the keys of one row can't
        // change the buttons of the next.
        g_pGamePlayer = new GamePlayer();
        // Only the presence of the key counts for the display, so every key can share one address.
        int dummy = 0;
        for (const std::string& key : c.pending) g_pGamePlayer->__sReq(key, &dummy);
        MainPanel* mp = main->GetMainPanel();
        ASSERT_NE(mp->GetBuyGoldPanel(), nullptr);
        // The panel and its counter live on across rows, so the check is on the change: one more
        // show for a buy tab, none otherwise.
        const int buyShowsBefore = mp->GetBuyGoldPanel()->GetShowCount();

        g_pGamePlayer->ShowError(c.code);

        EXPECT_TRUE(ErrorSounded());
        if (c.box) {
            ASSERT_EQ(box()->GetStack().size(), 1u);
            std::vector<std::string> texts = ShownTexts();
            const std::string code = std::to_string(c.code);
            EXPECT_TRUE(Has(texts, code + " a\n" + code + " b\n" + code + " c")) << "the row's columns 3 to 5";
            EXPECT_TRUE(Has(texts, "失败！"));
            std::vector<std::string> captions = datatest::ButtonCaptions(box()->GetShownNode());
            std::sort(captions.begin(), captions.end());
            // Both lists are sorted because the test fixes which buttons there are, not their
            // order.
            std::vector<std::string> want = c.buttons;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(captions, want);
        } else {
            EXPECT_TRUE(box()->GetStack().empty()) << "no box";
        }
        if (c.buyTab >= 0) {
            EXPECT_EQ(mp->GetBuyGoldPanel()->GetShownType(), c.buyTab);
            EXPECT_EQ(mp->GetBuyGoldPanel()->GetShowCount(), buyShowsBefore + 1);
        } else {
            EXPECT_EQ(mp->GetBuyGoldPanel()->GetShowCount(), buyShowsBefore);
        }
        if (!c.hud.empty()) {
            EXPECT_TRUE(Has(HudTexts(), c.hud));
        }
        // The entries point at a local, so they are taken out, and the result dropped, before the
        // player is released.
        for (const std::string& key : c.pending) g_pGamePlayer->__rReq(key);
        GamePlayer::ReleaseCurrent();
    }
}

TEST_F(ShowErrorTest, ACodeMissingFromTheTableShowsItsNumberWithoutSound) {
    g_pGamePlayer = new GamePlayer();
    g_pGamePlayer->ShowError(4711);
    EXPECT_FALSE(ErrorSounded());
    ASSERT_EQ(box()->GetStack().size(), 1u);
    std::vector<std::string> texts = ShownTexts();
    EXPECT_TRUE(Has(texts, "未定义的错误 错误ID: 4711"));
    // Unlike the box for a known code such as 777, which has no extra captions, this one offers a
    // confirm button.
    EXPECT_EQ(datatest::ButtonCaptions(box()->GetShownNode()), std::vector<std::string>{"确定"});
}

TEST_F(ShowErrorTest, FlyMessageUsesTheFifthColumnOrTheNumber) {
    g_pGamePlayer = new GamePlayer();
    g_pGamePlayer->ShowErrorFlyMsg(777);
    g_pGamePlayer->ShowErrorFlyMsg(4711);
    std::vector<std::string> hud = HudTexts();
    // The fly message takes just the middle one of the three texts that the failure box joins, and
    // it goes to the HUD without box or sound.
    EXPECT_TRUE(Has(hud, "777 b"));
    EXPECT_TRUE(Has(hud, "未定义的错误 错误ID: 4711"));
    EXPECT_TRUE(box()->GetStack().empty());
    EXPECT_FALSE(ErrorSounded());
}

TEST_F(ShowErrorTest, NoRootLayerMeansNothingShownAndNoCrash) {
    GamePlayer player;
    Main* saved = g_pMain;
    g_pMain = nullptr;
    player.ShowError(100);
    player.ShowError(4711);
    player.ShowErrorFlyMsg(777);
    // Put back before the box stack is read, so the check sees the real stack after all three
    // calls ran without a root layer.
    g_pMain = saved;
    EXPECT_TRUE(box()->GetStack().empty());
}

TEST_F(ShowErrorTest, AReplyClosesTheWaitBoxOnlyWhenSomebodyWaitsForIt) {
    GamePlayer player;
    // This box has nothing to do with any request. Closing the top box for every reply would take
    // it down.
    box()->Ok(nullptr, "无关的提示", nullptr, "确定", nullptr, 24);
    ASSERT_EQ(box()->GetStack().size(), 1u);

    // Nobody waits: nothing taken, the unrelated box stays.
    EXPECT_EQ(player.TakeReply("StartTrainsReq"), nullptr);
    EXPECT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), "无关的提示"));

    // A request in flight: its wait box closes and the entry comes back.
    int req = 0;
    // The wait box is opened second and so lies on top; taking the reply brings the stack from 2
    // to 1 and uncovers the unrelated box.
    box()->NonClose("请稍候……");
    player.__sReq("StartTrainsReq", &req);
    ASSERT_EQ(box()->GetStack().size(), 2u);
    EXPECT_EQ(player.TakeReply("StartTrainsReq"), &req);
    EXPECT_EQ(box()->GetStack().size(), 1u);
    EXPECT_EQ(player.__fReq("StartTrainsReq"), nullptr);

    // A duplicate of that reply changes nothing.
    EXPECT_EQ(player.TakeReply("StartTrainsReq"), nullptr);
    EXPECT_EQ(box()->GetStack().size(), 1u);
    EXPECT_TRUE(Has(ShownTexts(), "无关的提示"));
}
