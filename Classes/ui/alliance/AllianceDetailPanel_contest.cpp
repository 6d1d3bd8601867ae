// AllianceDetailPanel: the knock-out tab (the league's rounds and its
// pop-ups) and the city-contest tab (the contested cities with the
// alliance's score and marks, and the contest's pop-ups).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using P = AllianceDetailPanel;
using namespace alliancescreens;

// The caption is set only on a button that was really made. The result may be null, so
// FreshMatchUI checks the two buttons it keeps before using them.
MyButton* PlaceButton(MyMenu* menu, engine::Ref* target, engine::MenuHandler handler, const char* caption, float x,
                      float y) {
    MyButton* b = AddTo(menu,
                        MyButton::create("openstation_place_btn.png", "openstation_place_btn_down.png", target,
                                         handler),
                        x, y);
    if (b != nullptr) b->SetText(caption, FN_HAIBAO, 22, 0);
    return b;
}

// The menu sits at the node's origin, so its buttons are placed in the tab's own coordinates. At z
// 30 it lies above the page list, which both tabs add at z 5.
MyMenu* NewMenu(engine::Node* node) {
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    node->addChild(menu, 30);
    return menu;
}

}  // namespace

// ---- building ------------------------------------------------------------------------------------------

void AllianceDetailPanel::BuildMatchTab() {
    // Each tab hangs under a node of its own, kept in m_aNodes under the tab's index, so that the
    // whole tab can be reached through one pointer.
    engine::Node* node = engine::Node::create();
    addChild(node, 5);
    m_aNodes[kTabMatch] = node;
    MyMenu* menu = NewMenu(node);
    menu->SetTouchMenuSelector(this, engine::handler(&P::OnClickMenu));
    AddTo(menu, MyButton::create("guide_uip.png", "guide_down.png", this, engine::handler(&P::OnClickMatchRule)),
          150.f, 440.f);
    PlaceButton(menu, this, engine::handler(&P::OnClickMatchAward), "奖励", 250.f, 440.f);
    // These two buttons are kept because FreshMatchUI turns them on and off; the rule and award
    // buttons beside them are left alone.
    m_pMatchMyButton = PlaceButton(menu, this, engine::handler(&P::OnClickMatchMy), "我的赛况", 370.f, 440.f);
    m_pMatchTodayButton = PlaceButton(menu, this, engine::handler(&P::OnClickMatchToday), "今日赛况", 490.f, 440.f);
    PlaceBoxLabel(node, "当前淘汰赛等级：", engine::Vec2(640.f, 440.f), engine::Size(255.f, 30.f),
                  kText.Sized(20).Font(FN_HAIBAO).Color(kBlack));
    // "无" stands until FreshMatchUI knows a round above 0.
    m_pMatchLevelLabel = PlaceBoxLabel(node, "无", engine::Vec2(800.f, 440.f), engine::Size(150.f, 30.f),
                                       kText.Sized(20).Font(FN_HAIBAO).Color(kBlack));
    // The rounds are drawn by cells from m_matchCells, a member of the panel. The list is made
    // empty here, and the tab goes without it if it cannot be created.
    m_pMatchList = MyPageList::Create(6, 1, engine::Size(590.f, 50.f), &m_matchCells, true, nullptr, nullptr);
    if (m_pMatchList != nullptr) {
        m_pMatchList->setPosition(185.f, 115.f);
        node->addChild(m_pMatchList, 5);
    }
}

void AllianceDetailPanel::BuildCityTab() {
    engine::Node* node = engine::Node::create();
    addChild(node, 5);
    m_aNodes[kTabCityContest] = node;
    MyMenu* menu = NewMenu(node);
    menu->SetTouchMenuSelector(this, engine::handler(&P::OnClickMenu));
    AddTo(menu, MyButton::create("guide_uip.png", "guide_down.png", this, engine::handler(&P::OnClickCityRule)),
          150.f, 440.f);
    PlaceButton(menu, this, engine::handler(&P::OnClickCityHelp), "联盟援助", 270.f, 440.f);
    PlaceButton(menu, this, engine::handler(&P::OnClickCityAward), "奖励", 390.f, 440.f);
    PlaceButton(menu, this, engine::handler(&P::OnClickCitySendAward), "发放奖励", 510.f, 440.f);
    // Built like the knock-out list, but its data are the panel's own AllianceStationFightSignData
    // items, which refreshAllianceStationFight sets.
    m_pCityList = MyPageList::Create(5, 1, engine::Size(556.f, 67.f), &m_cityCells, true, nullptr, nullptr);
    if (m_pCityList != nullptr) {
        m_pCityList->setPosition(202.f, 80.f);
        node->addChild(m_pCityList, 5);
    }
}

// ---- the knock-out tab ----------------------------------------------------------------------------------------

void AllianceDetailPanel::FreshMatchUI(CGGetAllianceMatchLogRes* res) {
    if (res == nullptr) return;
    // Only the value 1 counts as a running match; with any other value both buttons that show
    // matches are disabled.
    const bool running = res->GetIsHaveMatch() == 1;
    if (m_pMatchMyButton != nullptr) m_pMatchMyButton->setEnabled(running);
    if (m_pMatchTodayButton != nullptr) m_pMatchTodayButton->setEnabled(running);
    AllianceMatchDataMgr* league = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMatchDataMgr() : nullptr;
    // Without a player or league data the round counts as 0, which leaves the label at "无" just as
    // a round of 0 from the league does.
    const int round = league != nullptr ? league->GetMyAllianceRound() : 0;
    std::string name = "无";
    if (round > 0) Func::GetAllianceMatchRoundName(round, name);
    SetText(m_pMatchLevelLabel, name);
    // The buttons and the label are set whatever the result is; only result 0 goes on to
    // RefreshData.
    if (U16(res->GetRes()) == 0) RefreshData();
}

