/*
 * Shows the contest awards an alliance holds and lets its leader give one to a company by number.
 * Fresh takes over the server's answer, gathers its non-null awards in m_vAwards and puts the
 * first three on buttons; a button goes through Select to DoSelectCity, which fills the labels and
 * sets the confirm button. Giving takes two steps: OnClickGiveAward checks the input and asks,
 * then OnClickGiveAwardOK sends the request. m_iSelected is 1-based, with 0 for no award, so award
 * n is m_vAwards[n - 1].
 */
#include "ui/alliance/AllianceStationFightSendAwardPanel.h"

#include <string>

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using P = AllianceStationFightSendAwardPanel;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);
// Gives an empty name for a station number of 0 or below, and also for one the table lacks.
// StationOfIdx returns 0 for an unknown index, so such an award shows a blank city.
std::string StationName(int station) {
    StaticStationBean* row = station > 0 ? StaticMgr::GetStation(station) : nullptr;
    return row != nullptr ? row->Name : std::string();
}
}  // namespace

// m_vAwards points into m_pAwardRes, so the pointers are dropped before the answer is deleted. The
// confirm box was given this panel as its target and is told to let go of it.
AllianceStationFightSendAwardPanel::~AllianceStationFightSendAwardPanel() {
    m_vAwards.clear();
    delete m_pAwardRes;
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

// The first award row, in file order, of that contest index.
StaticAllianceStationFightAwardBean* AllianceStationFightSendAwardPanel::getSasfabByIdx(int idx) {
    const KeyVector<StaticAllianceStationFightAwardBean>* rows = StaticMgr::GetAllianceStationFightAwardKV();
    if (rows != nullptr)
        for (StaticAllianceStationFightAwardBean* row : rows->GetVec())
            if (row != nullptr && row->Idx == idx) return row;
    return nullptr;
}

int AllianceStationFightSendAwardPanel::StationOfIdx(int idx) {
    const StaticAllianceStationFightAwardBean* row = getSasfabByIdx(idx);
    return row != nullptr ? row->StationID : 0;
}

void AllianceStationFightSendAwardPanel::onEnter() {
    FlyPanel::onEnter();
    // onEnter can run more than once, and Fresh may have built the panel before it; m_bBuilt keeps
    // the children from being added twice.
    if (!m_bBuilt) Build();
}

void AllianceStationFightSendAwardPanel::Build() {
    m_bBuilt = true;
    ScreenFrame* frame = ScreenFrame::create("奖励发放", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &P::OnClickClose);
    addChild(frame, 0);
    if (engine::Sprite* bg = ScreenFrame::Picture("pic/zhengduosai_award_bg.png")) {
        bg->setPosition(480.f, 300.f);
        addChild(bg, 1);
    }
    m_pCityLabel = PlaceLabel(this, "请选择城市", engine::Vec2(400.f, 300.f), kText.Sized(18).Color(kBlack));
    m_pCountLabel = PlaceLabel(this, "0个", engine::Vec2(560.f, 300.f), kText.Sized(18).Color(kBlack));
    m_pIdInput = MakeInput(this, "请输入公司编号", "Arial", 240.f, 10, kInputDigits, 430.f, 220.f);
    m_pNoAwardLabel = PlaceLabel(this, "没有奖励了", engine::Vec2(480.f, 380.f), kText.Sized(24).Color(kBlack));
    if (m_pNoAwardLabel != nullptr) m_pNoAwardLabel->setVisible(false);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    const engine::MenuHandler picks[3] = {engine::handler(&P::OnClick1), engine::handler(&P::OnClick2),
                                          engine::handler(&P::OnClick3)};
    // The buttons stand 150 apart, at x 330, 480 and 630, and stay hidden and disabled until Fresh
    // finds an award for them.
    for (int i = 0; i < 3; ++i) {
        m_aCityButtons[i] = AddTo(menu, MyButton::CIBRect(this, picks[i], "", 20), 330.f + 150.f * i, 380.f);
        if (m_aCityButtons[i] != nullptr) {
            m_aCityButtons[i]->setEnabled(false);
            m_aCityButtons[i]->setVisible(false);
        }
    }
    m_pGiveButton = AddTo(menu,
                          MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&P::OnClickGiveAward)),
                          640.f, 220.f);
    if (m_pGiveButton != nullptr) {
        m_pGiveButton->SetText("确定", FN_HAIBAO, 22, 0);
        m_pGiveButton->setEnabled(false);
    }
    Func::AdjustPos(this, true);
}

