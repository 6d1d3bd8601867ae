/*
 * Runs two contest shops in one panel, one paid with ladder points and one with a business score.
 * Each tab has its own layer, list, score label and arrows, while the page label and the tap
 * handlers are shared and act on currentList. Showing the panel or changing the tab sends
 * requests. The replies store score and purchase counts, then refill the list of their shop
 * through Fill. Replies may come before the panel is built, so their handlers call Build
 * themselves.
 */
#include "ui/compete/WorldCelebrationPanel.h"

#include <climits>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMath.h"
#include "ui/shop/GiftShopCellRenderer.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Ladder points are held as an int: a figure beyond it stops at its ends.
int ToInt(double v) {
    // The limits are checked while the value still has 64 bits, since narrowing first would lose
    // the excess. 3000000000 comes back as 2147483647.
    const int64_t whole = LadderMath::Whole(v);
    if (whole > INT_MAX) return INT_MAX;
    if (whole < INT_MIN) return INT_MIN;
    return static_cast<int>(whole);
}

const float kCellW = 268.f;
const float kCellH = 147.f;
const engine::Vec2 kListCentre(480.f, 270.f);

}  // namespace

WorldCelebrationPanel* WorldCelebrationPanel::create() { return engine::createObject<WorldCelebrationPanel>(); }

WorldCelebrationPanel::~WorldCelebrationPanel() {
    // The lists' cells go with the panel and read no item any more.
    for (TopListData* item : worldCeleItems) delete item;
    for (TopListData* item : celeItems) delete item;
}

bool WorldCelebrationPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("WorldCelebrationPanel");
    return true;
}

// Both lists get this panel as their cell creator, so the two shops share one cell class. The flag
// on each item tells their rows apart.
ICellRenderer* WorldCelebrationPanel::Create() { return GiftShopCellRenderer::create(); }

void WorldCelebrationPanel::onEnter() {
    FlyPanel::onEnter();
    // m_pTabs doubles as the built mark here, in FreshLayer and in the reply handlers. A reply
    // that came first has already built the content.
    if (m_pTabs == nullptr) Build();
}

void WorldCelebrationPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("竞赛", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &WorldCelebrationPanel::OnClickClose);
    content->addChild(frame, -1);

    worldLayer = engine::Node::create();
    celeLayer = engine::Node::create();
    content->addChild(worldLayer, 1);
    content->addChild(celeLayer, 1);
    celeLayer->setVisible(false);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("积分赛", engine::Vec2(250.f, 480.f));
    m_pTabs->Add("业绩赛", engine::Vec2(400.f, 480.f));
    m_pTabs->SetOnSelect(this, &WorldCelebrationPanel::OnTab);
    m_pTabs->SetTabSound(false);  // the contests' tabs switch silently
    m_pTabs->Select(kWorld, false);
    content->addChild(m_pTabs, 5);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    if (MyButton* rule = MyButton::CIBRect(this, engine::handler(&WorldCelebrationPanel::OnClickRule), "规则", 24)) {
        rule->setPosition(780.f, 480.f);
        menu->addChild(rule);
    }
    periodLabel = PlaceLabel(content, "本期时间：", engine::Vec2(480.f, 440.f), kText.Sized(18));

    // Index 0 is the ladder shop and index 1 the business shop in all four arrays, the same order
    // in which the tabs were added. The pointers to members let one loop build both and store the
    // results.
    engine::Node* layers[2] = {worldLayer, celeLayer};
    MyPageList** lists[2] = {&worldList, &celeList};
    MyLabelTTF** scores[2] = {&worldScoreLabel, &celeScoreLabel};
    const char* placeholders[2] = {"天梯分：0", "业绩分：0"};
    for (int tab = 0; tab < 2; ++tab) {
        MyMenu* arrows = MyMenu::create();
        arrows->setPosition(0.f, 0.f);
        layers[tab]->addChild(arrows, 5);
        // The arrows have to come before the list: this call fills the two m_aArrows entries that
        // the list is created with.
        PageBar::AddArrows(arrows, this, engine::handler(&WorldCelebrationPanel::OnClickPerPage),
                           engine::handler(&WorldCelebrationPanel::OnClickNextPage),
                           engine::Vec2(kListCentre.x - 310.f, kListCentre.y),
                           engine::Vec2(kListCentre.x + 310.f, kListCentre.y), &m_aArrows[tab][0], &m_aArrows[tab][1]);
        MyPageList* list = MyPageList::Create(2, 2, engine::Size(kCellW, kCellH), this, true, m_aArrows[tab][0],
                                              m_aArrows[tab][1]);
        // The grid is two cells wide and two high, so one cell left of and below the centre is its
        // corner: 480 - 268 = 212 and 270 - 147 = 123.
        list->setPosition(kListCentre.x - kCellW, kListCentre.y - kCellH);
        layers[tab]->addChild(list, 1);
        *lists[tab] = list;
        *scores[tab] = PlaceLabel(layers[tab], placeholders[tab], engine::Vec2(200.f, 440.f), kText.Sized(18));
    }
    // Matches the start state, in which the business layer is hidden.
    currentList = worldList;

    pageLabel = MyLabelTTF::create("00/00", FN_HAIBAO, 20);
    pageLabel->SetBk(engine::Color4F(0.f, 0.51f, 0.77f, 1.f), 0.f, engine::Color4F(0.f, 0.51f, 0.77f, 1.f));
    pageLabel->setPosition(480.f, 95.f);
    content->addChild(pageLabel, 5);

    propPopup = PropPopup::create();
    content->addChild(propPopup, 50);
    propPopup->SetListCentre(kListCentre);
    propPopup->HideOnTouchOf(menu);
    propPopup->HideOnTouchOf(m_pTabs->GetMenu());
    Func::AdjustPos(content, false);
}

