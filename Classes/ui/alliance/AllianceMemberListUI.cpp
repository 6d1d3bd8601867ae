/*
 * Fills a paged grid of alliance member cards from AllianceMgr's list and requests other pages
 * from the server. The layer is its own cell creator: MyPageList gets it as ICellCreator and
 * obtains cards through Create. RefreshData hands over the current members and then updates the
 * page bar, while the arrow handlers only send a request. The controls exist from the first
 * onEnter on, so a RefreshData before that does nothing.
 */
#include "ui/alliance/AllianceMemberListUI.h"

#include <vector>

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "ui/alliance/AllianceMemberCellRenderer.h"
#include "ui/alliance/AllianceRules.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/PageBar.h"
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
    // The layer can enter the scene more than once; an existing list means the controls are
    // already children, and building again would double them.
    if (m_pList != nullptr) return;
    m_pBar = PageBar::create(3, engine::Vec2(150.f, 260.f), engine::Vec2(810.f, 260.f), engine::Vec2(480.f, 95.f));
    m_pBar->SetArrowHandlers(this, &M::OnClickArrowLeft, &M::OnClickArrowRight);
    addChild(m_pBar, 20);
    m_pList = MyPageList::Create(3, 2, engine::Size(268.f, 91.f), this, true, nullptr, nullptr);
    if (m_pList != nullptr) {
        m_pList->setPosition(212.f, 130.f);
        addChild(m_pList, 5);
    }
}

void AllianceMemberListUI::RefreshData() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || m_pList == nullptr) return;
    std::vector<void*> items;
    // The loop variable has to be a reference: the list receives addresses of the manager's own
    // elements, and a copy would give the address of one local for every entry. The pointers hold
    // only while that vector is not refilled or resized, so RefreshData has to run again after
    // such a change. The const_cast is there because SetData takes plain void pointers.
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
    if (m_pBar != nullptr) m_pBar->SetPages(mgr->GetAmlPage(), mgr->GetAmlMaxPage());
}

MyLabelTTF* AllianceMemberListUI::GetPageLabel() const { return m_pBar != nullptr ? m_pBar->GetLabel() : nullptr; }
MyButton* AllianceMemberListUI::GetArrowLeft() const { return m_pBar != nullptr ? m_pBar->GetPre() : nullptr; }
MyButton* AllianceMemberListUI::GetArrowRight() const { return m_pBar != nullptr ? m_pBar->GetNext() : nullptr; }

// On page 3 this asks for page 2; on page 1 the click sounds but no request goes out.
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
