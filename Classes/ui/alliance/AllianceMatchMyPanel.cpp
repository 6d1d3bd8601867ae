/*
 * Shows the own alliance on the left and its opponent on the right, and lets the own leader place
 * a bet. Fresh copies the server's answer into m_pMatchRes, and that copy feeds both the labels
 * and the checks made before a bet. Clicking the bet button only sends a request; SetChgBets later
 * moves the amount within the copy and redraws the left side. Leader heads arrive through
 * callbacks of the head manager, which are withdrawn before new ones are asked for and on
 * destruction.
 */
#include "ui/alliance/AllianceMatchMyPanel.h"

#include <cerrno>
#include <cstdlib>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using P = AllianceMatchMyPanel;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

// A typed part as a 64-bit number; 0 when it does not read as one.
int64_t Part(const std::string& text) {
    if (text.empty()) return 0;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise spoil a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "12a", a text without digits or one
    // beyond 64 bits gives 0.
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0;
    return v;
}

// The cast drops any fraction before the amount is formatted.
std::string FormatE(double v) {
    std::string s;
    Func::formatToE(static_cast<int64_t>(v), s);
    return s;
}

}  // namespace

AllianceMatchMyPanel::AllianceMatchMyPanel() : m_pMatchRes(new CGGetMyAllianceMatchRes()) {}

// The head manager and the message box can both hold this panel as a target, so it withdraws from
// both before it goes.
AllianceMatchMyPanel::~AllianceMatchMyPanel() {
    DropHeads();
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

// Relies on the leader ids stored in the sides, so it must run before ShowSide replaces them. A
// side with id 0 has nothing to withdraw.
void AllianceMatchMyPanel::DropHeads() {
    if (g_pPHIManager == nullptr) return;
    for (const Side& side : m_aSide)
        if (side.leader > 0) g_pPHIManager->RemoveCb(side.leader, this);
}

// For "3" and "50" the bet is 300,000,000 + 500,000 = 300,500,000. A part that is negative,
// unreadable or out of range adds nothing, while the other still counts.
int64_t AllianceMatchMyPanel::BetOf(const std::string& yi, const std::string& wan) {
    const int64_t a = Part(yi);
    const int64_t b = Part(wan);
    int64_t bet = 0;
    // Ten digits at most are typed: 9999999999 亿 still fits 64 bits.
    if (a > 0 && a <= 9999999999LL) bet += a * 100000000LL;
    // With both parts at their limit the sum is about 1.0001 × 10^18, well below the 64-bit
    // maximum of about 9.22 × 10^18.
    if (b > 0 && b <= 9999999999LL) bet += b * 10000LL;
    return bet;
}

void AllianceMatchMyPanel::onEnter() {
    engine::Layer::onEnter();
    if (!m_bBuilt) Build();
}

void AllianceMatchMyPanel::Build() {
    // Fresh may come before onEnter; the flag makes sure that only the first of them builds the
    // widgets.
    m_bBuilt = true;
    ScreenFrame* frame = ScreenFrame::create("今日赛况", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &P::OnClickClose);
    addChild(frame, 0);
    const char* pics[] = {"gongsibaobiao_background.png", "baobiao.png", "vs.png"};
    for (const char* pic : pics)
        if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(pic)) {
            s->setPosition(480.f, 320.f);
            addChild(s, 1);
        }
    const float side[2] = {300.f, 660.f};
    for (float x : side) {
        PlaceLabel(this, "联盟总贡献：", engine::Vec2(x, 340.f), kText.Sized(26).Color(kBlack));
        PlaceLabel(this, "下注分：", engine::Vec2(x, 250.f), kText.Sized(26).Color(kBlack));
    }
    // The left contribution is drawn a size smaller than the right one.
    const int contributionSize[2] = {24, 26};
    for (int s = 0; s < 2; ++s) {
        Side& d = m_aSide[s];
        // The empty picture and the avatar share one spot, the avatar one z higher; ShowSide
        // switches the picture on or off.
        d.empty = engine::Sprite::createWithSpriteFrameName("null.png");
        if (d.empty != nullptr) {
            d.empty->setPosition(side[s], 430.f);
            addChild(d.empty, 4);
        }
        d.avatar = AvatarLoader::create();
        if (d.avatar != nullptr) {
            d.avatar->Scale2(60.f, 60.f);
            d.avatar->setPosition(side[s], 430.f);
            addChild(d.avatar, 5);
        }
        // Texts start empty or at "0" and are filled by ShowSide, so the label pointers are kept
        // in the side.
        d.name = PlaceBoxLabel(this, "", engine::Vec2(side[s], 390.f), engine::Size(116.f, 20.f),
                               kText.Sized(18).Color(kBlack));
        d.contribution =
            PlaceLabel(this, "0", engine::Vec2(side[s], 300.f), kText.Sized(contributionSize[s]).Color(kRed));
        d.bets = PlaceLabel(this, "0", engine::Vec2(side[s], 210.f), kText.Sized(26).Color(kRed));
    }
    m_pYiInput = MakeInput(this, "点击开始输入", "Arial", 200.f, 10, kInputDigits, 260.f, 140.f);
    PlaceLabel(this, "亿", engine::Vec2(375.f, 140.f), kText.Sized(22).Color(kBlack));
    m_pWanInput = MakeInput(this, "点击开始输入", "Arial", 200.f, 10, kInputDigits, 520.f, 140.f);
    PlaceLabel(this, "万", engine::Vec2(635.f, 140.f), kText.Sized(22).Color(kBlack));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    if (MyButton* ok = AddTo(menu,
                             MyButton::create("restart_up.png", "restart_down.png", this,
                                              engine::handler(&P::OnClickBetting)),
                             760.f, 140.f))
        ok->SetText("确定", FN_HAIBAO, 24, 0);
    Func::AdjustPos(this, true);
}

