// The gift packs as the player uses them: the tabs of the limited packs
// around their end times, buying a pack, the bought states from the user
// configuration notice and closing with and without the start-up chain.
#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/BuyGiftPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

namespace {

// Server time in milliseconds. The end times in the tests are written as offsets from it, with
// 3600000 for one hour and 60000 for one minute.
const int64_t kNow = 1798414200000LL;

// Each text is followed by "|", so one find searches all the texts of a box at once. A wanted
// phrase has to lie within a single text, because the separator would break a match that spans
// two.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "|";
    return all;
}

// Each test opens the panel through the main panel, taps it, and then reads both the widgets and
// the messages that went out. Server answers are fed in with Reply. Tabs 0 and 1 are the value
// packs; tabs 2 to 4 are limited packs 1 to 3, each with its own end time.
class BuyGiftPanelTest : public testkit::ScreenTest {
protected:
    // Column 0 is the id, column 1 the name with its quotes as part of the cell, and column 3 the
    // price. The prices come back in the purchase question: id 324 has 68, so its box must ask for
    // 68宝石.
    void WriteTables() override {
        auto pack = [](int id, int price) {
            return Row({{0, std::to_string(id)}, {1, "\"礼包" + std::to_string(id) + "\""}, {3, std::to_string(price)}});
        };
        root.Write("static_data/StaticCommodity.js",
                   Table({pack(180, 6), pack(181, 30), pack(324, 68), pack(325, 128), pack(326, 328)}));
    }
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would go on with a half-built screen.
        if (HasFatalFailure()) return;
        SetServerNow(kNow);
        SetEnds(kNow + 3600000, kNow + 3600000, kNow + 3600000);
    }
    // The notice keeps its times as doubles. Millisecond values of this size are far below 2^53,
    // so the cast loses nothing and a difference of 1 ms survives.
    void SetEnds(int64_t end1, int64_t end2, int64_t end3) {
        CGPlayerInfoNotice* info = player()->GetPlayerInfo();
        info->SetTimeBuyEndTm1(static_cast<double>(end1));
        info->SetTimeBuyEndTm2(static_cast<double>(end2));
        info->SetTimeBuyEndTm3(static_cast<double>(end3));
    }
    BuyGiftPanel* Gifts() const { return panel->getBuyGiftPanel(); }
    void Open(int tab) {
        panel->OnShowBuyGiftPanel(tab);
        StepFor(1.2f);
    }
    // The ASSERT macros leave only this helper, and the calling test runs on. That is why callers
    // check Gifts() or the next panel themselves afterwards.
    void Close() {
        ASSERT_NE(Gifts(), nullptr);
        ASSERT_TRUE(TapButton(Gifts()->GetCloseButton()));
        StepFor(1.2f);
    }
    // The first two values are one flag per value pack, with 1 for bought. The third is a bit mask
    // over the limited packs, where bit 0 stands for tab 2 and bit 2 for tab 4.
    void Config(int first, int second, int limited) {
        CGUserConfigNotice cfg;
        cfg.SetCfg0(static_cast<unsigned short>(first));
        cfg.SetCfg1(static_cast<unsigned short>(second));
        cfg.SetCfg2(static_cast<unsigned short>(limited));
        Reply(cfg);
    }
};

TEST_F(BuyGiftPanelTest, LimitedTabsAroundTheirEndTimes) {
    // A pack needs an end strictly later than now: 0 ms left hides the tab and 1 ms shows it.
    // Seconds are dropped, so 61000 reads as one minute. The values hold for the moment of
    // opening, since 61000 less the 1200 ms stepped in Open would already be under a minute.
    const struct {
        int64_t left;
        bool shown;
        const char* countdown;
    } times[] = {{-1, false, nullptr},
                 {0, false, nullptr},
                 {1, true, "少于1分钟"},
                 {59000, true, "少于1分钟"},
                 {61000, true, "0小时1分"},
                 {3 * 3600000 + 5 * 60000, true, "3小时5分"}};
    for (int tab = 2; tab <= 4; ++tab) {
        for (const auto& t : times) {
            SCOPED_TRACE(std::to_string(tab) + " left " + std::to_string(t.left));
            SetServerNow(kNow);  // the clock runs on while the panel flies
            const int64_t other = kNow + 7200000;
            // Only the tab under test gets the row's time. The other two have two hours left, so
            // the loop below can expect them to be shown whatever the row says.
            SetEnds(tab == 2 ? kNow + t.left : other, tab == 3 ? kNow + t.left : other,
                    tab == 4 ? kNow + t.left : other);
            Open(tab);
            ASSERT_NE(Gifts(), nullptr);
            ASSERT_TRUE(Shows("礼包"));
            EXPECT_EQ(Gifts()->IsTabShown(tab), t.shown);
            // Asking for a limited tab that has ended falls back to the first pack instead of an
            // empty page.
            const int selected = t.shown ? tab : 0;
            EXPECT_EQ(Gifts()->GetSelectedPack(), selected);
            EXPECT_EQ(Gifts()->GetTabs()->GetSelected(), selected);
            for (int i = 0; i < BuyGiftPanel::kPacks; ++i) {
                EXPECT_EQ(Gifts()->IsPageShown(i), i == selected) << i;
                if (i != tab) {
                    EXPECT_TRUE(Gifts()->IsTabShown(i)) << i;
                }
            }
            // Rows with a hidden tab have a null countdown, which must not reach the string
            // comparison.
            if (t.shown) {
                EXPECT_EQ(std::string(Gifts()->GetCountdown(tab)->GetString()), t.countdown);
                EXPECT_TRUE(Shows(t.countdown, Gifts()));
            }
            EXPECT_TRUE(Gifts()->GetBuyButton(selected)->isVisible());
            // The picture name holds only the time left, so taking it for one tab keeps the others
            // from using the same name.
            if (tab == 2) Screenshot("limited-left-" + std::to_string(t.left));
            Close();
            EXPECT_EQ(Gifts(), nullptr) << "closing frees the panel";
        }
    }
}

