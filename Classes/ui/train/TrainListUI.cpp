/*
 * Runs the garage screen: it gathers the player's trains, filters and orders them and lays them
 * out as pages of cards, with one list for each of the two garages. Showing the panel, changing
 * the tab, searching and toggling a filter all lead to RefreshList, which packs mode, tab, filters
 * and search into a query; ListItems turns that into the items for the cells. The mode in openType
 * lasts until OnHide resets it, so setOpenType has to come before OnShow. A refresh draws nothing
 * until Build has run.
 */
#include "ui/train/TrainListUI.h"

#include <cstdio>

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "data/WayPointData.h"
#include "static/StaticMgr.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/common/TabGroup.h"
#include "ui/train/TrainListCellRenderer.h"
#include "ui/train/TrainListSetupPanel.h"
#include "util/Func.h"
#include "util/ScreenCalc.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// A train may lack its element. The three helpers below then answer 0, so it counts as standing in
// the ordinary garage without power, and the sorts need no null checks.
CGItemListElementTrain* Element(TrainData* t) { return t != nullptr ? t->GetTrainElement() : nullptr; }
int Place(TrainData* t) { return Element(t) != nullptr ? Element(t)->GetTrainPlace() : 0; }
int Power(TrainData* t) { return Element(t) != nullptr ? Element(t)->GetTrainPower() : 0; }
double Arrive(TrainData* t) { return Element(t) != nullptr ? Element(t)->GetArriveTm() : 0.0; }

// The search reads the type name, else the name of the current station.
bool Passes(TrainData* t, const SearchBox* search) {
    if (search == nullptr) return true;
    StaticTrainBean* row = t->GetStb();
    if (row != nullptr && search->Matches(row->Name)) return true;
    StaticStationBean* at = Element(t) != nullptr ? StaticMgr::GetStation(Element(t)->GetSrcStationID()) : nullptr;
    return at != nullptr && search->Matches(at->Name);
}

// Inserts behind the earlier ones of the same key: descending power or
// ascending arrival within [from, end).
template <class Less>
void InsertStable(std::vector<TrainData*>& v, size_t from, TrainData* t, Less before) {
    // Starts at from, so the entries before it keep their places. The walk passes equal entries
    // and stops only at one that t must precede: powers 50, 80, 50 coming in give 50, then 80 50,
    // then 80 50 50 with the later 50 last.
    size_t i = from;
    while (i < v.size() && !before(t, v[i])) ++i;
    v.insert(v.begin() + static_cast<long>(i), t);
}

void ByPower(std::vector<TrainData*>& out, const std::vector<TrainData*>& trains, int place) {
    const size_t from = out.size();
    for (TrainData* t : trains)
        if (t != nullptr && Place(t) == place && !t->IsRunning())
            InsertStable(out, from, t, [](TrainData* a, TrainData* b) { return Power(a) > Power(b); });
}

// Stopped trains of the place: those carrying goods first, each group in
// array order.
void GoodsFirst(std::vector<TrainData*>& out, const std::vector<TrainData*>& trains, int place) {
    // Pass 0 takes the trains with goods, pass 1 those without, because empty() has to equal pass
    // == 1. A stopped train of the place matches exactly one pass and is listed once.
    for (int pass = 0; pass < 2; ++pass)
        for (TrainData* t : trains)
            if (t != nullptr && Place(t) == place && !t->IsRunning() &&
                (t->GetVecLoadGoodsData().empty() == (pass == 1)))
                out.push_back(t);
}

}  // namespace

TrainListUI::TrainListUI() {
    // This one item stands for every free slot, so a list can hold the same pointer several times.
    // The panel keeps the reference from new until its destructor releases it.
    emptySlotItem = new CellData();
    emptySlotItem->m_flag = TrainListFlag_EmptySlot;
    garageForSaleItem = new CellData();
    garageForSaleItem->m_flag = TrainListFlag_ForSale;
}

TrainListUI::~TrainListUI() {
    // The lists and cells never read an item after this: the cells keep
    // the kind, not the placeholder.
    emptySlotItem->release();
    garageForSaleItem->release();
}

bool TrainListUI::init() {
    if (!FlyListPanel::init()) return false;
    setName("TrainListUI");
    return true;
}

ICellRenderer* TrainListUI::Create() { return TrainListCellRenderer::create(this); }

