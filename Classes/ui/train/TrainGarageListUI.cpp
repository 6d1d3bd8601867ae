/*
 * Runs the warehouse panel: onEnter builds the widgets once, ShowTab picks the list on view, and
 * Fresh fills that list from the player's data. Each tab has its own builder, which wraps the
 * player's records in flagged items; the list draws them through the cells that Create hands out.
 * The open type is shared state: in the two pick modes the stored trains are narrowed to possible
 * deputies and the other tabs stay shut. Set the filter type before setOpenType, because that call
 * rebuilds the list at once. ShowTab must come before Fresh, which works on the current tab.
 */
#include "ui/train/TrainGarageListUI.h"

#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/PartData.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/common/TabGroup.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainGaragePartAndTrainCellRenderer.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using G = TrainGarageListUI;

// Centre of all three lists and of the pop-up's reference point. Cards report their position to
// the pop-up, so the two have to move together.
const engine::Vec2 kListPos(482.f, 293.f);
// Indexed by Tab, so the order must follow the enum: part, train, material. The cell casts its
// element by this flag.
const int kTabFlag[G::TAB_COUNT] = {TLDFLAG_GARAGE_PART, TLDFLAG_GARAGE_TRAIN, TLDFLAG_GARAGE_MATERIAL};

// The element travels as a bare pointer that the item does not own. It is good only while the
// player's data keeps the record, which is why the cells keep ids for later taps.
std::unique_ptr<TopListData> Item(int flag, void* element) {
    std::unique_ptr<TopListData> item(new TopListData());
    item->SetFlg(flag);
    item->SetData(element);
    return item;
}

// The cast keeps the result within 0 to 65535, so a real group cannot be mistaken for the negative
// marks used in freshTrain. A train without its element counts as group 0.
int GroupOf(TrainData* train) {
    return train->GetTrainElement() != nullptr ? static_cast<unsigned short>(train->GetTrainElement()->GetGroupNum())
                                               : 0;
}

}  // namespace

TrainGarageListUI* TrainGarageListUI::create() { return engine::createObject<TrainGarageListUI>(); }

// The list pointers are still null if the panel was never entered, hence the check.
TrainGarageListUI::~TrainGarageListUI() {
    // The cells go first; the items go with their holders after.
    for (MyPageList* list : m_aList)
        if (list != nullptr) list->ClearCells();
}

bool TrainGarageListUI::init() {
    if (!FlyListPanel::init()) return false;
    setName("TrainGarageListUI");
    return true;
}

// One cell class serves all three tabs, since each item carries the flag that tells the cell what
// to draw.
ICellRenderer* TrainGarageListUI::Create() { return TrainGaragePartAndTrainCellRenderer::create(); }

