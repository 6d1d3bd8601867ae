/*
 * Builds a form of four rows, each an id input with its own confirm button, and sends one kind of
 * player request per row. A press goes through RunAct, where an AllianceRules act judges the typed
 * text and the panel shows a notice or asks a question. The matching Confirmed method sends the
 * request, taking the id from the member kept for that row. Fresh fills the two award rows from
 * the award reply held by AllianceMgr and switches their buttons.
 */
#include "ui/alliance/AllianceMgrPanel.h"

#include <string>

#include "app/Globals.h"
#include "app/MyDownLoader.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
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
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using M = AllianceMgrPanel;
using namespace alliancescreens;

// Gives 0 while there is no player or no alliance notice. The acts compare this id with the own
// player id to decide whether the user is the leader.
int LeaderId() {
    GamePlayer* player = g_pGamePlayer;
    CGAlliedInfoNotice* info = player != nullptr ? player->GetAllianceMgr()->GetAin() : nullptr;
    return info != nullptr ? info->GetLeaderCustomerID() : 0;
}

// Missing player info counts as 0 crystals, so ChgOwnerAct is judged as if nothing could be spent.
int Crystals() {
    GamePlayer* player = g_pGamePlayer;
    return player != nullptr && player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetCrystal() : 0;
}

// The captions: headings in black, notes outlined in black.
const LabelLook kCaption = LabelLook().Font(FN_HAIBAO).Z(2);
// Copies kCaption, so it has to stay below it: constants of one source file are initialized from
// top to bottom.
const LabelLook kOutlined = LabelLook(kCaption).Outline(kBlack, 2);

}  // namespace

AllianceMgrPanel* AllianceMgrPanel::create() { return engine::createObject<AllianceMgrPanel>(); }

AllianceMgrPanel::~AllianceMgrPanel() = default;

bool AllianceMgrPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("AllianceMgrPanel");
    return true;
}

