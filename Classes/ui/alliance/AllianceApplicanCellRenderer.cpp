/*
 * Builds an applicant's card and turns the answer to its question into a request. SetData
 * remembers the applicant's id and lays out the labels and buttons anew; OnClickDeal then asks,
 * and either answer sends that id through the player object. The card changes nothing in the
 * applicant list itself.
 */
#include "ui/alliance/AllianceApplicanCellRenderer.h"

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using C = AllianceApplicanCellRenderer;
using namespace alliancescreens;

}  // namespace

AllianceApplicanCellRenderer* AllianceApplicanCellRenderer::create() {
    return engine::createObject<AllianceApplicanCellRenderer>();
}

void AllianceApplicanCellRenderer::SetData(int, void* item) {
    // Comes before the null tests, so a slot without an applicant goes through it too.
    Restart();
    const auto* applicant = static_cast<AllianceMgr::ApplicantItem*>(item);
    if (applicant == nullptr || applicant->element == nullptr) return;
    const CGAlliedApplicantListElement& e = *applicant->element;
    // Stored before the buttons are made, because the next line compares it with the player's own
    // id and the click handlers read it later.
    m_iPlayerId = e.GetApplicantID();
    AddButtons(engine::handler(&C::OnClickDeal), "处理", m_iPlayerId != OwnPlayerId(), true);
    AddNumber(applicant->number);
    PlaceBoxLabel(m_pContainer, "昵称", engine::Vec2(0.f, 30.f), engine::Size(140.f, 18.f),
                  kText.Sized(18).Font(FN_HAIBAO).Color(kYellow));
    // Starts as question marks because no name is read from the element here; the label is handed
    // to AddHead at the end.
    MyLabelTTF* name = PlaceBoxLabel(m_pContainer, "？？？", engine::Vec2(0.f, 8.f), engine::Size(140.f, 18.f),
                                     kText.Sized(18).Color(kWhite));
    if (MyLabelTTF* ladder =
            PlaceBoxLabel(m_pContainer, Fmt("天梯%d阶（%d级）", U16(e.GetStarLevel()), U16(e.GetLevel())),
                          engine::Vec2(0.f, -20.f), engine::Size(121.f, 18.f), kText.Sized(18).Color(kWhite)))
        ladder->SetStoke(kBlack, 2, 255);
    AddHead(name);
}

void AllianceApplicanCellRenderer::OnClickDeal(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // "拒绝" has its own handler and sends a refusal; it does not merely cancel the question.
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