void TrainGarageListUI::onEnter() {
    FlyListPanel::onEnter();
    // onEnter runs again whenever the panel re-enters the scene. A page bar that exists means the
    // widgets are built, and building them again would double them.
    if (m_pBar != nullptr) return;
    ScreenFrame* frame = ScreenFrame::create("仓  库", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &G::OnClickClose);
    addChild(frame, 0);

    m_pBar = PageBar::create(3, engine::Vec2(181.f, 291.5f), engine::Vec2(780.f, 291.5f), engine::Vec2(480.f, 119.f));
    if (m_pBar->GetLabel() != nullptr) m_pBar->GetLabel()->SetFontSize(24.f);
    addChild(m_pBar, 25);

    m_pSearch = SearchBox::create("请输入机车类型", 20, engine::Vec2(320.f, 69.f), engine::Vec2(508.f, 69.f),
                                  engine::Size(250.f, 30.f), 250.f);
    m_pSearch->SetOnSearch(this, &G::OnClickFind);
    addChild(m_pSearch, 10);

    // The tabs are added in enum order, because Select and OnTab use a tab's index as a Tab value.
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("零件", engine::Vec2(255.f, 477.f));
    m_pTabs->Add("封存车", engine::Vec2(347.f, 477.f));
    m_pTabs->Add("材料", engine::Vec2(439.f, 477.f));
    m_pTabs->SetOnSelect(this, &G::OnTab);
    m_pTabs->SetOnReselect(this, &G::OnTabAgain);
    addChild(m_pTabs, 30);

    // Collects the menus that must hide the properties pop-up when touched. A menu added to the
    // warehouse later belongs in this list too.
    std::vector<MyMenu*> menus = {frame->GetMenu(), m_pBar->GetMenu(), m_pSearch->GetMenu(), m_pTabs->GetMenu()};
    for (int i = 0; i < TAB_COUNT; ++i) {
        m_aGroup[i] = engine::Node::create();
        m_aGroup[i]->setVisible(false);
        addChild(m_aGroup[i], 5);
        // Passing this as the cell creator makes the list get its cards from Create. Every tab has
        // its own list, so each keeps its own page.
        MyPageList* list = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), this, true, nullptr, nullptr);
        if (list != nullptr) {
            list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            list->setPosition(kListPos);
            m_aGroup[i]->addChild(list, 5);
        }
        m_aList[i] = list;
    }
    // The menu hangs in the tab's group and so disappears with it. That lets the buttons of the
    // part and train tabs share the spot at (722, 69).
    MyMenu* partMenu = MyMenu::create();
    partMenu->setPosition(0.f, 0.f);
    m_aGroup[TAB_PART]->addChild(partMenu, 10);
    if (MyButton* compose = MyButton::CIARect(this, engine::handler(&G::OnCompose), "组装", 24)) {
        compose->setPosition(722.f, 69.f);
        partMenu->addChild(compose);
    }
    MyMenu* trainMenu = MyMenu::create();
    trainMenu->setPosition(0.f, 0.f);
    m_aGroup[TAB_TRAIN]->addChild(trainMenu, 10);
    if (MyButton* all = MyButton::CIARect(this, engine::handler(&G::OnClickAllTrainToMaterial), "一键转材料", 18)) {
        all->setPosition(722.f, 69.f);
        trainMenu->addChild(all);
    }
    // Starts hidden; freshTrain turns it on or off each time the stored trains are listed.
    m_pWarning = MyLabelTTF::create("仓库整车数量过多，请整理仓库，可将整车拆解成材料保存。", FN_HEITI, 18,
                                    engine::Size(239.f, 70.f));
    m_pWarning->SetColor(engine::Color3B(255, 0, 0));
    m_pWarning->setPosition(660.f, 60.f);
    m_pWarning->setVisible(false);
    m_aGroup[TAB_TRAIN]->addChild(m_pWarning, 6);
    menus.push_back(partMenu);
    menus.push_back(trainMenu);

    // Layer 20 puts the pop-up over the lists at 5 but under the page bar at 25 and the tabs at
    // 30.
    m_pProp = PropPopup::create();
    addChild(m_pProp, 20);
    m_pProp->SetListCentre(kListPos);
    for (MyMenu* menu : menus)
        if (menu != nullptr) menu->SetTouchMenuSelector(this, engine::handler(&G::OnClickMenu));

    // Selecting the toggle and opening the tab are separate steps: ShowTab is the one place that
    // writes m_iTab and switches the groups.
    m_pTabs->Select(TAB_TRAIN, false);
    ShowTab(TAB_TRAIN);
    Func::AdjustPos(this, true);
}

// ---- showing -------------------------------------------------------------------------------

void TrainGarageListUI::OnShow() {
    // The widgets come from onEnter and may still be null here. ShowTab only switches to the
    // stored trains; building the items is Fresh's work.
    if (m_pSearch != nullptr) m_pSearch->Off();
    if (m_pTabs != nullptr) m_pTabs->Select(TAB_TRAIN, false);
    ShowTab(TAB_TRAIN);
    FlyShow();
}

void TrainGarageListUI::OnHide() {
    // From here on IsPickMode is false, so the next opening starts in normal use unless
    // setOpenType is called again.
    m_iOpenType = TrainListOpenType_Unknow;
    FlyHide();
}

