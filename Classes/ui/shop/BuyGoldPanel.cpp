/*
 * Builds the shop window once in code and afterwards only switches what is visible. ShowPanel is
 * the centre: tabs, OnShow and the store callback all go through it, and it hides the top pages,
 * shows one, refreshes its data and then sets the tab and the page bar. Cards carry their
 * commodity id as the buy button's tag, so one click handler serves them all: gem ids are
 * requested directly, other ids wait for a confirmation. Replies for the recharge shop update the
 * round's state here and rebuild its list. A non-null m_pTokenPage is the mark that Build has run.
 */
#include "ui/shop/BuyGoldPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyIapDelegate.h"
#include "data/GamePlayer.h"
#include "data/HalfPriceNoticeData.h"
#include "data/TaviOrderData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/ScreenKit.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/GiftShopCellRenderer.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

using B = BuyGoldPanel;

// Null while there is no player, and it may be null with one, so callers test the result before
// use.
CGPlayerInfoNotice* Info() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr; }

// Commodity drawn with its own picture and refused when the driver store is full.
const int kDriverCard = 212;
// Number of drivers at which DoThirdBuy stops sending the purchase of a driver card.
const int kDriverPosts = 500;
// The gem ids must stay contiguous, since loops run from the first to the last and OnClickBuy
// tests the range. Ids up to 141 lie on the first gem page, the rest on the second.
const int kFirstGem = 138;
const int kLastGem = 145;
// Offsets added to a commodity id to give each child of a card its own tag on the page. Gem 138
// has its price at 1138, its name at 10138 and its half price badge at 100138. The offsets are far
// enough apart that the eight gem ids never collide.
const int kNameTag = 10000;
const int kPriceTag = 1000;
const int kHalfPriceTag = 100000;
const engine::Color3B kCyan(0, 255, 255);
const engine::Color3B kYellow(250, 250, 16);

// The buy buttons' places in the 2 x 2 grid.
const engine::Vec2 kSlots[4] = {{435.f, 336.f}, {703.f, 336.f}, {435.f, 189.f}, {703.f, 189.f}};

// Tab order and the type each tab shows.
const int kTabTypes[5] = {BG_PANEL_TYPE_GEM, BG_PANEL_TYPE_TOKEN, BG_PANEL_TYPE_CAPTAIN, BG_PANEL_TYPE_GOLD,
                          BG_PANEL_TYPE_RechargeShop};
// Names and positions run parallel to kTabTypes. The index is also the number the tab group
// reports, so a reordering must be made in all three arrays and in ShowPanel's tab numbers.
const char* const kTabNames[5] = {"宝石", "点卷", "其他", "金币", "返利"};
const float kTabX[5] = {250.f, 342.f, 434.f, 526.f, 618.f};

// The pattern must hold exactly one %lld. Text beyond 127 bytes is cut off.
std::string Printf(const char* pattern, long long v) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

// Both ends are exclusive: at exactly the start or end time the window counts as closed. Without
// player info it is closed too.
bool RechargeWindowOpen() {
    const CGPlayerInfoNotice* info = Info();
    if (info == nullptr) return false;
    const double now = static_cast<double>(Func::GetServerTm());
    return now > info->GetRechargeShopStartTm() && now < info->GetRechargeShopEndTm();
}

}  // namespace

BuyGoldPanel* BuyGoldPanel::create() { return engine::createObject<BuyGoldPanel>(); }

// The list goes with the panel: the items are freed without it.
BuyGoldPanel::~BuyGoldPanel() { m_rechargeItems.Clear(nullptr); }

// Only the per-frame update is set up here, which the spinner needs; the widgets wait for onEnter
// or OnShow.
bool BuyGoldPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("BuyGoldPanel");
    scheduleUpdate();
    return true;
}

// Build hands this panel to the recharge list as its cell creator, so the cells of that list are
// made here.
ICellRenderer* BuyGoldPanel::Create() { return GiftShopCellRenderer::create(); }

// The spinner turns once a second while the platform's products are awaited.
void BuyGoldPanel::update(float dt) {
    if (m_pStoreWaitNode == nullptr || !m_pStoreWaitNode->isVisible()) return;
    // The turn is scaled by the frame time, so the speed does not depend on the frame rate. At 350
    // degrees a frame of 0.5 s gives 530, which the loop brings back to 170.
    float turn = m_pStoreWaitNode->getRotation() + 360.f * dt;
    while (turn >= 360.f) turn -= 360.f;
    m_pStoreWaitNode->setRotation(turn);
}

// A panel can enter the scene more than once, and OnShow may have built it already, hence the test
// before Build.
void BuyGoldPanel::onEnter() {
    FlyPanel::onEnter();
    if (m_pTokenPage == nullptr) Build();
}

