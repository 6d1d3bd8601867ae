/*
 * Shows the gift log of one shop kind on two tabs, each fed by its own request. A reply goes
 * through setGiveList or setGetList to the matching Take method, which stores the rows and calls
 * fresh() to rebuild the visible list. Given rows arrive together and are paged inside MyPageList,
 * while received rows come one server page at a time. The tab selection decides which rows, flag
 * and page numbers are used.
 */
#include "ui/shop/GiftLogPanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/GiftLogCellRenderer.h"
#include "ui/shop/GiftShopNames.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyPageList.h"

namespace {

}  // namespace

GiftLogPanel* GiftLogPanel::create() { return engine::createObject<GiftLogPanel>(); }

// The list goes with the panel: the items are freed without it.
GiftLogPanel::~GiftLogPanel() { m_items.Clear(nullptr); }

bool GiftLogPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("GiftLogPanel");
    return true;
}

ICellRenderer* GiftLogPanel::Create() { return GiftLogCellRenderer::create(); }

void GiftLogPanel::onEnter() {
    engine::Layer::onEnter();
    // The list pointer marks the panel as built, so entering again keeps its widgets.
    if (m_pList == nullptr) Build();
}

void GiftLogPanel::Build() {
    ScreenFrame* frame = ScreenFrame::create("记录", engine::Vec2(793.f, 515.f), ScreenFrame::kNine,
                                             engine::Size(576.f, 372.f));
    if (frame != nullptr) {
        frame->SetOnClose(this, &GiftLogPanel::OnClickClose);
        addChild(frame, 0);
        if (engine::Sprite* stripe = ScreenFrame::Picture("pic/stripe_bg.png")) {
            stripe->setPosition(480.f, 280.f);
            frame->addChild(stripe, 2);
        }
    }
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("购买赠送", engine::Vec2(255.f, 487.f));
    m_pTabs->Add("领取", engine::Vec2(349.f, 487.f));
    // The tab is selected before the handler is attached, so this first selection cannot reach
    // OnTab and send a request.
    m_pTabs->Select(TAB_GIVE, false);
    m_pTabs->SetOnSelect(this, &GiftLogPanel::OnTab);
    addChild(m_pTabs, 10);
    m_pBar = PageBar::create(2, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 100.f));
    m_pBar->SetArrowHandlers(this, &GiftLogPanel::OnClickPre, &GiftLogPanel::OnClickNext);
    addChild(m_pBar, 20);
    // Nine rows of 545 by 39 make a block 545 wide and 351 high; half of each, 272.5 and 175.5, is
    // taken off below to find its lower left corner.
    m_pList = MyPageList::Create(9, 1, engine::Size(545.f, 39.f), this, false, nullptr, nullptr);
    if (m_pList != nullptr) {
        // (480, 280) is the centre of the rows.
        m_pList->setPosition(480.f - 272.5f, 280.f - 175.5f);
        addChild(m_pList, 5);
    }
    Func::AdjustPos(this, true);
    // A reply may come before the widgets exist. fresh() then returned early, but the rows were
    // kept and are shown now.
    if (m_bHasGive || m_bHasReceive) fresh();
}

void GiftLogPanel::onShow(int kind) {
    setVisible(true);
    m_iKind = kind;
    SendGiveReq();
}

void GiftLogPanel::SendGiveReq() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    // The kind picks the request; an unknown kind sends nothing. SendReceiveReq follows the same
    // pattern with a page number.
    switch (m_iKind) {
        case GIFTLOG_TYPE_VIP: player->reqVipGiftGiveInfo(); break;
        case GIFTLOG_TYPE_RECHARGE: player->reqRechargeGiftGiveInfo(); break;
        case GIFTLOG_TYPE_RECHARGEDAILY: player->reqRechargeDailyGiftGiveInfo(); break;
        case GIFTLOG_TYPE_TASK: player->reqTaskGiftGiveInfo(); break;
        default: break;
    }
}

