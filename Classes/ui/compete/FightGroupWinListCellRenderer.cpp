/*
 * Turns a season winner into the values of the ranking card and lets the base class draw it and
 * fetch the heads.
 */
#include "ui/compete/FightGroupWinListCellRenderer.h"

#include <string>

#include "ui/compete/FightGroupPanel.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

FightGroupWinListCellRenderer* FightGroupWinListCellRenderer::create() {
    return engine::createObject<FightGroupWinListCellRenderer>();
}

// A null item goes to the base class, which clears the card itself; otherwise Clear must come
// before Draw, which only adds children.
void FightGroupWinListCellRenderer::SetData(int index, void* item) {
    auto* e = static_cast<CGFightGroupWinListElement*>(item);
    if (e == nullptr) {
        FightGroupTopListCellRenderer::SetData(index, nullptr);
        return;
    }
    Clear();
    std::string day;
    Func::FmtDtDm4(FightGroupPanel::getFightGroupTm(e->GetSid(), 0), day);
    const int ids[kSlots] = {e->GetPlayerID1(), e->GetPlayerID2(), e->GetPlayerID3()};
    // Season 12 gives its formatted day with "第12届" on the line below.
    Draw(day + "\n第" + std::to_string(e->GetSid()) + "届", SafeNum::ToInt<unsigned short>(e->GetScore()), e->GetFname(),
         e->GetNumAll(), ids);
}
