/*
 * Shows the weekly rankings and the station contest rankings in six page lists, of which curList
 * is the one in use. A tab, level box or arrow changes curLabel, levelScope or page and then calls
 * SendReq, which either redraws from the player's cache or asks the server. Weekly rows live in
 * GamePlayer's caches, while contest answers come in through the setASF methods and are kept here,
 * one page at a time. Both paths end in Refresh, which fills the list, turns its page and updates
 * the arrows and the player's own card. Rows point into their response, so lists, rows and
 * responses must be let go in that order.
 */
#include "ui/compete/ToplistPanel.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMath.h"
#include "ui/compete/TopListCell.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Maps a tab's index to its label; the order must match the Add calls in Build, here income, cash,
// single departure.
const int kWeeklyTabs[3] = {ToplistPanel::kIncome, ToplistPanel::kCash, ToplistPanel::kSingleDepart};
const int kContestTabs[3] = {ToplistPanel::kAsfMain, ToplistPanel::kAsfHelp, ToplistPanel::kAsfPlayer};
// Equals the 3 by 2 cells of a contest list. A full page means there may be another, a shorter one
// is the last.
const size_t kContestPageRows = 6;
// Shared by both notes, as SetMbState shows only one of them at a time.
const engine::Vec2 kNotePos(745.f, 110.f);

// Copies the pointers alone, nulls included, so the rows keep their owner and must outlive their
// use in the list.
std::vector<void*> Items(const std::vector<TopListData*>& rows) { return std::vector<void*>(rows.begin(), rows.end()); }

}  // namespace

ToplistPanel* ToplistPanel::create() { return engine::createObject<ToplistPanel>(); }

ToplistPanel::~ToplistPanel() {
    // The lists let go of their cells before the rows go.
    for (MyPageList* list : {asfMainList, asfHelpList, asfPlayerList, incomeList, cashList, singleDepartList})
        if (list != nullptr) list->SetData({});
    // The responses are held by unique_ptr members and are destroyed after this body, when no row
    // points into them any more.
    FreeRows(asfMainRows);
    FreeRows(asfHelpRows);
    FreeRows(asfPlayerRows);
    ClearAssistMap();
}

bool ToplistPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("ToplistPanel");
    return true;
}

// Build passes this panel to every list as the maker of its cells.
ICellRenderer* ToplistPanel::Create() { return TopListCell::create(); }

void ToplistPanel::onEnter() {
    FlyPanel::onEnter();
    // OnShow may come before or after the layer enters the scene, and both build on demand. A
    // non-null incomeList marks the content as built.
    if (incomeList == nullptr) Build();
}

void ToplistPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("排行榜", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &ToplistPanel::OnClickClose);
    content->addChild(frame, -1);

    auto list = [this, content](int rows, int columns, float x, float y) {
        MyPageList* l = MyPageList::Create(rows, columns, engine::Size(268.f, 91.f), this, true, nullptr, nullptr);
        l->setPosition(x, y);
        l->setVisible(false);
        content->addChild(l);
        return l;
    };
    // Lists stand on their lower left corner. Five rows: the last two stand
    // in a right column (the cells move them); rows at y 400, 309, 218.
    incomeList = list(5, 1, 214.f, -9.5f);
    singleDepartList = list(5, 1, 214.f, -9.5f);
    cashList = list(5, 1, 214.f, -9.5f);
    // Contest lists have real columns, so their cells need no shift. With the corner at 172.5 the
    // top row's centre is 172.5 + 2.5 * 91 = 400, level with the weekly lists' top row.
    asfMainList = list(3, 2, 214.f, 172.5f);
    asfHelpList = list(3, 2, 214.f, 172.5f);
    asfPlayerList = list(3, 2, 214.f, 172.5f);
    curList = incomeList;
    incomeList->setVisible(true);

    m_pWeeklyTabs = TabGroup::create(TabGroup::kRadio2A);
    m_pWeeklyTabs->Add("周收入", engine::Vec2(190.f, 480.f));
    m_pWeeklyTabs->Add("周现金", engine::Vec2(300.f, 480.f));
    m_pWeeklyTabs->Add("单利润", engine::Vec2(410.f, 480.f));
    m_pWeeklyTabs->SetOnSelect(this, &ToplistPanel::OnWeeklyTab);
    m_pWeeklyTabs->Select(0, false);
    content->addChild(m_pWeeklyTabs, 5);
    m_pContestTabs = TabGroup::create(TabGroup::kRadio2A);
    m_pContestTabs->Add("占领榜", engine::Vec2(190.f, 480.f));
    m_pContestTabs->Add("协助榜", engine::Vec2(300.f, 480.f));
    m_pContestTabs->Add("个人榜", engine::Vec2(410.f, 480.f));
    m_pContestTabs->SetOnSelect(this, &ToplistPanel::OnContestTab);
    m_pContestTabs->setVisible(false);
    content->addChild(m_pContestTabs, 5);

    m_pLevelNode = engine::Node::create();
    content->addChild(m_pLevelNode, 5);
    compete::Picture(m_pLevelNode, "set_up_fuxuan_frame.png", engine::Vec2(560.f, 480.f));
    compete::Picture(m_pLevelNode, "set_up_fuxuan_frame.png", engine::Vec2(690.f, 480.f));
    // The empty frames above are separate pictures at the same coordinates as the boxes, so a box
    // and its frame must be moved together. Index 0 is the beginner list and index 1 the list of
    // all levels, as OnLevelBox expects.
    m_pLevelBoxes = TabGroup::createFrames("set_up_fuxuan_frame.png", "set_up_fuxuan.png");
    m_pLevelBoxes->Add(nullptr, engine::Vec2(560.f, 480.f));
    m_pLevelBoxes->Add(nullptr, engine::Vec2(690.f, 480.f));
    m_pLevelBoxes->SetOnSelect(this, &ToplistPanel::OnLevelBox);
    m_pLevelBoxes->SetOnReselect(this, &ToplistPanel::OnLevelBoxAgain);
    m_pLevelBoxes->Select(0, false);
    m_pLevelNode->addChild(m_pLevelBoxes);
    PlaceLabel(m_pLevelNode, "新人榜", engine::Vec2(615.f, 480.f), kText.Sized(20));
    PlaceLabel(m_pLevelNode, "全级榜", engine::Vec2(745.f, 480.f), kText.Sized(20));

    // The notes in the lower right corner of the inner panel (its right
    // edge at x 870), clear of the rows, the own rank card and the red line.
    incomeNote = PlaceBoxLabel(content, "注：排行榜周三零点发放奖励及开始新一轮排名，仅全服收入排行榜有奖品", kNotePos,
                               engine::Size(239.f, 70.f), kText.Sized(18));
    contestNote = PlaceBoxLabel(content, "注：争夺赛排行榜只显示前一天的排行和分数", kNotePos,
                                engine::Size(239.f, 70.f), kText.Sized(18));
    contestNote->setVisible(false);
    PlaceLabel(content, "如未收到排行榜奖励，退出游戏重进即可！", engine::Vec2(420.f, 120.f),
               kText.Sized(18).Color(engine::Color3B(255, 0, 0)));
    cityLabel = PlaceLabel(content, "", engine::Vec2(800.f, 480.f), kText.Sized(24));
    cityLabel->setVisible(false);

    m_pBar = PageBar::create(2, engine::Vec2(150.f, 280.f), engine::Vec2(810.f, 280.f), engine::Vec2(480.f, 80.f));
    m_pBar->SetArrowHandlers(this, &ToplistPanel::OnPrePage, &ToplistPanel::OnNextPage);
    content->addChild(m_pBar, 6);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    awardButton = MyButton::CIBRect(this, engine::handler(&ToplistPanel::OnIncomeAwardShow), "奖品说明", 24);
    if (awardButton != nullptr) {
        awardButton->setPosition(810.f, 200.f);  // under the right arrow, inside the panel
        menu->addChild(awardButton);
    }
    Func::AdjustPos(content, false);
}

// ---- showing -------------------------------------------------------------------------

void ToplistPanel::OnShow(int arg) {
    // Showing an already open panel skips the flight but still switches its content.
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
    if (incomeList == nullptr) Build();
    // An argument below 1 opens the weekly rankings; any other value is the id of the station
    // whose contest is shown.
    if (arg < 1) {
        m_pWeeklyTabs->setVisible(true);
        m_pContestTabs->setVisible(false);
        // Every opening asks for the first page, cached or not.
        if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqWeeklyIncomeToplistBeginner(page);
        return;
    }
    // Must be set before SelectTab, whose request carries the station id.
    stationId = arg;
    m_pContestTabs->Select(0, false);
    SelectTab(kAsfMain);
    m_pWeeklyTabs->setVisible(false);
    m_pContestTabs->setVisible(true);
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    // A station missing from the static data gives an empty name.
    cityLabel->SetString(row != nullptr ? row->Name.c_str() : "");
}

