/*
 * Turns two small tables into cards on a tabbed, paged screen and sends the player's confirmed
 * requests. A change of tab, search or setting ends in Refresh, which builds new rows for the
 * selected tab, gives them to that tab's list and points the shared page bar at it. The list asks
 * the screen for cells, and each cell draws one row that the screen owns, so rows must outlive the
 * cells showing them. A tap on a card goes back to the screen's pop-up, while storing a train or
 * buying a garage first passes a confirm box.
 */
#include "SampleScreen.h"

#include <cstdio>

#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/RulePopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/common/SettingsPopup.h"
#include "ui/common/TabGroup.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

namespace shapestest {

namespace {

// Eight trains fill two pages of four. Two are in group 1, so the settings filter leaves six, and
// type 99 is there to reach the empty card in SampleCell::SetData.
const struct {
    int id;
    const char* name;
    int type;
    int group;
} kTrains[] = {{1, "和谐号一", 10, 1}, {2, "复兴号一", 12, 2}, {3, "和谐号二", 10, 3}, {4, "复兴号二", 12, 1},
               {5, "和谐号三", 10, 4}, {6, "和谐号四", 10, 5}, {7, "复兴号三", 12, 6}, {8, "无名号", 99, 2}};
const struct {
    int id;
    const char* name;
    int head, body, engine, blueprint;
} kParts[] = {{31, "和谐号车头", 2, 1, 0, 0}, {32, "和谐号车厢", 2, 1, 0, 0}, {33, "复兴号底盘", 0, 0, 3, 1}};

}  // namespace

// Rows keep the order of the table. A null search lists every name, and aboveGroupOne acts on
// trains alone, since parts have no group. Any tab other than 0 gives parts.
std::vector<std::unique_ptr<SampleRow>> BuildSampleRows(int tab, const SearchBox* search, bool aboveGroupOne) {
    std::vector<std::unique_ptr<SampleRow>> rows;
    auto listed = [&](const std::string& name) { return search == nullptr || search->Matches(name); };
    if (tab == 0) {
        for (const auto& t : kTrains) {
            if (!listed(t.name) || (aboveGroupOne && t.group <= 1)) continue;
            auto row = std::make_unique<SampleRow>();
            row->id = t.id;
            row->name = t.name;
            row->trainType = t.type;
            row->group = t.group;
            rows.push_back(std::move(row));
        }
    } else {
        for (const auto& p : kParts) {
            if (!listed(p.name)) continue;
            auto row = std::make_unique<SampleRow>();
            row->id = p.id;
            row->name = p.name;
            // A part row leaves trainType and group at their defaults, 10 and 1; part is what
            // tells the cell not to draw them.
            row->part = true;
            // The order is head, body, engine, blueprint, and CardChrome::PartCounts gets the
            // array without names, so it must not change here alone. Part 33 gives {0, 0, 3, 1}.
            const int counts[4] = {p.head, p.body, p.engine, p.blueprint};
            for (int k = 0; k < 4; ++k) row->counts[k] = counts[k];
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// ---- cell ------------------------------------------------------------------

SampleCell* SampleCell::create(SampleScreen* screen) { return engine::createObject<SampleCell>(screen); }

bool SampleCell::init(SampleScreen* screen) {
    if (!ICellRenderer::init()) return false;
    // A plain back pointer that the click handlers use to reach the screen.
    m_pScreen = screen;
    return true;
}

// Fills the cell for one row, or as an empty card when there is none. The row is borrowed from the
// screen's PageItems, and Of must name the same item type that was shown. The tap handler is
// attached only after both checks, so an empty card gets none from here.
void SampleCell::SetData(int /*index*/, void* item) {
    m_pRow = PageItems<SampleRow>::Of(item);
    CardChrome::Begin(this);
    if (m_pRow == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    // A train type the static data does not know: an empty card.
    if (!m_pRow->part && StaticMgr::GetTrain(m_pRow->trainType) == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    CardChrome::Background(this, this, &SampleCell::OnClickThis);
    MyLabelTTF* name = MyLabelTTF::create(m_pRow->name.c_str(), FN_HEITI, 18, engine::Size(180.f, 18.f));
    name->SetColor(engine::Color3B::black());
    name->setPosition(-40.f, -35.f);
    addChild(name, 3);
    // Parts end here, before the store button is made: only trains can be stored.
    if (m_pRow->part) {
        CardChrome::PartIcon(this, m_pRow->id, 0.f, -25.f);
        CardChrome::PartCounts(this, m_pRow->counts, -25.f, 60.f, true);
        return;
    }
    CardChrome::TrainIcon(this, m_pRow->trainType, 0.f, -25.f);
    CardChrome::GroupLevel(this, m_pRow->group, -76.f, 58.f);
    MyMenu* menu = MyMenu::create({MyButton::CIARect(this, engine::handler(&SampleCell::OnClickStore), "封存", 18)});
    menu->setPosition(91.f, -47.f);
    addChild(menu, 4);
}

void SampleCell::OnClickThis(engine::Ref* /*sender*/) {
    if (m_pRow == nullptr || m_pScreen == nullptr) return;
    // The position passed on is the cell's own, not the point touched, so the pop-up is placed by
    // card.
    m_pScreen->ShowTrainPropInfo(m_pRow->trainType, getPositionX(), getPositionY(), m_pRow->part);
}

void SampleCell::OnClickStore(engine::Ref* /*sender*/) {
    if (m_pRow == nullptr) return;
    char text[96];
    // In UTF-8 the fixed wording takes 30 bytes, which leaves 65 for the name beside the
    // terminator. A longer name is cut by snprintf and cannot overrun the buffer.
    std::snprintf(text, sizeof text, "你确定要封存“%s”吗？", m_pRow->name.c_str());
    ConfirmStep::AskGuarded(this, text, &SampleCell::DoStore);
}

// Runs from the box, later than the tap, so the row is checked again. What goes out is the row's
// id, not its train type.
void SampleCell::DoStore(engine::Ref* /*box*/) {
    if (m_pRow != nullptr && g_pGamePlayer != nullptr) g_pGamePlayer->ReqDisableTrain(m_pRow->id);
}

// ---- screen ----------------------------------------------------------------

bool SampleScreen::init() {
    if (!FlyListPanel::init()) return false;
    setName("SampleScreen");
    ScreenFrame* frame = ScreenFrame::create("机车样例", engine::Vec2(793.f, 535.f));
    frame->SetOnClose(this, &SampleScreen::OnClickClose);
    addChild(frame, 0);

    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    for (int tab = 0; tab < 2; ++tab) {
        // The screen itself is the cell creator, so both lists call its Create and their cells
        // report back to it.
        m_pList[tab] = MyPageList::Create(2, 2, engine::Size(CardChrome::kWidth, CardChrome::kHeight), this, true,
                                          nullptr, nullptr);
        m_pList[tab]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));  // cards around the centre
        m_pList[tab]->setPosition(480.f, 300.f);
        addChild(m_pList[tab], 2);
    }
    // The order of the Add calls sets the tab numbers, and these index m_pList and m_rows and
    // choose the table in BuildSampleRows.
    m_pTabs->Add("机车", engine::Vec2(255.f, 477.f), m_pList[0]);
    m_pTabs->Add("零件", engine::Vec2(349.f, 477.f), m_pList[1]);
    m_pTabs->SetOnSelect(this, &SampleScreen::OnTab);
    // OnTab must not run yet: it uses the search field, the pop-up and the page bar, and none of
    // them exists at this point.
    m_pTabs->Select(0, false);
    addChild(m_pTabs, 5);

    m_pBar = PageBar::create(2, engine::Vec2(161.f, 280.5f), engine::Vec2(800.f, 280.5f), engine::Vec2(480.f, 130.f));
    m_pBar->Bind(m_pList[0]);
    addChild(m_pBar, 5);

    m_pSearch = SearchBox::create("请输入机车名称", 8, engine::Vec2(560.f, 477.f), engine::Vec2(700.f, 477.f));
    m_pSearch->SetOnSearch(this, &SampleScreen::OnSearch);
    addChild(m_pSearch, 5);

    m_pMenu = MyMenu::create({MyButton::CIBRect(this, engine::handler(&SampleScreen::OnClickRule), "规则", 20),
                              MyButton::CIBRect(this, engine::handler(&SampleScreen::OnClickSetting), "设置", 20),
                              MyButton::CIDRect(this, engine::handler(&SampleScreen::OnClickBuyGarage), "购买车库", 20)});
    m_pMenu->setPosition(0.f, 0.f);
    // One place for each button, in the order they were given to the menu. The loop does not check
    // i, so a fourth button needs a fourth entry.
    const engine::Vec2 at[3] = {engine::Vec2(240.f, 80.f), engine::Vec2(380.f, 80.f), engine::Vec2(720.f, 80.f)};
    int i = 0;
    for (engine::Node* b : m_pMenu->getChildren()) b->setPosition(at[i++]);
    addChild(m_pMenu, 5);

    m_pProp = PropPopup::create();
    m_pProp->SetListCentre(m_pList[0]->getPosition());
    // All four menus must exist before this loop, which is why the pop-up is built after the tabs,
    // the bar and the search field.
    for (MyMenu* menu : {m_pMenu, m_pTabs->GetMenu(), m_pBar->GetMenu(), m_pSearch->GetMenu()})
        m_pProp->HideOnTouchOf(menu);
    addChild(m_pProp, 50);

    m_pRule = RulePopup::create("样例规则", engine::Vec2(793.f, 535.f), true);
    m_pRule->SetOnClose(this, &SampleScreen::OnCloseRule);
    m_pRule->AddRuleText(28, engine::Size(554.f, 422.f), engine::Vec2(485.f, 270.f));
    m_pRule->AddText("第二页：每个形状只写一次。", engine::Size(554.f, 422.f), engine::Vec2(485.f, 270.f));
    m_pRule->setVisible(false);
    addChild(m_pRule, 60);

    m_pSetting = SettingsPopup::create(engine::Vec2(-60.f, 128.f), engine::Vec2(22.f, 128.f),
                                       engine::Vec2(176.f, 123.f));
    m_pSetting->setPosition(480.f, 320.f);
    // This is row 0, the one Refresh reads with IsOn(0).
    m_pSetting->AddRow("只显示二级以上车队！", engine::Vec2(-113.f, 30.f), false);
    m_pSetting->SetOnChange(this, &SampleScreen::OnSettingChanged);
    m_pSetting->SetOnClose(this, &SampleScreen::OnCloseSetting);
    m_pSetting->setVisible(false);
    addChild(m_pSetting, 60);
    return true;
}

void SampleScreen::OnShow() {
    // The search goes off before FlyShow, because FlyShow refreshes the list at once and would
    // still filter by the old text.
    m_pSearch->Off();
    FlyShow();
}

void SampleScreen::OnHide() { FlyHide(); }

// Only the selected tab is rebuilt; the other keeps its rows until it is chosen. The bar comes
// last, since its label and arrows depend on the new number of rows.
void SampleScreen::Refresh() {
    const int tab = m_pTabs->GetSelected();
    m_rows[tab].Show(m_pList[tab], BuildSampleRows(tab, m_pSearch, m_pSetting->IsOn(0)));
    m_pBar->Bind(m_pList[tab]);
    m_pBar->Refresh();
}

void SampleScreen::FreeCells() {
    // Both tabs are freed, as the one not selected may still hold cells from an earlier visit.
    for (int tab = 0; tab < 2; ++tab) FreeList(m_rows[tab], m_pList[tab]);
}

// The argument is not needed because Refresh asks the tabs for the selection. The search must be
// off before that, or the new tab would be filtered by it.
void SampleScreen::OnTab(int /*tab*/) {
    m_pSearch->Off();
    m_pProp->Hide();
    Refresh();
}

void SampleScreen::OnSearch() { Refresh(); }

void SampleScreen::OnClickClose(engine::Ref* /*sender*/) { OnHide(); }

void SampleScreen::OnClickRule(engine::Ref* /*sender*/) {
    // Back to page one before it is seen, so a rule left on page two does not open there.
    m_pRule->ShowFirst();
    m_pRule->setVisible(true);
}

void SampleScreen::OnCloseRule(engine::Ref* /*sender*/) { m_pRule->setVisible(false); }

void SampleScreen::OnClickSetting(engine::Ref* /*sender*/) { m_pSetting->setVisible(true); }

void SampleScreen::OnSettingChanged(int /*row*/) { Refresh(); }

void SampleScreen::OnCloseSetting(engine::Ref* /*sender*/) { m_pSetting->setVisible(false); }

void SampleScreen::OnClickBuyGarage(engine::Ref* /*sender*/) {
    ConfirmStep::Ask(this, "你确定要花费13050金币购买一个车库吗？", &SampleScreen::DoBuyGarage);
}

void SampleScreen::DoBuyGarage(engine::Ref* /*box*/) {
    // The request carries only the 0; the price stands in the question's text alone.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGrarageUpgradeReq(0);
}

void SampleScreen::ShowTrainPropInfo(int trainType, float x, float y, bool isPart) {
    m_pProp->ShowTrainPropInfo(StaticMgr::GetTrain(trainType), x, y, isPart);
}

}  // namespace shapestest
