/*
 * Fills one row of the knock-out schedule from an AllianceMatchRound and the player's league data.
 * SetData rebuilds the cell each time: it stores the round number, then uses two static helpers to
 * decide whether the button shows and which date is printed. The stored round is what the button's
 * handler later sends to the main panel.
 */
#include "ui/alliance/AllianceMatchAllCellRenderer.h"

#include <cstdint>

#include "app/Globals.h"
#include "data/AllianceMatchDataMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

using namespace alliancescreens;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

// Above 1, every round but the first shows its button. At exactly 1, only rounds from 2 up to the
// current one, rounded up to even, do: in round 3, rounds 2 to 4 show. Any lower value shows all.
bool AllianceMatchAllCellRenderer::SeeVisible(const AllianceMatchDataMgr& league, int round) {
    const int have = league.GetIsHaveMatch();
    if (have > 1) return round > 1;
    if (have == 1) {
        if (round == 1) return false;
        int r = league.GetRound();
        if (r % 2 != 0) r += 1;
        return round <= r;
    }
    return true;
}

std::string AllianceMatchAllCellRenderer::DateOf(const AllianceMatchDataMgr& league, int round) {
    int64_t season = league.GetSeason();
    if (league.GetIsHaveMatch() > 1) season -= 1;
    // A cycle is 14 days and round 1 falls on its first day, hence round - 1. Season 1, round 3
    // lands 14 + 2 = 16 days after kGameStartMs.
    const int64_t at = kGameStartMs + season * kGameCycleMs + static_cast<int64_t>(round - 1) * 86400000LL;
    std::string out;
    Func::FmtDDm(at, out, "%Y年%m月%d日");
    return out;
}

void AllianceMatchAllCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    removeAllChildrenWithCleanup(true);
    setContentSize(engine::Size(590.f, 48.f));
    m_pSeeButton = nullptr;
    AllianceMatchDataMgr* league = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMatchDataMgr() : nullptr;
    // Without an item or league data the cell stays empty and the button pointer null.
    if (item == nullptr || league == nullptr) return;
    m_iRound = static_cast<AllianceMatchRound*>(item)->round;
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pSeeButton = AddTo(menu,
                         MyButton::create("sold_up.png", "sold_down.png", this,
                                          engine::handler(&AllianceMatchAllCellRenderer::OnClickThSee)),
                         250.f, 0.f);
    if (m_pSeeButton != nullptr) {
        m_pSeeButton->SetText("查看", FN_HAIBAO, 18, 0);
        m_pSeeButton->setVisible(SeeVisible(*league, m_iRound));
    }
    std::string name;
    Func::GetAllianceMatchRoundName(m_iRound, name);
    PlaceLabel(this, name, engine::Vec2(0.f, 0.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(this, DateOf(*league, m_iRound), engine::Vec2(-200.f, 0.f), kText.Sized(18).Color(kBlack));
}

void AllianceMatchAllCellRenderer::OnClickThSee(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnShowAllianceMatchListPanel(m_iRound == 1 ? 2 : m_iRound);
    SoundFactory::OnBtnClick();
}
