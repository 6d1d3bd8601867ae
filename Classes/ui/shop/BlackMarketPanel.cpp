/*
 * Runs a market of four tabs: two offer lists sharing one page bar, a page of discount tickets,
 * and a shop that shows one discount goods at a time. m_iCurrentTab steers it: Unselected sets
 * what is visible and FreshData redraws the open tab from data already held. SetDiscountInfo and
 * the other setters bring in new discount data. A discount purchase goes from click to a pending
 * id, a confirmation and a request, and the figures change when new data arrives.
 */
#include "ui/shop/BlackMarketPanel.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/DiscountData.h"
#include "data/GamePlayer.h"
#include "scene/SceneNames.h"
#include "scene/SceneTrain.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

using P = BlackMarketPanel;

// A name's position is its tab index, which OnTab receives. For the first two it also equals the
// currency number in the market rows, so the order can't be changed freely.
const char* const kTabNames[4] = {"点卷黑市", "宝石黑市", "折扣券", "折扣商店"};
const float kTabX[4] = {255.f, 349.f, 443.f, 537.f};
const engine::Vec2 kListCentre(480.f, 305.f);
// Ticket types 1..5: the buy button and the stock label.
const engine::Vec2 kTicketButton[P::kTicketTypes] = {{704.f, 391.f}, {704.f, 283.f}, {704.f, 175.f},
                                                     {436.f, 175.f}, {436.f, 283.f}};
// Same order as the buttons above: ticket type t uses entry t - 1 in these tables and in the label
// and button arrays.
const engine::Vec2 kTicketStock[P::kTicketTypes] = {{731.f, 438.f}, {731.f, 330.f}, {731.f, 222.f},
                                                    {466.f, 223.f}, {466.f, 330.f}};
const float kMyTicketX[P::kTicketTypes] = {285.f, 390.f, 495.f, 600.f, 705.f};
const engine::Color3B kBlack(0, 0, 0);

// The argument is a long long, so patterns must use %lld; callers' ints are widened on the way in.
std::string Printf(const char* pattern, long long v) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

// "1折价格：" … "5折价格：".
std::string TicketPrefix(int type) { return Printf("%lld折价格：", type); }

int PriceOf(const StaticCommodityBean* row) { return row != nullptr ? row->Price : 0; }


// Placed at the origin so that buttons can use the parent's coordinates directly.
MyMenu* NewMenu(engine::Node* parent, int z) {
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    parent->addChild(menu, z);
    return menu;
}

}  // namespace

BlackMarketPanel* BlackMarketPanel::create() { return engine::createObject<BlackMarketPanel>(); }

BlackMarketPanel::BlackMarketPanel() = default;

// The lists go with the panel: the items are freed without them.
BlackMarketPanel::~BlackMarketPanel() {
    m_pointsItems.Clear(nullptr);
    m_gemItems.Clear(nullptr);
}

bool BlackMarketPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("BlackMarketPanel");
    return true;
}

void BlackMarketPanel::onEnter() {
    FlyPanel::onEnter();
    // The tab group is the built flag, also tested by OnShow and FreshData.
    if (m_pTabs == nullptr) Build();
}

ICellRenderer* BlackMarketPanel::Create() { return BlackMarketCellRenderer::create(); }

// Makes a touch on the given menu close the property popup. Build registers the panel's menus, and
// each filled offer card registers its own.
void BlackMarketPanel::WatchMenu(MyMenu* menu) {
    if (menu != nullptr) menu->SetTouchMenuSelector(this, engine::handler(&P::OnClickMenu));
}

void BlackMarketPanel::OnClickMenu(engine::Ref*) {
    if (m_pTrainPropPop != nullptr) m_pTrainPropPop->Hide();
}

