/*
 * Shows two kinds of alliance record, hand-outs and shop purchases, under two tabs that share one
 * list. Each kind has its held answer and a vector of items pointing into it; Hold replaces both
 * together and fresh shows those of the open tab. Hand-outs arrive in one answer and are paged
 * inside the list, while purchases are requested from the server page by page, so the arrows and
 * the page label treat the tabs differently.
 */
#include "ui/alliance/AllianceLogPanel.h"

#include "app/Globals.h"
#include "data/AllianceLogData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

using P = AllianceLogPanel;

// The panel owns both the items and the answers. The items point into the answers' lists, so they
// are dropped first.
AllianceLogPanel::~AllianceLogPanel() {
    Drop(m_vAwardItems);
    Drop(m_vBuyItems);
    delete m_pAwardLog;
    delete m_pBuyLog;
}

void AllianceLogPanel::Drop(std::vector<AllianceLogData*>& items) {
    for (AllianceLogData* d : items) delete d;
    items.clear();
}

ICellRenderer* AllianceLogPanel::Create() { return AllianceLogCellRenderer::create(); }

void AllianceLogPanel::onEnter() {
    engine::Layer::onEnter();
    // Guards against building everything again, and sending the first request again, when the node
    // re-enters the scene.
    if (m_bBuilt) return;
    m_bBuilt = true;
    ScreenFrame* frame =
        ScreenFrame::create("联盟记录", engine::Vec2(758.f, 496.f), ScreenFrame::kNine, engine::Size(576.f, 372.f),
                            engine::Vec2(478.f, 530.f), 40.f);
    frame->SetOnClose(this, &P::OnClickClose);
    addChild(frame, 0);
    if (engine::Sprite* stripe = ScreenFrame::Picture("pic/stripe_bg.png")) {
        stripe->setPosition(480.f, 300.f);
        addChild(stripe, 1);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    PageBar::AddArrows(menu, this, engine::handler(&P::OnClickLeft), engine::handler(&P::OnClickRight),
                       engine::Vec2(160.f, 300.f), engine::Vec2(800.f, 300.f), &m_pArrowLeft, &m_pArrowRight);
    m_pPageLabel = MyLabelTTF::create("00/00", FN_HAIBAO, 20);
    m_pPageLabel->SetBk(engine::Color4F(0.f, 0.51f, 0.77f, 1.f), 0.f, engine::Color4F(0.f, 0.51f, 0.77f, 1.f));
    m_pPageLabel->setPosition(480.f, 120.f);
    addChild(m_pPageLabel, 20);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("发奖记录", engine::Vec2(260.f, 470.f));
    m_pTabs->Add("购买记录", engine::Vec2(380.f, 470.f));
    m_pTabs->SetOnSelect(this, &P::OnTab);
    addChild(m_pTabs, 20);
    m_pList = MyPageList::Create(9, 1, engine::Size(545.f, 39.f), this, false, nullptr, nullptr);
    m_pList->setPosition(207.5f, 135.f);
    addChild(m_pList, 5);
    m_pTabs->Select(kTabAward, false);
    Func::AdjustPos(this, true);
    // The panel opens on the hand-out tab, so only that log is fetched now; purchases wait until
    // OnTab needs them.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceSendAwardLog();
}

void AllianceLogPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceLogPanel();
}

// Counts as open while the tabs do not exist yet, which makes hand-outs the default.
bool AllianceLogPanel::AwardTabOpen() const { return m_pTabs == nullptr || m_pTabs->GetSelected() != kTabBuy; }

// Keeps the answer (the dispatcher lets go of it), drops the one held
// before with its items and wraps each entry as an item of the flag.
template <class Res>
void AllianceLogPanel::Hold(Res* res, Res*& held, std::vector<AllianceLogData*>& items, int flag) {
    if (res == nullptr) return;
    res->deleteAfterDispatch = false;
    if (res != held) {
        // The old items go before the answer they point into, and fresh at the end gives the list
        // the new ones. Until then the list still has the old pointers, so nothing in between may
        // use it.
        Drop(items);
        delete held;
        held = res;
    }
    // Null entries are skipped, so there can be fewer items than the length the answer reports.
    for (int i = 0; i < res->GetListLen() && res->GetPList() != nullptr; ++i) {
        if (res->GetPList()[i] == nullptr) continue;
        auto* d = new AllianceLogData();
        d->SetFlg(flag);
        d->SetData(res->GetPList()[i]);
        items.push_back(d);
    }
    fresh();
}

