/*
 * Lets the player step through the skills a driver does not hold and asks for one of them to be
 * put into a given slot. FreshData has to run before the clicks mean anything: it takes the
 * driver's id from the open CaptainSkillPanel and fills m_vCandidates. onClickFreshSkill then
 * moves m_iCandidate along that list and sets m_iChosen and m_iPrice, which onClickSureSkill puts
 * into a question. Only a confirmed answer reaches DoSureSkill, which sends the request.
 */
#include "ui/train/CaptainRandomSkillPanel.h"

#include <algorithm>

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/ScreenKit.h"
#include "ui/train/CaptainSkillPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using R = CaptainRandomSkillPanel;
using namespace screenkit;

// The re-roll price of a skill row for a slot index 0..4 (columns 2..6).
int SlotPrice(const StaticCaptainSkillBean* row, int slot) {
    // A missing row and a slot outside 0..4 both give 0, so the label shows a price of 0 instead
    // of failing.
    if (row == nullptr) return 0;
    switch (slot) {
        case 0:
            return row->Col2;
        case 1:
            return row->Col3;
        case 2:
            return row->Col4;
        case 3:
            return row->Col5;
        case 4:
            return row->Col6;
        default:
            return 0;
    }
}

}  // namespace

CaptainRandomSkillPanel* CaptainRandomSkillPanel::create() { return engine::createObject<CaptainRandomSkillPanel>(); }

CaptainRandomSkillPanel::~CaptainRandomSkillPanel() { ReleaseSkills(); }

bool CaptainRandomSkillPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("CaptainRandomSkillPanel");
    return true;
}

void CaptainRandomSkillPanel::onEnter() {
    engine::Layer::onEnter();
    Build();
}

void CaptainRandomSkillPanel::Build() {
    // m_pCandidate doubles as the "already built" mark. Both onEnter and FreshData call Build,
    // whichever comes first, and without this check the second call would add every widget again.
    if (m_pCandidate != nullptr) return;
    if (engine::Node* bg = ScreenFrame::Picture("set_up_bg.png")) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, -1);
    }
    ScreenFrame::TwoLayerTitle(this, "洗技能", engine::Vec2(480.f, 460.f), 40.f);
    // m_iSlot counts from 0 and the title from 1, so slot 0 reads "技能槽1".
    m_pSlot = PlaceLabel(this, Fmt("技能槽%d", m_iSlot + 1), engine::Vec2(390.f, 400.f), kText.Sized(24).Color(kBlack));
    if (engine::Node* frame = ScreenFrame::Picture("changeskill.png")) {
        frame->setPosition(395.f, 370.f);
        addChild(frame, 1);
    }
    m_pCandidate = PlaceLabel(this, "切换技能", engine::Vec2(395.f, 370.f), kText.Sized(22).Color(kBlack));
    PlaceLabel(this, "消耗：", engine::Vec2(400.f, 300.f), kText.Sized(24).Color(kBlack));
    if (engine::Node* icon = ScreenFrame::Picture("diangjuanicon.png")) {
        icon->setPosition(440.f, 300.f);
        addChild(icon, 1);
    }
    m_pPrice = PlaceLabel(this, "0", engine::Vec2(510.f, 300.f), kText.Sized(22).Color(engine::Color3B(23, 208, 243)));
    if (m_pPrice != nullptr) m_pPrice->SetStoke(kBlack, 2, 255);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    if (MyButton* next =
            AddTo(menu, MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&R::onClickFreshSkill)),
                  580.f, 380.f))
        next->SetText("切换", FN_HAIBAO, 18, 2);
    AddTo(menu, MyButton::CIBRect(this, engine::handler(&R::onClickSureSkill), "确认", 24), 560.f, 210.f);
    AddTo(menu, MyButton::CIClose(this, engine::handler(&R::onClickClose)), 650.f, 450.f);
    Func::AdjustPos(this, false);
}