std::string TrainListUI::CountText(int trains) {
    char text[48];
    std::snprintf(text, sizeof text, "拥有%d辆机车", trains);
    return text;
}

std::vector<void*> TrainListUI::ListItems(const std::vector<TrainData*>& trains, const TrainListQuery_t& q,
                                          CellData* emptySlot, CellData* forSale) {
    std::vector<TrainData*> listed;
    int flag = TrainListFlag_Normal;
    bool placeholders = false;
    // These modes offer the stopped trains of the ordinary garage, strongest first, without
    // placeholders. The running and order filters have no say here, but switching off waiting
    // trains empties the list.
    if (q.openType == TrainListOpenType_Compose || q.openType == TrainListOpenType_Strength) {
        if (q.stay) ByPower(listed, trains, 0);
    } else if (q.openType == TrainListOpenType_Unknow) {
        placeholders = true;
        const int place = q.normalGarage ? 0 : 1;
        if (q.stay) {
            // Order by power counts in the ordinary garage only; the idle-run one puts goods first
            // whatever the filter says.
            if (q.normalGarage && q.powerOrder) ByPower(listed, trains, 0);
            else GoodsFirst(listed, trains, place);
        }
        if (q.running) {
            // Running trains follow the stopped ones. The sort by arrival, earliest first, begins
            // at this mark and so cannot mix the two groups.
            const size_t from = listed.size();
            for (TrainData* t : trains) {
                if (t == nullptr || Place(t) != place || !t->IsRunning()) continue;
                if (q.normalGarage) InsertStable(listed, from, t, [](TrainData* a, TrainData* b) { return Arrive(a) < Arrive(b); });
                else listed.push_back(t);
            }
        }
        if (!q.normalGarage) flag = TrainListFlag_Idle;
    }
    std::vector<void*> items;
    for (TrainData* t : listed) {
        if (!Passes(t, q.search)) continue;
        // The flag is written into the train itself, which is how the cell learns what to draw and
        // which buttons to offer. A train that changed garage gets its new flag when the list is
        // next built.
        t->m_flag = flag;
        items.push_back(t);
    }
    if (placeholders) {
        if (q.normalGarage) {
            // The array holds the trains of both garages, and all of them use up capacity, even
            // those filtered out above: a capacity of 10 with 7 trains gives 3 free slots. With as
            // many trains as capacity, or more, the loop adds none.
            const int owned = static_cast<int>(trains.size());
            for (int i = owned; i < q.capacity; ++i) items.push_back(emptySlot);
        }
        // Added after the search, so this card closes the list of either garage even when no train
        // matches.
        items.push_back(forSale);
    }
    return items;
}

std::string TrainListUI::IdleRouteText(TrainData* train, std::map<int, WayPointData>* routes) {
    CGItemListElementTrain* e = Element(train);
    if (e == nullptr || routes == nullptr) return "无路线";
    auto it = routes->find(e->GetGjWpId());
    if (it == routes->end()) return "无路线";
    const std::vector<short>& ids = it->second.getVec();
    // A route needs two ends to be named, and an end id below 1 is treated as no station.
    if (ids.size() < 2 || ids.front() < 1 || ids.back() < 1) return "无路线";
    StaticStationBean* first = StaticMgr::GetStation(ids.front());
    StaticStationBean* last = StaticMgr::GetStation(ids.back());
    char text[160];
    // The number shown is the key plus 1, so key 0 reads as route 1. Only the ends are named:
    // stations 3, 8, 5 show the names of 3 and 5. An end without static data leaves its name
    // empty.
    std::snprintf(text, sizeof text, "路线%d：%s<-->%s", it->first + 1, first != nullptr ? first->Name.c_str() : "",
                  last != nullptr ? last->Name.c_str() : "");
    return text;
}

