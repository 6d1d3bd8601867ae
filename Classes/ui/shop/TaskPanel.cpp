/*
 * Runs a three-tab event panel: a ranking, a coin shop and a coupon shop that share one page bar
 * and one property popup. Build makes all the widgets once, from onEnter or OnShow, whichever
 * comes first. OnShow and the two shop tabs send requests through the player object, and Fresh
 * then draws the current tab from the stored event answer and the static tables. The page lists
 * receive bare pointers, while the panel's vectors own the ranking and gift items behind them, so
 * lists and vectors have to be replaced in a fixed order.
 */
#include "ui/shop/TaskPanel.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/CalleeGuard.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/compete/TopListCell.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// The centres of the lists (anchored at their middle): the ranking's five
// rows stand under the tabs, the shop cards between the page arrows.
const engine::Vec2 kRankList(400.f, 250.f);
const engine::Vec2 kShopList(480.f, 260.f);
const char* const kCaptions[3] = {"排行", "商店", "赠送"};

const LabelLook kLabelLook = LabelLook().Color(engine::Color3B(0, 0, 0)).Z(4);

MyMenu* Menu(engine::Node* parent) {
    MyMenu* m = MyMenu::create();
    m->setPosition(0.f, 0.f);
    parent->addChild(m, 5);
    return m;
}

std::string E(int64_t v) {
    std::string s;
    Func::formatToE(v, s);
    return s;
}

}  // namespace

TaskPanel* TaskPanel::create() { return engine::createObject<TaskPanel>(); }

// The lists are child nodes, released by the base class only after this class's members are gone.
// They are emptied here first, while the items they point to still exist. The pointers are null if
// Build never ran.
TaskPanel::~TaskPanel() {
    for (MyPageList* l : {m_pRankList, m_pShopList, m_pGiftList})
        if (l != nullptr) l->SetData({});
}

bool TaskPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("TaskPanel");
    return true;
}

void TaskPanel::onEnter() {
    FlyPanel::onEnter();
    // m_pBar doubles as the mark that Build has run, so entering the scene again, or entering
    // after OnShow, doesn't create a second set of widgets.
    if (m_pBar == nullptr) Build();
}