void GiftLogPanel::SendReceiveReq(int page) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    switch (m_iKind) {
        case GIFTLOG_TYPE_VIP: player->reqVipGiftGetInfo(page); break;
        case GIFTLOG_TYPE_RECHARGE: player->reqRechargeGiftGetInfo(page); break;
        case GIFTLOG_TYPE_RECHARGEDAILY: player->reqRechargeDailyGiftGetInfo(page); break;
        case GIFTLOG_TYPE_TASK: player->reqTaskGiftGetInfo(page); break;
        default: break;
    }
}

void GiftLogPanel::TakeGive(std::vector<Entry> rows) {
    m_vGive = std::move(rows);
    // Set for an empty answer too, so returning to a tab with no rows does not ask the server
    // again.
    m_bHasGive = true;
    fresh();
}

void GiftLogPanel::TakeReceive(std::vector<Entry> rows, int page, int pages) {
    m_vReceive = std::move(rows);
    m_bHasReceive = true;
    // The count is fixed first because the page is clamped against it. With 3 pages, page 7
    // becomes 3 and page 0 becomes 1; a count of 0 becomes 1.
    m_iReceivePageCount = pages > 0 ? pages : 1;
    m_iReceivePage = page < 1 ? 1 : (page > m_iReceivePageCount ? m_iReceivePageCount : page);
    fresh();
}

void GiftLogPanel::fresh() {
    if (m_pList == nullptr || m_pTabs == nullptr) return;
    const bool give = m_pTabs->GetSelected() == TAB_GIVE;
    std::vector<Entry>& rows = give ? m_vGive : m_vReceive;
    const int flag = give ? giftshops::GiveFlag(m_iKind) : giftshops::ReceiveFlag(m_iKind);
    std::vector<std::unique_ptr<TopListData>> items;
    for (Entry& e : rows) {
        std::unique_ptr<TopListData> item(new TopListData());
        item->SetFlg(flag);
        // The item points into m_vGive or m_vReceive and copies nothing. Whoever changes the
        // vector on show must call fresh() afterwards, or the items would point at freed rows.
        item->SetData(&e);
        items.push_back(std::move(item));
    }
    m_items.Show(m_pList, std::move(items));
    FreshPageLabel();
}

void GiftLogPanel::FreshPageLabel() {
    if (m_pList == nullptr || m_pBar == nullptr || m_pTabs == nullptr) return;
    // Given rows take their numbers from the list, at least 1 of 1 when it is empty; received rows
    // take the server's, since the list holds just one of its pages.
    if (m_pTabs->GetSelected() == TAB_GIVE) {
        const int cur = m_pList->GetCurPage() > 1 ? m_pList->GetCurPage() : 1;
        const int total = m_pList->GetTotalPage() > 1 ? m_pList->GetTotalPage() : 1;
        m_pBar->SetPages(cur, total);
    } else {
        m_pBar->SetPages(m_iReceivePage, m_iReceivePageCount);
    }
}

void GiftLogPanel::OnTab(int index) {
    // Each tab asks the server when it has no answer yet and otherwise redraws the stored rows.
    if (index == TAB_GIVE) {
        if (m_bHasGive)
            fresh();
        else
            SendGiveReq();
    } else if (m_bHasReceive) {
        fresh();
    } else {
        SendReceiveReq(1);
    }
}

void GiftLogPanel::OnClickPre(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pTabs == nullptr || m_pList == nullptr) return;
    if (m_pTabs->GetSelected() == TAB_GIVE) {
        if (m_pList->HasPerPage()) m_pList->PrePage();
        FreshPageLabel();
    } else if (m_iReceivePage > 1) {
        // The page moves before the request goes out, and the reply's page then replaces it in
        // TakeReceive. The test above keeps it from falling below 1.
        SendReceiveReq(--m_iReceivePage);
    }
}

void GiftLogPanel::OnClickNext(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pTabs == nullptr || m_pList == nullptr) return;
    if (m_pTabs->GetSelected() == TAB_GIVE) {
        if (m_pList->HasNextPage()) m_pList->NextPage();
        FreshPageLabel();
    } else if (m_iReceivePage < m_iReceivePageCount) {
        SendReceiveReq(++m_iReceivePage);
    }
}

void GiftLogPanel::OnClickClose(engine::Ref*) {
    // The kind goes along because four shops share this panel class.
    if (MainPanel* ui = UiRoot()) ui->OnHideGiftLogPanel(m_iKind);
}
