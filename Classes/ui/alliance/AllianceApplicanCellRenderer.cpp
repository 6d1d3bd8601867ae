#include "ui/alliance/AllianceApplicanCellRenderer.h"

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = AllianceApplicanCellRenderer;
using namespace alliancescreens;

}  // namespace

AllianceApplicanCellRenderer* AllianceApplicanCellRenderer::create() {
    return engine::createObject<AllianceApplicanCellRenderer>();
}

AllianceApplicanCellRenderer::~AllianceApplicanCellRenderer() { DropHead(); }

void AllianceApplicanCellRenderer::DropHead() {
    if (g_pPHIManager != nullptr && m_iHeadId != 0) g_pPHIManager->RemoveCb(m_iHeadId, this);
    m_iHeadId = 0;
}

void AllianceApplicanCellRenderer::OnPhileOk(engine::Node*, void* data) {
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iHeadId, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceApplicanCellRenderer::SetData(int index, void* item) {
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
    const auto* applicant = static_cast<AllianceMgr::ApplicantItem*>(item);
    if (applicant == nullptr || applicant->element == nullptr) return;
    const CGAlliedApplicantListElement& e = *applicant->element;
    m_iPlayerId = e.GetApplicantID();
    const int own = OwnPlayerId();

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    m_pContainer->addChild(menu, 20);
    m_pActionButton = AddTo(menu, MyButton::create("upgrade_up.png", "upgrade_down.png", this,
                                                    engine::handler(&C::OnClickDeal)),
                            90.f, 0.f);
    if (m_pActionButton != nullptr) {
        m_pActionButton->SetText("处理", FN_HAIBAO, 23, 2);
        m_pActionButton->setEnabled(m_iPlayerId != own);
    }
    m_pVisitButton = AddTo(menu, MakeHeadButton(this, engine::handler(&C::OnClickVisit)), -100.f, -5.f);
    AddText(m_pContainer, Fmt("%d", applicant->number).c_str(), FN_HAIBAO, 18, -100.f, 32.f, kBlack,
            engine::Size(60.f, 18.f));
    AddText(m_pContainer, "昵称", FN_HAIBAO, 18, 0.f, 30.f, kYellow, engine::Size(140.f, 18.f));
    m_pNameLabel = AddText(m_pContainer, "？？？", FN_HEITI, 18, 0.f, 8.f, kWhite, engine::Size(140.f, 18.f));
    if (MyLabelTTF* ladder = AddText(m_pContainer,
                                     Fmt("天梯%d阶（%d级）", U16(e.GetStarLevel()), U16(e.GetLevel())).c_str(),
                                     FN_HEITI, 18, 0.f, -20.f, kWhite, engine::Size(121.f, 18.f)))
        ladder->SetStoke(kBlack, 2, 255);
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

void AllianceApplicanCellRenderer::OnClickDeal(engine::Ref*) {
    SoundFactory::OnBtnClick();
    ConfirmStep::Ask(this, Fmt("是否批准公司编号[%d]的申请", m_iPlayerId), &C::OnClickApprove, "批准", "拒绝",
                     &C::OnClickRefuse);
}

void AllianceApplicanCellRenderer::OnClickApprove(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedApproval(m_iPlayerId);
}

void AllianceApplicanCellRenderer::OnClickRefuse(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqRefusedApplicant(m_iPlayerId);
}

void AllianceApplicanCellRenderer::OnClickVisit(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ShowPlayerGarage(m_iPlayerId);
}
