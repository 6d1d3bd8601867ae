/*
 * Runs the window with the team ranking, the hall of fame and the honour shop on three tabs. Fresh
 * is the centre: it shows the layer of the selected tab, fills that tab's list from the fight-team
 * model or asks the server for page 1 when the model has nothing, and then sets the arrows. Arrow
 * clicks merely send a request for another page; the lists change when Fresh runs again with the
 * new data. Creating a team goes through a message box whose input field the panel retains until
 * it is replaced or the panel is destroyed.
 */
#include "ui/compete/FightGroupTopListPanel.h"

#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/FightGroupShopListUI.h"
#include "ui/compete/FightGroupTopListCellRenderer.h"
#include "ui/compete/FightGroupWinListCellCreator.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// A result that is not null also proves that g_pGamePlayer is set, which is why callers use the
// player without a further check.
FightGroupMgr* Mgr() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetFightGroupMgr() : nullptr; }

// Centre and cell size of both lists. Three cells of 88 make a height of 264, so Build puts the
// corner at (480 - 266, 290 - 132) = (214, 158).
const engine::Vec2 kListCentre(480.f, 290.f);
const engine::Size kCell(532.f, 88.f);

}  // namespace

FightGroupTopListPanel* FightGroupTopListPanel::create() { return engine::createObject<FightGroupTopListPanel>(); }

// The panel itself creates the ranking's cells; the hall of fame needs another cell type and so a
// creator of its own, which has to exist before Build hands it to fameList.
FightGroupTopListPanel::FightGroupTopListPanel() : winListCreator(new FightGroupWinListCellCreator()) {}

// Passing null gives back the reference held on the last name field.
FightGroupTopListPanel::~FightGroupTopListPanel() {
    SetNameInput(nullptr);
    delete winListCreator;
}

bool FightGroupTopListPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("FightGroupTopListPanel");
    return true;
}

ICellRenderer* FightGroupTopListPanel::Create() { return FightGroupTopListCellRenderer::create(); }

void FightGroupTopListPanel::onEnter() {
    engine::Layer::onEnter();
    if (m_pTabs == nullptr) Build();
}

// Runs once, from onEnter or from the first FlashLayer, whichever comes first; m_pTabs tells
// whether it has run.
void FightGroupTopListPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("战队排行", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &FightGroupTopListPanel::OnClickClose);
    content->addChild(frame, -1);

    listLayer = engine::Node::create();
    shopLayer = engine::Node::create();
    content->addChild(listLayer, 1);
    content->addChild(shopLayer, 1);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    // The order of the tabs must match the Tab enum, because OnTab receives the index and compares
    // it with those values.
    m_pTabs->Add("战队排行", engine::Vec2(250.f, 480.f));
    m_pTabs->Add("名人堂", engine::Vec2(400.f, 480.f));
    m_pTabs->Add("荣誉商店", engine::Vec2(550.f, 480.f));
    m_pTabs->SetOnSelect(this, &FightGroupTopListPanel::OnTab);
    m_pTabs->Select(kRanking, false);
    content->addChild(m_pTabs, 5);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    listLayer->addChild(menu, 5);
    // Puts a button in the bottom row at the given x and passes it through, so that createButton
    // can be kept; a null button is skipped.
    auto add = [menu](MyButton* b, float x) {
        if (b == nullptr) return b;
        b->setPosition(x, 95.f);
        menu->addChild(b);
        return b;
    };
    createButton = add(MyButton::CIBRect(this, engine::handler(&FightGroupTopListPanel::OnClickCreate), "创建战队", 24),
                       300.f);
    add(MyButton::CIBRect(this, engine::handler(&FightGroupTopListPanel::OnClickAward), "奖励", 24), 480.f);
    add(MyButton::CIBRect(this, engine::handler(&FightGroupTopListPanel::OnClickRule), "规则", 24), 660.f);
    PageBar::AddArrows(menu, this, engine::handler(&FightGroupTopListPanel::OnClickLeftBtn),
                       engine::handler(&FightGroupTopListPanel::OnClickRightBtn), engine::Vec2(170.f, kListCentre.y),
                       engine::Vec2(790.f, kListCentre.y), &leftArrow, &rightArrow);
    // The server keeps the pages: both lists show one page of three, and
    // the arrows ask for the next.
    rankList = MyPageList::Create(3, 1, kCell, this, false, nullptr, nullptr);
    fameList = MyPageList::Create(3, 1, kCell, winListCreator, false, nullptr, nullptr);
    for (MyPageList* list : {rankList, fameList}) {
        list->setPosition(kListCentre.x - kCell.width / 2.f, kListCentre.y - 1.5f * kCell.height);
        listLayer->addChild(list, 1);
    }
    fameList->setVisible(false);

    // The shop's origin is the centre of its grid. The pop-up gets the same point (480, 270)
    // below, as the cards report their places relative to that centre; the two must be moved
    // together.
    shopList = FightGroupShopListUI::create();
    shopList->setPosition(480.f, 270.f);
    shopLayer->addChild(shopList);
    shopLayer->setVisible(false);

    propPopup = PropPopup::create();
    content->addChild(propPopup, 50);
    propPopup->SetListCentre(engine::Vec2(480.f, 270.f));
    // A touch on the bottom buttons, the arrows or the tabs closes the pop-up.
    propPopup->HideOnTouchOf(menu);
    propPopup->HideOnTouchOf(m_pTabs->GetMenu());
    Func::AdjustPos(content, false);
}