void AllianceMatchMyPanel::Fresh(CGGetMyAllianceMatchRes* res) {
    if (!m_bBuilt) Build();
    // A null answer leaves the copy and the labels as they were.
    if (res == nullptr) return;
    CGGetMyAllianceMatchRes& m = *m_pMatchRes;
    // Copied field by field into the panel's own object, so nothing here depends on how long the
    // caller keeps its answer.
    m.SetRes(res->GetRes());
    m.SetSeason(res->GetSeason());
    m.SetRound(res->GetRound());
    m.SetAlliedID(res->GetAlliedID());
    m.SetOppID(res->GetOppID());
    m.SetLeader(res->GetLeader());
    m.SetOPPLeader(res->GetOPPLeader());
    m.SetAlliedName(res->GetAlliedName());
    m.SetAlliedNameOpp(res->GetAlliedNameOpp());
    m.SetBetsMy(res->GetBetsMy());
    m.SetBetsOpp(res->GetBetsOpp());
    m.SetCurContribution(res->GetCurContribution());
    m.SetCurContributionOpp(res->GetCurContributionOpp());
    // Withdraws the requests for the previous leaders while their ids are still in the sides.
    DropHeads();
    ShowSide(kLeft, m.GetLeader(), m.GetAlliedName(), m.GetCurContribution(), m.GetBetsMy());
    ShowSide(kRight, m.GetOPPLeader(), m.GetAlliedNameOpp(), m.GetCurContributionOpp(), m.GetBetsOpp());
}

void AllianceMatchMyPanel::ShowSide(int side, int leader, const std::string& name, double contribution,
                                    double bets) {
    Side& d = m_aSide[side];
    // Ids below 1 all become 0, the one value for "no leader" that DropHeads and the picture test
    // rely on.
    d.leader = leader < 1 ? 0 : leader;
    if (d.empty != nullptr) d.empty->setVisible(d.leader == 0);
    if (d.leader == 0) return;
    SetText(d.name, name);
    SetText(d.contribution, FormatE(contribution));
    SetText(d.bets, FormatE(bets));
    // Each side has its own callback, since the answer is not checked for whose head it is.
    if (side == kLeft) OptPhileLeft(d.leader);
    else OptPhileRight(d.leader);
}

// The head info of one side's leader, asked for its avatar.
void AllianceMatchMyPanel::OptPhileLeft(int leader) {
    if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(leader, this, &P::OnPhileOkLeft);
}

void AllianceMatchMyPanel::OptPhileRight(int leader) {
    if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(leader, this, &P::OnPhileOkRight);
}

void AllianceMatchMyPanel::LoadHead(int side, void* data) {
    const Side& d = m_aSide[side];
    if (d.avatar != nullptr && data != nullptr) d.avatar->DoLoad(d.leader, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceMatchMyPanel::OnPhileOkLeft(engine::Node*, void* data) { LoadHead(kLeft, data); }

void AllianceMatchMyPanel::OnPhileOkRight(engine::Node*, void* data) { LoadHead(kRight, data); }

// Changes the held copy first and then prints from it, so several bets in a row add up. With a
// contribution of 1,000,000 and bets of 200,000, an amount of 300,000 leaves 700,000 and 500,000.
void AllianceMatchMyPanel::SetChgBets(int64_t amount) {
    CGGetMyAllianceMatchRes& m = *m_pMatchRes;
    m.SetCurContribution(m.GetCurContribution() - static_cast<double>(amount));
    m.SetBetsMy(m.GetBetsMy() + static_cast<double>(amount));
    SetText(m_aSide[kLeft].contribution, FormatE(m.GetCurContribution()));
    SetText(m_aSide[kLeft].bets, FormatE(m.GetBetsMy()));
}

void AllianceMatchMyPanel::OnClickBetting(engine::Ref*) {
    const CGGetMyAllianceMatchRes& m = *m_pMatchRes;
    auto clear = [this]() {
        if (m_pYiInput != nullptr) m_pYiInput->setContentStr("");
        if (m_pWanInput != nullptr) m_pWanInput->setContentStr("");
    };
    // Before any answer has been copied in, this compares against the leader of a freshly
    // constructed message.
    if (m.GetLeader() != OwnPlayerId()) {
        Notice("只有盟主才能下注");
        clear();
        SoundFactory::OnBtnClick();
        return;
    }
    // A bye has no opponent to bet against, so the player is told of the free pass and nothing is
    // sent.
    if (m.GetOppID() < 1 || m.GetOPPLeader() < 1) {
        Notice("本轮轮空，已成功晋级");
        return;
    }
    // The inputs are read before they are cleared. A bet of 0, from empty or unreadable parts,
    // sends no request but still empties both fields.
    const int64_t bet = BetOf(TextOf(m_pYiInput), TextOf(m_pWanInput));
    if (bet > 0 && g_pGamePlayer != nullptr) g_pGamePlayer->ReqSetAllianceMatchBets(bet);
    clear();
    SoundFactory::OnBtnClick();
}

void AllianceMatchMyPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceMatchMyPanel();
}
