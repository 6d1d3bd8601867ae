#include "ui/alliance/AllianceCreatePanel.h"

#include <string>

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "menu/MenuItemToggle.h"
#include "ui/alliance/AllianceScreens.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

using C = AllianceCreatePanel;
using namespace alliancescreens;

AllianceMgr* Mgr() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMgr() : nullptr; }

}  // namespace

AllianceCreatePanel* AllianceCreatePanel::create() { return engine::createObject<AllianceCreatePanel>(); }

AllianceCreatePanel::~AllianceCreatePanel() = default;

bool AllianceCreatePanel::init() {
    if (!FlyPanel::init()) return false;
    setName("AllianceCreatePanel");
    return true;
}

engine::MenuItemToggle* AllianceCreatePanel::NewAlRadio(int tag, const char* caption, float x, float y,
                                                        engine::Ref* target, engine::MenuHandler handler) {
    MyButton* up = MyButton::create("lianmengcyanniu_up.png", nullptr, nullptr, nullptr, nullptr);
    MyButton* down = MyButton::create("lianmengcyanniu_down.png", nullptr, nullptr, nullptr, nullptr);
    for (MyButton* b : {up, down}) {
        if (b == nullptr) continue;
        b->SetText(caption, FN_HAIBAO, 22, 0);
        b->SetTextColor(kBlack);
    }
    engine::MenuItemToggle* radio = engine::MenuItemToggle::create(target, handler, {up, down});
    if (radio == nullptr) return nullptr;
    radio->setTag(tag);
    radio->setPosition(x, y);
    return radio;
}

void AllianceCreatePanel::onEnter() {
    FlyPanel::onEnter();
    if (m_pNameInput != nullptr) return;
    AddFrame(this, "联盟创建", 48);
    AddText(this, "注：", FN_HAIBAO, 18, 140.f, 470.f, kBlack);
    AddText(this, "\t创建联盟需消耗宝石，且日常联盟维护也需消耗宝石！", FN_HEITI, 18, 290.f, 460.f, kBlack,
            engine::Size(239.f, 70.f));
    AddText(this, "联盟名称", FN_HAIBAO, 24, 200.f, 420.f, kBlack);
    AddText(this, "联盟规模", FN_HAIBAO, 24, 200.f, 340.f, kBlack);
    AddText(this, "联盟介绍", FN_HAIBAO, 24, 200.f, 220.f, kBlack);
    AddText(this, "创建费用", FN_HAIBAO, 24, 560.f, 420.f, kBlack);
    AddText(this, "管理费用", FN_HAIBAO, 24, 560.f, 380.f, kBlack);
    m_pCreateFeeLabel = AddText(this, "666宝石", FN_HAIBAO, 24, 700.f, 420.f, kBlack);
    m_pMonthlyFeeLabel = AddText(this, "666宝石", FN_HAIBAO, 24, 700.f, 380.f, kBlack);
    m_pNameInput = MakeInput(this, "点击输入，10个字符以内", "Arial", 228.f, 10, kInputName, 400.f, 420.f);
    m_pDescInput = MakeInput(this, "点击输入，30个字符以内", "Arial", 446.f, 30, kInputName, 510.f, 220.f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    if (MyButton* close = AddTo(menu, MyButton::CIClose(this, engine::handler(&C::OnClickClose)), 880.f, 560.f))
        close->setScale(1.2f);
    AddTo(menu, MyButton::CIARect(this, engine::handler(&C::OnClickCreate), "创建联盟", 24), 480.f, 110.f);
    m_pRadioMenu = MyMenu::create();
    m_pRadioMenu->setPosition(0.f, 0.f);
    addChild(m_pRadioMenu, 20);
    for (int tag = 0; tag < 10; ++tag) {
        engine::MenuItemToggle* radio =
            NewAlRadio(tag, Fmt("%d成员", (tag + 1) * 10).c_str(), 200.f + 120.f * (tag % 5), tag < 5 ? 300.f : 260.f,
                       this, engine::handler(&C::OnClickARadio));
        if (radio == nullptr) continue;
        if (tag == 0) radio->setSelectedIndex(1);
        m_pRadioMenu->addChild(radio);
    }
    Func::AdjustPos(this, true);
}

engine::MenuItemToggle* AllianceCreatePanel::GetRadio(int tag) const {
    return m_pRadioMenu != nullptr ? dynamic_cast<engine::MenuItemToggle*>(m_pRadioMenu->getChildByTag(tag)) : nullptr;
}

void AllianceCreatePanel::OnShow() {
    Refresh();
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
}

void AllianceCreatePanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AllianceCreatePanel::Refresh() {
    AllianceMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    SetText(m_pCreateFeeLabel, Fmt("%d宝石", mgr->GetCreateFeeByMembers(m_iMemberCount)));
    SetText(m_pMonthlyFeeLabel, Fmt("%d宝石/月", mgr->GetManageFeeByMembers(m_iMemberCount)));
}

void AllianceCreatePanel::OnClickClose(engine::Ref*) {
    SoundFactory::OnClose();
    if (MainPanel* root = screens::Panel()) root->OnHideAllianceCreatePanel();
}

void AllianceCreatePanel::OnClickARadio(engine::Ref* sender) {
    auto* radio = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (radio == nullptr) return;
    if (SelectInGroup(radio, m_pRadioMenu)) SoundFactory::OnTab();
    const int members = radio->getTag() * 10 + 10;
    if (members == m_iMemberCount) return;
    m_iMemberCount = members;
    Refresh();
}

void AllianceCreatePanel::OnClickCreate(engine::Ref*) {
    SoundFactory::OnBtnClick();
    AllianceMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    if (TextOf(m_pNameInput).size() < 2) {
        g_pGamePlayer->ShowError(3401);
        return;
    }
    Ask(this,
        Fmt("创建%d人联盟，需要%d宝石，自创建日第二个月起每月需要%d宝石，是否创建？", m_iMemberCount,
            mgr->GetCreateFeeByMembers(m_iMemberCount), mgr->GetManageFeeByMembers(m_iMemberCount)),
        engine::handler(&C::ConfirmedCreate));
}

void AllianceCreatePanel::ConfirmedCreate(engine::Ref*) {
    if (g_pGamePlayer == nullptr) return;
    g_pGamePlayer->ReqCreateAlliance(TextOf(m_pNameInput), TextOf(m_pDescInput), m_iMemberCount);
}
