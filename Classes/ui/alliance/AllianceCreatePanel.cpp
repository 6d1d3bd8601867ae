/*
 * Builds the form for founding an alliance and sends the request once the player confirms it.
 * onEnter makes the controls; a tap on a size radio reaches OnClickARadio, which stores the member
 * count and lets Refresh price both fee labels anew. OnClickCreate checks the name and asks for
 * confirmation with the same count and fees, and ConfirmedCreate then sends the form.
 * m_iMemberCount ties these steps together, so it has to agree with the selected radio. The fees
 * come from the player's AllianceMgr, and without a player nothing is priced or sent.
 */
#include "ui/alliance/AllianceCreatePanel.h"

#include <string>

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using C = AllianceCreatePanel;
using namespace alliancescreens;

// A non-null result also proves that g_pGamePlayer is set; OnClickCreate relies on this when it
// calls ShowError without a test of its own.
AllianceMgr* Mgr() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMgr() : nullptr; }

}  // namespace

AllianceCreatePanel* AllianceCreatePanel::create() { return engine::createObject<AllianceCreatePanel>(); }

AllianceCreatePanel::~AllianceCreatePanel() = default;

bool AllianceCreatePanel::init() {
    if (!FlyListPanel::init()) return false;
    setName("AllianceCreatePanel");
    return true;
}

// Returns the index given by the group, or -1 without a group. OnClickARadio computes the size
// from that index, so radios must be added in ascending order of size.
int AllianceCreatePanel::NewAlRadio(TabGroup* radios, int tag, const char* caption, float x, float y) {
    if (radios == nullptr) return -1;
    const int index = radios->Add(caption, engine::Vec2(x, y));
    // Both faces need the style, as the group shows one or the other by state.
    for (MyButton* b : {radios->GetUp(index), radios->GetDown(index)}) {
        if (b == nullptr) continue;
        b->SetText(caption, FN_HAIBAO, 22, 0);
        b->SetTextColor(kBlack);
    }
    (void)tag;  // the group numbers its toggles in the order they come
    return index;
}

TabGroup* AllianceCreatePanel::NewAlRadios(float x, float y, float dx, float dy) {
    TabGroup* radios = TabGroup::createFrames("lianmengcyanniu_up.png", "lianmengcyanniu_down.png");
    // Tags 0 to 4 fill the upper row and 5 to 9 the lower. With onEnter's numbers, tag 7 reads
    // "80成员" and stands at (200 + 120 * 2, 300 - 40) = (440, 260).
    for (int tag = 0; tag < 10; ++tag)
        NewAlRadio(radios, tag, Fmt("%d成员", (tag + 1) * 10).c_str(), x + dx * (tag % 5), tag < 5 ? y : y - dy);
    return radios;
}

void AllianceCreatePanel::onEnter() {
    FlyListPanel::onEnter();
    // The name input doubles as the mark of a built form: entering the scene again must not add a
    // second set of controls.
    if (m_pNameInput != nullptr) return;
    ScreenFrame* frame = ScreenFrame::create("联盟创建", engine::Vec2(880.f, 560.f));
    frame->SetOnClose(this, &C::OnClickClose);
    addChild(frame, 0);
    PlaceLabel(this, "注：", engine::Vec2(140.f, 470.f), kText.Sized(18).Font(FN_HAIBAO).Color(kBlack));
    PlaceBoxLabel(this, "\t创建联盟需消耗宝石，且日常联盟维护也需消耗宝石！", engine::Vec2(290.f, 460.f),
                  engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(this, "联盟名称", engine::Vec2(200.f, 420.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(this, "联盟规模", engine::Vec2(200.f, 340.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(this, "联盟介绍", engine::Vec2(200.f, 220.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(this, "创建费用", engine::Vec2(560.f, 420.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    PlaceLabel(this, "管理费用", engine::Vec2(560.f, 380.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    // Both fee texts are placeholders until Refresh replaces them.
    m_pCreateFeeLabel =
        PlaceLabel(this, "666宝石", engine::Vec2(700.f, 420.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pMonthlyFeeLabel =
        PlaceLabel(this, "666宝石", engine::Vec2(700.f, 380.f), kText.Sized(24).Font(FN_HAIBAO).Color(kBlack));
    m_pNameInput = MakeInput(this, "点击输入，10个字符以内", "Arial", 228.f, 10, kInputName, 400.f, 420.f);
    m_pDescInput = MakeInput(this, "点击输入，30个字符以内", "Arial", 446.f, 30, kInputName, 510.f, 220.f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    AddTo(menu, MyButton::CIARect(this, engine::handler(&C::OnClickCreate), "创建联盟", 24), 480.f, 110.f);
    m_pRadios = NewAlRadios(200.f, 300.f, 120.f, 40.f);
    // Radio 0 stands for 10 members, the initial m_iMemberCount. It is selected before the handler
    // is set, so this first selection does not reach OnClickARadio.
    m_pRadios->Select(0, false);
    m_pRadios->SetOnSelect(this, &C::OnClickARadio);
    addChild(m_pRadios, 20);
    Func::AdjustPos(this, true);
}

void AllianceCreatePanel::Refresh() {
    AllianceMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    SetText(m_pCreateFeeLabel, Fmt("%d宝石", mgr->GetCreateFeeByMembers(m_iMemberCount)));
    SetText(m_pMonthlyFeeLabel, Fmt("%d宝石/月", mgr->GetManageFeeByMembers(m_iMemberCount)));
}

void AllianceCreatePanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceCreatePanel();
}

// A newly chosen size (the chosen one tapped again comes not here).
void AllianceCreatePanel::OnClickARadio(int tag) {
    // Tag 0 gives 10 members and tag 9 gives 100.
    const int members = tag * 10 + 10;
    if (members == m_iMemberCount) return;
    m_iMemberCount = members;
    Refresh();
}

void AllianceCreatePanel::OnClickCreate(engine::Ref*) {
    SoundFactory::OnBtnClick();
    AllianceMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    // A name whose size() is 0 or 1 ends here with error 3401, before any question is asked.
    if (TextOf(m_pNameInput).size() < 2) {
        g_pGamePlayer->ShowError(3401);
        return;
    }
    ConfirmStep::Ask(this,
                     Fmt("创建%d人联盟，需要%d宝石，自创建日第二个月起每月需要%d宝石，是否创建？", m_iMemberCount,
                         mgr->GetCreateFeeByMembers(m_iMemberCount), mgr->GetManageFeeByMembers(m_iMemberCount)),
                     &C::ConfirmedCreate);
}

// Runs after the question is answered, not at the tap, so it tests the player again and reads both
// inputs afresh.
void AllianceCreatePanel::ConfirmedCreate(engine::Ref*) {
    if (g_pGamePlayer == nullptr) return;
    g_pGamePlayer->ReqCreateAlliance(TextOf(m_pNameInput), TextOf(m_pDescInput), m_iMemberCount);
}
