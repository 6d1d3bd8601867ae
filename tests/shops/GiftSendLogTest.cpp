// Gift sending and the gift logs as the player uses them: the company
// number typed into the pop-up, its confirmation behind the lock code and
// the request per shop; the log lines of every flag and the paging of both
// tabs.
#include "ScreenTest.h"
#include "ShopsSupport.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/GiftLogCellRenderer.h"
#include "ui/shop/GiftLogPanel.h"
#include "ui/shop/GiftSendPanel.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

namespace {

// Puts a bar after each text, so a search for one sentence cannot match by running over from one
// text into the next. The same string serves as the failure message.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "|";
    return all;
}

// 2026-12-27 23:30 UTC: 07:30 the next day in China.
const double kWhen = 1798414200000.0;

}  // namespace

// Each purchase test follows one path: open the pop-up for goods and shop kind, type a number,
// answer the question, then look at the request of that shop. The kind picks the goods table, the
// wording and the message type, so the helpers below all switch on it.
class GiftSendLogTest : public testkit::ScreenTest {
protected:
    // Every table holds one row with id 5 in column 0, and only the name differs. A wrong table
    // lookup therefore shows up as a wrong name. The name sits in column 7, 1, 5 or 7 depending on
    // the table, and text values carry their own quotes.
    void WriteTables() override {
        root.Write("static_data/StaticVipGift.js", Table({Row({{0, "5"}, {7, "\"VIP礼包\""}})}));
        root.Write("static_data/StaticTaskGiftShop.js", Table({Row({{0, "5"}, {1, "\"兑换礼包\""}})}));
        root.Write("static_data/StaticRechargeShop.js", Table({Row({{0, "5"}, {5, "\"返利礼包\""}})}));
        root.Write("static_data/StaticRechargeDailyShop.js", Table({Row({{0, "5"}, {7, "\"每日礼包\""}})}));
    }
    int Own() const { return player()->GetPlayerInfo()->GetPlayerID(); }
    // Looked up on each call, since the pointer turns null once the pop-up has closed.
    GiftSendPanel* Send() const { return panel->GetGiftSendPanel(); }
    // Types the text into the pop-up and taps "赠送".
    void TypeAndSend(const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it; the calling test
        // carries on with its next line.
        ASSERT_NE(Send(), nullptr);
        Send()->GetInput()->setContentStr(text.c_str());
        Tap("赠送", Send());
    }
    // Sends the empty answer that matches the kind, then confirms the boxes it leaves behind. The
    // loop stops when no box is up or when the top box has no "确定" to tap, so a box of another
    // sort cannot make it run forever.
    void AnswerPurchase(int kind) {
        CGVipGiftBuyRes vip;
        CGTaskGiftBuyRes task;
        CGRechargeGiftBuyRes recharge;
        CGRechargeDailyGiftBuyRes daily;
        switch (kind) {
            case TLDFLAG_VIPGIFT_SHOP: Reply(vip); break;
            case TLDFLAG_TASKGIFT_SHOP: Reply(task); break;
            case TLDFLAG_RECHARGEGIFT_SHOP: Reply(recharge); break;
            default: Reply(daily); break;
        }
        while (!TopBoxTexts().empty() && TapBox("确定")) {
        }
    }
    // The requests any gift purchase sent since the last look: (goods, receiver).
    std::vector<std::pair<int, int>> Bought(int kind) {
        std::vector<std::pair<int, int>> out;
        switch (kind) {
            case TLDFLAG_VIPGIFT_SHOP:
                for (auto& r : Sent<CGVipGiftBuyReq>()) out.emplace_back(r->GetGoodsId(), r->GetToPlayer());
                break;
            case TLDFLAG_TASKGIFT_SHOP:
                for (auto& r : Sent<CGTaskGiftBuyReq>()) out.emplace_back(r->GetGoodsId(), r->GetToPlayer());
                break;
            case TLDFLAG_RECHARGEGIFT_SHOP:
                for (auto& r : Sent<CGRechargeGiftBuyReq>()) out.emplace_back(r->GetGoodsId(), r->GetToPlayer());
                break;
            default:
                for (auto& r : Sent<CGRechargeDailyGiftBuyReq>()) out.emplace_back(r->GetGoodsId(), r->GetToPlayer());
                break;
        }
        return out;
    }
};