// ---- showing ------------------------------------------------------------------------------

void WorldCelebrationPanel::OnShow() {
    // The flight is skipped when the panel is already shown, but the requests below go out on
    // every call, so calling again renews the figures.
    if (!IsShow()) {
        FlyIn(1, 4);
        SetShow(true);
    }
    // Without a player the panel still opens, and no request is sent.
    if (g_pGamePlayer == nullptr) return;
    g_pGamePlayer->ReqGetWorldCelebrationPoint();
    g_pGamePlayer->reqWorldCeleNum();
}

void WorldCelebrationPanel::OnHide() {
    FlyOut(1, 6);
    SetShow(false);
}

std::string WorldCelebrationPanel::PeriodText(int round) {
    // The cast comes before the product so that it is worked out in 64 bits. Round 0 starts at the
    // base time, and round 2 runs from two to three period lengths after it, so one period ends
    // where the next begins.
    const int64_t from = WORLD_CELEBRATION_BEGIN_TM + static_cast<int64_t>(round) * WORLD_CELEBRATION_TM;
    std::string a, b;
    Func::FmtDtD(from, a);
    Func::FmtDtD(from + WORLD_CELEBRATION_TM, b);
    return "本期时间：" + a + "~" + b + "0点";
}

void WorldCelebrationPanel::setWorldCeleScore(CGWorldCeleNumRes* res) {
    if (res == nullptr) return;
    if (m_pTabs == nullptr) Build();
    worldCeleRound = res->GetRound();
    worldCeleScore = ToInt(res->GetData0());
    myLadderClass = res->GetLadderClass();
    periodLabel->SetString(PeriodText(worldCeleRound).c_str());
    worldScoreLabel->SetString(("天梯分：" + std::to_string(worldCeleScore)).c_str());
    // The reply replaces all counts. Goods that it does not list read as 0 afterwards.
    worldCeleBuyNum.clear();
    // A missing array ends the loop at once and a null entry is skipped. The id is cut to 16 bits,
    // so ids from 0 to 65535 keep the same key here as in onBuyWorldCeleGoods. If an id is listed
    // twice, the later count stays.
    for (int i = 0; res->GetPList() != nullptr && i < res->GetListLen(); ++i)
        if (CGWorldCeleBuyNumListElement* e = res->GetPList()[i])
            worldCeleBuyNum[static_cast<unsigned short>(e->GetGoodsId())] = SafeNum::ToInt<unsigned short>(e->GetNum());
    refreshWorldCelebrationShop();
}