// The page is left at its parent's origin, so cards and labels on nested pages can all be placed
// in the window's coordinates.
engine::Node* BuyGoldPanel::Page(engine::Node* parent, bool visible) {
    engine::Node* page = engine::Node::create();
    page->setVisible(visible);
    parent->addChild(page, 10);
    return page;
}

// Null counts as hidden. Only the node's own flag is read, not that of its parents: the first gem
// page can be visible inside a hidden gem tab, which is why the arrow handlers test both.
bool BuyGoldPanel::IsVisible(engine::Node* node) const { return node != nullptr && node->isVisible(); }
bool BuyGoldPanel::IsGemPage2() const { return IsVisible(m_pGemPage2); }
bool BuyGoldPanel::IsOtherPage2() const { return IsVisible(m_pOtherPage2); }
bool BuyGoldPanel::IsStoreWaiting() const { return IsVisible(m_pStoreWaitNode); }
// Needs both the group's own setting and a visible up or down button.
bool BuyGoldPanel::IsRechargeTabShown() const {
    return m_pTabs != nullptr && m_pTabs->IsTabShown(4) && m_pTabs->GetUp(4) != nullptr &&
           (m_pTabs->GetUp(4)->isVisible() || m_pTabs->GetDown(4)->isVisible());
}

// Null for an id that has no card, and for every id before Build.
MyButton* BuyGoldPanel::GetBuyButton(int commodityId) const {
    auto it = m_mapBuyButtons.find(commodityId);
    return it != m_mapBuyButtons.end() ? it->second : nullptr;
}

// Only gem cards have a badge, so other ids find no child with the tag and give false.
bool BuyGoldPanel::IsHalfPriceShown(int commodityId) const {
    engine::Node* page = commodityId <= 141 ? m_pGemPage1 : m_pGemPage2;
    engine::Node* badge = page != nullptr ? page->getChildByTag(commodityId + kHalfPriceTag) : nullptr;
    return badge != nullptr && badge->isVisible();
}

