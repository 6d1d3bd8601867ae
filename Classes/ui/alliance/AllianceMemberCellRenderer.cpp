#include "ui/alliance/AllianceMemberCellRenderer.h"

#include <string>

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = AllianceMemberCellRenderer;
using namespace alliancescreens;

}  // namespace

AllianceMemberCellRenderer* AllianceMemberCellRenderer::create() {
    return engine::createObject<AllianceMemberCellRenderer>();
}

AllianceMemberCellRenderer::~AllianceMemberCellRenderer() { DropHead(); }

void AllianceMemberCellRenderer::DropHead() {
    if (g_pPHIManager != nullptr && m_iHeadId != 0) g_pPHIManager->RemoveCb(m_iHeadId, this);
    m_iHeadId = 0;
}

void AllianceMemberCellRenderer::OnPhileOk(engine::Node*, void* data) {
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iHeadId, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceMemberCellRenderer::SetData(int index, void* item) {
    (void)index;
    if (item != nullptr) m_pItem = item;
    DropHead();
    if (m_pContainer != nullptr) m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = engine::Node::create();
    addChild(m_pContainer, 10);
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_black_card.png")) m_pContainer->addChild(card);
    m_pActionButton = m_pVisitButton = nullptr;
    m_pNameLabel = nullptr;
    m_pAvatar = nullptr;
    const auto* member = static_cast<AllianceMgr::MemberItem*>(item);
    GamePlayer* player = g_pGamePlayer;
    if (member == nullptr || member->element == nullptr || player == nullptr) return;
    const CGAlliedMemberListElement& e = *member->element;
    m_iPlayerId = e.GetPlayerID();
    const int own = OwnPlayerId();
    AllianceMgr* mgr = player->GetAllianceMgr();
    const AllianceRules::Role viewer = AllianceRules::RoleOf(mgr->GetAin(), mgr->GetIsLeader(), own);
    const int leader = mgr->GetAin() != nullptr ? mgr->GetAin()->GetLeaderCustomerID() : 0;

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    m_pContainer->addChild(menu, 20);
    m_pActionButton = AddTo(menu, MyButton::create("upgrade_up.png", "upgrade_down.png", this,
                                                    engine::handler(&C::OnClickKick)),
                            90.f, 0.f);
    if (m_pActionButton != nullptr) {
        m_pActionButton->SetText("踢出\n联盟", FN_HAIBAO, 23, 2);
        m_pActionButton->setEnabled(AllianceRules::CanKick(viewer, own, leader, m_iPlayerId));
    }
    m_pVisitButton = AddTo(menu, MakeHeadButton(this, engine::handler(&C::OnClickVisit)), -100.f, -5.f);
    if (m_pVisitButton != nullptr) m_pVisitButton->setEnabled(m_iPlayerId != own);

    AddText(m_pContainer, Fmt("%d", member->number).c_str(), FN_HAIBAO, 18, -100.f, 32.f, kBlack,
            engine::Size(60.f, 18.f));
    if (MyLabelTTF* active = AddText(m_pContainer, Fmt("活跃:%d", U16(e.GetLevel())).c_str(), FN_HAIBAO, 18, 0.f,
                                     30.f, kWhite, engine::Size(121.f, 18.f)))
        active->SetStoke(kBlack, 2, 255);
    std::string contribution;
    Func::formatToE(static_cast<int64_t>(e.GetContributions()), contribution);
    AddText(m_pContainer, contribution.c_str(), FN_HEITI, 18, 0.f, 10.f, kYellow, engine::Size(121.f, 18.f));
    std::string login;
    Func::FmtDtDm3(static_cast<int64_t>(e.GetLoginDt()), login);
    AddText(m_pContainer, login.c_str(), FN_HEITI, 18, 0.f, -30.f, kWhite, engine::Size(150.f, 18.f));
    m_pNameLabel = AddText(m_pContainer, "？？？", FN_HEITI, 18, 0.f, -10.f, kWhite, engine::Size(130.f, 18.f));
    if (m_pNameLabel != nullptr) m_pNameLabel->setZOrder(40);
    m_pAvatar = AvatarLoader::create();
    if (m_pAvatar != nullptr) {
        m_pAvatar->Scale2(60.f, 60.f);
        m_pAvatar->SetAliasLabel(m_pNameLabel);
        m_pAvatar->setPosition(-100.f, -5.f);
        m_pContainer->addChild(m_pAvatar, 15);
        m_pAvatar->ShowDefault(m_iPlayerId);
    }
    if (g_pPHIManager != nullptr) {
        m_iHeadId = m_iPlayerId;
        g_pPHIManager->OptPhile(m_iHeadId, this, &C::OnPhileOk);
    }
}

void AllianceMemberCellRenderer::OnClickKick(engine::Ref*) {
    SoundFactory::OnBtnClick();
    ConfirmStep::Ask(this, Fmt("是否将公司编号[%d]的成员踢出联盟？", m_iPlayerId), &C::ConfirmedKick);
}

void AllianceMemberCellRenderer::ConfirmedKick(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedRemoveMember(m_iPlayerId);
}

void AllianceMemberCellRenderer::OnClickVisit(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ShowPlayerGarage(m_iPlayerId);
}