TEST_F(GiftSendLogTest, WhatATypedCompanyNumberDoes) {
    const int own = Own();
    const std::string ownText = std::to_string(own);
    // This list and the names below it run in parallel: index k ties a shop kind to the goods name
    // in its table.
    const int kinds[] = {TLDFLAG_VIPGIFT_SHOP, TLDFLAG_TASKGIFT_SHOP, TLDFLAG_RECHARGEGIFT_SHOP,
                         TLDFLAG_RECHARGEDAILYGIFT_SHOP};
    const char* names[] = {"VIP礼包", "兑换礼包", "返利礼包", "每日礼包"};
    for (int k = 0; k < 4; ++k) {
        const int kind = kinds[k];
        SCOPED_TRACE(kind);
        // Exactly one of hud and question is set in each row, and the receiver counts only where
        // there is a question. The table is built inside the loop because the row with the own
        // number depends on the kind: the task shop refuses it, and the recharge shop says "领取"
        // instead of "购买". 4294967296 is 2 to the power of 32; cut to 32 bits it would become 0,
        // which is a number the pop-up accepts, so it has to be refused before that. "000" does
        // count as 0.
        const struct {
            std::string typed;
            const char* hud;       // refused with this line
            const char* question;  // else this question (%s the goods name)
            int receiver;
        } cases[] = {
            {"", "公司编号不能为空", nullptr, 0},
            {GiftSendPanel::kPlaceholder, "公司编号不能为空", nullptr, 0},
            {"abc", "错误的公司编号", nullptr, 0},
            {"4294967296", "错误的公司编号", nullptr, 0},
            {"0", nullptr, "是否要将“%s”赠送给(公司0)", 0},
            {"000", nullptr, "是否要将“%s”赠送给(公司0)", 0},
            {ownText, kind == TLDFLAG_TASKGIFT_SHOP ? "不能送给自己" : nullptr,
             kind == TLDFLAG_RECHARGEGIFT_SHOP ? "是否要领取“%s”" : "是否要购买“%s”", own},
            {"20001", nullptr, "是否要将“%s”赠送给(公司20001)", 20001},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Opened anew for each case, because a confirmed purchase closes the pop-up.
            panel->OnShowGiftSendPanel(5, kind);
            Step();
            TypeAndSend(c.typed);
            if (c.hud != nullptr) {
                EXPECT_NE(Joined(HudLines()).find(c.hud), std::string::npos) << Joined(HudLines());
                EXPECT_TRUE(TopBoxTexts().empty());
                EXPECT_TRUE(Bought(kind).empty());
                // A refusal leaves the pop-up open, so it is closed here before the next case
                // opens its own.
                panel->OnHideGiftSendPanel(kind);
                Step();
                continue;
            }
            char question[256];
            // The question is used as the format, with the goods name as its one argument.
            std::snprintf(question, sizeof question, c.question, names[k]);
            EXPECT_NE(Joined(TopBoxTexts()).find(question), std::string::npos) << Joined(TopBoxTexts());
            if (kind == TLDFLAG_VIPGIFT_SHOP) Screenshot("ask-" + std::to_string(c.receiver));
            TapBox("是");
            // The number is sent as typed, even when it is the player's own: buying for oneself
            // from this pop-up sends the own id and not 0.
            EXPECT_EQ(Bought(kind), (std::vector<std::pair<int, int>>{{5, c.receiver}}));
            EXPECT_EQ(Send(), nullptr) << "closed after sending";
            // The purchase's answer closes its wait box.
            AnswerPurchase(kind);
        }
    }
}

TEST_F(GiftSendLogTest, ANoKeepsThePopUpAndSendsNothing) {
    panel->OnShowGiftSendPanel(5, TLDFLAG_VIPGIFT_SHOP);
    Step();
    TypeAndSend("20001");
    TapBox("否");
    EXPECT_TRUE(Bought(TLDFLAG_VIPGIFT_SHOP).empty());
    ASSERT_NE(Send(), nullptr);
    Screenshot("send-popup");
}