// Places one card on a page. Everything is laid out from the buy button's place: slot 0 has its
// button at (435, 336), so its card is centred at (340, 366). Gem cards get placeholder texts that
// SetGemTexts fills in later, while the others take name and price from the static commodity table
// at once.
void BuyGoldPanel::AddCard(engine::Node* page, int commodityId, int slot, int icons, const char* picture, bool gem) {
    const engine::Vec2 buy = kSlots[slot];
    const engine::Vec2 centre(buy.x - 95.f, buy.y + 30.f);
    const StaticCommodityBean* row = StaticMgr::GetCommodity(commodityId);
    const bool driver = commodityId == kDriverCard;
    screenkit::Picture(page, "trainshopcard_market.png", centre);
    if (driver) {
        screenkit::Picture(page, "captain_buy.png", engine::Vec2(centre.x - 40.f, centre.y), 1);
    } else {
        // The icons overlap in rows of four, 12 apart across and 8 apart upwards. Icon i = 5 falls
        // in column 1 of row 1, at 68 left of the centre and 2 below it.
        for (int i = 0; i < icons; ++i)
            screenkit::Picture(page, picture, engine::Vec2(centre.x - 80.f + 12.f * (i % 4), centre.y - 10.f + 8.f * (i / 4)),
                             1);
        screenkit::Picture(page, "traingaragecellmarket1_slip.png", engine::Vec2(centre.x, centre.y + 50.f), 2);
        if (engine::Sprite* star = AniMgr::NewAniRF(page, centre.x, centre.y, "marketstar", "marketstar0001.png"))
            star->setZOrder(3);
    }
    // Name and price of a gem come from the platform, which may not have answered yet, so the
    // labels are tagged to be found again.
    if (gem) {
        MyLabelTTF* name = PlaceBoxLabel(page, "未知", engine::Vec2(centre.x, centre.y + 50.f),
                                         engine::Size(300.f, 30.f), kText.Sized(26).Color(kCyan).Align(1));
        if (name != nullptr) {
            name->setTag(commodityId + kNameTag);
            name->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        }
        MyLabelTTF* price = PlaceBoxLabel(page, "未知", engine::Vec2(centre.x - 30.f, buy.y), engine::Size(160.f, 24.f),
                                          kText.Sized(20));
        if (price != nullptr) price->setTag(commodityId + kPriceTag);
        if (engine::Sprite* half = screenkit::Picture(page, "halfprice.png", engine::Vec2(centre.x - 100.f, centre.y + 45.f), 5)) {
            half->setTag(commodityId + kHalfPriceTag);
            // Hidden until CheckHalfPrice finds a remaining half price purchase for this gem.
            half->setVisible(false);
        }
    } else {
        // The driver card gets no name line, nor does a commodity missing from the table; a
        // missing one still gets a price line, reading 0. The picture's file name decides the
        // colour: yellow for crystals, cyan for the rest.
        if (!driver && row != nullptr) {
            MyLabelTTF* name =
                PlaceBoxLabel(page, row->Name, engine::Vec2(centre.x, centre.y + 50.f), engine::Size(232.f, 30.f),
                              kText.Sized(26).Color(std::string(picture) == "crystal.png" ? kYellow : kCyan).Align(1));
            if (name != nullptr) name->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        }
        PlaceBoxLabel(page, Printf("%lld宝石", row != nullptr ? row->Price : 0), engine::Vec2(centre.x - 30.f, buy.y),
                      engine::Size(160.f, 24.f), kText.Sized(20));
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    page->addChild(menu, 20);
    // Collected so that Build can give every menu the touch handler that closes the properties
    // popup.
    m_vMenus.push_back(menu);
    if (MyButton* button = MyButton::create("restart_up.png", "restart_down.png", this, engine::handler(&B::OnClickBuy))) {
        button->SetText("购买", FN_HEITI, 20, 0);
        button->SetTextColor(engine::Color3B(50, 50, 50));
        // OnClickBuy reads the commodity id back from this tag.
        button->setTag(commodityId);
        button->setPosition(buy);
        menu->addChild(button);
        m_mapBuyButtons[commodityId] = button;
    }
}

// Makes all widgets; callers make sure it runs only once. The order matters at the end: the menus
// must be collected before they get their touch handler, and the tabs and the page bar must exist
// before the first ShowPanel, which would otherwise skip them.
void BuyGoldPanel::Build() {
    ScreenFrame* frame = ScreenFrame::create("宝石点卷电池", engine::Vec2(793.f, 515.f));
    if (frame != nullptr) {
        frame->SetOnClose(this, &B::OnClickClose);
        addChild(frame, 0);
        // Shifts the frame's sprites at z order 1 to y 282. They are recognised by type and z
        // order alone, so a change of that order in the frame would leave them unmoved.
        for (engine::Node* child : frame->getChildren())
            if (child->getZOrder() == 1 && dynamic_cast<engine::Sprite*>(child) != nullptr) child->setPositionY(282.f);
        m_vMenus.push_back(frame->GetMenu());
    }
    m_pGemFrame = screenkit::Picture(this, "baosixianshikuang.png", engine::Vec2(608.f, 73.f), 2);
    m_pTipLabel = PlaceBoxLabel(this, "提示：点卷可在游戏中赚钱货直接用宝石购买！", engine::Vec2(305.f, 60.f),
                                engine::Size(239.f, 70.f), kText.Sized(18));
    m_pGemLabel = PlaceBoxLabel(this, "0宝石", engine::Vec2(663.f, 66.f), engine::Size(228.f, 28.f),
                                kText.Sized(20).Color(engine::Color3B(255, 255, 0)).Align(2));
    if (m_pGemLabel != nullptr) m_pGemLabel->SetStoke(engine::Color3B(60, 30, 0), 2, 255);
    m_pTrainPropPop = PropPopup::create();
    addChild(m_pTrainPropPop, 100);

    // The top pages start hidden. The first gem page and the first page of the other goods start
    // visible inside their hidden parents, so showing the parent brings up page one.
    m_pTokenPage = Page(this, false);
    m_pGoldPage = Page(this, false);
    m_pGemPage = Page(this, false);
    m_pGemPage1 = Page(m_pGemPage, true);
    m_pGemPage2 = Page(m_pGemPage, false);
    m_pOtherPage = Page(this, false);
    m_pOtherPage1 = Page(m_pOtherPage, true);
    m_pOtherPage2 = Page(m_pOtherPage, false);
    m_pRechargeShopPage = Page(this, false);
    // Each id array is paired by index with its icon counts, and the index is also the grid slot.
    // Commodity 212 has 0 icons because AddCard draws its own picture.
    const int gems1[4] = {138, 139, 140, 141}, gemIcons1[4] = {1, 2, 2, 3};
    const int gems2[4] = {142, 143, 144, 145}, gemIcons2[4] = {4, 5, 7, 10};
    const int tokens[4] = {101, 102, 103, 104}, tokenIcons[4] = {1, 2, 3, 6};
    const int golds[4] = {1, 11, 12, 13}, goldIcons[4] = {1, 2, 3, 6};
    const int others[4] = {212, 219, 220, 221}, otherIcons[4] = {0, 4, 1, 2};
    for (int i = 0; i < 4; ++i) {
        AddCard(m_pGemPage1, gems1[i], i, gemIcons1[i], "56baoshi.png", true);
        AddCard(m_pGemPage2, gems2[i], i, gemIcons2[i], "56baoshi.png", true);
        AddCard(m_pTokenPage, tokens[i], i, tokenIcons[i], "diangjuandonghua.png", false);
        AddCard(m_pGoldPage, golds[i], i, goldIcons[i], "jingbidonghua.png", false);
        AddCard(m_pOtherPage1, others[i], i, otherIcons[i], "crystal.png", false);
    }
    // A fifth item does not fit the grid of four, so it stands alone in slot 0 of the second page.
    AddCard(m_pOtherPage2, 222, 0, 3, "crystal.png", false);
    screenkit::Picture(m_pOtherPage, "crystalbg.png", engine::Vec2(608.f, 93.f), 1);
    m_pCrystalLabel = PlaceBoxLabel(m_pOtherPage, "0", engine::Vec2(663.f, 86.f), engine::Size(228.f, 28.f),
                                    kText.Sized(20).Color(engine::Color3B(255, 255, 0)).Align(2));

    m_pRechargeTotalLabel = PlaceBoxLabel(m_pRechargeShopPage, "本期累计充值：0", engine::Vec2(355.f, 50.f),
                                          engine::Size(339.f, 220.f), kText.Sized(18));
    m_pRechargeEndLabel = PlaceBoxLabel(m_pRechargeShopPage, "本期结束时间：", engine::Vec2(355.f, 80.f),
                                        engine::Size(339.f, 20.f), kText.Sized(18));
    // Two by two cells of 268 x 147 make a grid of 536 x 294. Half the grid is thus one cell,
    // which puts its corner at (214, 148).
    m_pRechargeList = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), this, true, nullptr, nullptr);
    if (m_pRechargeList != nullptr) {
        // (482, 295) is the centre of the grid.
        m_pRechargeList->setPosition(482.f - 268.f, 295.f - 147.f);
        m_pRechargeShopPage->addChild(m_pRechargeList, 5);
        // The popup measures from this centre, which is why ShowTrainPropInfo passes offsets from
        // it.
        m_pTrainPropPop->SetListCentre(engine::Vec2(482.f, 295.f));
    }
    MyMenu* rechargeMenu = MyMenu::create();
    rechargeMenu->setPosition(0.f, 0.f);
    m_pRechargeShopPage->addChild(rechargeMenu, 20);
    m_vMenus.push_back(rechargeMenu);
    if (MyButton* rule = MyButton::CIBRect(this, engine::handler(&B::OnClickRule), "规则", 24)) {
        rule->setPosition(608.f, 69.f);
        rechargeMenu->addChild(rule);
    }
    if (MyButton* log = MyButton::CIBRect(this, engine::handler(&B::OnClickLog), "记录", 24)) {
        log->setPosition(722.f, 69.f);
        rechargeMenu->addChild(log);
    }

    // A child of the gem page, so it is on screen only with that tab; its z order of 30 puts it
    // above the cards.
    m_pStoreWaitNode = screenkit::Picture(m_pGemPage, "set_up_icon.png", engine::Vec2(480.f, 320.f), 30);
    if (m_pStoreWaitNode != nullptr) {
        m_pStoreWaitNode->setVisible(false);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 40);
    m_vMenus.push_back(menu);
    m_pOrderButton = MyButton::create("restart_up.png", "restart_down.png", this, engine::handler(&B::OnClickOrder));
    if (m_pOrderButton != nullptr) {
        m_pOrderButton->SetText("账单", FN_HEITI, 24, 0);
        m_pOrderButton->SetTextColor(engine::Color3B(50, 50, 50));
        m_pOrderButton->setScale(0.8f);
        m_pOrderButton->setPosition(472.f, 64.f);
        // ShowPanel turns it on for all tabs but the recharge shop.
        m_pOrderButton->setVisible(false);
        menu->addChild(m_pOrderButton);
    }
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    // Added in the order of kTabTypes, because OnTab uses the index to look up the type.
    for (int i = 0; i < 5; ++i) m_pTabs->Add(kTabNames[i], engine::Vec2(kTabX[i], 477.f));
    m_pTabs->SetOnSelect(this, &B::OnTab);
    addChild(m_pTabs, 45);
    m_vMenus.push_back(m_pTabs->GetMenu());
    m_pBar = PageBar::create(2, engine::Vec2(181.f, 280.5f), engine::Vec2(780.f, 280.5f), engine::Vec2(480.f, 130.f));
    m_pBar->SetArrowHandlers(this, &B::OnClickPre, &B::OnClickNext);
    addChild(m_pBar, 50);
    m_vMenus.push_back(m_pBar->GetMenu());
    // Must follow the last push into m_vMenus; a menu added later would not hide the popup when
    // touched.
    for (MyMenu* m : m_vMenus) m->SetTouchMenuSelector(this, engine::handler(&B::OnClickMenu));
    // Leaves the window in a complete state with the gold tab. That tab sends no request, and
    // OnShow then selects the wanted one.
    ShowPanel(BG_PANEL_TYPE_GOLD);
    Func::AdjustPos(this, true);
}