void TaskPanel::Build() {
    ScreenFrame* frame = ScreenFrame::create("联运", engine::Vec2(890.f, 560.f));
    frame->SetOnClose(this, &TaskPanel::OnClickClose);
    addChild(frame, -1);
    MyMenu* top = Menu(this);
    using H = TaskPanel;
    void (H::*tabs[3])(engine::Ref*) = {&H::OnChgTopList, &H::OnChgShop, &H::OnChgGiftShop};
    // The tabs stand 130 apart, at x 200, 330 and 460. Only the ranking tab starts with index 1,
    // matching the initial m_iCurrentTab.
    for (int t = 0; t < 3; ++t)
        m_aTabs[t].Build(top, kCaptions[t], engine::Vec2(200.f + 130.f * t, 478.f), this, tabs[t], t == kRank ? 1 : 0);
    // One bar serves all three lists: each list is created with its two arrow buttons, and Bind
    // tells it which list is current.
    m_pBar = PageBar::create(2, engine::Vec2(161.f, 260.f), engine::Vec2(800.f, 260.f), engine::Vec2(480.f, 90.f));
    addChild(m_pBar, 6);
    m_pProp = PropPopup::create();
    addChild(m_pProp, 50);
    top->SetTouchMenuSelector(this, engine::handler(&TaskPanel::OnClickMenu));
    m_pBar->GetMenu()->SetTouchMenuSelector(this, engine::handler(&TaskPanel::OnClickMenu));
    m_pBar->SetClickSound(true);

    for (int t = 0; t < 3; ++t) {
        m_aNodes[t] = engine::Node::create();
        addChild(m_aNodes[t], 3);
    }
    // Ranking.
    engine::Node* rank = m_aNodes[kRank];
    m_pTime = MyLabelTTF::createL("", FN_HAIBAO, 18, engine::Size(548.f, 50.f), 0, 1);
    m_pTime->SetColor(engine::Color3B(0, 0, 0));
    // Left-aligned in its box: the text starts right of the ranking's rows,
    // above the player's own card.
    m_pTime->setPosition(819.f, 440.f);
    rank->addChild(m_pTime, 4);
    MyMenu* rankMenu = Menu(rank);
    MyButton* rule = MyButton::CIBRect(this, engine::handler(&TaskPanel::OnClickRule), "规则", 24);
    rule->setPosition(740.f, 110.f);
    rankMenu->addChild(rule);
    MyButton* award = MyButton::CIBRect(this, engine::handler(&TaskPanel::OnClickAward), "奖励", 24);
    award->setPosition(850.f, 110.f);
    rankMenu->addChild(award);
    rankMenu->SetTouchMenuSelector(this, engine::handler(&TaskPanel::OnClickMenu));
    // The panel itself is the cell creator of this list, so its rows come from TaskPanel::Create.
    // The two shop lists use the creator members instead, which therefore have to live as long as
    // the lists use them.
    m_pRankList = MyPageList::Create(5, 1, engine::Size(268.f, 91.f), this, true, m_pBar->GetPre(), m_pBar->GetNext());
    m_pRankList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pRankList->setPosition(kRankList);
    rank->addChild(m_pRankList, 3);
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_card.png")) {
        card->setPosition(780.f, 300.f);
        rank->addChild(card, 2);
    }
    m_pMyRank = PlaceLabel(rank, "", engine::Vec2(720.f, 330.f), kLabelLook.Sized(30).Font(FN_HAIBAO));
    // Without a player or player info the card shows number 0. The text is set once here and Fresh
    // doesn't update it.
    const int ownId = g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr
                          ? g_pGamePlayer->GetPlayerInfo()->GetPlayerID()
                          : 0;
    PlaceLabel(rank, "公司编号：" + std::to_string(ownId), engine::Vec2(810.f, 340.f), kLabelLook.Sized(16));
    PlaceLabel(rank, "联运分", engine::Vec2(790.f, 310.f), kLabelLook.Sized(16));
    m_pMyPoints = PlaceLabel(rank, "", engine::Vec2(850.f, 310.f), kLabelLook.Sized(16));
    PlaceLabel(rank, "奖励自动发放", engine::Vec2(800.f, 270.f), kLabelLook.Sized(16));

    // Shop and gift shop.
    m_pShopList = MyPageList::Create(2, 2, engine::Size(CardChrome::kWidth, CardChrome::kHeight), &m_shopCellCreator,
                                     true, m_pBar->GetPre(), m_pBar->GetNext());
    m_pGiftList = MyPageList::Create(2, 2, engine::Size(CardChrome::kWidth, CardChrome::kHeight), &m_giftCellCreator,
                                     true, m_pBar->GetPre(), m_pBar->GetNext());
    SearchBox** searches[2] = {&m_pShopSearch, &m_pGiftSearch};
    MyPageList* lists[2] = {m_pShopList, m_pGiftList};
    // k = 0 fills the shop node (kShop + 0 = 1) and k = 1 the gift node (kShop + 1 = 2), so the
    // order of both arrays has to follow the Tab enum.
    for (int k = 0; k < 2; ++k) {
        engine::Node* node = m_aNodes[kShop + k];
        lists[k]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        lists[k]->setPosition(kShopList);
        node->addChild(lists[k], 3);
        *searches[k] = SearchBox::create("请输入机车类型", 20, engine::Vec2(300.f, 430.f), engine::Vec2(470.f, 430.f),
                                         engine::Size(250.f, 30.f), 250.f);
        (*searches[k])->SetOnSearch(this, &TaskPanel::OnClickFind);
        if ((*searches[k])->GetButton() != nullptr) (*searches[k])->GetButton()->setScale(0.8f);
        node->addChild(*searches[k], 5);
        if ((*searches[k])->GetMenu() != nullptr)
            (*searches[k])->GetMenu()->SetTouchMenuSelector(this, engine::handler(&TaskPanel::OnClickMenu));
    }
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("lianyunbi.png")) {
        coin->setPosition(640.f, 430.f);
        m_aNodes[kShop]->addChild(coin, 4);
    }
    m_pCoin = PlaceLabel(m_aNodes[kShop], "", engine::Vec2(700.f, 430.f), kLabelLook.Sized(20));
    MyMenu* giftMenu = Menu(m_aNodes[kGift]);
    MyButton* log = MyButton::CIBRect(this, engine::handler(&TaskPanel::OnClickLog), "记录", 24);
    log->setPosition(820.f, 430.f);
    giftMenu->addChild(log);
    giftMenu->SetTouchMenuSelector(this, engine::handler(&TaskPanel::OnClickMenu));
    m_pCoupon = PlaceLabel(m_aNodes[kGift], "兑换券：0", engine::Vec2(680.f, 430.f), kLabelLook.Sized(20));
    // Sets the list and the bar to the ranking, in step with the initial tab, so both are usable
    // before the first Fresh.
    m_pCurrentList = m_pRankList;
    m_pBar->Bind(m_pRankList);
    m_pProp->SetListCentre(kShopList);
    Func::AdjustPos(this, true);
}