std::vector<int> TrainListUI::StartAllIds(GamePlayer* player) {
    std::vector<int> ids;
    if (player == nullptr) return ids;
    std::map<int, WayPointData>* routes = player->GetMapSaveWp();
    // Declared outside the loop because one amount is meant for all trains together; starting it
    // at 0 for each train would judge every one as if it were alone.
    int64_t need = 0;
    for (TrainData* t : player->GetTrainDataArray()) {
        CGItemListElementTrain* e = Element(t);
        // Only stopped trains of the idle-run garage qualify, and without loaded routes none do.
        if (e == nullptr || e->GetTrainPlace() != 1 || t->IsRunning() || routes == nullptr) continue;
        auto it = routes->find(e->GetGjWpId());
        if (it == routes->end()) continue;
        const std::vector<short> stations = it->second.getVec();
        const int64_t T = ScreenCalc::IdleTripTime(t, stations);
        if (T <= 0) continue;
        CaptainData* captain = player->GetCaptainDataByTrainID(t->GetInBagID());
        const bool fast = ScreenCalc::CaptainHalvesTrip(captain, player->GetSvrTm());
        const IdleTrips_t trips = ScreenCalc::IdleTrips(T, static_cast<int>(t->GetTrainPower()), fast);
        // A train whose day or power allows no trip (T halved to 0, power
        // below one trip) is skipped rather than divided by zero.
        if (trips.tripsPerDay <= 0 || trips.tripsOnPower <= 0) continue;
        const int64_t n = ScreenCalc::StartAllTrips(trips, e->GetIsAutoRecharge() != 0, need);
        // A train is taken when it can make at least one trip and the player's recharge covers
        // need at this point. A refusal does not end the loop, so later trains still get their
        // turn.
        if (n >= 1 && player->GetPowerRecharge() >= need) ids.push_back(t->GetInBagID());
    }
    return ids;
}

// ---- screen ----------------------------------------------------------------

void TrainListUI::onEnter() {
    FlyListPanel::onEnter();
    if (background == nullptr) Build();
    Func::AdjustPos(this, true);
}

void TrainListUI::Build() {
    ScreenFrame* frame = ScreenFrame::create("火车车库", engine::Vec2(793.f, 535.f), ScreenFrame::kPlain);
    frame->SetOnClose(this, &TrainListUI::OnClickClose);
    addChild(frame, 0);
    // Doubles as the mark that the screen is built. RefreshList checks background alone and then
    // uses the label, tabs and buttons without null checks, so all of them have to be made in this
    // method.
    background = frame;
    m_pFrame = frame;

    countLabel = MyLabelTTF::create(CountText(0).c_str(), FN_HEITI, 20);
    countLabel->SetColor(engine::Color3B::black());
    countLabel->setPosition(250.f, 95.f);
    addChild(countLabel, 5);

    normalNode = engine::Node::create();
    addChild(normalNode, 2);
    idleNode = engine::Node::create();
    idleNode->setVisible(false);
    addChild(idleNode, 2);

    // Both lists share one page layout and one position, which lets a single page bar serve
    // whichever is shown. The cell size is that of a card.
    normalList = MyPageList::Create(3, 2, engine::Size(268.f, 132.f), this, true, nullptr, nullptr);
    normalList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    normalList->setPosition(480.f, 290.f);
    normalNode->addChild(normalList, 1);
    MyMenu* nm = MyMenu::create(
        {MyButton::CIBRect(this, engine::handler(&TrainListUI::OnClickBuyGarage), "购买车库", 20),
         MyButton::CIBRect(this, engine::handler(&TrainListUI::OnClickChaoZaiAll), "一键超载", 20)});
    nm->setPosition(0.f, 0.f);
    // The children are taken by position in the list above: swapping the two buttons there would
    // also make buyGarageButton point to the other one.
    buyGarageButton = static_cast<MyButton*>(nm->getChildren()[0]);
    buyGarageButton->setPosition(600.f, 95.f);
    nm->getChildren()[1]->setPosition(730.f, 95.f);
    normalNode->addChild(nm, 3);

    idleList = MyPageList::Create(3, 2, engine::Size(268.f, 132.f), this, true, nullptr, nullptr);
    idleList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    idleList->setPosition(480.f, 290.f);
    idleNode->addChild(idleList, 1);
    MyMenu* im = MyMenu::create(
        {MyButton::CICRect(this, engine::handler(&TrainListUI::OnClickStartAll), "一键发车", 20),
         MyButton::CIDRect(this, engine::handler(&TrainListUI::OnClickBuyIdle), "购买挂机", 20)});
    im->setPosition(0.f, 0.f);
    im->getChildren()[0]->setPosition(600.f, 95.f);
    im->getChildren()[1]->setPosition(730.f, 95.f);
    idleNode->addChild(im, 3);

    m_pBar = PageBar::create(3, engine::Vec2(161.f, 290.f), engine::Vec2(800.f, 290.f), engine::Vec2(420.f, 95.f));
    m_pBar->Bind(normalList);
    m_pBar->SetOnPage(this, &TrainListUI::OnPageTurned);
    m_pBar->SetClickSound(true);  // every button of the list clicks
    addChild(m_pBar, 5);

    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("普通车库", engine::Vec2(255.f, 477.f), normalNode);
    m_pTabs->Add("挂机车库", engine::Vec2(349.f, 477.f), idleNode);
    m_pTabs->SetOnSelect(this, &TrainListUI::OnTab);
    // The search box and the setup button do not exist yet, and RefreshList uses both unchecked,
    // so no refresh may start from this selection.
    m_pTabs->Select(0, false);
    addChild(m_pTabs, 5);

    searchInput = SearchBox::create("请输入机车或城市名", 20, engine::Vec2(560.f, 477.f), engine::Vec2(720.f, 477.f),
                                    engine::Size(210.f, 30.f), 210.f);
    searchInput->SetOnSearch(this, &TrainListUI::OnSearch);
    addChild(searchInput, 5);

    m_pTopMenu = MyMenu::create({MyButton::create("trainshopcard_garage_btn.png", "trainshopcard_garage_btn.png", this,
                                                  engine::handler(&TrainListUI::OnClickSetup))});
    m_pTopMenu->setPosition(0.f, 0.f);
    setupButton = static_cast<MyButton*>(m_pTopMenu->getChildren()[0]);
    setupButton->setPosition(430.f, 477.f);
    setupButton->SetText("设置", FN_HEITI, 16, 0);
    addChild(m_pTopMenu, 5);
    // A mode set before the screen was built found no tabs to hide, so they are hidden here.
    if (openType != TrainListOpenType_Unknow) m_pTabs->setVisible(false);
}

