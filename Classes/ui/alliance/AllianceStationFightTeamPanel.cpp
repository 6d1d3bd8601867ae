/*
 * Lists the alliances that fight together in the city contest and offers the invite and quit
 * actions the player's role permits. setCurTeam takes over a server answer, works out the role,
 * joins the separate alliance, station and score lists into one AsfTeamRow per alliance and hands
 * the rows to the page list. setTopListTeam fills the same list with borrowed helper elements and
 * offers no actions. Both empty the list before clearVec frees the old rows, since the list is
 * given raw pointers to them. Create makes the cells, which read m_bMainAlliedLeader back through
 * the panel.
 */
#include "ui/alliance/AllianceStationFightTeamPanel.h"

#include <map>
#include <string>

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TopListData.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceStationFightTeamCellRenderer.h"
#include "ui/alliance/AsfTeamRow.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using P = AllianceStationFightTeamPanel;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);
const char* const kPlaceholder = "请输入公司编号";
}

AllianceStationFightTeamPanel::~AllianceStationFightTeamPanel() {
    // The order matters: the list lets go of the row pointers, then the rows are freed, then the
    // answer.
    if (m_pTeamList != nullptr) m_pTeamList->SetData(std::vector<void*>());
    clearVec();
    delete m_pGroupRes;
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

void AllianceStationFightTeamPanel::clearVec() {
    for (TopListData* row : m_vTeamRows) {
        // Only group rows own their data, an AsfTeamRow made in setCurTeam. Helper rows point at
        // elements lent to the panel, so for them just the TopListData wrapper is deleted.
        if (row->GetFlag() == TLDFLAG_ASF_GROUP) delete static_cast<AsfTeamRow*>(row->GetData());
        row->SetData(nullptr);
        delete row;
    }
    m_vTeamRows.clear();
}

ICellRenderer* AllianceStationFightTeamPanel::Create() { return AllianceStationFightTeamCellRenderer::create(); }

void AllianceStationFightTeamPanel::onEnter() {
    engine::Layer::onEnter();
    if (!m_bBuilt) Build();
}

void AllianceStationFightTeamPanel::Build() {
    m_bBuilt = true;
    ScreenFrame* frame = ScreenFrame::create("联盟援助", engine::Vec2(758.f, 496.f), ScreenFrame::kNine,
                                             engine::Size(576.f, 372.f), engine::Vec2(478.f, 530.f), 40.f);
    frame->SetOnClose(this, &P::OnClickClose);
    addChild(frame, 0);
    for (int k = 0; k < 3; ++k)
        m_aStationLabels[k] =
            PlaceLabel(this, "", engine::Vec2(520.f + 80.f * k, 470.f), kText.Sized(18).Color(kBlack));
    m_pTeamList = MyPageList::Create(3, 1, engine::Size(532.f, 88.f), this, false, nullptr, nullptr);
    m_pTeamList->setPosition(214.f, 180.f);
    addChild(m_pTeamList, 5);
    m_pBar = PageBar::create(2, engine::Vec2(180.f, 310.f), engine::Vec2(780.f, 310.f), engine::Vec2(-100.f, -100.f));
    m_pBar->Bind(m_pTeamList);
    m_pBar->SetArrowHandlers(this, &P::OnClickLeftBtn, &P::OnClickRightBtn);
    if (m_pBar->GetLabel() != nullptr) m_pBar->GetLabel()->setVisible(false);
    addChild(m_pBar, 10);
    m_pInviteInput = MakeInput(this, kPlaceholder, "Arial", 250.f, 9, kInputDigits, 400.f, 155.f);
    if (m_pInviteInput != nullptr) m_pInviteInput->setVisible(false);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    // Both buttons share one spot. No call of ShowControls asks for both at once, so they are not
    // shown on top of each other.
    m_pInviteButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickInvite), "邀请", 26), 620.f, 155.f);
    m_pQuitButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickQuit), "退出", 26), 620.f, 155.f);
    ShowControls(false, false);
    Func::AdjustPos(this, true);
}

void AllianceStationFightTeamPanel::OnShow() { setVisible(true); }

void AllianceStationFightTeamPanel::ShowControls(bool quit, bool invite) {
    if (m_pQuitButton != nullptr) m_pQuitButton->setVisible(quit);
    if (m_pInviteButton != nullptr) m_pInviteButton->setVisible(invite);
    if (m_pInviteInput != nullptr) m_pInviteInput->setVisible(invite);
}