// Can be called while the window is already open: it then skips the fly-in and only changes the
// tab.
void BuyGoldPanel::OnShow(int type, int pageHint) {
    ++m_iShowCount;
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
    // Covers a show that comes before onEnter has built the widgets; the lines below use the gem
    // pages without a test.
    if (m_pTokenPage == nullptr) Build();
    MyIapDelegate* iap = MyIapDelegate::shared();
    // Without the platform's products the gem cards have no names or prices, so the spinner takes
    // their place. OnAppStoreRefreshOk swaps them back.
    if (iap == nullptr || !iap->IsQueryProductFromAppStoreOk()) {
        if (m_pStoreWaitNode != nullptr) m_pStoreWaitNode->setVisible(true);
        m_pGemPage1->setVisible(false);
        m_pGemPage2->setVisible(false);
        RrefreshArrowBtnStatus();
    }
    // Must be stored before ShowPanel, whose gem case reads it. A 2 passed with another type stays
    // stored and applies when the gem tab is next selected, unless another OnShow replaces it.
    m_iGemPageWanted = pageHint;
    ShowPanel(type);
    // The group keeps the tab hidden whichever tab a later tap selects.
    if (m_pTabs != nullptr) m_pTabs->SetTabShown(4, RechargeWindowOpen());
}