// ---- drawing --------------------------------------------------------------------------

void FightGroupTopListPanel::OnShow() {
    // The pages are reset before Fresh reads them. selectedTab is left alone, so a panel that is
    // shown again opens on the tab it had.
    if (FightGroupMgr* mgr = Mgr()) mgr->resetTopListPage();
    Fresh(false);
}

// Brings tabs, layers and lists in line with selectedTab. Build may be needed here, as the panel
// can be refreshed before it is entered.
void FightGroupTopListPanel::FlashLayer() {
    if (m_pTabs == nullptr) Build();
    // OnTab leads back here through Fresh, so this Select must not report to OnTab, or the two
    // would call each other without end.
    m_pTabs->Select(selectedTab, false);
    listLayer->setVisible(selectedTab != kShop);
    shopLayer->setVisible(selectedTab == kShop);
    rankList->setVisible(selectedTab == kRanking);
    fameList->setVisible(selectedTab == kFame);
}

// Without a fight-team model only the layers are switched. The shop returns early because the
// arrows and the create button lie on the hidden list layer.
void FightGroupTopListPanel::Fresh(bool keepShopPage) {
    FlashLayer();
    FightGroupMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    int pages = 1;
    int page = 1;
    switch (selectedTab) {
        case kShop: FreshShop(keepShopPage); return;
        case kFame:
            // With no data the list keeps its present cells and page 1 is requested. The page
            // figures are still read from the model for the arrows.
            if (mgr->haveWinListData()) {
                std::vector<CGFightGroupWinListElement*> items;
                mgr->getFightGroupWinListElementVec(items);
                // The cells cast the void pointers back to the element type, so fameList may be
                // given only CGFightGroupWinListElement and rankList only CGFightGroupElement.
                fameList->SetData(std::vector<void*>(items.begin(), items.end()));
            } else {
                g_pGamePlayer->reqFightGroupWinList(1);
            }
            pages = mgr->getWinListMaxPage();
            page = mgr->getWinListpage();
            break;
        default:
            if (mgr->haveTopListData()) {
                std::vector<CGFightGroupElement*> items;
                mgr->getFightGroupElementVec(items);
                rankList->SetData(std::vector<void*>(items.begin(), items.end()));
            } else {
                g_pGamePlayer->reqFightGroupGetList(1);
            }
            pages = mgr->getTopListMaxPage();
            page = mgr->getTopListPage();
            break;
    }
    // Last, after the lists drew their page.
    leftArrow->setEnabled(pages != 1 && page > 1);
    // On page 1 of 3 the left arrow is off and the right one on; on page 3 it is the reverse. With
    // a single page both are off.
    rightArrow->setEnabled(pages != 1 && page < pages);
    // A team can be created only while the model holds no team notice for the player.
    createButton->setEnabled(mgr->getFightGroupInfoNotice() == nullptr);
}

void FightGroupTopListPanel::FreshShop(bool keepPage) {
    if (shopList != nullptr) shopList->RefreshData(keepPage);
}