void AllianceMgrPanel::onEnter() {
    FlyPanel::onEnter();
    // The first input serves as the mark that the form is built; entering the scene again keeps
    // the controls and whatever was typed.
    if (m_pOwnerInput != nullptr) return;
    // The downloader is preferred for the picture; without it the sprite is created directly from
    // the same path. A picture that fails to load is skipped and the form still works.
    MyDownLoader* mdl = g_pMain != nullptr ? g_pMain->GetMdl() : nullptr;
    engine::Sprite* pic = mdl != nullptr ? mdl->CreateMdlSprite("pic/lianmeng_guanli.png")
                                         : engine::Sprite::create("pic/lianmeng_guanli.png");
    if (pic != nullptr) {
        pic->setPosition(480.f, 320.f);
        addChild(pic, 0);
    }
    ScreenFrame* frame = ScreenFrame::create("内部管理", engine::Vec2(880.f, 560.f));
    frame->SetOnClose(this, &M::OnClickClose);
    addChild(frame, 0);
    PlaceLabel(this, "转让联盟长：", engine::Vec2(200.f, 460.f), kCaption.Sized(30).Color(kBlack));
    PlaceLabel(this, "（转让盟主需要消耗2000红宝石）", engine::Vec2(450.f, 460.f), kOutlined.Sized(18).Color(kYellow));
    PlaceLabel(this, "新联盟长公司编号：", engine::Vec2(220.f, 420.f), kOutlined.Sized(20).Color(kWhite));
    PlaceLabel(this, "任命副联盟长：", engine::Vec2(200.f, 360.f), kCaption.Sized(30).Color(kBlack));
    PlaceLabel(this, "（副盟主只能使用加人和踢人的功能）", engine::Vec2(460.f, 360.f),
               kOutlined.Sized(18).Color(kYellow));
    PlaceLabel(this, "副联盟长公司编号：", engine::Vec2(220.f, 320.f), kOutlined.Sized(20).Color(kWhite));
    PlaceLabel(this, "奖励分配：", engine::Vec2(200.f, 260.f), kCaption.Sized(30).Color(kBlack));
    PlaceLabel(this, "（未发放的奖励72小时后消失）", engine::Vec2(430.f, 260.f), kCaption.Sized(18).Color(kBlack));
    PlaceLabel(this, "联盟赛奖励剩余数量：", engine::Vec2(220.f, 215.f), kOutlined.Sized(20).Color(kWhite));
    PlaceLabel(this, "淘汰赛奖励剩余数量：", engine::Vec2(220.f, 165.f), kOutlined.Sized(20).Color(kWhite));
    m_pLeagueAwardCountLabel = PlaceBoxLabel(this, "0", engine::Vec2(380.f, 215.f), engine::Size(100.f, 28.f),
                                             kText.Sized(20).Font(FN_HAIBAO).Color(kBlack));
    m_pMatchAwardCountLabel = PlaceBoxLabel(this, "0", engine::Vec2(380.f, 165.f), engine::Size(100.f, 28.f),
                                            kText.Sized(20).Font(FN_HAIBAO).Color(kBlack));
    // The inputs are set up with kInputDigits, yet the acts still check every character
    // themselves. Each y matches the confirm button of the same row below.
    m_pOwnerInput = MakeInput(this, "请输入公司编号", "Arial", 280.f, 30, kInputDigits, 520.f, 420.f);
    m_pDeputyInput = MakeInput(this, "请输入公司编号", "Arial", 280.f, 30, kInputDigits, 520.f, 320.f);
    m_pLeagueAwardInput = MakeInput(this, "请输入公司编号", "Arial", 200.f, 30, kInputDigits, 560.f, 215.f);
    m_pMatchAwardInput = MakeInput(this, "请输入公司编号", "Arial", 200.f, 30, kInputDigits, 560.f, 165.f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    // Makes the confirm button of one row; only the handler and the height differ. The lambda is
    // used within this method only, so capturing the local menu pointer is fine.
    auto ok = [this, menu](engine::MenuHandler h, float y) {
        MyButton* b = AddTo(menu, MyButton::create("sold_up.png", "sold_down.png", this, h), 760.f, y);
        if (b != nullptr) b->SetText("确定", FN_HAIBAO, 22, 2);
        return b;
    };
    m_pOwnerButton = ok(engine::handler(&M::OnClickChgOwner), 420.f);
    m_pDeputyButton = ok(engine::handler(&M::OnClickChgMgr), 320.f);
    m_pLeagueAwardButton = ok(engine::handler(&M::OnClickGiveAward1), 215.f);
    m_pMatchAwardButton = ok(engine::handler(&M::OnClickGiveAward2), 165.f);
    // Runs after the award labels and buttons are made; earlier it would find null members and the
    // buttons would keep their initial state.
    Fresh();
    Func::AdjustPos(this, true);
}

// A second call while the panel is shown does nothing, so the fly-in is not started twice.
void AllianceMgrPanel::OnShow() {
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
}

void AllianceMgrPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Without a player or an award reply both counts read 0, which also disables both award buttons.
// With 3 league awards and 0 match awards the labels show 3 and 0, and only the league button can
// be pressed. Call it again whenever the kept reply changes, as sending an award does not touch
// the counts here.
void AllianceMgrPanel::Fresh() {
    GamePlayer* player = g_pGamePlayer;
    CGGetAllianceAwardRes* award = player != nullptr ? player->GetAllianceMgr()->GetAllAward() : nullptr;
    const int league = award != nullptr ? award->GetNum1() : 0;
    const int match = award != nullptr ? award->GetNum2() : 0;
    SetText(m_pLeagueAwardCountLabel, Fmt("%d", league));
    SetText(m_pMatchAwardCountLabel, Fmt("%d", match));
    if (m_pLeagueAwardButton != nullptr) m_pLeagueAwardButton->setEnabled(league != 0);
    if (m_pMatchAwardButton != nullptr) m_pMatchAwardButton->setEnabled(match != 0);
}

void AllianceMgrPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceMgrPanel();
}