void BlackMarketPanel::Build() {
    // Gathers the menus as they are made, so one loop at the end of Build can watch them.
    std::vector<MyMenu*> menus;
    if (ScreenFrame* frame = ScreenFrame::create("火车黑市", engine::Vec2(793.f, 535.f), ScreenFrame::kNine,
                                                 engine::Size(576.f, 365.f), engine::Vec2(478.f, 559.f))) {
        // Shifts the frame's own pictures to fit this screen. The stretched box is tested first so
        // that it takes y = 297 and can't also match the plain sprite case, which is limited to
        // z-order 0.
        for (engine::Node* child : frame->getChildren()) {
            if (dynamic_cast<engine::Scale9Sprite*>(child) != nullptr)
                child->setPosition(480.f, 297.f);
            else if (dynamic_cast<engine::Sprite*>(child) != nullptr && child->getZOrder() == 0)
                child->setPosition(480.f, 340.f);
        }
        frame->SetOnClose(this, &P::OnClickClose);
        m_pClose = frame->GetClose();
        addChild(frame, 0);
        menus.push_back(frame->GetMenu());
    }
    m_pTrainPropPop = PropPopup::create();
    m_pTrainPropPop->SetListCentre(kListCentre);
    addChild(m_pTrainPropPop, 100);

    // The two markets.
    m_pMarketNode = engine::Node::create();
    addChild(m_pMarketNode, 10);
    // Iterates over the addresses of the two members, so the loop body can fill them in.
    for (MyPageList** list : {&m_pPointsList, &m_pGemList}) {
        *list = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), this, true, nullptr, nullptr);
        // A list that couldn't be created stays null, which the later uses of these members check
        // for.
        if (*list == nullptr) continue;
        (*list)->setPosition(kListCentre.x - 268.f, kListCentre.y - 147.f);
        // The lists hang on the panel itself, not on m_pMarketNode, so Unselected has to show and
        // hide them separately.
        addChild(*list, 5);
    }
    if (m_pGemList != nullptr) m_pGemList->setVisible(false);
    // The bar serves one list at a time; it starts with the points list and OnTab binds it to the
    // other.
    m_pCurrentList = m_pPointsList;
    PlaceBoxLabel(m_pMarketNode, "注：每天晚上19:50--20:00为备货时间，此期间无法购买，每天晚上20点整刷新商品并开始售货",
                  engine::Vec2(305.f, 72.f), engine::Size(239.f, 70.f), kText.Sized(18));
    MyMenu* marketMenu = NewMenu(m_pMarketNode, 20);
    menus.push_back(marketMenu);
    if (MyButton* rule = MyButton::CIBRect(this, engine::handler(&P::OnClickRule), "黑市介绍", 24)) {
        rule->setPosition(722.f, 70.f);
        marketMenu->addChild(rule);
    }
    m_pMarketBar = PageBar::create(2, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 139.f));
    m_pMarketBar->Bind(m_pCurrentList);
    m_pMarketNode->addChild(m_pMarketBar, 30);
    menus.push_back(m_pMarketBar->GetMenu());

    // The discount tickets.
    m_pTicketPage = engine::Node::create();
    m_pTicketPage->setVisible(false);
    addChild(m_pTicketPage, 10);
    if (engine::Sprite* picture = ScreenFrame::Picture("pic/discount_couponing.png")) {
        picture->setPosition(480.f, 292.f);
        m_pTicketPage->addChild(picture, 0);
    }
    MyMenu* ticketMenu = NewMenu(m_pTicketPage, 20);
    menus.push_back(ticketMenu);
    if (MyButton* rule = MyButton::CIBRect(this, engine::handler(&P::OnClickDiscountRule), "规则", 24)) {
        rule->setPosition(722.f, 70.f);
        ticketMenu->addChild(rule);
    }
    for (int i = 0; i < kTicketTypes; ++i) {
        if (MyButton* buy = MyButton::Fang4(this, engine::handler(&P::OnClickTicket), "购买", nullptr, 20)) {
            // The tag carries the ticket type 1 to 5, which OnClickTicket reads back from the
            // sender.
            buy->setTag(i + 1);
            buy->setPosition(kTicketButton[i]);
            // Enabled by FreshTickets once stock for this type is known.
            buy->setEnabled(false);
            ticketMenu->addChild(buy);
            m_aTicketBuy[i] = buy;
        }
        m_aTicketStock[i] = PlaceBoxLabel(m_pTicketPage, "0个", kTicketStock[i], engine::Size(56.f, 26.f),
                                          kText.Sized(20).Color(engine::Color3B(255, 255, 255)).Align(1));
        if (m_aTicketStock[i] != nullptr) m_aTicketStock[i]->SetStoke(kBlack, 2, 255);
    }

    // The discount shop.
    m_pShopPage = engine::Node::create();
    m_pShopPage->setVisible(false);
    addChild(m_pShopPage, 10);
    // Holds nothing but the picture of the current goods, so it can be emptied on every change
    // without touching the page's background or labels.
    m_pGoodsPicture = engine::Node::create();
    m_pShopPage->addChild(m_pGoodsPicture, 1);
    if (engine::Sprite* picture = ScreenFrame::Picture("pic/discount_shopping.png")) {
        picture->setPosition(480.f, 260.f);
        m_pShopPage->addChild(picture, 0);
    }
    for (int i = 0; i < kTicketTypes; ++i)
        m_aMyTicket[i] = PlaceLabel(m_pShopPage, "0", engine::Vec2(kMyTicketX[i], 78.f), kText.Sized(20));
    m_pGoodsBar = PageBar::create(2, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 132.f));
    // This bar isn't bound to a page list. Its arrows move m_iGoodsIndex, and FreshGoodsBar writes
    // the counter.
    m_pGoodsBar->SetArrowHandlers(this, &P::OnClickGoodsPre, &P::OnClickGoodsNext);
    m_pShopPage->addChild(m_pGoodsBar, 30);
    menus.push_back(m_pGoodsBar->GetMenu());
    MyMenu* shopMenu = NewMenu(m_pShopPage, 20);
    menus.push_back(shopMenu);
    m_pBuyGoods = MyButton::CIARect(this, engine::handler(&P::OnClickBuyGoods), "购买", 24);
    if (m_pBuyGoods != nullptr) {
        m_pBuyGoods->setPosition(680.f, 182.f);
        m_pBuyGoods->setEnabled(false);
        shopMenu->addChild(m_pBuyGoods);
    }
    m_pFullPrice =
        PlaceBoxLabel(m_pShopPage, "", engine::Vec2(480.f, 345.f), engine::Size(490.f, 24.f), kText.Sized(20));
    m_pTicketPrice =
        PlaceBoxLabel(m_pShopPage, "", engine::Vec2(480.f, 320.f), engine::Size(490.f, 24.f), kText.Sized(20));
    m_pRemain = PlaceBoxLabel(m_pShopPage, "", engine::Vec2(665.f, 345.f), engine::Size(120.f, 24.f), kText.Sized(20));
    m_pGoodsName = PlaceLabel(m_pShopPage, "", engine::Vec2(480.f, 182.f), kText.Sized(20));
    m_pSaving = PlaceLabel(m_pShopPage, "", engine::Vec2(595.f, 420.f), kText.Sized(30).Outline(kBlack, 2));

    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    for (int i = 0; i < 4; ++i) m_pTabs->Add(kTabNames[i], engine::Vec2(kTabX[i], 500.f));
    m_pTabs->Select(kTabPoints, false);
    // The discount tabs wait for the discount event's answer.
    m_pTabs->SetTabShown(kTabTickets, false);
    m_pTabs->SetTabShown(kTabShop, false);
    // Attached after the first selection, so choosing the starting tab can't run OnTab on a
    // half-built panel.
    m_pTabs->SetOnSelect(this, &P::OnTab);
    addChild(m_pTabs, 40);
    menus.push_back(m_pTabs->GetMenu());
    for (MyMenu* m : menus) WatchMenu(m);
    // Brings the pages in line with the starting tab before the panel is first seen.
    Unselected();
    Func::AdjustPos(this, true);
}