TEST_F(GiftSendLogTest, LogLinesOfEveryFlag) {
    const int own = Own();
    // A 0 in the second column stands for the player's own id, which is not known until the test
    // runs. When giver and receiver are the same, three of the shops write "您购买了" for both
    // directions, while the task shop keeps its gift wording and prints the own number.
    const struct {
        int flag;
        int other;
        const char* line;
    } cases[] = {
        {TLDFLAG_VIPGIFT_GIVE, 0, "2026-12-28 07:30 您购买了“VIP礼包”"},
        {TLDFLAG_VIPGIFT_GIVE, 20001, "2026-12-28 07:30 您将“VIP礼包”赠送给(公司:20001)"},
        {TLDFLAG_VIPGIFT_RECEIVE, 0, "2026-12-28 07:30 您购买了“VIP礼包”"},
        {TLDFLAG_VIPGIFT_RECEIVE, 20001, "2026-12-28 07:30 (公司:20001)将“VIP礼包”赠送给您"},
        {TLDFLAG_TASKGIFT_GIVE, 0, "2026-12-28 07:30 您将“兑换礼包”赠送给(公司:%d)"},
        {TLDFLAG_TASKGIFT_GIVE, 20001, "2026-12-28 07:30 您将“兑换礼包”赠送给(公司:20001)"},
        {TLDFLAG_TASKGIFT_RECEIVE, 0, "2026-12-28 07:30 (公司:%d)将“兑换礼包”赠送给您"},
        {TLDFLAG_TASKGIFT_RECEIVE, 20001, "2026-12-28 07:30 (公司:20001)将“兑换礼包”赠送给您"},
        {TLDFLAG_RECHARGE_GIVE, 0, "2026-12-28 07:30 您购买了“返利礼包”"},
        {TLDFLAG_RECHARGE_GIVE, 20001, "2026-12-28 07:30 您将“返利礼包”赠送给(公司:20001)"},
        {TLDFLAG_RECHARGE_RECEIVE, 0, "2026-12-28 07:30 您购买了“返利礼包”"},
        {TLDFLAG_RECHARGE_RECEIVE, 20001, "2026-12-28 07:30 (公司:20001)将“返利礼包”赠送给您"},
        {TLDFLAG_RECHARGEDAILY_GIVE, 0, "2026-12-28 07:30 您购买了“每日礼包”"},
        {TLDFLAG_RECHARGEDAILY_GIVE, 20001, "2026-12-28 07:30 您将“每日礼包”赠送给(公司:20001)"},
        {TLDFLAG_RECHARGEDAILY_RECEIVE, 0, "2026-12-28 07:30 您购买了“每日礼包”"},
        {TLDFLAG_RECHARGEDAILY_RECEIVE, 20001, "2026-12-28 07:30 (公司:20001)将“每日礼包”赠送给您"},
    };
    for (const auto& c : cases) {
        const int other = c.other == 0 ? own : c.other;
        char expected[256];
        // Only the two task rows with the own number contain %d. For the other rows the extra
        // argument is ignored, as the C standard allows.
        std::snprintf(expected, sizeof expected, c.line, own);
        EXPECT_EQ(GiftLogCellRenderer::LineOf(c.flag, 5, other, kWhen, own), expected) << c.flag << " " << c.other;
    }
}

TEST_F(GiftSendLogTest, TheTwoTabsAndTheirPages) {
    panel->OnShowGiftLogPanel(GIFTLOG_TYPE_VIP);
    Step();
    GiftLogPanel* log = panel->GetGiftLogPanel();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(Sent<CGVipGiftGiveInfoReq>().size(), 1u) << "the given list is asked on opening";
    CGVipGiftGiveInfoRes none;
    Reply(none);
    // The answer sets neither a page nor a page count, and the bar still reads one page of one.
    EXPECT_EQ(log->GetBar()->GetText(), "01/01") << "an empty given list";
    EXPECT_TRUE(log->GetList()->GetCells().empty());
    Screenshot("log-empty");
    // "领取" asks page 1; the server has three.
    TapButton(log->GetTabs()->GetUp(GiftLogPanel::TAB_RECEIVE));
    auto asked = Sent<CGVipGiftGetInfoReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->GetPage(), 1);
    CGVipGiftGetInfoRes page1;
    page1.SetPage(1);
    page1.SetAllPage(3);
    // The list is an array of pointers with its length set separately, so both have to be set for
    // the row to count.
    auto** list = new CGVipGiftGetInfoInfoListElement*[1];
    list[0] = new CGVipGiftGetInfoInfoListElement();
    list[0]->SetGoodsId(5);
    list[0]->SetFromPlayer(20001);
    list[0]->SetDt(kWhen);
    page1.SetPList(list);
    page1.SetListLen(1);
    Reply(page1);
    EXPECT_EQ(log->GetBar()->GetText(), "01/03");
    EXPECT_TRUE(Shows("2026-12-28 07:30 (公司:20001)将“VIP礼包”赠送给您"));
    Screenshot("log-received");
    TapButton(log->GetBar()->GetNext());
    // Sent returns just the requests since the last look, so the one found here comes from the
    // arrow and not from opening the tab.
    asked = Sent<CGVipGiftGetInfoReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->GetPage(), 2) << "the right arrow fetches page 2";
    // Carries page numbers but no rows; that is enough for the bar to move to 02/03.
    CGVipGiftGetInfoRes page2;
    page2.SetPage(2);
    page2.SetAllPage(3);
    Reply(page2);
    EXPECT_EQ(log->GetBar()->GetText(), "02/03");
    // Back on "购买赠送": the kept list, no new request.
    TapButton(log->GetTabs()->GetUp(GiftLogPanel::TAB_GIVE));
    EXPECT_TRUE(Sent<CGVipGiftGiveInfoReq>().empty());
    // The given tab still shows its own 01/01 after the received tab moved to 02/03, so each tab
    // keeps a page position of its own.
    EXPECT_EQ(log->GetBar()->GetText(), "01/01");
}