// Only moves the window out; pages, scores and counts stay for the next show.
void BuyGoldPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Copies the platform's name and price into the tagged labels of the gem cards. A product that is
// not known gives "未知", so this can run before the products arrive and again afterwards. A label
// that was not made is skipped, as the cast of null gives null.
void BuyGoldPanel::SetGemTexts() {
    MyIapDelegate* iap = MyIapDelegate::shared();
    for (int id = kFirstGem; id <= kLastGem; ++id) {
        engine::Node* page = id <= 141 ? m_pGemPage1 : m_pGemPage2;
        const ProductInfo_t* product = iap != nullptr ? iap->GetProductInfoByCoid(id) : nullptr;
        if (auto* name = dynamic_cast<MyLabelTTF*>(page->getChildByTag(id + kNameTag)))
            name->SetString(product != nullptr ? product->name.c_str() : "未知");
        if (auto* price = dynamic_cast<MyLabelTTF*>(page->getChildByTag(id + kPriceTag)))
            price->SetString(product != nullptr ? product->price.c_str() : "未知");
    }
}

// Does nothing before Build. Exactly one top page is visible afterwards, and an unknown type falls
// back to the points page.
void BuyGoldPanel::ShowPanel(int type) {
    if (m_pTokenPage == nullptr) return;
    for (engine::Node* page : {m_pGemPage, m_pGoldPage, m_pTokenPage, m_pOtherPage, m_pRechargeShopPage})
        page->setVisible(false);
    // The previous tab may have hidden these, so they are all restored first and the cases below
    // hide what they do not want.
    for (engine::Node* n : {static_cast<engine::Node*>(m_pGemLabel), m_pGemFrame, static_cast<engine::Node*>(m_pOrderButton)})
        if (n != nullptr) n->setVisible(true);
    if (m_pTipLabel != nullptr) m_pTipLabel->SetColor(engine::Color3B(0, 0, 0));
    auto tip = [this](const char* text) {
        if (m_pTipLabel != nullptr) m_pTipLabel->SetString(text);
    };
    // The points tab's index, which the default case relies on.
    int tab = 1;
    switch (type) {
        case BG_PANEL_TYPE_GEM:
            tab = 0;
            m_pGemPage->setVisible(true);
            tip("提示：宝石可以用于购买金币，点卷和宝石机车！");
            // The hint works once. It is cleared here so that later taps on the gem tab keep
            // whichever gem page was last showing.
            if (m_iGemPageWanted == 2) {
                m_iGemPageWanted = 0;
                m_pGemPage1->setVisible(false);
                m_pGemPage2->setVisible(true);
            }
            SetGemTexts();
            CheckHalfPrice();
            break;
        case BG_PANEL_TYPE_GOLD:
            tab = 3;
            m_pGoldPage->setVisible(true);
            tip("提示：金币可在游戏中赚取或直接用宝石购买！");
            break;
        case BG_PANEL_TYPE_RechargeShop:
            tab = 4;
            m_pRechargeShopPage->setVisible(true);
            tip("");
            for (engine::Node* n :
                 {static_cast<engine::Node*>(m_pGemLabel), m_pGemFrame, static_cast<engine::Node*>(m_pOrderButton)})
                if (n != nullptr) n->setVisible(false);
            // The reply arrives later through setRechargeShopInfo; until then the list keeps its
            // former content.
            if (g_pGamePlayer != nullptr) g_pGamePlayer->reqRechargeShop();
            break;
        case BG_PANEL_TYPE_CAPTAIN:
            tab = 2;
            tip("");
            m_pOtherPage->setVisible(true);
            // The crystal count takes the place of the gem count on this tab, while the order
            // button stays.
            if (m_pGemLabel != nullptr) m_pGemLabel->setVisible(false);
            if (m_pGemFrame != nullptr) m_pGemFrame->setVisible(false);
            RefreshCrystal();
            break;
        default:
            // Rewritten so that m_iShownType records what is really on screen.
            type = BG_PANEL_TYPE_TOKEN;
            m_pTokenPage->setVisible(true);
            tip("提示：点卷可在游戏中赚取或直接用宝石购买！");
            break;
    }
    m_iShownType = type;
    // Keeps the selected tab in step when the page was chosen by code and not by a tap.
    if (m_pTabs != nullptr) m_pTabs->Select(tab, false);
    // Must come after the pages are switched, since the bar is worked out from their visibility.
    RrefreshArrowBtnStatus();
    RefreshGerms();
}

