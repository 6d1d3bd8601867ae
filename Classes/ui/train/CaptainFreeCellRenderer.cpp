/*
 * Draws a standby driver's card and turns its buttons into requests to the player object. SetData
 * stores the driver, and every later tap works on that stored pointer. Dismissing and appointing
 * first ask a question and send only the driver's bag id once it is confirmed; dismissing has one
 * guarded step more. Both do nothing in driver-board mode, while the skill button works in either
 * mode.
 */
#include "ui/train/CaptainFreeCellRenderer.h"

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/ScreenKit.h"
#include "ui/train/CaptainCards.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/CaptainSkillPanel.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

using C = CaptainFreeCellRenderer;
using screenkit::AddTo;
using screenkit::Fmt;

}  // namespace

CaptainFreeCellRenderer* CaptainFreeCellRenderer::create() { return engine::createObject<CaptainFreeCellRenderer>(); }

// A missing root or depot panel counts as "not in board mode", so the buttons then act normally.
bool CaptainFreeCellRenderer::InBoardMode() {
    MainPanel* root = UiRoot();
    CaptainGaragePanel* depot = root != nullptr ? root->GetCaptainGaragePanel() : nullptr;
    return depot != nullptr && depot->GetUseForCaptainBoard();
}

void CaptainFreeCellRenderer::SetData(int index, void* item) {
    (void)index;
    CardChrome::Begin(this);
    // Stored before the null test, so a card given no item also forgets its former driver and its
    // handlers have nothing to act on.
    m_pCaptain = static_cast<CaptainData*>(item);
    if (m_pCaptain == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    CardChrome::Background(this);
    captaincards::AddPortrait(this, m_pCaptain, -103.f, 16.f);
    captaincards::AddNameLine(this, m_pCaptain, -53.f, 50.f, 16.f);
    captaincards::AddPair(this, "梦想机车：", captaincards::DreamName(m_pCaptain), -33.f, 67.f, 15.f, 16.f);
    captaincards::AddPair(this, "工资：", Fmt("%d点卷", captaincards::Wage(m_pCaptain)), -53.f, 17.f, -11.f, 16.f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    captaincards::AddButton(menu, "a_goumai_up.png", "a_goumai_down.png", this, engine::handler(&C::OnClickSold),
                            "解雇", -90.f, -46.f);
    captaincards::AddButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickSkill), "技能", 11.f,
                            -46.f);
    captaincards::AddButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickAppoint), "上岗",
                            91.f, -46.f);
}

void CaptainFreeCellRenderer::OnClickSold(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The click sounds even when the tap is refused here.
    if (m_pCaptain == nullptr || InBoardMode()) return;
    ConfirmStep::Ask(this, Fmt("你确定要解雇%s吗？", captaincards::ClassName(m_pCaptain).c_str()), &C::DoSold0);
}

// The confirmed question lands here first; DoSold, which sends the request, is reached only
// through ConfirmStep::Guarded.
void CaptainFreeCellRenderer::DoSold0(engine::Ref*) { ConfirmStep::Guarded(this, &C::DoSold); }

void CaptainFreeCellRenderer::DoSold(engine::Ref*) {
    // Tested again because the answer comes later than the tap; the id is also read now, not when
    // the question was asked.
    if (g_pGamePlayer != nullptr && m_pCaptain != nullptr) g_pGamePlayer->CapSoldReq(captaincards::IdOf(m_pCaptain));
}

void CaptainFreeCellRenderer::OnClickSkill(engine::Ref*) {
    SoundFactory::OnBtnClick();
    captaincards::OpenSkills(m_pCaptain);
}

void CaptainFreeCellRenderer::OnClickAppoint(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pCaptain == nullptr || InBoardMode()) return;
    // The wage is worked out for the question's text only. The request carries no amount, so
    // changing the figure here changes what the player reads, not what is sent.
    ConfirmStep::Ask(this,
                     Fmt("你确定要花费%d点卷上岗%s吗？", captaincards::Wage(m_pCaptain),
                         captaincards::ClassName(m_pCaptain).c_str()),
                     &C::DoAppoint);
}

// Runs directly from the confirmed question, without the guarded step that dismissing has.
void CaptainFreeCellRenderer::DoAppoint(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_pCaptain != nullptr)
        g_pGamePlayer->CapSetWorkReq(captaincards::IdOf(m_pCaptain), 1);
}
