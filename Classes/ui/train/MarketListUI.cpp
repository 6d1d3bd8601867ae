/*
 * Builds the market panel once, then refills one of its paged lists at a time from the player's
 * market data, a server notice or the static coupon table. A tab choice sets m_iTab and
 * m_pCurList, and Fresh gathers that tab's entries as untyped pointers and hands them to the
 * current list. Create supplies the cells of every list but the fame one. The controls must have
 * been built by onEnter before a tab can be switched. Coupon entries are made here and owned by
 * the panel, while the other entries are borrowed from their sources.
 */
#include "ui/train/MarketListUI.h"

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/GamePlayer_social.h"
#include "data/MarketData.h"
#include "data/PartData.h"
#include "data/PlayerScreens.h"
#include "data/TaviOrderData.h"
#include "data/TrainMarketData.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/common/TabGroup.h"
#include "ui/train/MarketFameCellRenderer.h"
#include "ui/train/MarketListCellReneerer.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using M = MarketListUI;

// Shared by the lists and the properties pop-up, so that card offsets measured from the list
// centre land in the right place.
const engine::Vec2 kListPos(482.f, 293.f);
// Fresh subtracts the used count from this. The fame tab's rule line spells out the same 5 in its
// text, so the two must change together.
const int kFreeFameFreshes = 5;
// The award bag types the coupon shop offers.
const int kBagTrain = 1;
const int kBagPart = 3;
const int kBagWord = 25;

// The controls each tab shows besides its list.
enum Extra { X_TOKEN = 1, X_SEARCH = 2, X_GEM = 4, X_COUPON = 8, X_FAME = 16 };

// One row per tab: its caption, and the Extra bits that ShowExtras tests.
struct TabRow {
    const char* caption;
    int extras;
};
// Indexed by MarketListUI::Tab, so the rows must stay in the order of that enum. The bits add up:
// parts has X_TOKEN | X_SEARCH = 3, the coupon shop X_COUPON | X_SEARCH = 10.
const TabRow kTabs[MarketListUI::TAB_COUNT] = {
    {"零件", X_TOKEN | X_SEARCH},  {"整车", X_TOKEN | X_SEARCH}, {"高级车", X_GEM},
    {"购物券", X_COUPON | X_SEARCH}, {"声望店", X_FAME},          {"限时", X_TOKEN},
};

const LabelLook kLabelLook = LabelLook().Z(5);

// Returns null when the button cannot be made, leaving the menu unchanged. A caller that keeps the
// result, as for m_pFameFresh, has to test it before use.
MyButton* Button(MyMenu* menu, engine::Ref* target, engine::MenuHandler h, const char* text, float x, float y) {
    MyButton* b = MyButton::CIBRect(target, h, text, 22);
    if (b == nullptr) return nullptr;
    b->setPosition(x, y);
    menu->addChild(b);
    return b;
}

// A group starts hidden, and ShowExtras turns it on with its tab. Hiding the one node hides the
// labels and menu under it too.
engine::Node* Group(engine::Node* parent) {
    engine::Node* g = engine::Node::create();
    g->setVisible(false);
    parent->addChild(g, 10);
    return g;
}

// The menu sits at the group's origin, so button positions can be given in the same coordinates as
// the group's labels.
MyMenu* GroupMenu(engine::Node* group) {
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    group->addChild(menu, 10);
    return menu;
}

// The cast to ICellData comes before the pointer loses its type. With several base classes the
// ICellData part may lie at another address than the object, so a reader that turns the void
// pointer back into ICellData needs exactly this address. It also lets trains and parts share one
// list.
template <class T>
void PushItem(std::vector<void*>& items, T* entry) {
    items.push_back(static_cast<ICellData*>(entry));
}

}  // namespace

MarketListUI* MarketListUI::create() { return engine::createObject<MarketListUI>(); }

// Cells go first, because a market cell keeps a plain pointer to its train entry and the coupon
// entries are released right after. Slots are null if onEnter has not run or a list could not be
// made.
MarketListUI::~MarketListUI() {
    for (MyPageList* list : m_aList)
        if (list != nullptr) list->ClearCells();
    ReleaseCouponEntries();
}

