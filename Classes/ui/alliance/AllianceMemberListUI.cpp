#include "ui/alliance/AllianceMemberListUI.h"

#include <vector>

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/alliance/AllianceMemberCellRenderer.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

namespace {

using M = AllianceMemberListUI;
using namespace alliancescreens;

}  // namespace

AllianceMemberListUI* AllianceMemberListUI::create() { return engine::createObject<AllianceMemberListUI>(); }

AllianceMemberListUI::~AllianceMemberListUI() = default;

ICellRenderer* AllianceMemberListUI::Create() { return AllianceMemberCellRenderer::create(); }

void AllianceMemberListUI::onEnter() {
    engine::Layer::onEnter();
    if (m_pList != nullptr) return;
    m_pPageLabel = MakePageLabel(this, 480.f, 95.f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    m_pArrowLeft = AddTo(menu, MakeArrow(this, engine::handler(&M::OnClickArrowLeft), false), 150.f, 260.f);
    m_pArrowRight = AddTo(menu, MakeArrow(this, engine::handler(&M::OnClickArrowRight), true), 810.f, 260.f);
    m_pList = MyPageList::Create(3, 2, engine::Size(268.f, 91.f), this, true, m_pArrowLeft, m_pArrowRight);
    if (m_pList != nullptr) {
        m_pList->setPosition(212.f, 130.f);
        addChild(m_pList, 5);
    }
}

void AllianceMemberListUI::RefreshData() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || m_pList == nullptr) return;
    std::vector<void*> items;
    for (AllianceMgr::MemberItem& item : const_cast<std::vector<AllianceMgr::MemberItem>&>(
             player->GetAllianceMgr()->GetAmlVec()))
        items.push_back(&item);
    m_pList->SetData(items);
    RrefreshArrowBtnStatus();
}

void AllianceMemberListUI::RrefreshArrowBtnStatus() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    AllianceMgr* mgr = player->GetAllianceMgr();
    const int count = mgr->GetAmlMaxPage();
    const int page = mgr->GetAmlPage();
    SetServerArrows(m_pArrowLeft, m_pArrowRight, page, count);
    SetText(m_pPageLabel, AllianceRules::PageText(page, count, 3));
}

void AllianceMemberListUI::OnClickArrowLeft(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player != nullptr && player->GetAllianceMgr()->GetAmlPage() > 1)
        player->ReqAlliiedMemberList(player->GetAllianceMgr()->GetAmlPage() - 1, false);
}

void AllianceMemberListUI::OnClickArrowRight(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player != nullptr) player->ReqAlliiedMemberList(player->GetAllianceMgr()->GetAmlPage() + 1, false);
}