// Creates the store on first use, because a ticket or bought count can be set before
// SetDiscountInfo has provided one.
DiscountData& BlackMarketPanel::Discount() {
    if (m_pDiscountData == nullptr) m_pDiscountData = std::make_unique<DiscountData>();
    return *m_pDiscountData;
}

void BlackMarketPanel::OnShow() {
    // A call while the panel is open neither repeats the fly-in nor sends another request.
    if (IsShow()) return;
    if (m_pTabs == nullptr) Build();
    SetShow(true);
    FlyIn(1, kSideLeft);
    // Draws at once from the data at hand; the discount tabs change when SetDiscountInfo is
    // called.
    FreshData(false);
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqDiscountInfo();
}

void BlackMarketPanel::OnHide() {
    FlyOut(1, kSideRight);
    SetShow(false);
}

// Makes the visible parts match m_iCurrentTab, so the tab must be set before the call. The popup
// is closed as well, since it belongs to a card on the page being left.
void BlackMarketPanel::Unselected() {
    if (m_pTabs != nullptr) m_pTabs->Select(m_iCurrentTab, false);
    const bool market = m_iCurrentTab == kTabPoints || m_iCurrentTab == kTabGems;
    if (m_pPointsList != nullptr) m_pPointsList->setVisible(m_iCurrentTab == kTabPoints);
    if (m_pGemList != nullptr) m_pGemList->setVisible(m_iCurrentTab == kTabGems);
    if (m_pTicketPage != nullptr) m_pTicketPage->setVisible(m_iCurrentTab == kTabTickets);
    if (m_pShopPage != nullptr) m_pShopPage->setVisible(m_iCurrentTab == kTabShop);
    if (m_pMarketNode != nullptr) m_pMarketNode->setVisible(market);
    if (m_pTrainPropPop != nullptr) m_pTrainPropPop->Hide();
}