// The flag must fit the message type, since AllianceLogCellRenderer casts by it: 0 for hand-outs,
// 1 for purchases.
void AllianceLogPanel::Fresh(CGAllianceSendAwardLogRes* res) { Hold(res, m_pAwardLog, m_vAwardItems, 0); }
void AllianceLogPanel::Fresh(CGAllianceStoreBuyLogRes* res) { Hold(res, m_pBuyLog, m_vBuyItems, 1); }

void AllianceLogPanel::OnTab(int tab) {
    GamePlayer* player = g_pGamePlayer;
    if (tab == kTabAward) {
        // An answer already held is shown again without a new request; only a tab that has none
        // asks the server.
        if (m_pAwardLog != nullptr) fresh();
        else if (player != nullptr) player->reqAllianceSendAwardLog();
    } else {
        if (m_pBuyLog != nullptr) fresh();
        else if (player != nullptr) player->reqAllianceStoreBuyLog(m_iBuyPage);
    }
}

void AllianceLogPanel::fresh() {
    if (m_pList == nullptr) return;
    const std::vector<AllianceLogData*>& items = AwardTabOpen() ? m_vAwardItems : m_vBuyItems;
    m_pList->SetData(std::vector<void*>(items.begin(), items.end()));
    // Comes after SetData because on the hand-out tab the label reads its page numbers from the
    // list.
    FreshPageLabel();
}

void AllianceLogPanel::FreshPageLabel() {
    if (m_pList == nullptr || m_pPageLabel == nullptr) return;
    if (AwardTabOpen()) {
        m_pPageLabel->SetString(PageBar::PageText(m_pList->GetCurPage(), m_pList->GetTotalPage(), 2).c_str());
        return;
    }
    const int all = m_pBuyLog != nullptr ? m_pBuyLog->GetAllNum() : 0;
    // Rounds up, so a partly filled last page counts: with a page size of 10, 21 records give (21
    // + 9) / 10 = 3 pages. The sum is made in 64 bits so that a large total cannot overflow, and
    // no records give 0 pages.
    const int pages = all > 0 ? static_cast<int>((static_cast<int64_t>(all) + m_iBuyPageSize - 1) / m_iBuyPageSize) : 0;
    m_pPageLabel->SetString(PageBar::PageText(m_iBuyPage, pages, 2).c_str());
}

void AllianceLogPanel::OnClickLeft(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (AwardTabOpen()) {
        if (m_pList != nullptr && m_pList->HasPerPage()) m_pList->PrePage();
        FreshPageLabel();
        return;
    }
    if (m_iBuyPage > 1) {
        // The page number moves at once and the label with it; the lines follow when the answer
        // reaches Fresh.
        --m_iBuyPage;
        if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStoreBuyLog(m_iBuyPage);
        FreshPageLabel();
    }
}

void AllianceLogPanel::OnClickRight(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (AwardTabOpen()) {
        if (m_pList != nullptr && m_pList->HasNextPage()) m_pList->NextPage();
        FreshPageLabel();
        return;
    }
    const int all = m_pBuyLog != nullptr ? m_pBuyLog->GetAllNum() : 0;
    // Goes on only if records lie beyond the current page. With a page size of 10, page 2 covers
    // 20, so a total of 21 allows page 3 and a total of 20 does not. Before the first answer the
    // total is 0 and the arrow does nothing.
    if (static_cast<int64_t>(m_iBuyPage) * m_iBuyPageSize < all) {
        ++m_iBuyPage;
        if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStoreBuyLog(m_iBuyPage);
        FreshPageLabel();
    }
}