void AllianceStationFightSendAwardPanel::OnShow() {
    setVisible(true);
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void AllianceStationFightSendAwardPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

bool AllianceStationFightSendAwardPanel::IsLeader() const {
    return g_pGamePlayer != nullptr && g_pGamePlayer->GetAllianceMgr()->GetIsLeader();
}

void AllianceStationFightSendAwardPanel::Fresh(CGAllianceStationFightAwardRes* res) {
    if (res == nullptr) return;
    if (!m_bBuilt) Build();
    // Clearing the flag keeps the dispatcher from deleting the answer, because m_vAwards goes on
    // pointing at its elements. From here on the panel owns it and deletes it when another answer
    // comes or in the destructor.
    res->deleteAfterDispatch = false;
    m_vAwards.clear();
    // If the same answer is passed again it must not be deleted, as it is about to be read.
    if (res != m_pAwardRes) delete m_pAwardRes;
    m_pAwardRes = res;
    for (MyButton* b : m_aCityButtons)
        if (b != nullptr) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    for (int i = 0; i < res->GetListLen() && res->GetPList() != nullptr; ++i) {
        CGAllianceStationFightAwardElement* e = res->GetPList()[i];
        if (e == nullptr) continue;
        // Null entries are skipped, so the buttons follow m_vAwards and not the server's list: for
        // A, null, B the second button shows B and Select(2) picks B. From the fourth on, an award
        // is kept but gets no button.
        const size_t n = m_vAwards.size();
        m_vAwards.push_back(e);
        if (n < 3 && m_aCityButtons[n] != nullptr) {
            m_aCityButtons[n]->SetText(StationName(StationOfIdx(e->GetIdx())).c_str(), FN_HAIBAO, 20, 0);
            m_aCityButtons[n]->setVisible(true);
            m_aCityButtons[n]->setEnabled(e->GetNum() != 0);
        }
    }
    // Disabled first; DoSelectCity below enables it again only for an award with a count above 0.
    if (m_pGiveButton != nullptr) m_pGiveButton->setEnabled(false);
    const int count = static_cast<int>(m_vAwards.size());
    // The earlier choice survives a refresh while it is still in range. With 3 selected and two
    // awards left it falls back to 1; with none left it becomes 0.
    if (count == 0) m_iSelected = 0;
    else if (m_iSelected == 0 || m_iSelected > count) m_iSelected = 1;
    const bool show = m_iSelected > 0 && IsLeader();
    if (m_pIdInput != nullptr) m_pIdInput->setVisible(show);
    if (m_pGiveButton != nullptr) m_pGiveButton->setVisible(show);
    if (m_iSelected > 0) {
        DoSelectCity();
    } else {
        SetText(m_pCityLabel, "请选择城市");
        SetText(m_pCountLabel, "0");
    }
    if (m_pNoAwardLabel != nullptr) m_pNoAwardLabel->setVisible(m_vAwards.empty());
}

void AllianceStationFightSendAwardPanel::Select(int n) {
    SoundFactory::OnBtnClick();
    if (n < 1 || n > static_cast<int>(m_vAwards.size())) return;
    m_iSelected = n;
    DoSelectCity();
}

void AllianceStationFightSendAwardPanel::OnClick1(engine::Ref*) { Select(1); }
void AllianceStationFightSendAwardPanel::OnClick2(engine::Ref*) { Select(2); }
void AllianceStationFightSendAwardPanel::OnClick3(engine::Ref*) { Select(3); }

void AllianceStationFightSendAwardPanel::DoSelectCity() {
    if (m_iSelected < 1 || m_iSelected > static_cast<int>(m_vAwards.size())) return;
    const CGAllianceStationFightAwardElement* e = m_vAwards[m_iSelected - 1];
    SetText(m_pCityLabel, StationName(StationOfIdx(e->GetIdx())));
    SetText(m_pCountLabel, Fmt("%d个", e->GetNum()));
    if (m_pGiveButton != nullptr) m_pGiveButton->setEnabled(e->GetNum() > 0);
}

void AllianceStationFightSendAwardPanel::OnClickGiveAward(engine::Ref*) {
    if (!IsLeader()) {
        Notice("只有盟主才有权限");
        return;
    }
    const std::string text = TextOf(m_pIdInput);
    int id = 0;
    // An empty box counts as 0; a number beyond 32 bits is no company.
    if (!text.empty() && !AllianceRules::ReadCompanyNumber(text, id)) id = 0;
    // The number is kept in a member because the input is cleared below, before the player has
    // answered the question; OnClickGiveAwardOK reads it from here.
    m_iTargetId = id;
    if (m_iTargetId <= 0 || m_iSelected < 1 || m_iSelected > static_cast<int>(m_vAwards.size())) {
        Notice("输入信息无效");
    } else {
        const CGAllianceStationFightAwardElement* e = m_vAwards[m_iSelected - 1];
        ConfirmStep::Ask(this,
                         Fmt("确定把联盟城市争夺战“%s”的奖励发给公司编号：%d吗？",
                             StationName(StationOfIdx(e->GetIdx())).c_str(), m_iTargetId),
                         &P::OnClickGiveAwardOK);
    }
    if (m_pIdInput != nullptr) m_pIdInput->setContentStr("");
    SoundFactory::OnBtnClick();
}

void AllianceStationFightSendAwardPanel::OnClickGiveAwardOK(engine::Ref*) {
    // Fresh may have replaced the list while the question was open, so the range is checked again
    // before indexing.
    if (m_iSelected < 1 || m_iSelected > static_cast<int>(m_vAwards.size()) || g_pGamePlayer == nullptr) return;
    g_pGamePlayer->reqAllianceStationFightSendAward(m_vAwards[m_iSelected - 1]->GetIdx(), m_iTargetId);
}

void AllianceStationFightSendAwardPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideASFSendAwardPanel();
}