void TrainGarageListUI::FreeCells() {
    // Covers the hidden tabs as well, since a list keeps its cells after the user moves to another
    // tab.
    for (int i = 0; i < TAB_COUNT; ++i) FreeList(m_aItems[i], m_aList[i]);
}

bool TrainGarageListUI::IsPickMode() const {
    // Both modes filter alike; every other open type counts as normal use.
    return m_iOpenType == TrainListOpenType_Compose || m_iOpenType == TrainListOpenType_Strength;
}

void TrainGarageListUI::setOpenType(int type) {
    // The type is stored first because Fresh reads it through IsPickMode. The filter type is read
    // in the same pass, so a caller sets it before this call.
    m_iOpenType = type;
    if (m_pTabs != nullptr) m_pTabs->Select(TAB_TRAIN, false);
    ShowTab(TAB_TRAIN);
    Fresh(true);
}

// ---- tabs ------------------------------------------------------------------------------------

void TrainGarageListUI::ShowTab(int tab) {
    // TAB_COUNT and negative values are refused, since m_iTab indexes the list, group and item
    // arrays without further checks.
    if (tab < 0 || tab >= TAB_COUNT) return;
    m_iTab = tab;
    ResetData();
}

void TrainGarageListUI::ResetData() {
    const int tab = m_iTab;
    for (int i = 0; i < TAB_COUNT; ++i)
        if (m_aGroup[i] != nullptr) m_aGroup[i]->setVisible(i == tab);
    // One page bar serves all the lists, so it has to be tied to the new one, or the arrows would
    // turn the pages of a hidden list.
    if (m_pBar != nullptr) m_pBar->Bind(m_aList[tab]);
    // The search is switched off so that a name typed on one tab does not filter the next. The
    // pop-up goes too, as it describes a card no longer on view.
    if (m_pSearch != nullptr) m_pSearch->Off();
    if (m_pProp != nullptr) m_pProp->Hide();
}

void TrainGarageListUI::OnTab(int tab) {
    switch (tab) {
        case TAB_TRAIN: OnTopItemTrain(); break;
        case TAB_PART: OnTopItemPart(); break;
        case TAB_MATERIAL: OnTopItemMaterial(); break;
        default: break;
    }
}

void TrainGarageListUI::OnTopItemTrain() {
    // The tab is switched first because Fresh rebuilds whichever list m_iTab names.
    ShowTab(TAB_TRAIN);
    Fresh(true);
}

void TrainGarageListUI::OnTopItemPart() {
    // The tap has already moved the toggle, so it is put back on the stored trains while the list
    // itself stays as it is.
    if (IsPickMode()) {
        // A deputy is a stored train: the other tabs stay shut.
        if (m_pTabs != nullptr) m_pTabs->Select(TAB_TRAIN, false);
        return;
    }
    ShowTab(TAB_PART);
    Fresh(true);
}

void TrainGarageListUI::OnTopItemMaterial() {
    // Same rule as for the parts: in pick mode the toggle jumps back and the list does not change.
    if (IsPickMode()) {
        if (m_pTabs != nullptr) m_pTabs->Select(TAB_TRAIN, false);
        return;
    }
    ShowTab(TAB_MATERIAL);
    Fresh(true);
}

void TrainGarageListUI::OnTabAgain(int tab) {
    // Tapping the open stored-trains tab only turns its toggle off; a tap
    // on it then opens it again.
    if (tab == TAB_TRAIN && m_pTabs != nullptr) m_pTabs->Unselect();
}

// ---- lists -----------------------------------------------------------------------------------

bool TrainGarageListUI::Keeps(const StaticTrainBean* row) const {
    // A missing row is matched as an empty name instead of being read. Without a search box every
    // row passes.
    return m_pSearch == nullptr || m_pSearch->Matches(row != nullptr ? row->Name : std::string());
}