bool MarketListUI::init() {
    if (!FlyListPanel::init()) return false;
    setName("MarketListUI");
    return true;
}

// The background depends on the list that is current at the moment a cell is made, so m_pCurList
// has to be set before a list is filled. The null test keeps two null pointers from comparing
// equal and passing for the gem tab.
ICellRenderer* MarketListUI::Create() {
    MarketListCellReneerer* cell = MarketListCellReneerer::create();
    if (cell != nullptr && m_pCurList != nullptr && m_pCurList == m_aList[TAB_RMB]) cell->SetBgType(0);
    return cell;
}

// Can run again each time the node enters the scene. A set m_pProp marks the controls as built, so
// a later entry stops after the base class call and adds nothing twice.
void MarketListUI::onEnter() {
    FlyListPanel::onEnter();
    if (m_pProp != nullptr) return;
    ScreenFrame* frame = ScreenFrame::create("大卖场", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &M::OnClickClose);
    addChild(frame, 0);

    // Tabs are added in enum order, so the index given to OnTabSelected matches kTabs and m_aList.
    // They stand 94 apart: tab 0 at x 208, tab 5 at 208 + 94 * 5 = 678.
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    // "高级车" is the one orange tab.
    for (int i = 0; i < TAB_COUNT; ++i)
        m_pTabs->Add(kTabs[i].caption, engine::Vec2(208.f + 94.f * i, 477.f),
                     i == TAB_RMB ? TabGroup::kRadio1B : TabGroup::kRadio1A);
    m_pTabs->SetOnSelect(this, &M::OnTabSelected);
    addChild(m_pTabs, 30);

    for (int i = 0; i < TAB_COUNT; ++i) {
        // The fame list gets its own creator because its items are store products, not market
        // entries. The cast gives both branches of the choice one common type.
        ICellCreator* creator = i == TAB_FAME ? static_cast<ICellCreator*>(&m_fameCreator) : this;
        MyPageList* list = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), creator, true, nullptr, nullptr);
        // A list that could not be made leaves a null slot, which is why users of m_aList test it
        // and OnTabSelected refuses such a tab.
        if (list == nullptr) continue;
        list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        list->setPosition(kListPos);
        list->setVisible(false);
        addChild(list, 5);
        m_aList[i] = list;
    }

    m_pBar = PageBar::create(3, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 119.f));
    addChild(m_pBar, 25);

    // "买点卷" of the part, train and time-limited tabs.
    m_pTokenGroup = Group(this);
    MyMenu* tokenMenu = GroupMenu(m_pTokenGroup);
    Button(tokenMenu, this, engine::handler(&M::OnClickBuyToken), "买点卷", 722.f, 69.f);

    m_pSearch = SearchBox::create("请输入机车类型", 20, engine::Vec2(320.f, 69.f), engine::Vec2(508.f, 69.f),
                                  engine::Size(250.f, 30.f), 250.f);
    m_pSearch->SetOnSearch(this, &M::OnClickFind);
    m_pSearch->setVisible(false);
    addChild(m_pSearch, 10);

    // The gem market: the gem balance and the payment orders.
    m_pGemGroup = Group(this);
    if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("baosixianshikuang.png")) {
        box->setPosition(300.f, 69.f);
        m_pGemGroup->addChild(box, 1);
    }
    m_pGem = PlaceLabel(m_pGemGroup, "0宝石", engine::Vec2(360.f, 69.f),
                        kLabelLook.Sized(26).Color(engine::Color3B(255, 255, 0)));
    // Anchored at the right edge, so a longer balance grows to the left and its end stays at x
    // 360.
    m_pGem->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    m_pGem->SetStoke(engine::Color3B(40, 20, 0), 2, 255);
    MyMenu* gemMenu = GroupMenu(m_pGemGroup);
    if (MyButton* orders = MyButton::create("a_goumai_up.png", "a_goumai_down.png", this,
                                            engine::handler(&M::OnClickOrders))) {
        orders->SetText("账单", FN_HAIBAO, 24, 2);
        orders->setScale(0.8f);
        orders->setPosition(722.f, 69.f);
        gemMenu->addChild(orders);
    }

    // The coupon shop: how coupons are earned and the balance.
    m_pCouponGroup = Group(this);
    PlaceLabel(m_pCouponGroup, "每充值1蓝宝石，获得1购物券，系统赠送的蓝宝石不能获得购物券", engine::Vec2(480.f, 440.f),
               kLabelLook.Sized(16).Color(engine::Color3B(0, 0, 0)));
    m_pCoupon = PlaceLabel(m_pCouponGroup, "购物券：0", engine::Vec2(700.f, 69.f),
                           kLabelLook.Sized(22).Color(engine::Color3B(255, 255, 0)));

    // The fame store.
    m_pFameGroup = Group(this);
    PlaceLabel(m_pFameGroup, "\t声望商店每天0点刷新，每天有5次免费刷新的机会", engine::Vec2(480.f, 440.f),
               kLabelLook.Sized(16).Color(engine::Color3B(0, 0, 0)));
    m_pFreshNum = PlaceLabel(m_pFameGroup, "剩余刷新次数：0", engine::Vec2(230.f, 69.f),
                             kLabelLook.Sized(20).Color(engine::Color3B(255, 255, 0)));
    PlaceLabel(m_pFameGroup, "声望值：", engine::Vec2(380.f, 69.f),
               kLabelLook.Sized(20).Color(engine::Color3B(255, 255, 0)));
    m_pFame = PlaceLabel(m_pFameGroup, "0", engine::Vec2(450.f, 69.f),
                         kLabelLook.Sized(20).Color(engine::Color3B(255, 255, 0)));
    MyMenu* fameMenu = GroupMenu(m_pFameGroup);
    m_pFameFresh = Button(fameMenu, this, engine::handler(&M::OnClickFameFresh), "刷新", 600.f, 69.f);
    Button(fameMenu, this, engine::handler(&M::OnClickFameRule), "说明", 722.f, 69.f);

    m_pProp = PropPopup::create();
    addChild(m_pProp, 40);
    m_pProp->SetListCentre(kListPos);
    // A touch on one of these menus closes the properties pop-up. A new menu on this panel has to
    // join the list to do the same.
    for (MyMenu* menu : {tokenMenu, gemMenu, fameMenu, m_pTabs->GetMenu(), frame->GetMenu(), m_pBar->GetMenu(),
                         m_pSearch->GetMenu()})
        if (menu != nullptr) m_pProp->HideOnTouchOf(menu);

    // The trains tab opens first.
    m_iTab = TAB_TRAIN;
    // The opening tab is set by hand, without loading items; those come with a later Fresh. As
    // this list is now current, choosing the trains tab again returns early in OnTabSelected.
    m_pCurList = m_aList[TAB_TRAIN];
    m_pBar->Bind(m_pCurList);
    m_pTabs->Select(TAB_TRAIN, false);
    ShowExtras(TAB_TRAIN);
    Func::AdjustPos(this, true);
}