void WorldCelebrationPanel::setCeleScore(CGCeleScoreRes* res) {
    if (res == nullptr) return;
    if (m_pTabs == nullptr) Build();
    // These two are not limited to the int range here, unlike the ladder points.
    celeBaseScore = LadderMath::Whole(res->GetBaseScore());
    celeScore = LadderMath::Whole(res->GetScore());
    std::string score;
    Func::formatToE(celeScore, score);
    celeScoreLabel->SetString(("业绩分：" + score).c_str());
    celeBuyNum.clear();
    // Follows the same rules as the loop in setWorldCeleScore, with the counts of the other shop.
    for (int i = 0; res->GetPList() != nullptr && i < res->GetListLen(); ++i)
        if (CGCeleBuyNumListElement* e = res->GetPList()[i])
            celeBuyNum[static_cast<unsigned short>(e->GetGoodsId())] = SafeNum::ToInt<unsigned short>(e->GetNum());
    refreshCelebrationShop();
}

void WorldCelebrationPanel::onBuyWorldCeleGoods(int round, int64_t points, int /*num*/, int goodsId) {
    if (m_pTabs == nullptr) Build();
    // A new period began: its counts start afresh.
    if (round != worldCeleRound) worldCeleBuyNum.clear();
    worldCeleRound = round;
    // points is the new balance, not the price, so it replaces the score. It is limited to the
    // same ends as in ToInt.
    worldCeleScore = points > INT_MAX ? INT_MAX : points < INT_MIN ? INT_MIN : static_cast<int>(points);
    // A first purchase creates the entry at 0 and makes it 1. The clearing above has to come
    // first: with an old count of 3, the first purchase of a new period would otherwise give 4.
    // One call counts as one purchase, and num is not used.
    ++worldCeleBuyNum[goodsId];
    worldScoreLabel->SetString(("天梯分：" + std::to_string(worldCeleScore)).c_str());
    refreshWorldCelebrationShop();
}

// No round comes with this reply, so the counts keep growing until setCeleScore replaces them.
void WorldCelebrationPanel::onBuyCeleGoods(int64_t score, int goodsId) {
    if (m_pTabs == nullptr) Build();
    celeScore = score;
    std::string text;
    Func::formatToE(celeScore, text);
    celeScoreLabel->SetString(("业绩分：" + text).c_str());
    ++celeBuyNum[goodsId];
    refreshCelebrationShop();
}

int WorldCelebrationPanel::getWorldCeleBuyNum(int goodsId) const {
    // Looks the id up with find, since the index operator would add an entry and is not allowed in
    // a const method.
    auto it = worldCeleBuyNum.find(goodsId);
    return it != worldCeleBuyNum.end() ? it->second : 0;
}

int WorldCelebrationPanel::getCeleBuyNum(int goodsId) const {
    auto it = celeBuyNum.find(goodsId);
    return it != celeBuyNum.end() ? it->second : 0;
}

// ---- the two shops ----------------------------------------------------------------------

TopListData* WorldCelebrationPanel::newTLD(void* row, int flag) {
    // The caller owns the new item, which has to be deleted by hand. The row behind it comes from
    // the static tables and is not freed with the panel. Since it is passed as void*, flag has to
    // name its real type.
    auto* item = new TopListData();
    item->SetFlg(flag);
    item->SetData(row);
    return item;
}

// Builds the new items in full before it touches the old ones. Null rows are left out, and a
// missing table gives an empty list. A flag other than the ladder shop's takes the business table.
void WorldCelebrationPanel::Fill(MyPageList* list, std::vector<TopListData*>& items, int flag) {
    std::vector<TopListData*> fresh;
    if (flag == TLDFLAG_WORLDCELE_SHOP) {
        if (const std::vector<StaticWorldCelebrationShopBean*>* rows = StaticMgr::GetWorldCelebrationShopVec())
            for (StaticWorldCelebrationShopBean* row : *rows)
                if (row != nullptr) fresh.push_back(newTLD(row, flag));
    } else if (const std::vector<StaticCelebrationShopBean*>* rows = StaticMgr::GetCelebrationShopVec()) {
        for (StaticCelebrationShopBean* row : *rows)
            if (row != nullptr) fresh.push_back(newTLD(row, flag));
    }
    // The list lets go of the old items before they are freed.
    if (list != nullptr) list->SetData(std::vector<void*>(fresh.begin(), fresh.end()));
    for (TopListData* old : items) delete old;
    // Overwrites the pointers that were just freed. If they stayed, the next Fill or the
    // destructor would delete them again.
    items = std::move(fresh);
    // The label is worked out from currentList, so filling the hidden shop leaves the figures of
    // the visible one on show.
    FreshPage();
}