void BlackMarketPanel::OnTab(int index) {
    // The range test relies on the points tab being the lowest index and the shop tab the highest.
    if (index < kTabPoints || index > kTabShop) return;
    m_iCurrentTab = index;
    if (index == kTabPoints || index == kTabGems) {
        m_pCurrentList = index == kTabPoints ? m_pPointsList : m_pGemList;
        if (m_pMarketBar != nullptr) m_pMarketBar->Bind(m_pCurrentList);
    } else {
        // With no current list, FreshMarket has nothing to fill and returns.
        m_pCurrentList = nullptr;
    }
    Unselected();
    FreshData(false);
}

// keepPage matters to the two market lists only. Tickets have no pages, and the shop keeps its own
// index.
void BlackMarketPanel::FreshData(bool keepPage) {
    if (m_pTabs == nullptr) return;
    switch (m_iCurrentTab) {
        case kTabPoints:
        case kTabGems: FreshMarket(keepPage); break;
        case kTabTickets: FreshTickets(); break;
        case kTabShop: FreshShop(); break;
        default: break;
    }
}

// Filters the player's mixed offer list down to the open tab's currency and shows the result.
// Without data the offer vector stays empty, which clears the list instead of leaving earlier
// cards.
void BlackMarketPanel::FreshMarket(bool keepPage) {
    MyPageList* list = m_pCurrentList;
    if (list == nullptr) return;
    std::vector<std::unique_ptr<BlackMarketOffer_t>> offers;
    const CGBlackmarketRes* data = g_pGamePlayer != nullptr ? g_pGamePlayer->GetBlackmarketData() : nullptr;
    // The static rows are grouped by week, so the week sent with the offers selects the table they
    // are looked up in.
    const KeyVector<StaticBlackmarketBean>* week = data != nullptr ? StaticMgr::GetBlackmarketMap(data->GetWeek()) : nullptr;
    if (data != nullptr && data->GetPList() != nullptr) {
        for (int i = 0; i < data->GetListLen(); ++i) {
            const CGBlackmarketListElement* e = data->GetPList()[i];
            if (e == nullptr) continue;
            const StaticBlackmarketBean* row = week != nullptr ? week->Get(e->GetTrainTypeID()) : nullptr;
            // The currency is known only from the static row, so an offer without one can't be
            // assigned to a market and is left out.
            if (row == nullptr) {
                engine::log("BlackMarketPanel : offer %d has no row in week %d", e->GetTrainTypeID(), data->GetWeek());
                continue;
            }
            // Currency and tab index share their numbers: with the points tab (0) open, an offer
            // of currency 1 is passed over.
            if (row->Currency != m_iCurrentTab) continue;
            auto offer = std::make_unique<BlackMarketOffer_t>();
            offer->trainTypeId = e->GetTrainTypeID();
            offer->price = e->GetPrice();
            offer->num = e->GetNum();
            offer->market = row->Currency;
            offers.push_back(std::move(offer));
        }
    }
    // Each list has its own item store, which takes over the offers. Filling one market therefore
    // doesn't free the items the other list still shows.
    PageItems<BlackMarketOffer_t>& items = list == m_pPointsList ? m_pointsItems : m_gemItems;
    items.Show(list, std::move(offers), keepPage);
    if (m_pMarketBar != nullptr) m_pMarketBar->Refresh();
}