void TrainGarageListUI::Fresh(bool keepPage) {
    GamePlayer* player = g_pGamePlayer;
    MyPageList* list = GetCurList();
    // Without a player or a built list the old content stays. setOpenType can get here before
    // onEnter has made the lists.
    if (player == nullptr || list == nullptr) return;
    std::vector<std::unique_ptr<TopListData>> items;
    switch (m_iTab) {
        case TAB_PART: items = freshPart(); break;
        // freshTrain takes keepPage by reference and may clear it, so the items must be built
        // before Show reads the flag. In pick mode even Refresh, which passes true, ends on the
        // first page.
        case TAB_TRAIN: items = freshTrain(keepPage); break;
        case TAB_MATERIAL: items = freshMaterial(); break;
        default: break;
    }
    // The holder takes over the items, then the page bar is refreshed, as the number of pages may
    // have changed.
    m_aItems[m_iTab].Show(list, std::move(items), keepPage);
    RefreshListPage();
}

std::vector<std::unique_ptr<TopListData>> TrainGarageListUI::freshPart() {
    std::vector<std::unique_ptr<TopListData>> items;
    DepotData* depot = g_pGamePlayer != nullptr ? g_pGamePlayer->GetDepotData() : nullptr;
    if (depot == nullptr) return items;
    for (PartData* part : depot->GetPartDataVec()) {
        const StaticPartBean* row = part != nullptr ? part->GetSpb() : nullptr;
        if (row == nullptr) continue;  // a part without its row shows nothing
        // A part is searched by the name of the train type it belongs to, not by its own name.
        if (Keeps(StaticMgr::GetTrain(row->TrainTypeID))) items.push_back(Item(kTabFlag[TAB_PART], part));
    }
    return items;
}

std::vector<std::unique_ptr<TopListData>> TrainGarageListUI::freshTrain(bool& keepPage) {
    std::vector<std::unique_ptr<TopListData>> items;
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return items;
    // Updated in pick mode too, ahead of any filter, so it reflects the whole store.
    if (m_pWarning != nullptr) m_pWarning->setVisible(player->IsTooMuchTrain());
    // -1 means normal use, -2 pick mode without a main train, and 0 or more the group a deputy
    // must have. With a main train of group 3, a stored train of the filter type in group 3 is
    // listed and one in group 4 is not.
    int mainGroup = -1;
    if (IsPickMode()) {
        MainPanel* root = UiRoot();
        CaptainGaragePanel* depot = root != nullptr ? root->GetCaptainGaragePanel() : nullptr;
        TrainData* main = depot != nullptr ? player->GetTrainDataByID(depot->getSlectTrainID1()) : nullptr;
        // The main train may itself be a stored one, so the store is searched when the trains in
        // service do not have it.
        if (main == nullptr && depot != nullptr) main = player->GetBackupTrainDataByID(depot->getSlectTrainID1());
        // Without a main train there is nothing to pick.
        mainGroup = main != nullptr ? GroupOf(main) : -2;
        keepPage = false;
    }
    for (TrainData* train : player->GetBackupTrainDataVec()) {
        if (train == nullptr || train->GetStb() == nullptr) continue;
        // Cleared before the filters, so trains left out of the list are reset as well.
        train->m_flag = 0;
        if (IsPickMode()) {
            // The search text is not consulted in pick mode; only type and group decide.
            if (mainGroup < 0 || train->GetStb()->TrainTypeID != m_iFilterTrainTypeId || GroupOf(train) != mainGroup)
                continue;
        } else if (!Keeps(train->GetStb())) {
            continue;
        }
        items.push_back(Item(kTabFlag[TAB_TRAIN], train));
    }
    return items;
}

std::vector<std::unique_ptr<TopListData>> TrainGarageListUI::freshMaterial() {
    std::vector<std::unique_ptr<TopListData>> items;
    if (g_pGamePlayer == nullptr) return items;
    // The map is keyed by train type and keeps ownership of its records; the items only borrow
    // them.
    for (const auto& entry : g_pGamePlayer->getMaterialMap()) {
        if (entry.second == nullptr) continue;
        const StaticTrainBean* row = StaticMgr::GetTrain(entry.first);
        if (row == nullptr) continue;
        if (Keeps(row)) items.push_back(Item(kTabFlag[TAB_MATERIAL], entry.second.get()));
    }
    return items;
}

