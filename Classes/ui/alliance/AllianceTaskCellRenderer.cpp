/*
 * Draws one ranking card for an alliance: rank, name, score and the leader's picture. SetData
 * clears what an earlier item left on the cell, draws the new item and asks g_pPHIManager for the
 * leader's profile; OnPhileOk then loads the picture with it. The callback is tied to m_iLeaderId
 * and is removed on the next SetData or in the destructor, so that it does not reach a cell that
 * is gone.
 */
#include "ui/alliance/AllianceTaskCellRenderer.h"

#include <string>

#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using C = AllianceTaskCellRenderer;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

AllianceTaskCellRenderer::~AllianceTaskCellRenderer() {
    if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->RemoveCb(m_iLeaderId, this);
}

void AllianceTaskCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    // This must run while m_iLeaderId still holds the previous leader, under whose id the callback
    // was registered.
    if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->RemoveCb(m_iLeaderId, this);
    removeAllChildrenWithCleanup(true);
    m_pAvatar = nullptr;
    m_iLeaderId = -1;
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_black_card.png")) addChild(card, 0);
    auto* e = static_cast<CGAllianceTaskTopListElement*>(item);
    // A null item leaves just the bare card, and m_iLeaderId at -1 means there is no callback to
    // remove later.
    if (e == nullptr) return;
    PlaceLabel(this, Fmt("%d", e->GetRank()), engine::Vec2(-60.f, 25.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(this, "联盟名称", engine::Vec2(10.f, 25.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(this, e->GetRaname(), engine::Vec2(10.f, 0.f), kText.Sized(18).Color(kBlack));
    std::string score;
    Func::formatToE(SafeNum::ToInt<int64_t>(e->GetScore()), score);
    PlaceLabel(this, score, engine::Vec2(10.f, -25.f), kText.Sized(18).Color(kBlack));
    m_iLeaderId = e->GetLeaderid();
    m_pAvatar = AvatarLoader::create();
    if (m_pAvatar != nullptr) {
        m_pAvatar->Scale2(60.f, 60.f);
        m_pAvatar->setPosition(-95.f, -5.f);
        // The default picture shows until the profile arrives.
        m_pAvatar->ShowDefault(m_iLeaderId);
        addChild(m_pAvatar, 5);
        if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->OptPhile(m_iLeaderId, this, &C::OnPhileOk);
    }
}

void AllianceTaskCellRenderer::OnPhileOk(engine::Node*, void* data) {
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iLeaderId, *static_cast<PHIData*>(data)->GetMui());
}