void BlackMarketPanel::FreshTickets() {
    // Starts from all buttons off, so a ticket type absent from the data can't be bought.
    for (MyButton* b : m_aTicketBuy)
        if (b != nullptr) b->setEnabled(false);
    if (m_pDiscountData == nullptr) return;
    for (const auto& e : m_pDiscountData->GetShopTickets()) {
        const int type = e->GetDtype();
        // Protects the arrays, which have entries for types 1 to 5 only.
        if (type < 1 || type > kTicketTypes) continue;
        if (m_aTicketStock[type - 1] != nullptr) m_aTicketStock[type - 1]->SetString(Printf("%lld个", e->GetNum()).c_str());
        if (m_aTicketBuy[type - 1] != nullptr) m_aTicketBuy[type - 1]->setEnabled(e->GetNum() > 0);
    }
}

// Col1 is the purchase limit: a limit of 5 with 2 bought leaves 3. Goods without a limit row count
// as sold out. The result can fall below 0 when the count exceeds the limit, so display code has
// to clamp it.
int BlackMarketPanel::RemainOf(const StaticCommodityBean* goods) const {
    if (goods == nullptr) return 0;
    const KeyVector<StaticDiscountGoodsBean>* kv = StaticMgr::GetDiscountGoodsKV();
    const StaticDiscountGoodsBean* row = kv != nullptr ? kv->Get(goods->Coid) : nullptr;
    if (row == nullptr) {
        engine::log("BlackMarketPanel : discount goods %d has no limit row", goods->Coid);
        return 0;
    }
    const int bought = m_pDiscountData != nullptr ? m_pDiscountData->GetBuyNum(goods->Coid) : 0;
    return row->Col1 - bought;
}

// Puts goods that can still be bought before those sold out and keeps the table's order within
// each group. With A 0 left, B 3, C 0 and D 1 the result is B, D, A, C. The vector borrows the
// static rows.
void BlackMarketPanel::reOrderGoods() {
    std::vector<StaticCommodityBean*> open, sold;
    if (const KeyVector<StaticCommodityBean>* all = StaticMgr::GetCommodityKv()) {
        for (StaticCommodityBean* row : all->GetVec()) {
            if (row == nullptr || row->Kind != kDiscountGoodsKind) continue;
            (RemainOf(row) >= 1 ? open : sold).push_back(row);
        }
    }
    m_vDiscountGoods = std::move(open);
    m_vDiscountGoods.insert(m_vDiscountGoods.end(), sold.begin(), sold.end());
}

void BlackMarketPanel::FreshShop() {
    // Back to 0 first, because types the player doesn't hold may be missing from the ticket list.
    for (MyLabelTTF* label : m_aMyTicket)
        if (label != nullptr) label->SetString("0");
    if (m_pDiscountData != nullptr) {
        for (const auto& e : m_pDiscountData->GetMyTickets()) {
            const int type = e->GetDtype();
            if (type >= 1 && type <= kTicketTypes && m_aMyTicket[type - 1] != nullptr)
                m_aMyTicket[type - 1]->SetString(Printf("%lld", e->GetNum()).c_str());
        }
    }
    // Comes before the index check, since the number of goods decides whether the index is still
    // valid.
    reOrderGoods();
    // A redraw keeps the goods page the player is on (a purchase, a ticket
    // or a bought count arriving); it starts from the first goods only
    // when that page is gone. The index is never reset behind the redraw,
    // which would leave the counter and the arrows on different goods.
    const int count = static_cast<int>(m_vDiscountGoods.size());
    // The index is a position in the reordered list, not a goods id.
    if (m_iGoodsIndex >= count || m_iGoodsIndex < 0) m_iGoodsIndex = 0;
    chgDiscountGoods();
}