// Clearing the shown state lets the next OnShow fly the panel in again. Rows and helper map are
// kept, so pointers into them stay valid while the panel is hidden.
void ToplistPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
    stationId = 0;
}

// ---- tabs and boxes ----------------------------------------------------------------

MyPageList* ToplistPanel::ListOf(int label) const {
    switch (label) {
        case kIncome: return incomeList;
        case kCash: return cashList;
        case kSingleDepart: return singleDepartList;
        case kAsfMain: return asfMainList;
        case kAsfHelp: return asfHelpList;
        // Takes kAsfPlayer and also any unknown label.
        default: return asfPlayerList;
    }
}

void ToplistPanel::OnWeeklyTab(int index) {
    if (index >= 0 && index < 3) SelectTab(kWeeklyTabs[index]);
}

void ToplistPanel::OnContestTab(int index) {
    if (index >= 0 && index < 3) SelectTab(kContestTabs[index]);
}

// Switches to another list and asks for its first page; choosing the list already in use does
// nothing. The label is set first because SetMbState and SendReq read it. The old list is hidden
// at once, and the new one becomes visible only when Refresh has data for it, either straight from
// the cache or after the answer.
void ToplistPanel::SelectTab(int label) {
    MyPageList* list = ListOf(label);
    if (list == nullptr || list == curList) return;
    curLabel = label;
    UnSelMitTop();
    SetMbState();
    curList = list;
    RefreshListPage();
    page = 0;
    SendReq();
}

void ToplistPanel::OnWeeklyIncome(engine::Ref*) { m_pWeeklyTabs->Select(0, true); }
void ToplistPanel::OnWeeklyCash(engine::Ref*) { m_pWeeklyTabs->Select(1, true); }
void ToplistPanel::OnWeeklyIncomeSingleDepart(engine::Ref*) { m_pWeeklyTabs->Select(2, true); }
void ToplistPanel::OnASFMain(engine::Ref*) { m_pContestTabs->Select(0, true); }
void ToplistPanel::OnASFHelp(engine::Ref*) { m_pContestTabs->Select(1, true); }
void ToplistPanel::OnASFStationPlayerScore(engine::Ref*) { m_pContestTabs->Select(2, true); }
void ToplistPanel::OnBeginner(engine::Ref*) { m_pLevelBoxes->Select(0, true); }
void ToplistPanel::OnAllLevel(engine::Ref*) { m_pLevelBoxes->Select(1, true); }

// All six lists hidden (the tab group leaves only the tapped tab selected).
void ToplistPanel::UnSelMitTop() {
    for (int l : {kIncome, kCash, kSingleDepart, kAsfMain, kAsfHelp, kAsfPlayer})
        if (MyPageList* list = ListOf(l)) list->setVisible(false);
}

// The three weekly lists hidden (the boxes' group leaves only the tapped box ticked).
void ToplistPanel::UnSelMitLeft() {
    for (MyPageList* list : {incomeList, cashList, singleDepartList})
        if (list != nullptr) list->setVisible(false);
}

// The ticked box tapped again stays ticked and asks nothing, with the tab
// sound all the same.
void ToplistPanel::OnLevelBoxAgain(int /*index*/) { SoundFactory::OnTab(); }

// The same list object serves both level scopes, so it is hidden until Refresh fills it with rows
// of the chosen scope. Every index but 1 counts as the beginner scope.
void ToplistPanel::OnLevelBox(int index) {
    UnSelMitLeft();
    levelScope = index == 1 ? 1 : 0;
    page = 0;
    SendReq();
}

// Fits the surroundings to the current label: level boxes and the prize note for weekly lists,
// station name and contest note for the others. The prize button appears for weekly income alone.
void ToplistPanel::SetMbState() {
    const bool contest = IsContest();
    if (awardButton != nullptr) awardButton->setVisible(!contest && curLabel == kIncome);
    m_pLevelNode->setVisible(!contest);
    incomeNote->setVisible(!contest);
    contestNote->setVisible(contest);
    cityLabel->setVisible(contest);
}