// Without player info the old text stays.
void BuyGoldPanel::RefreshGerms() {
    if (m_pGemLabel != nullptr && Info() != nullptr)
        m_pGemLabel->SetString(Printf("%lld宝石", Info()->GetRmb()).c_str());
}

void BuyGoldPanel::RefreshCrystal() {
    if (m_pCrystalLabel != nullptr && Info() != nullptr)
        m_pCrystalLabel->SetString(Printf("%lld", Info()->GetCrystal()).c_str());
}

// Shows the badge on gems with half price purchases left and hides it on the rest; with no notice
// data at all, every badge is hidden.
void BuyGoldPanel::CheckHalfPrice() {
    if (m_pGemPage1 == nullptr || g_pGamePlayer == nullptr) return;
    HalfPriceNoticeData* half = g_pGamePlayer->GetHalfPriceNoticeData();
    for (int id = kFirstGem; id <= kLastGem; ++id) {
        engine::Node* page = id <= 141 ? m_pGemPage1 : m_pGemPage2;
        if (engine::Node* badge = page->getChildByTag(id + kHalfPriceTag))
            badge->setVisible(half != nullptr && half->getRemainTimes(id) > 0);
    }
}

// Asks the delegate for the outcome and so handles both results: on success the cards replace the
// spinner, otherwise the spinner stays in front.
void BuyGoldPanel::OnAppStoreRefreshOk() {
    if (m_pTokenPage == nullptr) return;
    MyIapDelegate* iap = MyIapDelegate::shared();
    if (iap != nullptr && iap->IsQueryProductFromAppStoreOk()) {
        if (m_pStoreWaitNode != nullptr) m_pStoreWaitNode->setVisible(false);
        // Always returns to the first gem page, even if the tab is not showing.
        m_pGemPage1->setVisible(true);
        m_pGemPage2->setVisible(false);
        // Showing the open tab again fills in the names and prices that have just arrived.
        if (m_pGemPage->isVisible()) ShowPanel(BG_PANEL_TYPE_GEM);
        if (m_pOtherPage->isVisible()) ShowPanel(BG_PANEL_TYPE_CAPTAIN);
    } else {
        if (m_pStoreWaitNode != nullptr) m_pStoreWaitNode->setVisible(true);
        m_pGemPage1->setVisible(false);
        m_pGemPage2->setVisible(false);
    }
    RrefreshArrowBtnStatus();
}

// Keeps no page number for the card pages but derives it from what is visible, so it has to run
// after every page switch. With the first gem page showing, the bar reads 1 of 2 with only the
// next arrow enabled; with both hidden by the spinner, both arrows are disabled.
void BuyGoldPanel::RrefreshArrowBtnStatus() {
    if (m_pBar == nullptr) return;
    // Two pages of cards: "01/02" while the first shows, else "02/02" (also
    // while the spinner stands in for both); each arrow leads to the page
    // that is not showing.
    auto twoPages = [this](engine::Node* first, engine::Node* second) {
        m_pBar->SetPages(IsVisible(first) ? 1 : 2, 2);
        if (m_pBar->GetPre() != nullptr) m_pBar->GetPre()->setEnabled(IsVisible(second));
        if (m_pBar->GetNext() != nullptr) m_pBar->GetNext()->setEnabled(IsVisible(first));
    };
    if (IsVisible(m_pGemPage)) {
        twoPages(m_pGemPage1, m_pGemPage2);
    } else if (IsVisible(m_pOtherPage)) {
        twoPages(m_pOtherPage1, m_pOtherPage2);
    } else if (IsVisible(m_pRechargeShopPage) && m_pRechargeList != nullptr) {
        // The list keeps its own page numbers, which change whenever its items are replaced.
        m_pBar->SetPages(m_pRechargeList->GetCurPage(), m_pRechargeList->GetTotalPage());
    } else {
        m_pBar->SetPages(1, 1);
    }
}

