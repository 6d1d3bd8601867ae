/*
 * Draws one team's card from a list element and fills in the members' heads as their data arrives.
 * SetData wipes the card, turns the element into plain values and passes them to Draw, which makes
 * the labels and avatars and calls Ask for each member slot. Ask registers this cell with the PHI
 * manager, and OnPhileOk later loads the head into the slots that hold the answered id. The ids in
 * m_aIds record what is registered, so they must outlive the wiping of the card.
 */
#include "ui/compete/FightGroupTopListCellRenderer.h"

#include <cstdio>

#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMath.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

FightGroupTopListCellRenderer* FightGroupTopListCellRenderer::create() {
    return engine::createObject<FightGroupTopListCellRenderer>();
}

// The manager was given a pointer to this cell, so each open registration is taken back before the
// cell goes. The manager itself may already be gone.
FightGroupTopListCellRenderer::~FightGroupTopListCellRenderer() {
    if (g_pPHIManager == nullptr) return;
    for (int id : m_aIds)
        if (id > 0) g_pPHIManager->RemoveCb(id, this);
}

// The avatar pointers are cleared along with the children, so that a late OnPhileOk finds null and
// not a removed node. m_aIds stays as it is, because Ask needs the old ids to unregister them.
void FightGroupTopListCellRenderer::Clear() {
    removeAllChildrenWithCleanup(true);
    for (AvatarLoader*& a : m_aAvatars) a = nullptr;
    m_pLeft = nullptr;
    compete::Picture(this, "paiweisai_ranklistbg.png", engine::Vec2(0.f, 0.f), -1);
}

// A null item leaves the bare background, and asking for id 0 cancels what the previous item had
// registered.
void FightGroupTopListCellRenderer::SetData(int /*index*/, void* item) {
    Clear();
    auto* e = static_cast<CGFightGroupElement*>(item);
    if (e == nullptr) {
        for (int slot = 0; slot < kSlots; ++slot) Ask(slot, 0);
        return;
    }
    // Rank 3 gives "第3名"; 0 or less means unranked and gives "无".
    const int64_t rank = LadderMath::Whole(e->GetRank());
    const std::string left = rank > 0 ? "排名\n \n第" + std::to_string(rank) + "名" : std::string("排名\n \n无");
    const int ids[kSlots] = {e->GetPlayerID1(), e->GetPlayerID2(), e->GetPlayerID3()};
    Draw(left, SafeNum::ToInt<unsigned short>(e->GetScore()), e->GetFname(), e->GetNumAll(), ids);
}

// Only adds children, so Clear has to run first or the new card would lie over the old one.
void FightGroupTopListCellRenderer::Draw(const std::string& left, int score, const std::string& name, double numAll,
                                         const int ids[kSlots]) {
    m_pLeft = PlaceBoxLabel(this, left, engine::Vec2(-225.f, 0.f), engine::Size(90.f, 80.f),
                            kText.Sized(18).Color(engine::Color3B(198, 44, 47)).Align(1));
    if (MyLabelTTF* grade = PlaceLabel(this, "", engine::Vec2(-120.f, 18.f), kText.Sized(16)))
        Func::getFightGroupLvNameAndColor(grade, score, "%s");
    PlaceLabel(this, (std::to_string(score) + "分"), engine::Vec2(-120.f, -18.f), kText.Sized(16));
    PlaceBoxLabel(this, ("战队名：" + name), engine::Vec2(20.f, 18.f), engine::Size(180.f, 24.f), kText.Sized(16));
    std::string figure;
    Func::formatToE(LadderMath::Whole(numAll), figure);
    PlaceBoxLabel(this, ("业绩分：" + figure), engine::Vec2(20.f, -18.f), engine::Size(180.f, 24.f), kText.Sized(16));
    for (int slot = 0; slot < kSlots; ++slot) {
        // The three heads stand at x = 130, 180 and 230.
        const float x = 130.f + 50.f * slot;
        m_aAvatars[slot] = AvatarLoader::create();
        m_aAvatars[slot]->Scale2(40.f, 40.f);
        m_aAvatars[slot]->setPosition(x, 12.f);
        addChild(m_aAvatars[slot], 2);
        MyLabelTTF* alias =
            PlaceBoxLabel(this, "", engine::Vec2(x, -25.f), engine::Size(80.f, 40.f), kText.Sized(16).Align(1));
        m_aAvatars[slot]->SetAliasLabel(alias);
        // Ids below 1 mark an empty place: its avatar is hidden and nothing is asked. A filled
        // place shows the player's number as its first text.
        const bool filled = ids[slot] >= 1;
        m_aAvatars[slot]->setVisible(filled);
        if (filled && alias != nullptr) alias->SetString(std::to_string(ids[slot]).c_str());
        Ask(slot, filled ? ids[slot] : 0);
    }
}

void FightGroupTopListCellRenderer::Ask(int slot, int playerId) {
    // The avatar is new at every drawing: the earlier callback goes and
    // the head is asked again.
    int& held = m_aIds[slot];
    if (held > 0 && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(held, this);
    // Stored before the request goes out, since OnPhileOk compares the answer with m_aIds.
    held = playerId;
    if (held > 0 && g_pPHIManager != nullptr)
        g_pPHIManager->OptPhile(held, this, &FightGroupTopListCellRenderer::OnPhileOk);
}

// Answers are matched by player id, not by slot, so an id held in two slots fills both.
void FightGroupTopListCellRenderer::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || phi->GetPhile() == nullptr) return;
    const int id = phi->GetPhile()->GetPlayerID();
    for (int slot = 0; slot < kSlots; ++slot)
        if (m_aIds[slot] == id && m_aAvatars[slot] != nullptr) m_aAvatars[slot]->DoLoad(id, *phi->GetMui());
}