// ---- requests and pages --------------------------------------------------------------

std::vector<TopListData*>* ToplistPanel::Cache() {
    GamePlayer* p = g_pGamePlayer;
    if (p == nullptr) return nullptr;
    const bool all = levelScope == 1;
    // Picks the player's own cache vector for the tab and level scope. The pointer leads into
    // GamePlayer, so it must not be kept past the call; contest labels have no cache and give
    // null.
    switch (curLabel) {
        case kIncome: return all ? &p->GetWeeklyIncomeToplist() : &p->GetWeeklyIncomeToplistBeginner();
        case kCash: return all ? &p->GetWeeklyCashToplist() : &p->GetWeeklyCashToplistBeginner();
        case kSingleDepart:
            return all ? &p->GetWeeklyIncomeSingleDepartToplist() : &p->GetWeeklyIncomeSingleDepartToplistBeginner();
        default: return nullptr;
    }
}

const std::vector<TopListData*>& ToplistPanel::ContestRows() const {
    return curLabel == kAsfMain ? asfMainRows : curLabel == kAsfHelp ? asfHelpRows : asfPlayerRows;
}

// Gets the current page on screen. Weekly pages come from the cache when present and are otherwise
// requested; contest pages are requested each time. Without a player nothing happens.
void ToplistPanel::SendReq() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    const int round = Func::GetCurLadderMatchRoundID();
    // A roundId of 0 means no round has been seen yet, so the first call only stores the number.
    // If it later goes from 41 to 42, say, the lists are emptied before the cache, because their
    // items point to the cached rows.
    if (roundId != round) {
        if (roundId != 0) {
            // A new round: the cached pages are last round's.
            for (MyPageList* list : {incomeList, cashList, singleDepartList}) list->SetData({});
            player->clearTopListCache();
        }
        roundId = round;
    }
    if (!IsContest()) {
        std::vector<TopListData*>* cache = Cache();
        // A weekly page has 5 rows, so page 2 starts at slot 10. Only that first slot is tested,
        // and a null there counts as not loaded.
        const size_t slot = static_cast<size_t>(page) * 5;
        if (cache != nullptr && slot < cache->size() && (*cache)[slot] != nullptr) {
            Refresh();
            return;
        }
        const bool all = levelScope == 1;
        switch (curLabel) {
            case kIncome: all ? player->ReqWeeklyIncomeToplist(page) : player->ReqWeeklyIncomeToplistBeginner(page); break;
            case kCash: all ? player->ReqWeeklyCashToplist(page) : player->ReqWeeklyCashToplistBeginner(page); break;
            default:
                all ? player->ReqWeeklyIncomePerDepartToplist(page)
                    : player->ReqWeeklyIncomePerDepartToplistBeginner(page);
                break;
        }
        return;
    }
    switch (curLabel) {
        // The server counts contest pages from 1 and this panel from 0; TakeContest turns the
        // number back.
        case kAsfMain: player->reqAllianceStationFightMainTls(stationId, page + 1); break;
        case kAsfHelp: player->reqAllianceStationFightHelpTls(stationId, page + 1); break;
        default: player->reqAllianceStationFightAllPlayer(stationId, page + 1); break;
    }
}

void ToplistPanel::OnPrePage(engine::Ref* /*sender*/) {
    m_bPrePage = false;
    if (page < 1) return;
    --page;
    // Set before SendReq, since a cached page calls Refresh within it and Refresh is what reads
    // and clears the flag.
    m_bPrePage = true;
    SendReq();
}

void ToplistPanel::OnNextPage(engine::Ref* /*sender*/) {
    m_bNextPage = false;
    // On weekly lists page 18 may still step to 19 but no further, which makes 20 pages or 100
    // rows. A contest list stops at a page with fewer than 6 rows.
    if (IsContest() ? ContestRows().size() < kContestPageRows : page > 18) return;
    ++page;
    m_bNextPage = true;
    SendReq();
}

// ---- drawing --------------------------------------------------------------------------