// Shared path of the four confirm buttons. The act gets the input's text and the id kept from an
// earlier press, and its result says whether to keep the id, ask, show a notice or clear the
// field. The question must contain exactly one %d, for the id. The template is defined here
// because its callers pass lambdas from this same file.
template <class Act>
void AllianceMgrPanel::RunAct(MyInput* input, Act act, int& target, const char* question,
                              void (AllianceMgrPanel::*confirmed)(engine::Ref*)) {
    SoundFactory::OnBtnClick();
    const AllianceRules::MgrAct_t r = act(TextOf(input), target);
    // A number that was read is kept even when the act refuses it. If a leader enters 1234 with
    // too few crystals, target becomes 1234; a later press with an empty field hands 1234 back as
    // previous and judges it again.
    if (r.read) target = r.id;  // the act's number for its next press
    if (r.ask) {
        // Set before the question opens, because the confirmed handler gets no id and reads this
        // member when it runs.
        target = r.id;
        ConfirmStep::Ask(this, Fmt(question, r.id), confirmed);
    } else if (!r.notice.empty()) {
        Notice(r.notice);
    }
    // Acts refused because the user is not the leader set clear to false, so the typed number
    // stays in the field.
    if (r.clear && input != nullptr) input->Reset();
}

void AllianceMgrPanel::OnClickChgOwner(engine::Ref*) {
    RunAct(
        m_pOwnerInput,
        [](const std::string& t, int previous) {
            return AllianceRules::ChgOwnerAct(t, LeaderId(), OwnPlayerId(), Crystals(), previous);
        },
        m_iNewOwnerId, "确定吧联盟转让给%d吗？\n需要花费：2000红宝石", &M::ConfirmedChgOwner);
}

// The id comes from the last question, not from the input, which may have been cleared by now.
void AllianceMgrPanel::ConfirmedChgOwner(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqChgAllianceOwner(m_iNewOwnerId);
}

// Ignores the previous id, unlike the other three rows: an empty field is refused as invalid input
// instead of repeating the last number.
void AllianceMgrPanel::OnClickChgMgr(engine::Ref*) {
    RunAct(
        m_pDeputyInput, [](const std::string& t, int) { return AllianceRules::ChgMgrAct(t, LeaderId(), OwnPlayerId()); },
        m_iNewDeputyId, "确定任命公司编号%d\n为副联盟长吗？", &M::ConfirmedChgMgr);
}

void AllianceMgrPanel::ConfirmedChgMgr(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqSetAllianceMgr(m_iNewDeputyId);
}

void AllianceMgrPanel::OnClickGiveAward1(engine::Ref*) {
    RunAct(
        m_pLeagueAwardInput, [](const std::string& t, int previous) {
            return AllianceRules::AwardAct(t, LeaderId(), OwnPlayerId(), previous);
        },
        m_iLeagueAwardTarget, "确定把联盟奖励发给公司编号：%d\n吗？", &M::ConfirmedGiveAward1);
}

// Passes 1 as the award kind, the row whose count Fresh takes from GetNum1; ConfirmedGiveAward2
// passes 2 for the GetNum2 row. The two rows keep separate targets, so a number entered in one is
// never reused by the other.
void AllianceMgrPanel::ConfirmedGiveAward1(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGiveAwardToSomeone(m_iLeagueAwardTarget, 1);
}

void AllianceMgrPanel::OnClickGiveAward2(engine::Ref*) {
    RunAct(
        m_pMatchAwardInput, [](const std::string& t, int previous) {
            return AllianceRules::AwardAct(t, LeaderId(), OwnPlayerId(), previous);
        },
        m_iMatchAwardTarget, "确定把联盟奖励发给公司编号：%d\n吗？", &M::ConfirmedGiveAward2);
}

void AllianceMgrPanel::ConfirmedGiveAward2(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGiveAwardToSomeone(m_iMatchAwardTarget, 2);
}