void FightGroupTopListPanel::ShowTrainPropInfo(StaticTrainBean* train, float x, float y, bool isPart) {
    if (propPopup != nullptr) propPopup->ShowTrainPropInfo(train, x, y, isPart);
}

void FightGroupTopListPanel::HideTrainPropInfo() {
    if (propPopup != nullptr) propPopup->Hide();
}

// ---- tabs and buttons ---------------------------------------------------------------------

void FightGroupTopListPanel::OnTab(int index) {
    // An index other than the hall of fame or the shop falls back to the ranking, so selectedTab
    // always holds a Tab value.
    selectedTab = index == kFame || index == kShop ? index : kRanking;
    Fresh(false);
}

void FightGroupTopListPanel::OnChgTopList(engine::Ref* /*sender*/) { m_pTabs->Select(kRanking, true); }
void FightGroupTopListPanel::OnChgWinList(engine::Ref* /*sender*/) { m_pTabs->Select(kFame, true); }
void FightGroupTopListPanel::OnChgShop(engine::Ref* /*sender*/) { m_pTabs->Select(kShop, true); }

// Asks for the page the model names as the previous one. The tab decides which of the two lists is
// meant; the page shown does not change here.
void FightGroupTopListPanel::OnClickLeftBtn(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    FightGroupMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    if (selectedTab == kFame) g_pGamePlayer->reqFightGroupWinList(mgr->getWinListPerPage());
    else g_pGamePlayer->reqFightGroupGetList(mgr->getTopListPerPage());
}

void FightGroupTopListPanel::OnClickRightBtn(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    FightGroupMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    if (selectedTab == kFame) g_pGamePlayer->reqFightGroupWinList(mgr->getWinListNextPage());
    else g_pGamePlayer->reqFightGroupGetList(mgr->getTopListNextPage());
}

// Swaps the held name field and its reference; null just lets go of the old one.
void FightGroupTopListPanel::SetNameInput(MyInput* input) {
    // Kept while its box may still answer.
    if (input != nullptr) input->retain();
    // The new field is retained before the old one is released, so setting the same field twice
    // cannot destroy it in between.
    if (nameInput != nullptr) nameInput->release();
    nameInput = input;
}

// Opens the box with a new name field inside. The field is a child of the box's node, so DoCreate
// could not rely on it without the reference taken by SetNameInput. If no field could be made,
// null is stored and DoCreate does nothing.
void FightGroupTopListPanel::OnClickCreate(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MyMsgBox* box = MsgBox();
    if (box == nullptr) return;
    engine::Node* node = engine::Node::create();
    PlaceLabel(node, "请输入战队名，1~6个字\n创建战队需要花费：100红宝石", engine::Vec2(0.f, 40.f), kText.Sized(20));
    MyInput* input = MyInput::MyCreate("Arial", engine::Color3B(0, 0, 0), 20, "", "shurukuang.jpg", true);
    if (input != nullptr) {
        input->SetIsName(true);
        input->SetCharLimit(6);
        input->SetDimensions(engine::Size(423.f, 22.f));
        input->setPosition(0.f, -20.f);
        node->addChild(input);
    }
    SetNameInput(input);
    box->YesOrNo(this, "", engine::handler(&FightGroupTopListPanel::DoCreate), nullptr, "确定", "取消", node);
}

void FightGroupTopListPanel::DoCreate(engine::Ref* /*sender*/) {
    if (nameInput == nullptr || g_pGamePlayer == nullptr) return;
    std::string name;
    nameInput->GetContentStr(name);
    // The size counts bytes, not characters: an empty name or a single ASCII letter is refused,
    // while one Chinese character takes three bytes in UTF-8 and passes.
    if (name.size() < 2) {
        if (g_pMain != nullptr) g_pMain->ShowHudTxt("战队名称1~6个字");
        return;
    }
    g_pGamePlayer->reqFightGroupCreate(name);
}

void FightGroupTopListPanel::OnClickAward(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowFightGroupAwardPanel();
}

void FightGroupTopListPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(37);
}

// The main panel does the hiding; this class does not remove itself.
void FightGroupTopListPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideFightGroupTopListPanel();
}
