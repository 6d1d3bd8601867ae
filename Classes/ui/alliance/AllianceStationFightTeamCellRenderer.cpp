/*
 * Draws one alliance row of the assistance list. SetData may be called again on the same cell, so
 * it first undoes the previous row, then reads the item according to its flag and builds the
 * labels, avatar, scores and possibly a remove button anew. The leader's profile is asked for
 * through g_pPHIManager and comes back to OnPhileOk, which loads the picture. Removing goes from
 * OnClickKick through a confirm question to DoKick, which sends the m_iAlliedId set by SetData.
 */
#include "ui/alliance/AllianceStationFightTeamCellRenderer.h"

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceStationFightTeamPanel.h"
#include "ui/alliance/AsfTeamRow.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using C = AllianceStationFightTeamCellRenderer;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);
const engine::Color3B kBrown(82, 40, 35);
// Spaced 80 apart like the panel's three station labels; score k belongs to station label k.
const float kScoreX[3] = {40.f, 120.f, 200.f};

// Returns 0 when there is no player or no alliance information.
int OwnAlliedId() {
    CGAlliedInfoNotice* own = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMgr()->GetAin() : nullptr;
    return own != nullptr ? own->GetAlliedID() : 0;
}
}  // namespace

AllianceStationFightTeamCellRenderer::~AllianceStationFightTeamCellRenderer() {
    if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->RemoveCb(m_iLeaderId, this);
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

void AllianceStationFightTeamCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    // The callback was registered under the old leader id, so it has to be removed before
    // m_iLeaderId is overwritten.
    if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->RemoveCb(m_iLeaderId, this);
    removeAllChildrenWithCleanup(true);
    // The avatar and the button were children that have just been removed, so the pointers must
    // not outlive them.
    m_pAvatar = nullptr;
    m_pKick = nullptr;
    m_iLeaderId = -1;
    m_iAlliedId = 0;
    m_sAlliedName.clear();
    m_sRole = "援助联盟";
    auto* data = static_cast<TopListData*>(item);
    if (data == nullptr || data->GetData() == nullptr) return;
    // The flag decides which type the untyped pointer is cast to. Only a group row sets row and
    // m_iAlliedId; a helper row leaves them null and 0 and gets neither scores nor a remove
    // button. With a different flag the cell stays empty.
    const int flag = data->GetFlag();
    const AsfTeamRow* row = nullptr;
    if (flag == TLDFLAG_ASF_GROUP) {
        row = static_cast<const AsfTeamRow*>(data->GetData());
        m_iLeaderId = row->leaderId;
        m_sAlliedName = row->alliedName;
        m_iAlliedId = row->alliedId;
        if (m_iAlliedId == OwnAlliedId()) m_sRole = "主联盟";
    } else if (flag == TLDFLAG_ASF_GROUP_HELPER) {
        const auto* e = static_cast<const CGAsfHelperElement*>(data->GetData());
        m_iLeaderId = e->GetLeaderID();
        m_sAlliedName = e->GetAlliedName();
    } else {
        return;
    }
    engine::Node* node = engine::Node::create();
    addChild(node, 1);
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("paiweisai_ranklistbg.png")) node->addChild(bg, 0);
    const std::string lines[3] = {m_sAlliedName, Fmt("公司：%d", m_iLeaderId), m_sRole};
    for (int i = 0; i < 3; ++i)
        PlaceBoxLabel(node, lines[i], engine::Vec2(-110.f, 24.f - 24.f * i), engine::Size(140.f, 20.f),
                      kText.Sized(16).Color(kBrown));
    m_pAvatar = AvatarLoader::create();
    if (m_pAvatar != nullptr) {
        m_pAvatar->Scale2(60.f, 60.f);
        m_pAvatar->setPosition(-220.f, 0.f);
        // The default picture stands in until OnPhileOk brings the profile, and remains if there
        // is no valid leader id to ask for.
        m_pAvatar->ShowDefault(m_iLeaderId);
        node->addChild(m_pAvatar, 5);
        if (g_pPHIManager != nullptr && m_iLeaderId > 0) g_pPHIManager->OptPhile(m_iLeaderId, this, &C::OnPhileOk);
    }
    if (row != nullptr)
        for (int k = 0; k < 3; ++k)
            if (row->stationScore[k] > 0) {
                std::string score;
                Func::formatToE(row->stationScore[k], score);
                PlaceLabel(node, score, engine::Vec2(kScoreX[k], 0.f), kText.Sized(16).Color(kBrown));
            }
    MainPanel* root = UiRoot();
    AllianceStationFightTeamPanel* panel = root != nullptr ? root->GetASFTeamPanel() : nullptr;
    // The button appears just for group rows of other alliances, and only when the panel has
    // marked the player as the main alliance's leader. The panel sets that mark before it fills
    // its list.
    if (flag == TLDFLAG_ASF_GROUP && panel != nullptr && panel->GetIsMainALliedLeader() && m_iAlliedId != OwnAlliedId()) {
        MyMenu* menu = MyMenu::create();
        menu->setPosition(0.f, 0.f);
        node->addChild(menu, 10);
        m_pKick = AddTo(menu, MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickKick)),
                        230.f, 0.f);
        if (m_pKick != nullptr) {
            m_pKick->SetText("移除", FN_HAIBAO, 24, 0);
            m_pKick->setScale(0.8f);
        }
    }
}

void AllianceStationFightTeamCellRenderer::OnPhileOk(engine::Node*, void* data) {
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iLeaderId, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceStationFightTeamCellRenderer::OnClickKick(engine::Ref*) {
    ConfirmStep::Ask(this, Fmt("你是否要与“%s”联盟接触协助关系", m_sAlliedName.c_str()), &C::DoKick);
    SoundFactory::OnBtnClick();
}

void AllianceStationFightTeamCellRenderer::DoKick(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStationFightKickHelp(m_iAlliedId);
}