// Derives the whole goods page from m_iGoodsIndex, including the three members OnClickBuyGoods
// relies on: the goods shown, the commodity that is paid for and the ticket used. Call it after
// each change of the index or the goods vector.
void BlackMarketPanel::chgDiscountGoods() {
    if (m_pGoodsPicture == nullptr) return;
    m_pGoodsPicture->removeAllChildrenWithCleanup(true);
    const int count = static_cast<int>(m_vDiscountGoods.size());
    m_pShownGoods = m_iGoodsIndex >= 0 && m_iGoodsIndex < count ? m_vDiscountGoods[m_iGoodsIndex] : nullptr;
    // Full price is the starting point: the goods pays as itself until a usable ticket is found
    // below.
    m_pPayGoods = m_pShownGoods;
    m_iBestTicket = kNoTicket;
    StaticCommodityBean* goods = m_pShownGoods;
    for (MyLabelTTF* label : {m_pGoodsName, m_pFullPrice, m_pTicketPrice, m_pRemain, m_pSaving})
        if (label != nullptr) label->setVisible(goods != nullptr);
    // Done before the empty case returns, so that a shop without goods also gets its counter and
    // arrows updated.
    FreshGoodsBar();
    if (goods == nullptr) {
        // No discount goods: an empty page.
        if (m_pBuyGoods != nullptr) m_pBuyGoods->setEnabled(false);
        return;
    }
    m_pGoodsName->SetString(goods->Name.c_str());
    // The saving with a 1-fold ticket; hidden when this goods has none.
    const StaticCommodityBean* oneFold = StaticMgr::GetCommodity(StaticMgr::getDcoid(goods->Coid, 1));
    m_pSaving->setVisible(oneFold != nullptr);
    // Full price minus ticket price: 1000 against 100 shows 900. The first operand is widened so
    // the subtraction is done in 64 bits.
    if (oneFold != nullptr) m_pSaving->SetString(Printf("%lld", static_cast<long long>(goods->Price) - oneFold->Price).c_str());
    // Goods bought beyond the limit show 0 left rather than a negative number.
    const int remain = std::max(0, RemainOf(goods));
    m_pRemain->SetString(Printf("剩余：%lld个", remain).c_str());
    if (m_pBuyGoods != nullptr) m_pBuyGoods->setEnabled(remain > 0);
    // The lowest ticket held that this goods has a discounted commodity for.
    if (m_pDiscountData != nullptr) {
        // Stops at the first match, so lower types win. Holding types 2 and 4 picks 2, or 4 when
        // the goods has no commodity for type 2; without a match the full price stays.
        for (int type = 1; type <= kTicketTypes && m_iBestTicket == kNoTicket; ++type) {
            if (m_pDiscountData->GetMyTicketNum(type) <= 0) continue;
            StaticCommodityBean* paid = StaticMgr::GetCommodity(StaticMgr::getDcoid(goods->Coid, type));
            if (paid == nullptr) continue;
            m_iBestTicket = type;
            m_pPayGoods = paid;
        }
    }
    m_pFullPrice->SetString(Printf("原价：%lld蓝宝石", goods->Price).c_str());
    // Type 3 gives "3折价格：". The plain prefix is never seen, because the label is hidden below when
    // no ticket applies.
    const std::string prefix = m_iBestTicket != kNoTicket ? TicketPrefix(m_iBestTicket) : std::string("价格：");
    m_pTicketPrice->SetString((prefix + Printf("%lld蓝宝石", PriceOf(m_pPayGoods))).c_str());
    m_pTicketPrice->setVisible(m_iBestTicket != kNoTicket);
    const KeyVector<StaticDiscountGoodsBean>* kv = StaticMgr::GetDiscountGoodsKV();
    const StaticDiscountGoodsBean* row = kv != nullptr ? kv->Get(goods->Coid) : nullptr;
    const int bagType = row != nullptr ? row->Col2 : 0;
    // Col2 selects the kind of picture. A train is drawn as a standing icon of the type in Col3,
    // points and crystals use a fixed image, and other kinds leave the holder empty.
    if (bagType == BagType_Train) {
        if (SceneTrain* train = SceneTrain::create(row->Col3, ACT_STOP, 0)) {
            train->SetIsIcon(true);
            train->SetIconSize(engine::Size(258.f, 140.f));
            train->setPosition(480.f, 210.f);
            m_pGoodsPicture->addChild(train);
        }
    } else if (bagType == BagType_Token || bagType == BagType_Crystal0) {
        if (engine::Sprite* picture = ScreenFrame::Picture(bagType == BagType_Token ? "pic/discount_shopping_token.png"
                                                                                    : "pic/discount_shopping_crytal.png")) {
            picture->setPosition(480.f, 270.f);
            m_pGoodsPicture->addChild(picture);
        }
    }
}