MyPageList* TrainListUI::GetShownList() const {
    return m_pTabs != nullptr && m_pTabs->GetSelected() == 1 ? idleList : normalList;
}

bool TrainListUI::IsSearchActive() const { return searchInput != nullptr && searchInput->IsActive(); }

void TrainListUI::OnShow() {
    if (background == nullptr) Build();
    // The old search has to be off before the refresh, which filters by it.
    if (searchInput != nullptr) searchInput->Off();
    RefreshList();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void TrainListUI::OnHide() {
    // Dropped before the flight, because FlyOutEndHandler reads it to tell a finished hide from a
    // panel that was shown again meanwhile; only the former clears the cells.
    SetShow(false);
    FlyOut(1, kSideRight);
    // A mode lasts for one showing: the next is ordinary unless setOpenType is called again.
    openType = TrainListOpenType_Unknow;
}

void TrainListUI::setOpenType(int type) {
    openType = type;
    // Only hides the tabs at once. The items change at the next RefreshList, which also brings the
    // tabs back in ordinary mode.
    if (type != TrainListOpenType_Unknow && m_pTabs != nullptr) m_pTabs->setVisible(false);
}

void TrainListUI::FlyOutEndHandler(engine::Node* node) {
    FlyPanel::FlyOutEndHandler(node);
    if (IsShow()) return;
    if (normalList != nullptr) normalList->ClearCells();
    if (idleList != nullptr) idleList->ClearCells();
}

void TrainListUI::RefreshList() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || background == nullptr) return;
    CGPlayerInfoNotice* info = player->GetPlayerInfo();
    // A hidden list asks for no routes: it asks again when it shows.
    if (info != nullptr && info->GetIsPassGuide() > 0 && player->GetMapSaveWp() == nullptr && isVisible()) {
        player->ReqGetSaveWp();
        return;
    }
    TrainListQuery_t q;
    if (MainPanel* root = UiRoot(); root != nullptr && root->GetTrainListSetup() != nullptr) {
        TrainListSetupPanel* setup = root->GetTrainListSetup();
        q.stay = setup->IsStay();
        q.running = setup->IsRunning();
        q.powerOrder = setup->IsPowerOrder();
    }
    const std::vector<TrainData*>& trains = player->GetTrainDataArray();
    countLabel->SetString(CountText(static_cast<int>(trains.size())).c_str());
    q.openType = openType;
    q.normalGarage = m_pTabs->GetSelected() != 1;
    // Without player info the capacity is 0, so the list shows no free slots.
    q.capacity = info != nullptr ? info->GetTrainMaxNum() : 0;
    q.search = searchInput;

    // Everything is hidden first and the branches below show what their mode needs, so nothing of
    // the former tab or mode is left over.
    m_pTabs->setVisible(false);
    normalNode->setVisible(false);
    idleNode->setVisible(false);
    buyGarageButton->setVisible(false);
    setupButton->setVisible(false);
    searchInput->setVisible(false);

    std::vector<void*> items = ListItems(trains, q, emptySlotItem, garageForSaleItem);
    if (openType == TrainListOpenType_Unknow) {
        m_pTabs->setVisible(true);
        buyGarageButton->setVisible(true);
        setupButton->setVisible(true);
        searchInput->setVisible(true);
        MyPageList* list = q.normalGarage ? normalList : idleList;
        // Each list has its own mark, so the first fill of one garage goes through SetData even
        // when the other was filled before. Later refreshes use SetDataCurPage.
        bool& filled = q.normalGarage ? normalListFilled : idleListFilled;
        (q.normalGarage ? normalNode : idleNode)->setVisible(true);
        if (filled) list->SetDataCurPage(std::move(items));
        else list->SetData(std::move(items));
        filled = true;
        m_pBar->Bind(list);
    } else {
        // Compose and strengthen mode draw in the ordinary list whatever tab is selected, without
        // tabs, search or setup button.
        if (openType == TrainListOpenType_Compose || openType == TrainListOpenType_Strength) normalNode->setVisible(true);
        normalList->SetData(std::move(items));
        normalListFilled = true;
        m_pBar->Bind(normalList);
    }
    // Entering compose or strengthen mode starts the ordinary list over.
    if (openType == TrainListOpenType_Compose || openType == TrainListOpenType_Strength) normalListFilled = false;
    RefreshListPage();
}

