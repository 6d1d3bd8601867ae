/*
 * Draws one city of the contest list and turns its three buttons into requests. SetData rebuilds
 * the row from the sign-up item, while the facts about the whole alliance (number of sign-ups,
 * contest state, whether it is the main one) come from the alliance window. BadgeOf and
 * JoinVisible decide from plain values what the row shows. Signing up takes two steps: OnClickJoin
 * asks, and DoJoin sends the request as the question's callback. The item pointer is kept, not
 * copied, so the item must stay alive as long as the row uses it.
 */
#include "ui/alliance/AllianceStationFightCellRenderer.h"

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceStationFightSignData.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using C = AllianceStationFightCellRenderer;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

std::string StationName(int stationId) {
    // An unknown station gives an empty name, so the callers can print the result without a check.
    StaticStationBean* row = StaticMgr::GetStation(stationId);
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

AllianceStationFightCellRenderer::~AllianceStationFightCellRenderer() {
    // An open sign-up question may still point at this cell; it must be let go before the cell is
    // destroyed.
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

const char* AllianceStationFightCellRenderer::BadgeOf(const AllianceStationFightSignData& item, bool selfIsMain) {
    // The order matters: a city that is both mainStation and joined shows "yiyuanzhu.png" while
    // selfIsMain is false, and "hasjoined.png" once it is true.
    if (item.mainStation && !selfIsMain) return "yiyuanzhu.png";
    if (item.joined) return "hasjoined.png";
    return "";
}

bool AllianceStationFightCellRenderer::JoinVisible(const AllianceStationFightSignData& item, int signNum, int state,
                                                   bool leader) {
    // All four conditions must hold. For a leader and a city not yet joined, with state 0, a
    // signNum of 2 still shows the button and 3 hides it.
    return !item.joined && signNum <= 2 && state != 2 && leader;
}

void AllianceStationFightCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    removeAllChildrenWithCleanup(true);
    setContentSize(engine::Size(554.f, 60.f));
    // The old buttons were just removed with the other children, so the pointers are reset before
    // the null-item return below can leave them dangling.
    m_pSee = m_pMember = m_pJoin = nullptr;
    m_sBadge.clear();
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bluehighlights_bg.png")) addChild(bg, 0);
    m_pItem = static_cast<AllianceStationFightSignData*>(item);
    if (m_pItem == nullptr) return;
    AllianceDetailPanel* window = UiRoot() != nullptr ? UiRoot()->GetallianceDetailPanel() : nullptr;
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    // Each entry ties a caption and a handler to the member that receives the button, so one loop
    // can create and store all three.
    const struct {
        const char* caption;
        engine::MenuHandler handler;
        MyButton** slot;
    } buttons[] = {{"查看", engine::handler(&C::OnClickSee), &m_pSee},
                   {"成员", engine::handler(&C::OnClickMember), &m_pMember},
                   {"报名", engine::handler(&C::OnClickJoin), &m_pJoin}};
    // Buttons are laid out from right to left, 81 apart: 230, 149 and 68. The loop leaves x at
    // -13, which puts the badge below at -33, just left of the last button; a further table entry
    // would shift it along.
    float x = 230.f;
    for (const auto& b : buttons) {
        *b.slot = AddTo(menu, MyButton::create("sold_up.png", "sold_down.png", this, b.handler), x, 0.f);
        if (*b.slot != nullptr) (*b.slot)->SetText(b.caption, FN_HAIBAO, 18, 0);
        x -= 81.f;
    }
    const bool selfIsMain = window != nullptr && window->getAsfSelfIsMain();
    m_sBadge = BadgeOf(*m_pItem, selfIsMain);
    if (!m_sBadge.empty())
        if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(m_sBadge.c_str())) {
            badge->setPosition(x - 20.f, 0.f);
            addChild(badge, 5);
        }
    const bool leader = g_pGamePlayer != nullptr && g_pGamePlayer->GetAllianceMgr()->GetIsLeader();
    // The button is hidden rather than left out, so GetJoinButton still returns it. Without the
    // alliance window it stays hidden, as the sign-up count and state are unknown then.
    if (m_pJoin != nullptr)
        m_pJoin->setVisible(window != nullptr &&
                            JoinVisible(*m_pItem, window->getAsfSignNum(), window->getAsfState(), leader));
    PlaceLabel(this, StationName(m_pItem->stationId), engine::Vec2(-220.f, 12.f), kText.Sized(18).Color(kBlack));
    std::string score;
    Func::formatToE(m_pItem->score, score);
    PlaceLabel(this, score, engine::Vec2(-220.f, -12.f), kText.Sized(18).Color(kBlack));
}

void AllianceStationFightCellRenderer::OnClickSee(engine::Ref*) {
    if (m_pItem == nullptr) return;
    if (MainPanel* root = UiRoot()) root->OnShowTopListByAllianceDetail(m_pItem->stationId);
    SoundFactory::OnBtnClick();
}

void AllianceStationFightCellRenderer::OnClickMember(engine::Ref*) {
    GamePlayer* player = g_pGamePlayer;
    if (m_pItem == nullptr || player == nullptr) return;
    CGAlliedInfoNotice* own = player->GetAllianceMgr()->GetAin();
    // Asks for page 1 of this city's member scores; the alliance id falls back to 0 when the
    // player has no alliance info.
    player->reqAllianceStationFightMemberInfo(1, own != nullptr ? own->GetAlliedID() : 0, m_pItem->stationId);
    SoundFactory::OnBtnClick();
}

void AllianceStationFightCellRenderer::OnClickJoin(engine::Ref*) {
    if (m_pItem == nullptr) return;
    ConfirmStep::Ask(this, Fmt("你确定要报名“%s”的城市争夺赛吗？", StationName(m_pItem->stationId).c_str()),
                     &C::DoJoin);
    SoundFactory::OnBtnClick();
}

void AllianceStationFightCellRenderer::DoJoin(engine::Ref*) {
    if (m_pItem != nullptr && g_pGamePlayer != nullptr)
        g_pGamePlayer->reqAllianceMemberStationFightSign(m_pItem->contestIdx);
}