void BlackMarketPanel::FreshGoodsBar() {
    if (m_pGoodsBar == nullptr) return;
    const int count = static_cast<int>(m_vDiscountGoods.size());
    // The counter starts at 1: index 2 of 5 goods shows page 3 of 5, and an empty shop shows 0 of
    // 0.
    m_pGoodsBar->SetPages(count > 0 ? m_iGoodsIndex + 1 : 0, count);
    if (m_pGoodsBar->GetPre() != nullptr) m_pGoodsBar->GetPre()->setEnabled(m_iGoodsIndex > 0);
    // With no goods this compares 0 with -1, so the next arrow is disabled too.
    if (m_pGoodsBar->GetNext() != nullptr) m_pGoodsBar->GetNext()->setEnabled(m_iGoodsIndex < count - 1);
}

void BlackMarketPanel::OnClickGoodsPre(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The first goods is a hard stop; the arrows don't wrap round.
    if (m_iGoodsIndex <= 0) return;
    --m_iGoodsIndex;
    chgDiscountGoods();
}

void BlackMarketPanel::OnClickGoodsNext(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The size is cast to int before 1 is subtracted; as an unsigned value an empty vector would
    // wrap to a huge number and let the index grow.
    if (m_iGoodsIndex >= static_cast<int>(m_vDiscountGoods.size()) - 1) return;
    ++m_iGoodsIndex;
    chgDiscountGoods();
}

void BlackMarketPanel::SetDiscountInfo(CGDiscountInfoRes* info) {
    if (info == nullptr) return;
    // A fresh store, so tickets and counts from an earlier answer don't mix with the new ones.
    m_pDiscountData = std::make_unique<DiscountData>();
    m_pDiscountData->setInfo(info);
    // Result 0 means the discount event is running; any other value hides both discount tabs.
    const bool open = info->GetRes() == 0;
    if (m_pTabs != nullptr) {
        m_pTabs->SetTabShown(kTabTickets, open);
        m_pTabs->SetTabShown(kTabShop, open);
    }
    // A closed event leaves the markets only.
    if (!open && (m_iCurrentTab == kTabTickets || m_iCurrentTab == kTabShop))
        OnTab(kTabPoints);
    else if (m_iCurrentTab == kTabTickets || m_iCurrentTab == kTabShop)
        FreshData(false);
}

void BlackMarketPanel::SetShopTicketNum(int type, int num) { Discount().SetShopTicketNum(type, num); }

int BlackMarketPanel::SetMyTicketNum(int type, int num) {
    // The store reports how many tickets were gained. The value is kept across the redraw and
    // handed to the caller.
    const int gained = Discount().SetMyTicketNum(type, num);
    // A changed ticket count can alter which ticket the shop picks and so the price to pay, hence
    // the redraw.
    FreshData(false);
    return gained;
}

void BlackMarketPanel::SetBuyNum(int coid, int num) {
    Discount().SetBuyNum(coid, num);
    // A higher count lowers what remains and may move the goods into the sold-out group at the
    // end.
    FreshData(false);
}

// Half the 2 by 2 grid is one cell, 268 by 147, so subtracting it makes the position relative to
// the centre: (402, 220.5) becomes (134, 73.5).
void BlackMarketPanel::ShowTrainPropInfo(StaticTrainBean* row, float x, float y) {
    // The card's place relative to the grid's centre.
    if (m_pTrainPropPop != nullptr) m_pTrainPropPop->ShowTrainPropInfo(row, x - 268.f, y - 147.f, false);
}

