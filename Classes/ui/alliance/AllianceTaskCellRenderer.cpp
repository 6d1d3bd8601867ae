#include "ui/alliance/AllianceTaskCellRenderer.h"

#include <string>

#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using C = AllianceTaskCellRenderer;

AllianceTaskCellRenderer::~AllianceTaskCellRenderer() {
    if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->RemoveCb(m_iLeaderId, this);
}

void AllianceTaskCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->RemoveCb(m_iLeaderId, this);
    removeAllChildrenWithCleanup(true);
    m_pAvatar = nullptr;
    m_iLeaderId = -1;
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_black_card.png")) addChild(card, 0);
    auto* e = static_cast<CGAllianceTaskTopListElement*>(item);
    if (e == nullptr) return;
    AddText(this, Fmt("%d", e->GetRank()).c_str(), FN_HEITI, 18, -60.f, 25.f, kBlack);
    AddText(this, "联盟名称", FN_HEITI, 18, 10.f, 25.f, kBlack);
    AddText(this, e->GetRaname().c_str(), FN_HEITI, 18, 10.f, 0.f, kBlack);
    std::string score;
    Func::formatToE(SafeNum::ToInt<int64_t>(e->GetScore()), score);
    AddText(this, score.c_str(), FN_HEITI, 18, 10.f, -25.f, kBlack);
    m_iLeaderId = e->GetLeaderid();
    m_pAvatar = AvatarLoader::create();
    if (m_pAvatar != nullptr) {
        m_pAvatar->Scale2(60.f, 60.f);
        m_pAvatar->setPosition(-95.f, -5.f);
        m_pAvatar->ShowDefault(m_iLeaderId);
        addChild(m_pAvatar, 5);
        if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->OptPhile(m_iLeaderId, this, &C::OnPhileOk);
    }
}

void AllianceTaskCellRenderer::OnPhileOk(engine::Node*, void* data) {
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iLeaderId, *static_cast<PHIData*>(data)->GetMui());
}