void TrainGarageListUI::RefreshListPage() {
    if (m_pBar != nullptr) m_pBar->Refresh();
}

// ---- prices ----------------------------------------------------------------------------------

int TrainGarageListUI::MaterialCount(int group, int carriage) {
    // Doubles with each group and grows by one share per carriage level: group 3 with carriage
    // level 2 gives 8 * 3 = 24, and group 0 with level 0 gives 1. The product has to stay below
    // 2147483648, which group 31 reaches by itself.
    return static_cast<int>(std::pow(2.0, group) * (carriage + 1));
}

int TrainGarageListUI::EnablePrice(int trainType, int group, int carriage, bool halfPrice) {
    const int token = Func::GetTrainPartToken(trainType);
    // A negative token price means unknown. It is returned as -1 before the multiplication, and
    // the cells test for a negative price.
    if (token < 0) return -1;
    // With a token price of 5, group 2 and carriage level 1 this is 4 * 5 * 2 = 40, or 20 at half
    // price. Halving drops the remainder, so 15 becomes 7.
    const int price = static_cast<int>(std::pow(2.0, group) * token * (carriage + 1));
    return halfPrice ? price / 2 : price;
}

// Equals EnablePrice for group 0 and carriage level 0: a token price of 7 costs 7, or 3 at half
// price.
int TrainGarageListUI::EnableMaterialPrice(int trainType, bool halfPrice) {
    const int token = Func::GetTrainPartToken(trainType);
    if (token < 0) return -1;
    return halfPrice ? token / 2 : token;
}

// ---- the properties pop-up ------------------------------------------------------------------

void TrainGarageListUI::ShowTrainPropInfo(TrainData* train, float x, float y, bool assemblable, int trainType) {
    if (m_pProp == nullptr) return;
    // Parts and materials come without a train, so their row is found by type; a real train brings
    // its own row.
    StaticTrainBean* row = train != nullptr ? train->GetStb() : StaticMgr::GetTrain(trainType);
    m_pProp->ShowTrainPropInfo(row, x, y, assemblable, train);
}

// ---- buttons ---------------------------------------------------------------------------------

void TrainGarageListUI::OnClickClose(engine::Ref*) {
    MainPanel* root = UiRoot();
    // The mode is read before the panel is hidden, because OnHide resets the open type. Leaving a
    // pick returns to the driver depot without choosing a deputy.
    const bool pick = IsPickMode();
    if (root != nullptr) {
        root->OnHideTrainGarageList();
        if (pick) {
            root->OnShowCaptainGaragePanel(true);
            if (CaptainGaragePanel* depot = root->GetCaptainGaragePanel()) depot->Fresh();
        }
    }
    SoundFactory::OnBtnClick();
    m_iOpenType = TrainListOpenType_Unknow;
}

void TrainGarageListUI::OnClickMenu(engine::Ref*) {
    if (m_pProp != nullptr) m_pProp->Hide();
}

void TrainGarageListUI::OnClickFind() {
    // The search applies only with a text typed.
    if (m_pSearch != nullptr) m_pSearch->SetActive(!m_pSearch->GetText().empty());
    Fresh(true);
}

void TrainGarageListUI::OnCompose(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAssemblePanel();
}

void TrainGarageListUI::OnClickAllTrainToMaterial(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The request takes three steps: this question, DoAllTrainToMaterial0 on agreement, and
    // DoAllTrainToMaterial1 once the guarded step lets it through.
    ConfirmStep::Ask(this, "你确定要把所有无车队车厢改造等级的机车一键转化为机车材料吗？", &G::DoAllTrainToMaterial0);
}

void TrainGarageListUI::DoAllTrainToMaterial0(engine::Ref*) { ConfirmStep::Guarded(this, &G::DoAllTrainToMaterial1); }

void TrainGarageListUI::DoAllTrainToMaterial1(engine::Ref*) {
    // Only sends the request. The cards on screen stay until something calls Fresh.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqTrainToMaterialAll(0);
}