// ---- tabs -----------------------------------------------------------------------------

void MarketListUI::ShowExtras(int tab) {
    // An index outside the table, such as the -1 passed by OnTabSelected, gives no bits and so
    // hides all five extras. For the coupon tab, 8 | 2 shows the coupon group and the search box
    // and hides the rest.
    const int extras = tab >= 0 && tab < TAB_COUNT ? kTabs[tab].extras : 0;
    if (m_pTokenGroup != nullptr) m_pTokenGroup->setVisible((extras & X_TOKEN) != 0);
    if (m_pSearch != nullptr) m_pSearch->setVisible((extras & X_SEARCH) != 0);
    if (m_pGemGroup != nullptr) m_pGemGroup->setVisible((extras & X_GEM) != 0);
    if (m_pCouponGroup != nullptr) m_pCouponGroup->setVisible((extras & X_COUPON) != 0);
    if (m_pFameGroup != nullptr) m_pFameGroup->setVisible((extras & X_FAME) != 0);
}

void MarketListUI::OnTabSelected(int tab) {
    // The open tab is recognised by its list, so a repeated choice costs no rebuild and leaves the
    // page and search alone.
    if (tab < 0 || tab >= TAB_COUNT || m_aList[tab] == nullptr || m_aList[tab] == m_pCurList) return;
    for (MyPageList* list : m_aList)
        if (list != nullptr) list->setVisible(false);
    ShowExtras(-1);
    // Switched off before Fresh below, since Fresh asks the search box which names to keep.
    if (m_pSearch != nullptr) m_pSearch->Off();
    if (m_pProp != nullptr) m_pProp->Hide();
    // Tab and list must change together and before Fresh: Fresh picks the data by m_iTab but fills
    // m_pCurList, and Create looks at m_pCurList for the card background.
    m_iTab = tab;
    m_pCurList = m_aList[tab];
    if (m_pBar != nullptr) m_pBar->Bind(m_pCurList);
    Fresh(false);
    ShowExtras(tab);
}