// ---- opening and tabs ------------------------------------------------------------------------

void TaskPanel::OnShow() {
    // The panel can be shown before it has entered the scene, and the widgets have to exist before
    // an answer is drawn.
    if (m_pBar == nullptr) Build();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
    // Asked on every call, even when the panel is already shown. Nothing is drawn here; that is
    // left to Fresh.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqTaskTls();
}

void TaskPanel::OnHide() {
    FlyOut(1, kSideRight);
    SetShow(false);
}

// Changes the tab only when its toggle ends at index 1 and it isn't the current tab. A call with a
// null sender skips the flip and takes the toggle as it stands.
void TaskPanel::OnTab(int tab, engine::Ref* sender) {
    TabToggle& toggle = m_aTabs[tab];
    if (sender != nullptr) toggle.Flip();
    const bool selected = toggle.GetIndex() == 1 && m_iCurrentTab != tab;
    // Set back to 1 before the early return, so clicking the tab that is already open can't leave
    // it looking unselected.
    toggle.SetIndex(1);
    if (!selected) return;
    SoundFactory::OnTab();
    // Stored before the request goes out, because Fresh decides by this value which tab to draw.
    m_iCurrentTab = tab;
    GamePlayer* player = g_pGamePlayer;
    switch (tab) {
    case kShop:
        m_pShopSearch->Off();
        // With a player, the tab switch isn't drawn here: the nodes change in FreshLayer, at the
        // next Fresh. Without a player no request can be sent, so the tab is drawn at once.
        if (player != nullptr) player->reqTaskBuyNum();
        else Fresh(false);
        break;
    case kGift:
        m_pGiftSearch->Off();
        if (player != nullptr) player->reqTaskGiftBuyNum();
        else Fresh(false);
        break;
    default: Fresh(false); break;
    }
}

void TaskPanel::OnChgTopList(engine::Ref* s) { OnTab(kRank, s); }
void TaskPanel::OnChgShop(engine::Ref* s) { OnTab(kShop, s); }
void TaskPanel::OnChgGiftShop(engine::Ref* s) { OnTab(kGift, s); }

void TaskPanel::OnClickFind() {
    // A new search can change the number of cards, so the list is set afresh instead of keeping
    // its page.
    Fresh(false);
    SoundFactory::OnBtnClick();
}

// ---- drawing ----------------------------------------------------------------------------------

bool TaskPanel::IsActive() const {
    // A missing answer or a nonzero result counts as not running. Both bounds are exclusive: with
    // start 1000 and end 2000, the event runs at 1001 and 1999 but not at 1000 or 2000.
    const CGTaskTlsRes* tls = g_pGamePlayer != nullptr ? g_pGamePlayer->getTaskTls() : nullptr;
    if (tls == nullptr || tls->GetRes() != 0) return false;
    const int64_t now = Func::GetServerTm();
    return SafeNum::ToTime(tls->GetStartTm()) < now && now < SafeNum::ToTime(tls->GetEndTm());
}

