/*
 * Draws one skill of a driver as a list cell and starts its re-roll or upgrade. SetData rebuilds
 * the cell from scratch and keeps the skill in m_pSkill, which the click handlers read later. A
 * re-roll opens the random skill panel at once, while an upgrade asks first through ConfirmStep
 * and is sent by DoUpgradeSkill.
 */
#include "ui/train/CaptainSkillListCellRenderer.h"

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "static/StaticMgr.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenKit.h"
#include "ui/train/CaptainCards.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using C = CaptainSkillListCellRenderer;
using namespace screenkit;

}  // namespace

CaptainSkillListCellRenderer* CaptainSkillListCellRenderer::create() {
    return engine::createObject<CaptainSkillListCellRenderer>();
}

int CaptainSkillListCellRenderer::UpgradePrice(int skill, int level) {
    StaticCaptainSkillLevelBean* row = StaticMgr::GetCaptainSkillLevel(skill, level);
    if (row == nullptr) return -1;
    // The halved price is an integer division, so 25 becomes 12.
    const bool half = g_pGamePlayer != nullptr && g_pGamePlayer->IsCapSkillUpgradeHalf();
    return half ? row->Price / 2 : row->Price;
}

void CaptainSkillListCellRenderer::SetData(int index, void* item) {
    (void)index;
    removeAllChildrenWithCleanup(true);
    // The buttons were among the children just removed, so the old pointers must not be kept.
    m_pRandom = m_pUpgrade = nullptr;
    m_pSkill = static_cast<SkillData*>(item);
    // An entry without a positive skill id leaves the cell blank. Dropping m_pSkill makes the
    // click handlers return early.
    if (m_pSkill == nullptr || m_pSkill->GetSkillID() <= 0) {
        m_pSkill = nullptr;
        return;
    }
    const int id = m_pSkill->GetSkillID();
    const int level = m_pSkill->GetSkillLevel();
    StaticCaptainSkillBean* row = StaticMgr::GetCaptainSkill(id);
    PlaceBoxLabel(this, row != nullptr ? row->Name.c_str() : "", engine::Vec2(-85.f, 0.f), engine::Size(100.f, 64.f),
                  kText.Sized(18).Color(kBlack));
    if (id != CaptainSkillIndex_AutoSend) {
        StaticCaptainSkillLevelBean* lv = StaticMgr::GetCaptainSkillLevel(id, level);
        // Multiplier is in hundredths of a percent and the rest is cut off: 1250 shows as 12%.
        const int effect = lv != nullptr ? lv->Multiplier / 100 : 0;
        if (MyLabelTTF* eff =
                MyLabelTTF::createR(Fmt("%d%%", effect).c_str(), FN_HEITI, 18, engine::Size(60.f, 64.f), 2, 1)) {
            eff->SetColor(kBlack);
            eff->setPosition(-20.f, 0.f);
            addChild(eff, 2);
        }
    }
    PlaceBoxLabel(this, Fmt("等级：%d", level), engine::Vec2(80.f, 0.f), engine::Size(80.f, 64.f),
                  kText.Sized(18).Color(kBlack));
    const bool onTrain = captaincards::HasTrain(m_pSkill->GetCaptainData());
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    m_pRandom = captaincards::AddButton(menu, "a_goumai_up.png", "a_goumai_down.png", this,
                                        engine::handler(&C::OnClickRandomSkill), "洗技能", -225.f, 0.f);
    if (m_pRandom != nullptr) m_pRandom->setEnabled(!onTrain);
    // m_pUpgrade stays null for this skill, so users of GetUpgradeButton must expect that.
    if (id == CaptainSkillIndex_AutoSend) return;
    m_pUpgrade = captaincards::AddButton(menu, "sold_up.png", "sold_down.png", this,
                                         engine::handler(&C::OnClickUpgradeSkill), "升级", 220.f, 0.f);
    // Level 19 is the last that can still be raised; at kMaxLevel the button is off.
    if (m_pUpgrade != nullptr) m_pUpgrade->setEnabled(!onTrain && level < kMaxLevel);
}

void CaptainSkillListCellRenderer::OnClickRandomSkill(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pSkill == nullptr) return;
    if (MainPanel* root = UiRoot()) root->OnShowCaptainRandomSkillPanel(m_pSkill->GetSlotIndex(), m_pSkill);
}

void CaptainSkillListCellRenderer::OnClickUpgradeSkill(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pSkill == nullptr) return;
    StaticCaptainSkillLevelBean* lv =
        StaticMgr::GetCaptainSkillLevel(m_pSkill->GetSkillID(), m_pSkill->GetSkillLevel());
    // Priced by the row of the current level, the one the skill is leaving. A missing row gives -1
    // and no question is asked.
    const int price = UpgradePrice(m_pSkill->GetSkillID(), m_pSkill->GetSkillLevel());
    if (lv == nullptr || price < 0) return;
    ConfirmStep::Ask(this, Fmt("你是否花费%d点卷升级“%s”技能？", price, lv->Name.c_str()), &C::DoUpgradeSkill);
}

void CaptainSkillListCellRenderer::DoUpgradeSkill(engine::Ref*) {
    if (g_pGamePlayer == nullptr || m_pSkill == nullptr) return;
    // The skill is named by driver and slot only; neither its id nor the price is sent.
    g_pGamePlayer->CapSkillUpgradeReq(captaincards::IdOf(m_pSkill->GetCaptainData()), m_pSkill->GetSlotIndex());
}