TEST_F(BuyGiftPanelTest, TabsSelectTheirPackAndTheSelectedOneStays) {
    Open(0);
    // Put back after the opening steps so that exactly 3600000 ms are left at the tap. Any less
    // would read 0小时59分 instead of 1小时0分.
    SetServerNow(kNow);
    ASSERT_NE(Gifts(), nullptr);
    ASSERT_TRUE(TapButton(Gifts()->GetTabs()->GetUp(3)));
    EXPECT_EQ(Gifts()->GetSelectedPack(), 3);
    EXPECT_TRUE(Gifts()->IsPageShown(3));
    EXPECT_FALSE(Gifts()->IsPageShown(0));
    EXPECT_EQ(std::string(Gifts()->GetCountdown(3)->GetString()), "1小时0分");
    Screenshot("tab-limited-2");
    // The pressed tab of the selected pack changes nothing.
    MyButton* down = Gifts()->GetTabs()->GetDown(3);
    ASSERT_NE(down, nullptr);
    if (down->isEnabled()) TapButton(down);
    EXPECT_EQ(Gifts()->GetSelectedPack(), 3);
    EXPECT_TRUE(Gifts()->IsPageShown(3));
    ASSERT_TRUE(TapButton(Gifts()->GetTabs()->GetUp(1)));
    EXPECT_EQ(Gifts()->GetSelectedPack(), 1);
    EXPECT_TRUE(Gifts()->IsPageShown(1));
}

TEST_F(BuyGiftPanelTest, BuyingAPackAndItsBoughtState) {
    const struct {
        int tab;
        int coid;
        const char* question;
    } packs[] = {{0, 180, "是否要购买此礼包？\n花费：6宝石"},
                 {1, 181, "是否要购买此礼包？\n花费：30宝石"},
                 {2, 324, "是否要购买此礼包？\n花费：68宝石"},
                 {4, 326, "是否要购买此礼包？\n花费：328宝石"}};
    Open(0);
    for (const auto& p : packs) {
        SCOPED_TRACE(p.coid);
        if (p.tab != Gifts()->GetSelectedPack()) {
            ASSERT_TRUE(TapButton(Gifts()->GetTabs()->GetUp(p.tab)));
        }
        ASSERT_TRUE(TapButton(Gifts()->GetBuyButton(p.tab)));
        EXPECT_NE(Joined(TopBoxTexts()).find(p.question), std::string::npos) << Joined(TopBoxTexts());
        if (p.tab == 0) Screenshot("ask");
        TapBox("否");
        // Sent hands over only what went out since it was last called. From the second pack on,
        // this check would otherwise find the request of the pack before.
        EXPECT_TRUE(Sent<CGThirdBuyReq>().empty()) << "no sends nothing";
        ASSERT_TRUE(TapButton(Gifts()->GetBuyButton(p.tab)));
        TapBox("是");
        auto sent = Sent<CGThirdBuyReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetCoid(), p.coid);
        EXPECT_EQ(sent[0]->GetNum(), 1);
        CGThirdBuyRes ok;
        Reply(ok);
        TapBox("确定");
    }
    // Limited packs 1 and 3 bought (bits 0 and 2): their buttons go, pack 2 keeps its own.
    Config(0, 0, 5);
    const struct {
        int tab;
        bool buy;
    } states[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.tab);
        if (s.tab != Gifts()->GetSelectedPack()) {
            ASSERT_TRUE(TapButton(Gifts()->GetTabs()->GetUp(s.tab)));
        }
        EXPECT_EQ(Gifts()->GetBuyButton(s.tab)->isVisible(), s.buy);
        if (s.tab == 4) Screenshot("limited-3-bought");
    }
    // The value packs follow their own states, shown on the page open now.
    ASSERT_TRUE(TapButton(Gifts()->GetTabs()->GetUp(0)));
    // The limited mask is sent again with its old value, so only the first value pack changes. The
    // second flag stays 0, which is why tab 1 must keep its button below.
    Config(1, 0, 5);
    EXPECT_FALSE(Gifts()->GetBuyButton(0)->isVisible()) << "the open page redraws on the notice";
    ASSERT_TRUE(TapButton(Gifts()->GetTabs()->GetUp(1)));
    EXPECT_TRUE(Gifts()->GetBuyButton(1)->isVisible());
}

TEST_F(BuyGiftPanelTest, ClosingGoesOnWithTheChainOnlyWhenAsked) {
    Open(0);
    Close();
    EXPECT_EQ(panel->GetWelfarePanel(), nullptr) << "opened from the HUD";
    // This opens the same panel as part of the start-up chain. It then reports GetNeedCheck, and
    // closing it leads on to the welfare panel, unlike the plain opening above.
    player()->checkOpenUI(1);
    StepFor(1.2f);
    ASSERT_NE(Gifts(), nullptr);
    EXPECT_TRUE(Gifts()->GetNeedCheck());
    EXPECT_EQ(Gifts()->GetSelectedPack(), 0);
    Screenshot("chain");
    Close();
    EXPECT_EQ(Gifts(), nullptr);
    EXPECT_NE(panel->GetWelfarePanel(), nullptr) << "closing goes on to welfare";
}

}  // namespace