// Each shop fills its own list, whichever tab is shown when its reply comes.
void WorldCelebrationPanel::refreshWorldCelebrationShop() { Fill(worldList, worldCeleItems, TLDFLAG_WORLDCELE_SHOP); }

void WorldCelebrationPanel::refreshCelebrationShop() { Fill(celeList, celeItems, TLDFLAG_CELE_SHOP); }

void WorldCelebrationPanel::clearWorldCeleData() {
    // The list is emptied before the items are deleted, as in Fill, so it does not keep pointers
    // to freed items.
    if (worldList != nullptr) worldList->SetData({});
    for (TopListData* item : worldCeleItems) delete item;
    // Without this the destructor would delete the same items a second time.
    worldCeleItems.clear();
}

void WorldCelebrationPanel::clearCeleData() {
    if (celeList != nullptr) celeList->SetData({});
    for (TopListData* item : celeItems) delete item;
    celeItems.clear();
}

// Brings the tabs, the two layers, currentList and the page label into line with selectedTab. Set
// selectedTab first, then call this.
void WorldCelebrationPanel::FreshLayer() {
    if (m_pTabs == nullptr) Build();
    m_pTabs->Select(selectedTab, false);
    worldLayer->setVisible(selectedTab == kWorld);
    celeLayer->setVisible(selectedTab == kCele);
    // The arrows and the page label work through this pointer. If it lagged behind the tab, a tap
    // would turn the pages of the hidden list.
    currentList = selectedTab == kCele ? celeList : worldList;
    FreshPage();
}

void WorldCelebrationPanel::FreshPage() {
    // Both are null until Build has made them, and then there is nothing to update.
    if (currentList == nullptr || pageLabel == nullptr) return;
    pageLabel->SetString(PageBar::PageText(currentList->GetCurPage(), currentList->GetTotalPage(), 2).c_str());
}

void WorldCelebrationPanel::ShowTrainPropInfo(StaticTrainBean* train, float x, float y, bool isPart) {
    if (propPopup != nullptr) propPopup->ShowTrainPropInfo(train, x, y, isPart);
}

// ---- taps -------------------------------------------------------------------------------

void WorldCelebrationPanel::OnTab(int index) {
    // An index other than kCele falls back to the ladder shop, so selectedTab holds one of the two
    // known values.
    selectedTab = index == kCele ? kCele : kWorld;
    // The view changes at once with the data already held, and the reply to the request below
    // refills the list later.
    FreshLayer();
    if (g_pGamePlayer == nullptr) return;
    if (selectedTab == kCele) g_pGamePlayer->reqCeleScore();
    else g_pGamePlayer->reqWorldCeleNum();
}

// Both shortcuts use m_pTabs directly, so Build has to have run before they are called.
void WorldCelebrationPanel::OnChgWorldCele(engine::Ref* /*sender*/) { m_pTabs->Select(kWorld, true); }
void WorldCelebrationPanel::OnChgCele(engine::Ref* /*sender*/) { m_pTabs->Select(kCele, true); }

void WorldCelebrationPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(selectedTab == kWorld ? 32 : 31);
}

void WorldCelebrationPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->HideWorldCelebrationPanel();
}

// The arrows of both tabs share this handler and the next one, and currentList decides which list
// moves. The label is refreshed after the move so that it shows the new page.
void WorldCelebrationPanel::OnClickPerPage(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (currentList != nullptr) currentList->PrePage();
    FreshPage();
}

void WorldCelebrationPanel::OnClickNextPage(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (currentList != nullptr) currentList->NextPage();
    FreshPage();
}

MyButton* WorldCelebrationPanel::GetArrow(int tab, bool next) const {
    // The tab is checked before it is used as an index, and an unknown tab gives null.
    return tab == kWorld || tab == kCele ? m_aArrows[tab][next ? 1 : 0] : nullptr;
}