void AllianceDetailPanel::OnClickMatchRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceMatchRulePanel();
}

void AllianceDetailPanel::OnClickMatchAward(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceMatchAwardPanel();
}

void AllianceDetailPanel::OnClickMatchMy(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceMatchListPanel(-2);
}

void AllianceDetailPanel::OnClickMatchToday(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Unlike the neighbouring buttons this one opens no panel itself; it only has the player send
    // the request.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGetMyAllianceMatch();
}

// ---- the city-contest tab -----------------------------------------------------------------------------------------

void AllianceDetailPanel::DropCityItems() {
    for (AllianceStationFightSignData* d : m_vCityItems) delete d;
    m_vCityItems.clear();
}

// A station without a recorded score gives 0. The lookup uses find, so asking never adds an entry
// to the map.
int64_t AllianceDetailPanel::getAsfMyScore(int stationId) const {
    auto it = m_mapMyScoreByStation.find(stationId);
    return it != m_mapMyScoreByStation.end() ? it->second : 0;
}

// Takes the contest's state from the answer, then rebuilds the city items from three sources and
// hands them to the list. A null answer changes nothing.
void AllianceDetailPanel::refreshAllianceStationFight(CGAllianceStationFightMyInfoRes* res) {
    if (res == nullptr) return;
    const int main = res->GetMainAlliedId();
    // True only when the answer names no main alliance, that is, when the id is exactly 0.
    m_bAsfSelfIsMain = main == 0;
    // With no main alliance the signed stations decide: three signed give 1, none gives 0. With a
    // main alliance the ids decide: main 7 and own id 7 give 1, main 7 and own id 9 give 2.
    if (main < 1) m_iAsfState = res->GetSignStationListLen() > 0 ? 1 : 0;
    else m_iAsfState = main == res->GetAlliedId() ? 1 : 2;
    m_iAsfSignNum = res->GetSignStationListLen();
    // The array pointer is tested as well as the length, and null entries are skipped; the two
    // loops over the answer below do the same.
    for (int i = 0; i < res->GetMyScoreListLen() && res->GetPMyScoreList() != nullptr; ++i)
        if (const CGAsfScoreElement* e = res->GetPMyScoreList()[i])
            m_mapMyScoreByStation[U16(e->GetStationID())] = SafeNum::ToInt<int64_t>(e->GetScore());

    // Each station once: the main alliance's, then other scored ones, then
    // the rest of the static table.
    if (m_pCityList != nullptr) m_pCityList->SetData(std::vector<void*>());
    DropCityItems();
    std::map<int, AllianceStationFightSignData*> byStation;
    // Finds the station's item or makes it on first mention. New items go to the end of
    // m_vCityItems, so the order of first mention is the order shown. With main stations 3 and 5,
    // scores for 5 and 8 and table rows 1, 3, 5 and 8, the list reads 3, 5, 8, 1.
    auto item = [&](int station) {
        auto it = byStation.find(station);
        if (it != byStation.end()) return it->second;
        auto* d = new AllianceStationFightSignData();
        d->stationId = station;
        m_vCityItems.push_back(d);
        byStation[station] = d;
        return d;
    };
    for (int i = 0; i < res->GetMainStationListLen() && res->GetPMainStationList() != nullptr; ++i)
        if (const CGAsfStationElement* e = res->GetPMainStationList()[i]) {
            AllianceStationFightSignData* d = item(U16(e->GetStationID()));
            d->joined = true;
            d->mainStation = true;
        }
    // A station already listed as a main one keeps its place and its marks and only gains the
    // score.
    for (int i = 0; i < res->GetStationScoreListLen() && res->GetPStationScoreList() != nullptr; ++i)
        if (const CGAsfStationScoreElement* e = res->GetPStationScoreList()[i])
            item(U16(e->GetStationID()))->score = SafeNum::ToInt<int64_t>(e->GetScore());
    // The table adds the stations not mentioned so far and gives those already listed their
    // contestIdx, so this loop must run over every row and not just the new ones.
    if (const KeyVector<StaticAllianceStationFightAwardBean>* rows = StaticMgr::GetAllianceStationFightAwardKV())
        for (StaticAllianceStationFightAwardBean* row : rows->GetVec())
            if (row != nullptr) item(row->StationID)->contestIdx = row->Idx;
    // The list gets a vector of copied pointers; the objects still belong to m_vCityItems.
    if (m_pCityList != nullptr)
        m_pCityList->SetData(std::vector<void*>(m_vCityItems.begin(), m_vCityItems.end()));
    // The number of cities may have changed, so the page arrows are set again after the new data
    // is in.
    RefreshArrowBtnStatus();
}

void AllianceDetailPanel::OnClickCityRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(1);
}

// Only sends a request, as OnClickCitySendAward does; without a player the tap just makes its
// sound.
void AllianceDetailPanel::OnClickCityHelp(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStationFightGroup();
}

void AllianceDetailPanel::OnClickCityAward(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowASFAwardPanel();
}

void AllianceDetailPanel::OnClickCitySendAward(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStationFightAward();
}
