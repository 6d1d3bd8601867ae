// AllianceDetailPanel: the manage tab, where the leader and the deputy
// switch recruiting, open the applications, pay the management fee, raise
// the member limit and invite players.
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/alliance/AllianceCreatePanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/TabGroup.h"
#include "sprites/Sprite.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using P = AllianceDetailPanel;
using namespace alliancescreens;

// Both images of a toggle of the group tap or not.
void EnableItem(TabGroup* group, int index, bool on) {
    // Both images are set so that the toggle stays enabled or disabled whichever of them the
    // selection shows. A missing group or image is passed over.
    if (group == nullptr) return;
    if (MyButton* up = group->GetUp(index)) up->setEnabled(on);
    if (MyButton* down = group->GetDown(index)) down->setEnabled(on);
}

}  // namespace

// Lays out the tab once, with sample texts in the labels that change; ShowManageHalf later fills
// in the real ones. The invite input is not made here, since ShowManageHalf creates and removes it
// as the view demands.
void AllianceDetailPanel::BuildManageTab() {
    engine::Node* node = engine::Node::create();
    addChild(node, 5);
    m_aNodes[kTabManage] = node;
    PlaceBoxLabel(node, "注：管理欠费不影响联盟活动获奖，但无法进行联盟管理！", engine::Vec2(830.f, 300.f),
                  engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(node, "是否接受入盟申请:", engine::Vec2(200.f, 430.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(node, "是", engine::Vec2(372.f, 430.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(node, "否", engine::Vec2(462.f, 430.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(node, "入盟申请:", engine::Vec2(580.f, 430.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pApplicantCountLabel = PlaceLabel(node, "9999条申请", engine::Vec2(700.f, 430.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(node, "联盟管理费截止时间:", engine::Vec2(200.f, 385.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pFeeDeadlineLabel =
        PlaceLabel(node, "2014年12月30日23点55分", engine::Vec2(440.f, 385.f), kText.Sized(18).Color(kBlack));
    m_pFeeExpiredLabel =
        PlaceLabel(node, "(已到期，请及时交纳！)", engine::Vec2(640.f, 385.f), kText.Sized(18).Color(kRed));
    // Hidden until ShowManageHalf finds the fee expired.
    if (m_pFeeExpiredLabel != nullptr) m_pFeeExpiredLabel->setVisible(false);
    PlaceLabel(node, "联盟成员数上限", engine::Vec2(200.f, 340.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(node, "扩充费：", engine::Vec2(200.f, 200.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pImproveFeeLabel = PlaceLabel(node, "9999宝石", engine::Vec2(300.f, 200.f), kText.Sized(18).Color(kYellow));
    PlaceLabel(node, "维护费：", engine::Vec2(420.f, 200.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pUpkeepFeeLabel = PlaceLabel(node, "9999宝石", engine::Vec2(520.f, 200.f), kText.Sized(18).Color(kYellow));
    PlaceLabel(node, "邀请玩家入盟", engine::Vec2(200.f, 150.f), kText.Sized(20).Color(kBlack));

    MyMenu* menu = MyMenu::create();
    // Stopping here leaves the buttons, the check boxes and the radios null, which is one reason
    // why ShowManageHalf tests each of them.
    if (menu == nullptr) return;
    menu->setPosition(0.f, 0.f);
    node->addChild(menu, 30);
    // The two check boxes, each a frame under its toggle; "是" at the start.
    for (float x : {340.f, 430.f})
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("set_up_fuxuan_frame.png")) {
            // One step below the toggles at z 30, and at the same two positions, so that the tick
            // is drawn over its frame.
            frame->setPosition(x, 430.f);
            node->addChild(frame, 29);
        }
    m_pRecruit = TabGroup::createFrames("set_up_fuxuan_frame.png", "set_up_fuxuan.png");
    // The order of adding gives the index the handlers receive: 0 is "是" at x 340, 1 is "否" at x
    // 430.
    m_pRecruit->Add(nullptr, engine::Vec2(340.f, 430.f));
    m_pRecruit->Add(nullptr, engine::Vec2(430.f, 430.f));
    // Selected before the handler is attached, so building the tab sends no recruit request.
    m_pRecruit->Select(0, false);
    m_pRecruit->SetOnSelect(this, &P::OnClickChangeRecruitStatus);
    // A pair of check boxes: the click sound on every tap, no tab sound.
    m_pRecruit->SetTabSound(false);
    m_pRecruit->SetOnReselect(this, &P::OnRecruitBoxAgain);
    node->addChild(m_pRecruit, 30);
    m_pInviteButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickSendInvited), "发出邀请", 24),
                            200.f, 95.f);
    m_pDealApplyButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickDealApply), "处理申请", 24),
                               360.f, 95.f);
    m_pPayFeeButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickPayMgrFee), "管理支付", 24),
                            520.f, 95.f);
    m_pImproveButton = AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickImprove), "扩充支付", 24),
                             680.f, 95.f);

    // The radios come from the create panel's own builder. Tag t stands for t * 10 + 10 members,
    // so the ten tags 0 to 9 offer 10 to 100.
    m_pRadios = AllianceCreatePanel::NewAlRadios(150.f, 295.f, 110.f, 45.f);
    m_pRadios->SetOnSelect(this, &P::OnClickARadio);
    node->addChild(m_pRadios, 30);
}

// Brings the tab in line with the alliance's information. AllianceRules::ManageViewOf makes the
// decisions from the information, the player's role, the alliance manager and the server's time;
// this method only carries them over to the controls, so a change of the rules belongs there.
void AllianceDetailPanel::ShowManageHalf(const CGAlliedInfoNotice& info) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    const AllianceRules::Role role = Role();
    const AllianceRules::ManageView_t v =
        AllianceRules::ManageViewOf(info, role, *player->GetAllianceMgr(), player->GetSvrTm());
    SetText(m_pFeeDeadlineLabel, v.deadline);
    if (m_pFeeExpiredLabel != nullptr) m_pFeeExpiredLabel->setVisible(v.expired);
    // This shows the known status and is not a choice by the player; OnClickChangeRecruitStatus
    // running here would send that status straight back as a request.
    if (m_pRecruit != nullptr) m_pRecruit->Select(v.recruitNo ? 1 : 0, false);
    EnableItem(m_pRecruit, 0, v.recruitEnabled);
    EnableItem(m_pRecruit, 1, v.recruitEnabled);
    if (v.inviteInput) {
        // An input that is already there is reset and used again, so repeated refreshes never
        // stack a second one on the tab.
        if (m_pInviteInput != nullptr) m_pInviteInput->Reset();
        else
            m_pInviteInput =
                MakeInput(m_aNodes[kTabManage], "点击输入公司编号", FN_HEITI, 156.f, 15, kInputName, 360.f, 150.f);
    } else if (m_pInviteInput != nullptr) {
        m_pInviteInput->removeFromParentAndCleanup(true);
        // The pointer is cleared with the node, because OnClickSendInvited reads it and the next
        // refresh uses it to tell whether a new input is needed.
        m_pInviteInput = nullptr;
    }
    if (m_pInviteButton != nullptr) m_pInviteButton->setEnabled(v.inviteEnabled);
    if (m_pPayFeeButton != nullptr) m_pPayFeeButton->setEnabled(v.payEnabled);
    SetText(m_pApplicantCountLabel, v.applicants);
    RefreshAutoRefusedBtn();
    if (m_pDealApplyButton != nullptr) m_pDealApplyButton->setEnabled(v.dealEnabled);
    // The choice goes back to the view's limit on each refresh, so a size the player had tapped
    // but not paid for is replaced. OnClickImprove and ConfirmedImprove read this field.
    m_iSelectedMemberLimit = v.selectedLimit;
    // At 100 members no size is offered and every radio is disabled.
    if (m_pRadios != nullptr && v.preselectTag >= 0) m_pRadios->Select(v.preselectTag, false);
    // Every radio is set one by one, also when nothing was preselected, so none keeps its state
    // from an earlier refresh.
    for (int tag = 0; tag < AllianceRules::kSizeRadios; ++tag) EnableItem(m_pRadios, tag, v.radioEnabled[tag]);
    SetText(m_pImproveFeeLabel, v.improveFee);
    SetText(m_pUpkeepFeeLabel, v.upkeepFee);
    if (m_pImproveButton != nullptr) m_pImproveButton->setEnabled(v.improveEnabled);
}

// Changes the label alone; the next ShowManageHalf writes the view's own text over it.
void AllianceDetailPanel::RefreshAppNum(int count) { SetText(m_pApplicantCountLabel, Fmt("%d条消息", count)); }

// Shows what a limit would cost before it is bought: the one-time fee for the enlargement and the
// upkeep that follows. Both are looked up by the limit passed in, not by the alliance's present
// one.
void AllianceDetailPanel::SetFees(int limit) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    SetText(m_pImproveFeeLabel, AllianceRules::Gems(player->GetAllianceMgr()->GetImproveFeeByMembers(limit)));
    SetText(m_pUpkeepFeeLabel, AllianceRules::Gems(player->GetAllianceMgr()->GetManageFeeByMembers(limit)));
}

// A newly chosen size (the group unselected the others and played the tab
// sound; the chosen one tapped again comes not here).
void AllianceDetailPanel::OnClickARadio(int tag) {
    // Tag 4, for example, gives 4 * 10 + 10 = 50 members.
    const int limit = tag * 10 + 10;
    // A limit that is already the chosen one needs no new fees and makes no click sound.
    if (limit == m_iSelectedMemberLimit) return;
    // Nothing is sent yet; the limit is only remembered until the player taps the improve button
    // and confirms.
    m_iSelectedMemberLimit = limit;
    SetFees(limit);
    SoundFactory::OnBtnClick();
}

// The other box became selected ("是" 0, "否" 1): accepting applications
// or not. The selected box tapped again sends nothing.
void AllianceDetailPanel::OnClickChangeRecruitStatus(int box) {
    SoundFactory::OnBtnClick();
    // The request carries 1 for "否" and 0 for "是", so the value means that applications are not
    // accepted. ShowManageHalf maps it the same way, selecting box 1 when recruitNo is set.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedUpdateRecruitStatusReq(box == 1 ? 1 : 0);
}

// The selected box tapped again stays selected and sends nothing.
void AllianceDetailPanel::OnRecruitBoxAgain(int /*box*/) { SoundFactory::OnBtnClick(); }

// Asks before paying. The question names the present limit from the information and, for the
// chosen limit, both fees, the same amounts SetFees shows. The request leaves only from
// ConfirmedImprove.
void AllianceDetailPanel::OnClickImprove(engine::Ref*) {
    SoundFactory::OnBtnClick();
    CGAlliedInfoNotice* info = Ain();
    GamePlayer* player = g_pGamePlayer;
    if (info == nullptr || player == nullptr) return;
    AllianceMgr* mgr = player->GetAllianceMgr();
    ConfirmStep::Ask(this,
                     Fmt("成员上限从%d人扩充到%d人需要%d宝石，之后维护费需要%d宝石／月，是否扩充？",
                         U16(info->GetMaxMember()), m_iSelectedMemberLimit,
                         mgr->GetImproveFeeByMembers(m_iSelectedMemberLimit),
                         mgr->GetManageFeeByMembers(m_iSelectedMemberLimit)),
                     &P::ConfirmedImprove);
}

void AllianceDetailPanel::ConfirmedImprove(engine::Ref*) {
    // Only the limit is sent, not the fee the question showed.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqImproveAllied(m_iSelectedMemberLimit);
}

// The upkeep is reckoned from the alliance's present limit, not from the chosen radio: with a
// limit of 30 and the radio at 50, the question names the fee for 30.
void AllianceDetailPanel::OnClickPayMgrFee(engine::Ref*) {
    SoundFactory::OnBtnClick();
    CGAlliedInfoNotice* info = Ain();
    GamePlayer* player = g_pGamePlayer;
    if (info == nullptr || player == nullptr) return;
    ConfirmStep::Ask(this,
                     Fmt("您确定要支付%d宝石的管理维护费吗？",
                         player->GetAllianceMgr()->GetManageFeeByMembers(U16(info->GetMaxMember()))),
                     &P::ConfirmedPayMgrFee);
}

void AllianceDetailPanel::ConfirmedPayMgrFee(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqAlliedPayMgrFee(1);
}

void AllianceDetailPanel::OnClickSendInvited(engine::Ref*) {
    SoundFactory::OnBtnClick();
    int id = 0;
    // An empty or unreadable number sends nothing.
    if (g_pGamePlayer == nullptr || !AllianceRules::ReadCompanyNumber(TextOf(m_pInviteInput), id)) return;
    g_pGamePlayer->ReqAlliedInvitedToJoin(id);
}

// While the automatic refusal is on, opening the applications would end it, so the player is asked
// first; otherwise the list is requested at once.
void AllianceDetailPanel::OnClickDealApply(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    if (player->GetAllianceMgr()->GetAutoRefusedApp()) {
        CGAlliedInfoNotice* info = Ain();
        // Without the alliance's information the question still appears, with 0 as the number of
        // messages left.
        ConfirmStep::Ask(this,
                         Fmt("正在自动拒绝全部入盟申请，剩余%d条消息，是否要取消自动拒绝？",
                             info != nullptr ? U16(info->GetApplicantNum()) : 0),
                         &P::ConfirmedDealApply);
        // The list is not requested here; that waits for the "是" that leads to ConfirmedDealApply.
        return;
    }
    // Called directly as the next step; the sender is not used there, so null will do.
    ConfirmedDealApply(nullptr);
}

void AllianceDetailPanel::ConfirmedDealApply(engine::Ref*) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    // The refusal is switched off before the list is requested, because the panel's update goes on
    // refusing applications one by one as long as it is on, and the player is about to decide on
    // them.
    player->GetAllianceMgr()->SetAutoRefusedApp(false);
    RefreshAutoRefusedBtn();
    player->ReqAlliedApplicantList(1);
}