int TaskPanel::AwardTrain(int bagType, int itemId, bool* isPart) {
    // Cleared first, so the caller's flag is false on every path except a part whose static row
    // was found.
    if (isPart != nullptr) *isPart = false;
    if (bagType == BagType_Train) return itemId;
    if (bagType == BagType_Part) {
        StaticPartBean* part = StaticMgr::GetPart(itemId);
        if (part == nullptr) return -1;
        if (isPart != nullptr) *isPart = true;
        return part->TrainTypeID;
    }
    return -1;
}

// Counts the awards of the group that match the search, and Fresh lists the row that many times. A
// group of three awards with two matches returns 2 and gives two cards; a missing group returns 0
// and the row isn't listed.
int TaskPanel::Passes(int awardGroup, SearchBox* search) {
    int n = 0;
    const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(awardGroup);
    for (size_t i = 0; awards != nullptr && i < awards->Size(); ++i) {
        StaticAwardBean* a = awards->At(i);
        if (a == nullptr) continue;
        const int train = AwardTrain(a->BagType, a->ItemTypeID);
        StaticTrainBean* row = train >= 0 ? StaticMgr::GetTrain(train) : nullptr;
        // An award without a train row isn't skipped: it is matched with an empty name, and the
        // search box decides.
        if (search->Matches(row != nullptr ? row->Name : "")) ++n;
    }
    return n;
}

// Brings toggles, nodes, current list and page bar into line with m_iCurrentTab. Fresh calls it
// first, so the steps after it work on the tab that is visible.
void TaskPanel::FreshLayer() {
    for (int t = 0; t < 3; ++t) {
        m_aTabs[t].SetIndex(t == m_iCurrentTab ? 1 : 0);
        m_aNodes[t]->setVisible(t == m_iCurrentTab);
    }
    m_pCurrentList = m_iCurrentTab == kShop ? m_pShopList : m_iCurrentTab == kGift ? m_pGiftList : m_pRankList;
    m_pBar->Bind(m_pCurrentList);
    // An open popup may describe a card of the list that is about to be replaced.
    m_pProp->Hide();
}

void TaskPanel::FreshMoney() {
    const CGTaskTlsRes* tls = g_pGamePlayer != nullptr ? g_pGamePlayer->getTaskTls() : nullptr;
    // Without an event answer the label keeps its previous text.
    if (tls != nullptr) m_pCoin->SetString(E(tls->GetScore()).c_str());
}

void TaskPanel::FreshPage() { m_pBar->Refresh(); }