void MarketListUI::SelectTab(int tab) {
    if (m_pTabs == nullptr || tab < 0 || tab >= TAB_COUNT) return;
    // Sets the toggle first, then does the switch explicitly. Should the toggle also report the
    // choice, the second OnTabSelected finds the list already current and returns.
    m_pTabs->Select(tab, false);
    OnTabSelected(tab);
}

// ---- showing ------------------------------------------------------------------------------

void MarketListUI::OnShow() {
    if (m_pSearch != nullptr) m_pSearch->Off();
    GamePlayer* player = g_pGamePlayer;
    MarketData* market = player != nullptr ? player->GetMarketData() : nullptr;
    if (m_pTabs != nullptr) {
        // Both vectors count together: no trains and 2 parts show the tab, 0 + 0 hides it. Without
        // a player or market data it is hidden as well.
        const bool timed = market != nullptr &&
                           market->GetTrainMarketDataTimeVec().size() + market->GetPartDataTimeVec().size() > 0;
        m_pTabs->SetTabShown(TAB_TIME, timed);
    }
    if (m_bShowRmbNext) {
        // Cleared before the switch, so the request holds for one opening only. The switch happens
        // before the fly-in, which then starts on the gem tab.
        m_bShowRmbNext = false;
        SelectTab(TAB_RMB);
    }
    FlyShow();
    if (m_pTabs != nullptr) {
        const CGPlayerInfoNotice* info = player != nullptr ? player->GetPlayerInfo() : nullptr;
        // Level 89 hides the tab and 90 shows it; missing player info hides it too.
        m_pTabs->SetTabShown(TAB_FAME, info != nullptr && info->GetLevel() > 89);
    }
    if (TitleInfoPanel* hud = screens::Hud()) hud->ShowMarketGuide();
}

void MarketListUI::FreeCells() {
    // Only the cells go. The lists and their page bar binding remain, so a later Fresh can fill
    // them again.
    for (int tab : {TAB_TRAIN, TAB_PART, TAB_RMB})
        if (m_aList[tab] != nullptr) m_aList[tab]->ClearCells();
}

void MarketListUI::ReleaseCouponEntries() {
    // Gives up the reference held since CouponItems made the entry with new. Clearing the vector
    // afterwards keeps a second call from releasing the same entries again.
    for (TrainMarketData* entry : m_vCouponEntries) entry->release();
    m_vCouponEntries.clear();
}