void AllianceStationFightTeamPanel::setCurTeam(CGAllianceStationFightGroupRes* res) {
    if (res == nullptr) return;
    if (!m_bBuilt) Build();
    // The panel keeps the answer from here on, so the dispatcher must not delete it; it is freed
    // when a different answer replaces it or in the destructor.
    res->deleteAfterDispatch = false;
    if (m_pTeamList != nullptr) m_pTeamList->SetData(std::vector<void*>());
    clearVec();
    if (res != m_pGroupRes) delete m_pGroupRes;
    m_pGroupRes = res;
    ShowControls(false, false);
    m_bMainAlliedLeader = false;

    GamePlayer* player = g_pGamePlayer;
    AllianceMgr* mgr = player != nullptr ? player->GetAllianceMgr() : nullptr;
    CGAlliedInfoNotice* own = mgr != nullptr ? mgr->GetAin() : nullptr;
    const int ownAllied = own != nullptr ? own->GetAlliedID() : 0;
    const bool leader = mgr != nullptr && mgr->GetIsLeader();
    const int main = res->GetMainAlliedId();
    // If the group's main alliance is another one, say main 7 and own 9, the only action is to
    // leave, and only for the leader. If it is the own alliance or 0, the leader may invite, and
    // m_bMainAlliedLeader turns on the cells' remove buttons. The player named by GetMgrID may
    // invite too, but the mark stays false, so no remove buttons appear.
    if (main != 0 && main != ownAllied) {
        ShowControls(leader, false);
    } else if (leader) {
        m_bMainAlliedLeader = true;
        ShowControls(false, true);
    } else if (own != nullptr && own->GetMgrID() > 0 && own->GetMgrID() == OwnPlayerId()) {
        ShowControls(false, true);
    }

    // This is the full count from the answer, which can exceed the three stations shown below.
    m_iEffStationNum = res->GetMainStationListLen();
    int cities[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const CGAsfStationElement* e =
            k < res->GetMainStationListLen() && res->GetPMainStationList() != nullptr ? res->GetPMainStationList()[k]
                                                                                       : nullptr;
        // -1 marks a column without a station; the row loop skips the score lookup for it and
        // stores 0.
        cities[k] = e != nullptr ? U16(e->GetStationID()) : -1;
        StaticStationBean* row = e != nullptr ? StaticMgr::GetStation(cities[k]) : nullptr;
        SetText(m_aStationLabels[k], row != nullptr ? row->Name : std::string());
    }
    // Scores are keyed by alliance and station, so alliance 12 at station 5 is found under "12_5".
    // Station ids go through U16 here and in cities, so that the keys match. emplace keeps the
    // first score if a pair comes twice.
    std::map<std::string, double> scores;
    for (int i = 0; i < res->GetAssListLen() && res->GetPAssList() != nullptr; ++i)
        if (const CGAsfAlliedStationScoreElement* e = res->GetPAssList()[i])
            scores.emplace(Fmt("%d_%d", e->GetAlliedId(), U16(e->GetStationId())), e->GetScore());
    for (int i = 0; i < res->GetAListLen() && res->GetPAList() != nullptr; ++i) {
        const CGAsfAlliedElement* e = res->GetPAList()[i];
        if (e == nullptr) continue;
        auto* row = new AsfTeamRow();
        row->alliedId = e->GetAlliedId();
        row->alliedName = e->GetAlliedName();
        row->leaderId = e->GetLeaderID();
        for (int k = 0; k < 3; ++k) {
            auto it = cities[k] >= 0 ? scores.find(Fmt("%d_%d", row->alliedId, cities[k])) : scores.end();
            // A pair without an entry counts as 0, and the cell draws no text for a score of 0.
            // The cast drops any fraction.
            row->stationScore[k] = it != scores.end() ? static_cast<int64_t>(it->second) : 0;
        }
        auto* item = new TopListData();
        item->SetFlg(TLDFLAG_ASF_GROUP);
        item->SetData(row);
        m_vTeamRows.push_back(item);
    }
    // The rows are complete and m_bMainAlliedLeader is set by now; the cells need both when they
    // are filled.
    if (m_pTeamList != nullptr) m_pTeamList->SetData(std::vector<void*>(m_vTeamRows.begin(), m_vTeamRows.end()));
    if (m_pBar != nullptr) m_pBar->Refresh();
}

// Shows lent elements instead of the group answer. They are neither copied nor deleted here, so
// they must stay valid while the rows are listed. A null team gives an empty list, and the station
// labels are blanked in either case.
void AllianceStationFightTeamPanel::setTopListTeam(const std::vector<CGAsfHelperElement*>* team) {
    if (!m_bBuilt) Build();
    ShowControls(false, false);
    m_bMainAlliedLeader = false;
    if (m_pTeamList != nullptr) m_pTeamList->SetData(std::vector<void*>());
    clearVec();
    for (int k = 0; k < 3; ++k) SetText(m_aStationLabels[k], std::string());
    if (team != nullptr)
        for (CGAsfHelperElement* e : *team) {
            if (e == nullptr) continue;
            auto* item = new TopListData();
            item->SetFlg(TLDFLAG_ASF_GROUP_HELPER);
            item->SetData(e);
            m_vTeamRows.push_back(item);
        }
    if (m_pTeamList != nullptr) m_pTeamList->SetData(std::vector<void*>(m_vTeamRows.begin(), m_vTeamRows.end()));
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void AllianceStationFightTeamPanel::OnClickInvite(engine::Ref*) {
    // ShowControls hides the button when inviting is not allowed, and a click is then ignored.
    if (m_pInviteButton == nullptr || !m_pInviteButton->isVisible()) return;
    const std::string text = TextOf(m_pInviteInput);
    // The placeholder text counts as no input, in case the box hands it back as its content.
    if (text.empty() || text == kPlaceholder) {
        screens::HudTxt("公司编号不能为空");
        return;
    }
    int id = 0;
    if (!AllianceRules::ReadCompanyNumber(text, id)) {
        screens::HudTxt("错误的公司编号");
        return;
    }
    if (id == OwnPlayerId()) {
        screens::HudTxt("不能邀请自己");
        return;
    }
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStationFightInvite(id);
    SoundFactory::OnBtnClick();
}

void AllianceStationFightTeamPanel::OnClickQuit(engine::Ref*) {
    // This only asks; the request is sent from DoQuit once the player confirms.
    ConfirmStep::Ask(this, "是否要与其他联盟解除协助关系", &P::DoQuit);
    SoundFactory::OnBtnClick();
}

void AllianceStationFightTeamPanel::DoQuit(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStationFightQuitHelp();
    SoundFactory::OnBtnClick();
}

void AllianceStationFightTeamPanel::OnClickLeftBtn(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pTeamList != nullptr && m_pTeamList->HasPerPage()) m_pTeamList->PrePage();
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void AllianceStationFightTeamPanel::OnClickRightBtn(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pTeamList != nullptr && m_pTeamList->HasNextPage()) m_pTeamList->NextPage();
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void AllianceStationFightTeamPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideASFTeamPanel();
}