void BlackMarketPanel::OnClickRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* ui = UiRoot()) ui->OnShowBlackMarketRulePanel();
}

void BlackMarketPanel::OnClickDiscountRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* ui = UiRoot()) ui->OnShowDiscountRulePanel();
}

void BlackMarketPanel::OnClickTicket(engine::Ref* sender) {
    SoundFactory::OnBtnClick();
    auto* button = dynamic_cast<MyButton*>(sender);
    const int type = button != nullptr ? button->getTag() : 0;
    // A sender that isn't a button yields type 0 and is turned away together with unknown types
    // and disabled buttons.
    if (type < 1 || type > kTicketTypes || button == nullptr || !button->isEnabled()) return;
    // Tickets are ordinary commodities numbered from a common base: type 3 is the row at base + 3.
    const StaticCommodityBean* row = StaticMgr::GetCommodity(kTicketCommodityBase + type);
    if (row == nullptr) {
        engine::log("BlackMarketPanel : ticket commodity %d missing", kTicketCommodityBase + type);
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, "你确定要购买“%s”吗？\n花费：%d蓝宝石", row->Name.c_str(), row->Price);
    // Remembered here because the confirm callback receives only its sender.
    m_iPendingTicket = type;
    ConfirmStep::Ask(this, text, &P::DoBuyTicket);
}

void BlackMarketPanel::DoBuyTicket(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_iPendingTicket >= 1) g_pGamePlayer->reqDiscountTicketBuy(m_iPendingTicket);
    // 0 means nothing is pending, so a second callback without a new click sends no request.
    m_iPendingTicket = 0;
}

void BlackMarketPanel::OnClickBuyGoods(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The buy button's state stands for the remaining stock, which chgDiscountGoods worked out for
    // the goods shown.
    if (m_pShownGoods == nullptr || m_pPayGoods == nullptr || m_pBuyGoods == nullptr || !m_pBuyGoods->isEnabled())
        return;
    char text[512];
    const char* caption = "购买";
    // Without a ticket one price is quoted. With a ticket the question names it, gives both
    // prices, and the confirm button reads "使用" instead of "购买".
    if (m_iBestTicket == kNoTicket) {
        std::snprintf(text, sizeof text, "您是否要购买“%s”？\n花费：%d蓝宝石", m_pShownGoods->Name.c_str(),
                      m_pShownGoods->Price);
    } else {
        std::snprintf(text, sizeof text, "您是否要购买“%s”？\n原价：%d蓝宝石\n使用“%s”花费：%d蓝宝石",
                      m_pShownGoods->Name.c_str(), m_pShownGoods->Price,
                      GamePlayer::DiscountTicketName(m_iBestTicket).c_str(), m_pPayGoods->Price);
        caption = "使用";
    }
    // With a ticket this is the id of the discounted commodity, so the id alone tells which price
    // applies. It is stored separately because a redraw while the question is open can change
    // m_pPayGoods.
    m_iPendingGoods = m_pPayGoods->Coid;
    ConfirmStep::Ask(this, text, &P::DoBuyGoods, caption, "否");
}

void BlackMarketPanel::DoBuyGoods(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_iPendingGoods != 0) g_pGamePlayer->ReqThirdBuy(m_iPendingGoods, 1);
    // Cleared after use, so one confirmation leads to one request.
    m_iPendingGoods = 0;
}

void BlackMarketPanel::OnClickClose(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* ui = UiRoot()) ui->OnHideBlackMarketPanel();
}

// Takes the 1-based ticket type, as do the two getters below, and gives null outside 1 to 5
// instead of reading past the array.
MyButton* BlackMarketPanel::GetTicketButton(int type) const {
    return type >= 1 && type <= kTicketTypes ? m_aTicketBuy[type - 1] : nullptr;
}

MyLabelTTF* BlackMarketPanel::GetTicketStockLabel(int type) const {
    return type >= 1 && type <= kTicketTypes ? m_aTicketStock[type - 1] : nullptr;
}

MyLabelTTF* BlackMarketPanel::GetMyTicketLabel(int type) const {
    return type >= 1 && type <= kTicketTypes ? m_aMyTicket[type - 1] : nullptr;
}