std::vector<void*> MarketListUI::CouponItems() {
    // The returned pointers are borrowed; m_vCouponEntries owns the entries behind them. That
    // vector must be emptied before this call, as Fresh does, or entries of earlier builds pile up
    // in it.
    std::vector<void*> items;
    const KeyVector<StaticMoneyScoreShopBean>* rows = StaticMgr::GetMoneyScoreShopKv();
    if (rows == nullptr) return items;
    for (StaticMoneyScoreShopBean* row : rows->GetVec()) {
        if (row == nullptr) continue;
        const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(row->AwardGroupID);
        // Only the first award of a group decides what the card offers; further awards in it are
        // not looked at here.
        const StaticAwardBean* first = awards != nullptr && !awards->GetVec().empty() ? awards->GetVec()[0] : nullptr;
        if (first == nullptr) continue;  // an empty award group offers nothing
        auto* entry = new TrainMarketData();
        entry->SetSmssb(row);
        std::string name;
        // The bag type picks both the kind and the field that takes ItemTypeID. For example,
        // BagType 3 with ItemTypeID 40 becomes a KIND_VOUCHER_PART entry whose part ID is 40.
        switch (first->BagType) {
            case kBagTrain:
                entry->m_flag = TrainMarketData::KIND_VOUCHER_TRAIN;
                entry->SetTrainTypeID(first->ItemTypeID);
                break;
            case kBagPart:
                entry->m_flag = TrainMarketData::KIND_VOUCHER_PART;
                entry->SetPartID(first->ItemTypeID);
                break;
            case kBagWord:
                entry->m_flag = TrainMarketData::KIND_VOUCHER_WORD;
                entry->SetWordType(first->ItemTypeID);
                break;
            default:
                // The entry is not in m_vCouponEntries yet, so it has to be released on the spot.
                // The continue moves the outer loop on to the next shop row.
                entry->release();
                continue;
        }
        // Stored before the checks below, so an entry that they or the search leave out of the
        // list is still released with the others.
        m_vCouponEntries.push_back(entry);
        // A train or part without its row has nothing to show or sell.
        if (entry->m_flag != TrainMarketData::KIND_VOUCHER_WORD && entry->GetStb() == nullptr) continue;
        if (entry->m_flag == TrainMarketData::KIND_VOUCHER_PART && StaticMgr::GetPart(entry->getPartID()) == nullptr)
            continue;
        // Words have no search name: a search never keeps them.
        const std::string searchName =
            entry->m_flag == TrainMarketData::KIND_VOUCHER_WORD ? std::string() : entry->GetStb()->Name;
        if (m_pSearch != nullptr && !m_pSearch->Matches(searchName)) continue;
        PushItem(items, entry);
    }
    // Asks for the coupon balance on every build of this tab; the label changes through
    // RefreshMoneyScoreNum. Calling Fresh on the reply would send the request again, so a reply
    // should update the label alone.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqMoneyScore();
    return items;
}

void MarketListUI::Fresh(bool resetPage) {
    if (m_pCurList == nullptr) return;
    m_pCurList->setVisible(true);
    ReleaseCouponEntries();
    GamePlayer* player = g_pGamePlayer;
    MarketData* market = player != nullptr ? player->GetMarketData() : nullptr;
    const CGPlayerInfoNotice* info = player != nullptr ? player->GetPlayerInfo() : nullptr;
    // Without a search box every name passes. The part and train cases test the entry and its
    // static row first, because the name is read from that row.
    auto matches = [this](const std::string& name) { return m_pSearch == nullptr || m_pSearch->Matches(name); };
    std::vector<void*> items;
    switch (m_iTab) {
        case TAB_PART:
            if (market != nullptr)
                for (PartData* part : market->GetPartDataVec())
                    if (part != nullptr && part->GetSpb() != nullptr && matches(part->GetSpb()->Name))
                        PushItem(items, part);
            break;
        case TAB_TRAIN:
            if (market != nullptr)
                for (TrainMarketData* train : market->GetTrainMarketDataVec())
                    if (train != nullptr && train->GetStb() != nullptr && matches(train->GetStb()->Name))
                        PushItem(items, train);
            break;
        // Gem entries are taken whatever their name, as this tab has no search, and the balance is
        // redrawn along with the list.
        case TAB_RMB:
            if (market != nullptr)
                for (TrainMarketData* entry : market->GetTrainRmbMarketDataVec())
                    if (entry != nullptr) PushItem(items, entry);
            RefreshGerms();
            break;
        case TAB_FAME: {
            const int used = info != nullptr ? info->GetFameStoreFreshNum() : 0;
            // With 3 refreshes used, 2 are shown and the button works. With 7 used, left is -2,
            // the label shows 0 and the button is disabled. Missing player info counts as none
            // used.
            const int left = kFreeFameFreshes - used;
            if (m_pFreshNum != nullptr) m_pFreshNum->SetString(social::Fmt("剩余刷新次数：%d", left < 0 ? 0 : left).c_str());
            if (m_pFameFresh != nullptr) m_pFameFresh->setEnabled(used < kFreeFameFreshes);
            CGFameStoreNotice* notice = player != nullptr ? player->GetFameNotice() : nullptr;
            // Products go in as plain pointers without the ICellData cast of PushItem, so this
            // list has to keep the separate fame creator.
            if (notice != nullptr && notice->GetPFameList() != nullptr)
                for (int i = 0; i < notice->GetFameListLen(); ++i) items.push_back(notice->GetPFameList()[i]);
            RefreshFame();
            break;
        }
        case TAB_COUPON:
            items = CouponItems();
            break;
        case TAB_TIME:
            if (market != nullptr) {
                // Trains come before parts in the one list. The search is not applied, as this tab
                // does not show it.
                for (TrainMarketData* train : market->GetTrainMarketDataTimeVec())
                    if (train != nullptr && train->GetStb() != nullptr) PushItem(items, train);
                for (PartData* part : market->GetPartDataTimeVec())
                    if (part != nullptr && part->GetSpb() != nullptr) PushItem(items, part);
            }
            break;
        default:
            break;
    }
    // With no player or market data the list still receives an empty vector, so old cards do not
    // stay on show.
    if (resetPage)
        m_pCurList->SetData(items);
    else
        m_pCurList->SetDataCurPage(items);
    // Comes after the list has its new data, because the number of pages may have changed.
    RefreshListPage();
}

