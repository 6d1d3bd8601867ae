#include "ui/alliance/AllianceStationFightMemberScoreCellRenderer.h"

#include <string>

#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using C = AllianceStationFightMemberScoreCellRenderer;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

AllianceStationFightMemberScoreCellRenderer::~AllianceStationFightMemberScoreCellRenderer() {
    // A callback still registered would otherwise reach a destroyed cell. The id is -1 while no
    // member is shown, so there is nothing to withdraw then.
    if (g_pPHIManager != nullptr && m_iPlayerId > 0) g_pPHIManager->RemoveCb(m_iPlayerId, this);
}

void AllianceStationFightMemberScoreCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    // Must come before m_iPlayerId is overwritten, as the registration is found by the old id;
    // left in place, the previous member's head could land on this row.
    if (g_pPHIManager != nullptr && m_iPlayerId > 0) g_pPHIManager->RemoveCb(m_iPlayerId, this);
    removeAllChildrenWithCleanup(true);
    // Label, avatar and button were children and are gone now; OnPhileOk relies on the null avatar
    // to ignore a call on an empty row.
    m_pAliasLabel = nullptr;
    m_pAvatar = nullptr;
    m_pVisit = nullptr;
    m_iPlayerId = -1;
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_black_card.png")) addChild(card, 0);
    auto* e = static_cast<CGAllianceStationFightMemberInfoElement*>(item);
    if (e == nullptr) return;
    m_iPlayerId = e->GetPlayerID();
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pVisit = AddTo(menu, MyButton::create("upgrade_up.png", "upgrade_down.png", this, engine::handler(&C::OnClickVisit)),
                     90.f, 0.f);
    if (m_pVisit != nullptr) {
        m_pVisit->SetText("访问", FN_HAIBAO, 23, 0);
        // The own row keeps the button but does not let it be pressed.
        m_pVisit->setEnabled(m_iPlayerId != OwnPlayerId());
    }
    MyLabelTTF* id = PlaceLabel(this, Fmt("%d", m_iPlayerId), engine::Vec2(-20.f, 25.f), kText.Sized(18).Color(kWhite));
    if (id != nullptr) id->SetStoke(kBlack, 2, 255);
    // Starts out with the number as well; the avatar loader gets this label so that it can put the
    // nickname there.
    m_pAliasLabel = PlaceLabel(this, Fmt("%d", m_iPlayerId), engine::Vec2(-20.f, 0.f), kText.Sized(18).Color(kYellow));
    std::string score;
    Func::formatToE(SafeNum::ToInt<int64_t>(e->GetScore()), score);
    PlaceLabel(this, score, engine::Vec2(-20.f, -25.f), kText.Sized(18).Color(kWhite));
    m_pAvatar = AvatarLoader::create();
    if (m_pAvatar != nullptr) {
        m_pAvatar->Scale2(60.f, 60.f);
        m_pAvatar->SetAliasLabel(m_pAliasLabel);
        m_pAvatar->setPosition(-95.f, 0.f);
        m_pAvatar->ShowDefault(m_iPlayerId);
        addChild(m_pAvatar, 5);
        // Asked for last, so that even an immediate answer finds the id and the avatar in place.
        if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(m_iPlayerId, this, &C::OnPhileOk);
    }
}

void AllianceStationFightMemberScoreCellRenderer::OnPhileOk(engine::Node*, void* data) {
    // The picture is loaded for the id the cell holds now, which is why SetData withdraws older
    // requests first.
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iPlayerId, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceStationFightMemberScoreCellRenderer::OnClickVisit(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_iPlayerId > 0) g_pGamePlayer->ShowPlayerGarage(m_iPlayerId);
    SoundFactory::OnBtnClick();
}
