/*
 * Shows a paged list of pairings for the round given to SetRound. The frame, list and page bar are
 * built once, by onEnter or SetRound, whichever runs first. Fresh then picks title and rows from
 * the league data, and the list calls back into Create for its cells.
 */
#include "ui/alliance/AllianceMatchListPanel.h"

#include <vector>

#include "app/Globals.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/alliance/AllianceMatchListCellRenderer.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "zel/control/MyPageList.h"

using P = AllianceMatchListPanel;

void AllianceMatchListPanel::onEnter() {
    engine::Layer::onEnter();
    if (m_pFrame == nullptr) Build();
}

void AllianceMatchListPanel::Build() {
    m_pFrame = ScreenFrame::create(m_sTitle, engine::Vec2(793.f, 515.f));
    m_pFrame->SetOnClose(this, &P::OnClickClose);
    addChild(m_pFrame, 0);
    m_pMatchList = MyPageList::Create(3, 1, engine::Size(532.f, 88.f), this, true, nullptr, nullptr);
    m_pMatchList->setPosition(214.f, 150.f);
    addChild(m_pMatchList, 5);
    m_pBar = PageBar::create(2, engine::Vec2(161.f, 280.5f), engine::Vec2(800.f, 280.5f), engine::Vec2(480.f, 110.f));
    m_pBar->Bind(m_pMatchList);
    addChild(m_pBar, 10);
    Func::AdjustPos(this, true);
}

ICellRenderer* AllianceMatchListPanel::Create() { return AllianceMatchListCellRenderer::create(); }

void AllianceMatchListPanel::SetRound(int round) {
    m_iRound = round;
    // Fresh skips widgets that do not exist, so a round set before onEnter would otherwise never
    // reach the list.
    if (m_pFrame == nullptr) Build();
    Fresh();
}

void AllianceMatchListPanel::Fresh() {
    AllianceMatchDataMgr* league = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMatchDataMgr() : nullptr;
    std::vector<AllianceMatchData*> rows;
    // kMine is negative and is tested before the ordinary rounds. With no league data or another
    // negative round, the rows stay empty and the title keeps its last value.
    if (league != nullptr && m_iRound == kMine) {
        m_sTitle = "我的赛况";
        rows = league->GetMyAmdVec();
    } else if (league != nullptr && m_iRound >= 0) {
        m_sTitle = "赛况";
        rows = league->GetAmdVecByRound(m_iRound);
    }
    if (m_pFrame != nullptr) m_pFrame->SetTitle(m_sTitle);
    if (m_pMatchList != nullptr) m_pMatchList->SetData(std::vector<void*>(rows.begin(), rows.end()));
    // Comes after SetData so that the bar reads the new list.
    if (m_pBar != nullptr) m_pBar->Refresh();
}

void AllianceMatchListPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceMatchListPanel();
}
