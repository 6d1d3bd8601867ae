#include "ui/alliance/AllianceApplicanCellRenderer.h"

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = AllianceApplicanCellRenderer;
using namespace alliancescreens;

}  // namespace

AllianceApplicanCellRenderer* AllianceApplicanCellRenderer::create() {
    return engine::createObject<AllianceApplicanCellRenderer>();
}

void AllianceApplicanCellRenderer::SetData(int, void* item) {
    Restart();
    const auto* applicant = static_cast<AllianceMgr::ApplicantItem*>(item);
    if (applicant == nullptr || applicant->element == nullptr) return;
    const CGAlliedApplicantListElement& e = *applicant->element;
    m_iPlayerId = e.GetApplicantID();
    AddButtons(engine::handler(&C::OnClickDeal), "处理", m_iPlayerId != OwnPlayerId(), true);
    AddNumber(applicant->number);
    AddText(m_pContainer, "昵称", FN_HAIBAO, 18, 0.f, 30.f, kYellow, engine::Size(140.f, 18.f));
    MyLabelTTF* name = AddText(m_pContainer, "？？？", FN_HEITI, 18, 0.f, 8.f, kWhite, engine::Size(140.f, 18.f));
    if (MyLabelTTF* ladder = AddText(m_pContainer,
                                     Fmt("天梯%d阶（%d级）", U16(e.GetStarLevel()), U16(e.GetLevel())).c_str(),
                                     FN_HEITI, 18, 0.f, -20.f, kWhite, engine::Size(121.f, 18.f)))
        ladder->SetStoke(kBlack, 2, 255);
    AddHead(name);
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