void CaptainRandomSkillPanel::ReleaseSkills() {
    // Pays back the retain that FreshData made for each entry. Clearing the list afterwards lets
    // the destructor run this again without a second release.
    for (SkillData* s : m_vDriverSkills) s->release();
    m_vDriverSkills.clear();
}

std::vector<int> CaptainRandomSkillPanel::Candidates(const std::vector<int>& held) {
    std::vector<int> out;
    const KeyVector<StaticCaptainSkillBean>* table = StaticMgr::GetCaptainSkillVec();
    if (table == nullptr) return out;
    // By key, so that a gap in the keys loses no skill and reads no empty row.
    for (const auto& entry : table->GetMap()) {
        // An id already in held is left out: rows with SkillID 1, 2, 3 and held {2} give {1, 3}.
        if (entry.second == nullptr) continue;
        const int id = entry.second->SkillID;
        if (std::find(held.begin(), held.end(), id) == held.end()) out.push_back(id);
    }
    return out;
}

void CaptainRandomSkillPanel::FreshData(int slotIndex, SkillData* skill) {
    Build();
    m_iSlot = slotIndex;
    m_pSkill = skill;
    // Must come before the loop below, which appends; otherwise skills of an earlier call would
    // stay in the list.
    ReleaseSkills();
    m_vCandidates.clear();
    // Starting at -1 makes the first click on "切换" land on index 0.
    m_iCandidate = -1;
    m_iChosen = -1;
    m_iPrice = 0;
    MainPanel* root = UiRoot();
    CaptainSkillPanel* owner = root != nullptr ? root->GetCaptainSkillPanel() : nullptr;
    // Without the skill panel the id is -1. If no driver is found, held stays empty and no skill
    // is ruled out.
    m_iCaptainId = owner != nullptr ? owner->GetGapTainID() : -1;
    CaptainData* captain = g_pGamePlayer != nullptr ? g_pGamePlayer->getCaptainDataByCapID(m_iCaptainId) : nullptr;
    std::vector<int> held;
    if (captain != nullptr) {
        for (SkillData* s : captain->getSkillVec()) {
            s->retain();
            m_vDriverSkills.push_back(s);
            held.push_back(s->GetSkillID());
        }
    }
    m_vCandidates = Candidates(held);
    SetText(m_pSlot, Fmt("技能槽%d", m_iSlot + 1));
}

void CaptainRandomSkillPanel::onClickFreshSkill(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_vCandidates.empty()) return;
    // Wraps at the end: with three candidates the index runs -1, 0, 1, 2, 0.
    m_iCandidate = m_iCandidate + 1 >= static_cast<int>(m_vCandidates.size()) ? 0 : m_iCandidate + 1;
    m_iChosen = m_vCandidates[static_cast<size_t>(m_iCandidate)];
    StaticCaptainSkillBean* row = StaticMgr::GetCaptainSkill(m_iChosen);
    SetText(m_pCandidate, row != nullptr ? row->Name : std::string());
    // The price depends on the slot as well as the skill, so the same skill can cost differently
    // in another slot.
    m_iPrice = SlotPrice(row, m_iSlot);
    SetText(m_pPrice, Fmt("%d", m_iPrice));
}

void CaptainRandomSkillPanel::onClickSureSkill(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // m_iChosen is -1 until "切换" has been clicked once, so there is nothing to confirm yet.
    if (m_iChosen < 0) {
        Notice("请切换技能");
        return;
    }
    ConfirmStep::Ask(this, Fmt("你是否花费%d点卷重置技能？重置后，当前技能等级将会变成1级！", m_iPrice),
                     &R::DoSureSkill);
}

void CaptainRandomSkillPanel::DoSureSkill(engine::Ref*) {
    // The state is checked again because the answer comes later than the click. The slot goes out
    // counted from 0, and the price is not sent.
    if (g_pGamePlayer != nullptr && m_iChosen >= 0) g_pGamePlayer->CapRandomSkillReq(m_iCaptainId, m_iSlot, m_iChosen);
}

void CaptainRandomSkillPanel::onClickClose(engine::Ref*) {
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->OnHideCaptainRandomSKillPanel();
}