void ToplistPanel::Refresh() {
    if (curList == nullptr) return;
    std::vector<void*> items;
    if (IsContest()) {
        items = Items(ContestRows());
    } else if (std::vector<TopListData*>* cache = Cache()) {
        items = Items(*cache);
    }
    // Weekly items are the whole cache, so past the first page the data is set through the call
    // for the current page; a contest list gets just the one page received.
    if (!IsContest() && page > 0) curList->SetDataCurPage(std::move(items));
    else curList->SetData(std::move(items));
    curList->setVisible(true);
    if (m_bPrePage) {
        curList->PrePage();
        m_bPrePage = false;
    }
    if (m_bNextPage) {
        curList->NextPage();
        m_bNextPage = false;
    }
    curList->RefreshPageBtn();
    RefreshListPage();
    RefreshSelfRow();
}

// Weekly lists take the page numbers from the list itself. A contest list knows only its received
// page, so its number is hidden and the arrows depend on page and row count.
void ToplistPanel::RefreshListPage() {
    if (m_pBar == nullptr || curList == nullptr) return;
    MyLabelTTF* label = m_pBar->GetLabel();
    if (IsContest()) {
        // The server pages these: the arrows follow its rule.
        if (label != nullptr) label->setVisible(false);
        if (m_pBar->GetPre() != nullptr) m_pBar->GetPre()->setEnabled(page > 0);
        if (m_pBar->GetNext() != nullptr) m_pBar->GetNext()->setEnabled(ContestRows().size() >= kContestPageRows);
        return;
    }
    if (label != nullptr) label->setVisible(true);
    m_pBar->SetPages(curList->GetCurPage(), curList->GetTotalPage());
}

// Rebuilds the card with the player's own rank from nothing on each refresh. Contest tabs have no
// card; when figures are missing or do not apply, the empty card picture remains.
void ToplistPanel::RefreshSelfRow() {
    if (selfRowNode != nullptr) {
        selfRowNode->removeFromParent();
        selfRowNode = nullptr;
    }
    if (IsContest()) return;
    selfRowNode = engine::Node::create();
    selfRowNode->setPosition(SCR_W / 2.f + 136.f, SCR_H / 2.f - 102.f);
    addChild(selfRowNode, 50);
    compete::Picture(selfRowNode, "rank_card.png", engine::Vec2(0.f, 0.f));
    GamePlayer* player = g_pGamePlayer;
    CGTopListSelfNotice* self = player != nullptr ? player->GetTopListSelfNotice() : nullptr;
    CGPlayerInfoNotice* info = player != nullptr ? player->GetPlayerInfo() : nullptr;
    if (self == nullptr || info == nullptr) return;
    const int level = static_cast<unsigned short>(info->GetLevel());
    // Own figures appear only under the box for the player's level: level 49 belongs to the
    // beginner list, level 50 to the list of all levels.
    if (levelScope != (level >= 50 ? 1 : 0)) return;
    int rank = 0;
    double value = 0;
    const char* caption = "";
    switch (curLabel) {
        case kIncome:
            rank = static_cast<unsigned short>(self->GetIncomeRank());
            value = self->GetIncome();
            caption = "上周收入";
            break;
        case kCash:
            rank = static_cast<unsigned short>(self->GetCashRank());
            value = self->GetCash();
            caption = "上周现金";
            break;
        default:
            rank = static_cast<unsigned short>(self->GetIncomeSingleDepartRank());
            value = self->GetIncomeSingleDepart();
            caption = "单次利润";
            break;
    }
    // A rank of 0 means there is nothing to print, while 32767 below is shown as no rank, with the
    // amount still given.
    if (rank <= 0) return;
    PlaceLabel(selfRowNode, "公司编号：", engine::Vec2(-60.f, 28.f), kText.Sized(16));
    PlaceLabel(selfRowNode, std::to_string(info->GetPlayerID()), engine::Vec2(-60.f, 8.f), kText.Sized(16));
    PlaceLabel(selfRowNode, rank == 32767 ? "无" : std::to_string(rank), engine::Vec2(-110.f, 20.f),
               kText.Sized(22).Color(engine::Color3B(255, 0, 0)));
    PlaceLabel(selfRowNode, caption, engine::Vec2(40.f, 28.f), kText.Sized(16));
    std::string shown;
    Func::formatToE(LadderMath::Whole(value), shown);
    PlaceLabel(selfRowNode, shown, engine::Vec2(40.f, 8.f), kText.Sized(16).Color(engine::Color3B(255, 0, 0)));
    PlaceLabel(selfRowNode, "奖励\n自动发放", engine::Vec2(100.f, -20.f), kText.Sized(16));
}