void TrainListUI::RefreshListPage() {
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void TrainListUI::OnPageTurned() { RefreshListPage(); }

// ---- buttons -----------------------------------------------------------------

void TrainListUI::OnClickClose(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    // The mode has to be read before the list hides, since OnHide resets it. Closing in these two
    // modes leads back to the captain garage.
    if (openType == TrainListOpenType_Compose || openType == TrainListOpenType_Strength) {
        root->OnHideTrainList();
        root->OnShowCaptainGaragePanel(true);
    } else {
        // Any other mode closes too: a list that could not close would stay
        // open for good.
        root->OnHideTrainList();
    }
}

void TrainListUI::OnTab(int /*tab*/) {
    // Bound before the refresh, because RefreshList can return early to wait for routes, and the
    // bar would then still turn the pages of the other list.
    m_pBar->Bind(GetShownList());
    RefreshList();
}

void TrainListUI::OnSearch() {
    SoundFactory::OnBtnClick();
    RefreshList();
}

void TrainListUI::OnClickSetup(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowTrainListSetup();
}

void TrainListUI::OnClickBuyGarage(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    char text[160];
    std::snprintf(text, sizeof text, "开启新的机车库将消耗[%lld]金，确实要开启么?",
                  static_cast<long long>(Func::GetNewGarageGold()));
    ConfirmStep::Ask(this, text, &TrainListUI::DoBuyGarage);
}

void TrainListUI::DoBuyGarage(engine::Ref* /*box*/) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGrarageUpgradeReq(0);
}

void TrainListUI::OnClickChaoZaiAll(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    ConfirmStep::Ask(this, "是否要超载所有加入一键超载的机车？", &TrainListUI::DoChaoZaiAll);
}

void TrainListUI::DoChaoZaiAll(engine::Ref* /*box*/) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqTrainChaoZaiAll();
}

void TrainListUI::OnClickStartAll(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    ConfirmStep::Ask(this, "您是否要让挂机车库中的所有机车开始挂机？", &TrainListUI::DoStartAll);
}

void TrainListUI::DoStartAll(engine::Ref* /*box*/) {
    if (g_pGamePlayer == nullptr) return;
    // The trains are picked when the answer comes, not when the question is put, so the ids fit
    // the state at that moment. With none left a message appears and no request is sent.
    std::vector<int> ids = StartAllIds(g_pGamePlayer);
    if (ids.empty()) {
        screens::OkBox("没有机车可发出");
        return;
    }
    g_pGamePlayer->reqGjStartAll(ids);
}

void TrainListUI::OnClickBuyIdle(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowGjBuyTimePanel();
}