void TaskPanel::Fresh(bool keepPage) {
    // Before Build there are no labels or lists to draw into, so an early answer is ignored here;
    // its data stays with the player object.
    if (m_pBar == nullptr) return;
    FreshLayer();
    FreshMoney();
    const bool active = IsActive();
    m_aTabs[kShop].SetVisible(active);
    m_aTabs[kGift].SetVisible(active);
    GamePlayer* player = g_pGamePlayer;
    const CGTaskTlsRes* tls = player != nullptr ? player->getTaskTls() : nullptr;
    if (m_iCurrentTab == kRank) {
        std::vector<std::unique_ptr<TopListData>> items;
        std::vector<void*> pointers;
        // Stays 0 when the player isn't in the received list, and the card then shows rank 0.
        int ownRank = 0;
        const int ownId = player != nullptr && player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetPlayerID() : 0;
        for (int i = 0; tls != nullptr && tls->GetPList() != nullptr && i < tls->GetListLen(); ++i) {
            CGTaskTlsListElement* e = tls->GetPList()[i];
            if (e == nullptr) continue;
            auto item = std::make_unique<TopListData>();
            item->SetFlg(TLDFLAG_TASK);
            // The item stores a pointer to the received element, so it relies on the player's
            // event answer, which this panel doesn't own.
            item->SetData(e);
            pointers.push_back(item.get());
            items.push_back(std::move(item));
            if (e->GetPlayerID() == ownId) ownRank = e->GetRank();
        }
        // active also guarantees that tls isn't null, since IsActive returns false without an
        // answer. That is why the times are read without another check.
        if (active) {
            std::string start;
            std::string end;
            Func::FmtDtDm2(SafeNum::ToTime(tls->GetStartTm()), start);
            Func::FmtDtDm2(SafeNum::ToTime(tls->GetEndTm()), end);
            m_pTime->SetString(("联运活动时间：\n" + start + "~" + end).c_str());
        } else {
            m_pTime->SetString("活动未开始");
        }
        // The list gets the new pointers before the member vector is replaced, because that
        // assignment frees the old items the list was still using. Moving the vector moves only
        // the unique_ptrs, so the addresses already given to the list stay valid.
        m_pRankList->SetData(std::move(pointers));
        m_vRankItems = std::move(items);
        m_pMyRank->SetString(std::to_string(ownRank).c_str());
        m_pMyPoints->SetString(E(tls != nullptr ? tls->GetNum() : 0).c_str());
    } else if (m_iCurrentTab == kShop) {
        std::vector<StaticTaskShopBean*> rows;
        if (const KeyVector<StaticTaskShopBean>* kv = StaticMgr::GetTaskShopKv()) {
            for (size_t i = 0; i < kv->Size(); ++i) {
                StaticTaskShopBean* row = kv->At(i);
                if (row == nullptr) continue;
                // Listed once for every award that passes.
                for (int n = Passes(row->Col2, m_pShopSearch); n > 0; --n) rows.push_back(row);
            }
        }
        // The rows belong to the static tables, so the list can point straight at them and no
        // wrapper items are needed. Both vectors have the same order, including repeated rows.
        std::vector<void*> pointers(rows.begin(), rows.end());
        if (keepPage) m_pShopList->SetDataCurPage(std::move(pointers));
        else m_pShopList->SetData(std::move(pointers));
        m_vShopRows = std::move(rows);
    } else {
        std::vector<std::unique_ptr<TopListData>> items;
        std::vector<void*> pointers;
        if (const KeyVector<StaticTaskGiftShopBean>* kv = StaticMgr::GetTaskGiftShopKv()) {
            for (size_t i = 0; i < kv->Size(); ++i) {
                StaticTaskGiftShopBean* row = kv->At(i);
                if (row == nullptr) continue;
                // Every repetition gets its own item: a count of 2 creates two TopListData objects
                // that refer to the same static row.
                for (int n = Passes(row->AwardGroupID, m_pGiftSearch); n > 0; --n) {
                    auto item = std::make_unique<TopListData>();
                    item->SetFlg(TLDFLAG_TASKGIFT_SHOP);
                    item->SetData(row);
                    pointers.push_back(item.get());
                    items.push_back(std::move(item));
                }
            }
        }
        // Same order as in the ranking: first hand over the new pointers, then let the assignment
        // free the old items.
        if (keepPage) m_pGiftList->SetDataCurPage(std::move(pointers));
        else m_pGiftList->SetData(std::move(pointers));
        m_vGiftItems = std::move(items);
        m_pCoupon->SetString(("兑换券：" + E(tls != nullptr ? tls->GetGiftscore() : 0)).c_str());
    }
    FreshPage();
}

void TaskPanel::ShowTrainPropInfo(StaticTrainBean* train, float cardX, float cardY, bool assembled) {
    if (m_pProp == nullptr || m_pCurrentList == nullptr) return;
    // The ranking and the shops have different list centres, so the popup is given the position of
    // the list now shown before it places itself by the card.
    m_pProp->SetListCentre(m_pCurrentList->getPosition());
    m_pProp->ShowTrainPropInfo(train, cardX, cardY, assembled);
}

// ---- buttons ------------------------------------------------------------------------------------

void TaskPanel::OnClickRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowTaskRulePanel();
}

void TaskPanel::OnClickAward(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowTaskAwardPanel();
}

void TaskPanel::OnClickLog(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowGiftLogPanel(GIFTLOG_TYPE_TASK);
}

void TaskPanel::OnClickMenu(engine::Ref*) {
    if (m_pProp != nullptr) m_pProp->Hide();
}

void TaskPanel::OnClickClose(engine::Ref*) {
    // Hiding the panel through the main panel can drop the last reference to it, so the guard
    // keeps the object alive until this handler has returned.
    engine::CalleeGuard keep(this);
    // The frame plays the close sound; the event's close clicks as well.
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnHideTaskPanel();
}

ICellRenderer* TaskPanel::Create() { return TopListCell::create(); }