void BuyGoldPanel::OnTab(int index) {
    if (index >= 0 && index < 5) ShowPanel(kTabTypes[index]);
}

// The gem case requires the second page to be showing. While the spinner stands in for both pages,
// a tap therefore changes nothing.
void BuyGoldPanel::OnClickPre(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (IsVisible(m_pGemPage) && IsVisible(m_pGemPage2)) {
        m_pGemPage1->setVisible(true);
        m_pGemPage2->setVisible(false);
    } else if (IsVisible(m_pOtherPage)) {
        m_pOtherPage1->setVisible(true);
        m_pOtherPage2->setVisible(false);
    } else if (IsVisible(m_pRechargeShopPage) && m_pRechargeList != nullptr && m_pRechargeList->HasPerPage()) {
        m_pRechargeList->PrePage();
    }
    RrefreshArrowBtnStatus();
}

// Mirror of OnClickPre: testing for the first gem page keeps a tap from revealing cards during the
// wait for products.
void BuyGoldPanel::OnClickNext(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (IsVisible(m_pGemPage) && IsVisible(m_pGemPage1)) {
        m_pGemPage1->setVisible(false);
        m_pGemPage2->setVisible(true);
    } else if (IsVisible(m_pOtherPage)) {
        m_pOtherPage1->setVisible(false);
        m_pOtherPage2->setVisible(true);
    } else if (IsVisible(m_pRechargeShopPage) && m_pRechargeList != nullptr && m_pRechargeList->HasNextPage()) {
        m_pRechargeList->NextPage();
    }
    RrefreshArrowBtnStatus();
}

void BuyGoldPanel::OnClickBuy(engine::Ref* sender) {
    SoundFactory::OnBtnClick();
    auto* button = dynamic_cast<engine::Node*>(sender);
    GamePlayer* player = g_pGamePlayer;
    if (button == nullptr || player == nullptr) return;
    const int coid = button->getTag();
    // Gems are paid for through the platform and are requested at once, without the confirmation
    // that follows for goods priced in gems.
    if (coid >= kFirstGem && coid <= kLastGem) {
        player->ReqBuyGem(coid);
        return;
    }
    const StaticCommodityBean* row = StaticMgr::GetCommodity(coid);
    // The confirmation calls back without the commodity id, so it is held here for DoThirdBuy.
    m_iPendingCoid = coid;
    char text[256];
    // A name too long for the buffer is cut, not overrun.
    std::snprintf(text, sizeof text, "您确定要购买[%s]吗？", row != nullptr ? row->Name.c_str() : "未知");
    ConfirmStep::Ask(this, text, &B::DoThirdBuy);
}

// Runs when the purchase is confirmed. A pending id of 0 means that nothing was chosen.
void BuyGoldPanel::DoThirdBuy(engine::Ref*) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || m_iPendingCoid == 0) return;
    // Checked at confirmation, so the driver count is current. With 499 drivers the request goes
    // out, with 500 the message appears instead. Without player info the count cannot be checked
    // and the request is sent.
    if (m_iPendingCoid == kDriverCard && Info() != nullptr && Info()->GetCapMaxNum() >= kDriverPosts) {
        if (MyMsgBox* box = MsgBox())
            box->Ok(nullptr, "您的司机仓库500个位置已满，请清理司机仓库位置，才能安置新的司机。", nullptr, "确定",
                    nullptr, 24);
        return;
    }
    player->ReqThirdBuy(m_iPendingCoid, 1);
}

void BuyGoldPanel::OnClickOrder(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || player->GetMod() == nullptr) return;
    // When the order data needs no query the list opens at once. Otherwise only a request is sent,
    // carrying the last known order id, and no window opens here.
    if (!player->GetMod()->IsNeedQueryList()) {
        if (MainPanel* ui = UiRoot()) ui->OnShowTaviOrderListUI();
        return;
    }
    player->ReqTaviOrderOpt(TAVI_ORDER_OPTTAG_LIST, player->GetMod()->GetLastOrderID());
}

void BuyGoldPanel::OnClickRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* ui = UiRoot()) ui->OnShowRulePanel(36);
}

void BuyGoldPanel::OnClickLog(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* ui = UiRoot()) ui->OnShowGiftLogPanel(GIFTLOG_TYPE_RECHARGE);
}

void BuyGoldPanel::OnClickMenu(engine::Ref*) {
    if (m_pTrainPropPop != nullptr) m_pTrainPropPop->Hide();
}