void MarketListUI::RefreshGerms() {
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // Shows 0 while there is no player info. Fresh calls this for the gem tab, and it can also run
    // alone when only the balance changes.
    if (m_pGem != nullptr) m_pGem->SetString(social::Fmt("%d宝石", info != nullptr ? info->GetRmb() : 0).c_str());
}

void MarketListUI::RefreshFame() {
    // Widened to long long so that the argument fits the %lld format whatever type GetFameNum
    // returns.
    const long long fame = g_pGamePlayer != nullptr ? static_cast<long long>(g_pGamePlayer->GetFameNum()) : 0;
    if (m_pFame != nullptr) m_pFame->SetString(social::Fmt("%lld", fame).c_str());
}

void MarketListUI::RefreshMoneyScoreNum(int n) {
    if (m_pCoupon != nullptr) m_pCoupon->SetString(social::Fmt("购物券：%d", n).c_str());
}

void MarketListUI::RefreshListPage() {
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void MarketListUI::ShowTrainPropInfo(StaticTrainBean* row, float x, float y, bool isPart) {
    // Does nothing before onEnter has made the pop-up.
    if (m_pProp != nullptr) m_pProp->ShowTrainPropInfo(row, x, y, isPart);
}

// ---- buttons ----------------------------------------------------------------------------------

void MarketListUI::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideTrainMarketList();
}

void MarketListUI::OnClickBuyToken(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowBuyGoldPanel(BG_PANEL_TYPE_TOKEN, 0);
}

void MarketListUI::OnClickFameFresh(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Only sends the request. The count, the button state and the products change at the next
    // Fresh of the fame tab.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqRandomFameProduct();
}

void MarketListUI::OnClickFameRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowFameStoreRulePanel();
}

void MarketListUI::OnClickOrders(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    TaviOrderData* orders = player->GetMod();
    // An order list that needs no query opens at once. Otherwise the list is requested, starting
    // from the last known order ID or from 0 when there is no order data, and this click opens no
    // panel.
    if (orders != nullptr && !orders->IsNeedQueryList()) {
        if (MainPanel* root = UiRoot()) root->OnShowTaviOrderListUI();
        return;
    }
    player->ReqTaviOrderOpt(TAVI_ORDER_OPTTAG_LIST, orders != nullptr ? orders->GetLastOrderID() : 0);
}

void MarketListUI::OnClickFind() {
    // The search must be active before Fresh, which filters the entries through it. The page is
    // reset because the matches may fill fewer pages than the one being viewed.
    if (m_pSearch != nullptr) m_pSearch->SetActive(true);
    Fresh(true);
}
