/*
 * Fills one member's cell on the alliance's member list and handles the kick button. SetData
 * resets the cell, works out the viewer's role, then adds the buttons, figures and head. A kick
 * takes two steps: the click only asks for confirmation, and the confirmed step sends the request
 * for the id that SetData stored.
 */
#include "ui/alliance/AllianceMemberCellRenderer.h"

#include <string>

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using C = AllianceMemberCellRenderer;
using namespace alliancescreens;

}  // namespace

AllianceMemberCellRenderer* AllianceMemberCellRenderer::create() {
    return engine::createObject<AllianceMemberCellRenderer>();
}

void AllianceMemberCellRenderer::SetData(int, void* item) {
    Restart();
    const auto* member = static_cast<AllianceMgr::MemberItem*>(item);
    GamePlayer* player = g_pGamePlayer;
    // With no member, element or player, the cell stays as Restart left it.
    if (member == nullptr || member->element == nullptr || player == nullptr) return;
    const CGAlliedMemberListElement& e = *member->element;
    m_iPlayerId = e.GetPlayerID();
    const int own = OwnPlayerId();
    AllianceMgr* mgr = player->GetAllianceMgr();
    const AllianceRules::Role viewer = AllianceRules::RoleOf(mgr->GetAin(), mgr->GetIsLeader(), own);
    // Stays 0 when the manager holds no alliance info.
    const int leader = mgr->GetAin() != nullptr ? mgr->GetAin()->GetLeaderCustomerID() : 0;
    // The rule gets the viewer's role and id, the leader's id and this member's id. The last
    // argument is false on the viewer's own cell.
    AddButtons(engine::handler(&C::OnClickKick), "踢出\n联盟", AllianceRules::CanKick(viewer, own, leader, m_iPlayerId),
               m_iPlayerId != own);
    AddNumber(member->number);
    if (MyLabelTTF* active = PlaceBoxLabel(m_pContainer, Fmt("活跃:%d", U16(e.GetLevel())), engine::Vec2(0.f, 30.f),
                                           engine::Size(121.f, 18.f), kText.Sized(18).Font(FN_HAIBAO).Color(kWhite)))
        active->SetStoke(kBlack, 2, 255);
    std::string contribution;
    Func::formatToE(SafeNum::ToInt<int64_t>(e.GetContributions()), contribution);
    PlaceBoxLabel(m_pContainer, contribution, engine::Vec2(0.f, 10.f), engine::Size(121.f, 18.f),
                  kText.Sized(18).Color(kYellow));
    std::string login;
    Func::FmtDtDm3(SafeNum::ToTime(e.GetLoginDt()), login);
    PlaceBoxLabel(m_pContainer, login, engine::Vec2(0.f, -30.f), engine::Size(150.f, 18.f),
                  kText.Sized(18).Color(kWhite));
    // The name is not taken from the member element: the label starts with a placeholder and is
    // passed on to AddHead.
    MyLabelTTF* name = PlaceBoxLabel(m_pContainer, "？？？", engine::Vec2(0.f, -10.f), engine::Size(130.f, 18.f),
                                     kText.Sized(18).Color(kWhite));
    // Raised from the usual z 2 to 40, above the cell's other labels.
    if (name != nullptr) name->setZOrder(40);
    AddHead(name);
}

void AllianceMemberCellRenderer::OnClickKick(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Nothing is sent yet; the question names the id so that the player can check who is meant.
    ConfirmStep::Ask(this, Fmt("是否将公司编号[%d]的成员踢出联盟？", m_iPlayerId), &C::ConfirmedKick);
}

// Reached through the confirmation set up in OnClickKick, and does nothing when there is no
// player.
void AllianceMemberCellRenderer::ConfirmedKick(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedRemoveMember(m_iPlayerId);
}