// ---- contest answers -----------------------------------------------------------------

void ToplistPanel::FreeRows(std::vector<TopListData*>& rows) {
    // Each release gives back the reference taken by new in newTopListData. The list showing these
    // rows must have been emptied first, as its cells work from them.
    for (TopListData* row : rows)
        if (row != nullptr) row->release();
    rows.clear();
}

void ToplistPanel::ClearAssistMap() { assistMap.clear(); }

// A new list item of that kind wrapping the element; the panel owns it.
TopListData* ToplistPanel::newTopListData(void* element, int flag) {
    TopListData* row = new TopListData();
    row->SetFlg(flag);
    row->SetData(element);
    return row;
}

template <class Res>
void ToplistPanel::TakeContest(Res* res, std::unique_ptr<Res>& held, std::vector<TopListData*>& rows, int flag) {
    // Ownership passes to the unique_ptr in held, so the dispatcher must not delete the message as
    // well.
    res->deleteAfterDispatch = false;
    MyPageList* list = ListOf(flag == TLDFLAG_ASF_MAIN ? kAsfMain : flag == TLDFLAG_ASF_HELP ? kAsfHelp : kAsfPlayer);
    // The order matters: the list drops its cells, then the rows go, and only then does reset
    // destroy the old response that the rows point into.
    if (list != nullptr) list->SetData({});
    FreeRows(rows);
    held.reset(res);
    // The page in the answer decides, not the one asked for: 3 becomes 2, and both 1 and 0 become
    // 0.
    page = std::max(0, static_cast<int>(static_cast<unsigned short>(res->GetPage())) - 1);
    auto* elements = res->GetPList();
    for (int i = 0; elements != nullptr && i < res->GetListLen(); ++i) {
        if (elements[i] == nullptr) continue;
        // Null elements are skipped, so the rows have no gaps and may be fewer than GetListLen.
        rows.push_back(newTopListData(elements[i], flag));
    }
}

void ToplistPanel::setASFMainData(CGAllianceStationFightMainTlsRes* res) {
    if (res == nullptr) return;
    TakeContest(res, asfMainRes, asfMainRows, TLDFLAG_ASF_MAIN);
    // The map still holds pointers into the response just replaced, so it is emptied before
    // anything reads it again.
    ClearAssistMap();
    CGAsfHelperElement* const* group = res->GetPGroupList();
    // Groups helpers by the alliance they support: main ids 7, 9, 7 give two helpers under 7 and
    // one under 9. This has to be finished before Refresh, because cells look up their helpers
    // while being filled.
    for (int i = 0; group != nullptr && i < res->GetGroupListLen(); ++i)
        if (group[i] != nullptr) assistMap[group[i]->GetMainAlliedId()].push_back(group[i]);
    Refresh();
}

void ToplistPanel::setASFHelpData(CGAllianceStationFightHelpTlsRes* res) {
    if (res == nullptr) return;
    TakeContest(res, asfHelpRes, asfHelpRows, TLDFLAG_ASF_HELP);
    Refresh();
}

void ToplistPanel::setASFPlayerData(CGAllianceStationFightAllPlayerRes* res) {
    if (res == nullptr) return;
    TakeContest(res, asfPlayerRes, asfPlayerRows, TLDFLAG_ASF_PLAYER);
    Refresh();
}

// Returns null rather than an empty list. The pointer leads into assistMap and holds until the
// next main ranking answer or the panel's end.
const std::vector<CGAsfHelperElement*>* ToplistPanel::getHelperVecByMainId(int allianceId) const {
    auto it = assistMap.find(allianceId);
    return it != assistMap.end() && !it->second.empty() ? &it->second : nullptr;
}

// ---- buttons ---------------------------------------------------------------------------

void ToplistPanel::OnIncomeAwardShow(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnShowTopListAward();
    SoundFactory::OnBtnClick();
}

void ToplistPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    // MainPanel remembers whether the rankings were opened from the alliance details, and each way
    // in has its own way of closing.
    if (root->IsTopListOpenByAllianceDetail()) root->OnHideTopListByAllianceDetail();
    else root->OnHideTopList();
}