// Leaves the closing to the main panel instead of calling OnHide directly.
void BuyGoldPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* ui = UiRoot()) ui->OnHideBuyGoldPanel();
}

// ---- the recharge gift shop ---------------------------------------------------------------

void BuyGoldPanel::setRechargeShopInfo(CGRechargeShopRes* reply) {
    // Takes over the state of the round from a reply and keeps only values, not the reply itself.
    if (reply == nullptr) return;
    m_iRechargeRound = reply->GetRound();
    m_iRechargeScore = reply->GetScore();
    m_iRechargeRoundEndTm = SafeNum::ToTime(reply->GetCurRoundEndTm());
    // The list is tested in the loop condition, so a reply without one still updates the score and
    // end time and redraws. A listed item overwrites its stored count and null entries are
    // skipped.
    for (int i = 0; reply->GetPList() != nullptr && i < reply->GetListLen(); ++i)
        if (CGRechargeShopNumListElement* e = reply->GetPList()[i])
            m_mapRechargeBoughtNum[e->GetGoodsId()] = SafeNum::ToInt<unsigned short>(e->GetNum());
    freshRechargeShopList(false);
}

// Applies the answer to a purchase. Score, round and end time are taken over even if nothing was
// bought; the count changes only on success.
void BuyGoldPanel::onBuyRechargeGoods(int goodsId, bool bought, int score, int round, int64_t endTm) {
    m_iRechargeScore = score;
    m_iRechargeRoundEndTm = endTm;
    if (bought) {
        // Counts belong to one round. If round 7 is held and the answer says 8, the old counts are
        // dropped and this item starts at 1; within the same round a count of 2 becomes 3.
        if (round != m_iRechargeRound) {
            m_mapRechargeBoughtNum.clear();
            m_mapRechargeBoughtNum[goodsId] = 1;
        } else {
            m_mapRechargeBoughtNum[goodsId] += 1;
        }
    }
    // Set only after the comparison above, which needs the old round.
    m_iRechargeRound = round;
    freshRechargeShopList(false);
}

// Rebuilds the texts and the list from the stored state. The label tests let a reply update that
// state before the widgets exist.
void BuyGoldPanel::freshRechargeShopList(bool firstPage) {
    if (m_pRechargeTotalLabel != nullptr)
        m_pRechargeTotalLabel->SetString(Printf("今日累计充值：%lld", m_iRechargeScore).c_str());
    if (m_pRechargeEndLabel != nullptr) {
        std::string end;
        Func::FmtDtDm2(m_iRechargeRoundEndTm, end);
        m_pRechargeEndLabel->SetString(("本期结束时间：" + end).c_str());
    }
    std::vector<std::unique_ptr<TopListData>> items;
    if (const KeyVector<StaticRechargeShopBean>* table = StaticMgr::GetRechargeShopKv()) {
        for (StaticRechargeShopBean* row : table->GetVec()) {
            // The thousands of a row's ID give its round: ID 3012 belongs to round 3, as 3012 /
            // 1000 is 3. Rows of other rounds are left out.
            if (row == nullptr || row->ID / 1000 != m_iRechargeRound) continue;
            std::unique_ptr<TopListData> item(new TopListData());
            item->SetFlg(TLDFLAG_RECHARGEGIFT_SHOP);
            item->SetData(row);
            items.push_back(std::move(item));
        }
    }
    // Ownership of the items moves to m_rechargeItems, which must hold them as long as the list
    // uses them.
    m_rechargeItems.Show(m_pRechargeList, std::move(items), !firstPage);
    // The number of items may have changed the page count.
    RrefreshArrowBtnStatus();
}

// A score equal to the need is enough, but the end time itself is too late. Before the first reply
// the end time is 0, so the answer is false. How many were already bought is not looked at;
// getRechargeGoodsBuyNum tells that.
bool BuyGoldPanel::checkRechargeGoodsCanBuy(int needScore, int, int) const {
    return m_iRechargeScore >= needScore && Func::GetServerTm() < m_iRechargeRoundEndTm;
}

// An item without an entry counts as 0, and asking does not add one.
int BuyGoldPanel::getRechargeGoodsBuyNum(int goodsId) const {
    auto it = m_mapRechargeBoughtNum.find(goodsId);
    return it != m_mapRechargeBoughtNum.end() ? it->second : 0;
}

void BuyGoldPanel::ShowTrainPropInfo(StaticTrainBean* row, float x, float y, bool isPart) {
    // The card position is measured from the grid's corner. For (134, 220.5), the middle of the
    // upper left cell, the popup gets (-134, 73.5).
    if (m_pTrainPropPop == nullptr || m_pRechargeList == nullptr) return;
    // The card's place relative to the grid's centre.
    m_pTrainPropPop->ShowTrainPropInfo(row, x - 268.f, y - 147.f, isPart);
}
