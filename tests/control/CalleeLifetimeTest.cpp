// The object a handler belongs to stays alive for the handler, even when
// the handler frees it (refreshing the list that holds its cell, closing
// its own panel, a reply handled inside its own send). Under ASan any use
// of the freed object fails these tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "menu/MenuItem.h"
#include "ui/MainPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

int g_items[4] = {1, 2, 3, 4};

std::vector<void*> Items() { return {&g_items[0], &g_items[1], &g_items[2], &g_items[3]}; }

// What the handlers saw after the call that freed their own object.
struct Seen {
    int taps = 0;
    int lastIndex = -1;
};
Seen g_seen;

// A cell with a "购买" button. What the button does after the refresh
// (reading its own index) is what a real cell does: it is the use that
// would touch freed memory.
class BuyCell : public ICellRenderer {
public:
    enum Mode { kRefresh, kSendThenRefresh };
    static Mode s_mode;

    bool init() override {
        ICellRenderer::init();
        MyMenu* menu = MyMenu::create();
        addChild(menu);
        MyButton* buy = MyButton::CIARect(this, engine::handler(&BuyCell::OnBuy), "购买", 20);
        buy->setPosition(0.f, 0.f);
        menu->addChild(buy);
        return true;
    }
    void OnBuy(engine::Ref*) {
        if (s_mode == kRefresh) {
            GetPageList()->SetDataCurPage(Items());
        } else {
            // The reply arrives inside the send; the panel refreshes on it.
            CGAnswerDailyCityReq req;
            req.SetPlayerID(GetIndex());
            g_pGamePlayer->SendMsg(&req);
        }
        ++g_seen.taps;
        g_seen.lastIndex = GetIndex();
    }
};
BuyCell::Mode BuyCell::s_mode = BuyCell::kRefresh;

class BuyList : public engine::Layer, public ICellCreator {
public:
    bool init() override {
        engine::Layer::init();
        list = MyPageList::Create(1, 2, engine::Size(300.f, 120.f), this, false, nullptr, nullptr);
        list->setPosition(480.f, 320.f);
        addChild(list);
        list->SetData(Items());
        return true;
    }
    ICellRenderer* Create() override { return engine::createObject<BuyCell>(); }
    MyPageList* list = nullptr;
};

// A transient panel whose close button removes the panel.
class ClosingPanel : public engine::Layer {
public:
    static int s_alive;
    ClosingPanel() { ++s_alive; }
    ~ClosingPanel() override { --s_alive; }
    bool init() override {
        engine::Layer::init();
        MyMenu* menu = MyMenu::create();
        addChild(menu);
        MyButton* close = MyButton::CIARect(this, engine::handler(&ClosingPanel::OnClose), "关闭", 20);
        close->setPosition(480.f, 320.f);
        menu->addChild(close);
        return true;
    }
    void OnClose(engine::Ref*) {
        removeFromParent();
        closed = true;
        ++g_seen.taps;
    }
    bool closed = false;
};
int ClosingPanel::s_alive = 0;

class CalleeLifetime : public testkit::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_seen = Seen();
        BuyCell::s_mode = BuyCell::kRefresh;
    }
};

TEST_F(CalleeLifetime, ACellRefreshingItsOwnListFromItsButton) {
    BuyList* screen = Open(engine::createObject<BuyList>());
    ASSERT_EQ(screen->list->GetCells().size(), 2u);
    ICellRenderer* before = screen->list->GetCells()[0];
    Screenshot("list");

    ASSERT_TRUE(Tap("购买"));
    EXPECT_EQ(g_seen.taps, 1);
    EXPECT_EQ(g_seen.lastIndex, 0);
    ASSERT_EQ(screen->list->GetCells().size(), 2u);
    EXPECT_NE(screen->list->GetCells()[0], before) << "the page was rebuilt";
    // The fresh cells answer taps too.
    ASSERT_TRUE(Tap("购买"));
    EXPECT_EQ(g_seen.taps, 2);
    Screenshot("after-refresh");
}

TEST_F(CalleeLifetime, ACloseButtonRemovingItsPanel) {
    panel->HidePublicButton();  // the HUD's toast has a close button of its own
    ClosingPanel* closing = Open(engine::createObject<ClosingPanel>());
    ASSERT_EQ(ClosingPanel::s_alive, 1);
    ASSERT_TRUE(Tap("关闭", closing));
    EXPECT_EQ(g_seen.taps, 1);
    EXPECT_EQ(ClosingPanel::s_alive, 0) << "freed once its handler returned";
    // The panel left with its button.
    EXPECT_EQ(testkit::FindButtonUnder(panel, "关闭"), nullptr);
    Screenshot("closed");
}

TEST_F(CalleeLifetime, AReplyHandledInsideTheSendRefreshingTheListThatSentIt) {
    BuyCell::s_mode = BuyCell::kSendThenRefresh;
    BuyList* screen = Open(engine::createObject<BuyList>());
    CGAnswerDailyCityRes res;
    res.SetRes(0);
    ReplyInsideNextSend(res, [screen] { screen->list->SetDataCurPage(Items()); });

    ASSERT_TRUE(Tap("购买"));
    EXPECT_EQ(g_seen.taps, 1);
    EXPECT_EQ(g_seen.lastIndex, 0);
    auto sent = Sent<CGAnswerDailyCityReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPlayerID(), 0);
    EXPECT_EQ(screen->list->GetCells().size(), 2u);
}

TEST_F(CalleeLifetime, AnInvitationAnsweredInsideTheSendClosesTheBoxWhoseButtonSentIt) {
    box()->TipDailyCityInvite(5, DAILY_CITY_TYPE1);
    Step();
    CGAnswerDailyCityRes res;
    res.SetRes(0);
    ReplyInsideNextSend(res);
    Screenshot("invitation");

    ASSERT_TRUE(Tap("接受"));
    EXPECT_FALSE(player()->getDailyNewsData()->IsAnswerPending());
    EXPECT_EQ(box()->GetShownNode(), nullptr);
    EXPECT_EQ(Sent<CGAnswerDailyCityReq>().size(), 1u);
}

}  // namespace
