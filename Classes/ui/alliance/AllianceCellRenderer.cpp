/*
 * Draws one alliance as a card and sends the player's request to join it, to withdraw, or to visit
 * its leader's garage. SetData throws the old content away, rebuilds it from the alliance's list
 * element and keeps the ids and the join action that the click handlers use later. The leader's
 * picture arrives separately: the card registers with the head-info manager, and OnPhileOk loads
 * the picture into the avatar. That registration has to be withdrawn before the card shows another
 * alliance or is destroyed.
 */
#include "ui/alliance/AllianceCellRenderer.h"

#include <string>

#include "app/Globals.h"
#include "data/AllianceData.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceRules.h"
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

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using C = AllianceCellRenderer;
using namespace alliancescreens;

// The alliance window's rank list shows this card: there it has no join
// button. The alliance list's cards keep theirs even while the window,
// kept hidden after the player left his alliance, is still on its rank tab.
bool InRankTab(MyPageList* list) {
    MainPanel* root = UiRoot();
    AllianceDetailPanel* window = root != nullptr ? root->GetallianceDetailPanel() : nullptr;
    // Comparing the list pointers tells the rank list's cards from those of any other list. A card
    // without a list counts as outside the rank tab.
    return window != nullptr && list != nullptr && window->GetRankPageList() == list && window->IsRankTabSelected();
}

}  // namespace

AllianceCellRenderer* AllianceCellRenderer::create() { return engine::createObject<AllianceCellRenderer>(); }

// Without this the head-info manager could still call a card that no longer exists.
AllianceCellRenderer::~AllianceCellRenderer() { DropHead(); }

void AllianceCellRenderer::DropHead() {
    // Needs the id that was registered, so it must run before m_iHeadId takes a new value. Id 0
    // means that nothing is registered, which makes a second call harmless.
    if (g_pPHIManager != nullptr && m_iHeadId != 0) g_pPHIManager->RemoveCb(m_iHeadId, this);
    m_iHeadId = 0;
}

void AllianceCellRenderer::OnPhileOk(engine::Node*, void* data) {
    if (m_pAvatar != nullptr && data != nullptr) m_pAvatar->DoLoad(m_iHeadId, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceCellRenderer::SetData(int index, void* item) {
    (void)index;
    // A null item leaves the former pointer in place, which is why the test further down looks at
    // item before it uses m_pItem.
    if (item != nullptr) m_pItem = static_cast<AllianceData*>(item);
    // The callback goes first, so no picture can be loaded into the avatar that is removed with
    // the container.
    DropHead();
    if (m_pContainer != nullptr) m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = engine::Node::create();
    addChild(m_pContainer, 10);
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_black_card.png")) m_pContainer->addChild(card);
    // These three were children of the removed container, so the old pointers must not be used
    // again. They stay null when the slot is empty and only the background is drawn.
    m_pJoinButton = nullptr;
    m_pVisitButton = nullptr;
    m_pAvatar = nullptr;
    if (item == nullptr || m_pItem->GetPle() == nullptr) return;
    const CGAlliedListElement& e = *m_pItem->GetPle();
    m_iAlliedId = e.GetAlliedID();
    m_iLeaderId = e.GetLeaderCustomerID();

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    m_pContainer->addChild(menu, 20);
    m_pJoinButton = AddTo(menu, MyButton::create("upgrade_up.png", "upgrade_down.png", this,
                                                  engine::handler(&C::OnClickJoin)),
                          90.f, 0.f);
    // Sits at the same spot as the avatar, but the menu is at z 20 and the avatar at z 15, so the
    // button lies over the picture.
    m_pVisitButton = AddTo(menu, MakeHeadButton(this, engine::handler(&C::OnClickVisit)), -100.f, -5.f);
    PlaceBoxLabel(m_pContainer, Fmt("%d", U16(e.GetWeekRank())), engine::Vec2(-100.f, 32.f), engine::Size(60.f, 18.f),
                  kText.Sized(18).Font(FN_HAIBAO).Color(kBlack));
    PlaceBoxLabel(m_pContainer, "联盟名称", engine::Vec2(0.f, 30.f), engine::Size(121.f, 18.f),
                  kText.Sized(18).Font(FN_HAIBAO).Color(kBlack));
    PlaceBoxLabel(m_pContainer, e.GetAlliedName(), engine::Vec2(0.f, 10.f), engine::Size(121.f, 18.f),
                  kText.Sized(18).Color(kBlack));
    std::string contribution;
    Func::formatToE(SafeNum::ToInt<int64_t>(e.GetContributions()), contribution);
    PlaceBoxLabel(m_pContainer, contribution, engine::Vec2(0.f, -10.f), engine::Size(121.f, 18.f),
                  kText.Sized(18).Color(kBlack));
    PlaceBoxLabel(m_pContainer, Fmt("%d/%d", U16(e.GetCurMember()), U16(e.GetMaxMember())), engine::Vec2(0.f, -30.f),
                  engine::Size(121.f, 18.f), kText.Sized(18).Color(kBlack));

    // The apply state and the kind of list together decide the button's look and its action. The
    // action is kept so that OnClickJoin does what the caption promised.
    const AllianceRules::JoinButton_t join = AllianceRules::JoinButtonOf(m_pItem->GetApplyState(), InRankTab(m_pPageList));
    m_iJoinAction = join.action;
    if (m_pJoinButton != nullptr) {
        m_pJoinButton->setVisible(join.visible);
        m_pJoinButton->setEnabled(join.enabled);
        m_pJoinButton->SetText(join.caption, FN_HAIBAO, 23, 2);
    }
    m_pAvatar = AvatarLoader::create();
    if (m_pAvatar != nullptr) {
        m_pAvatar->Scale2(60.f, 60.f);
        m_pAvatar->setPosition(-100.f, -5.f);
        m_pContainer->addChild(m_pAvatar, 15);
        // Gives the card a picture for the time until the head info arrives, or in case it never
        // does.
        m_pAvatar->ShowDefault(m_iLeaderId);
    }
    if (g_pPHIManager != nullptr) {
        // Set before the registration, so that OnPhileOk finds the right id even if it is called
        // at once, and DropHead can withdraw it later.
        m_iHeadId = m_iLeaderId;
        g_pPHIManager->OptPhile(m_iHeadId, this, &C::OnPhileOk);
    }
    // The player cannot visit his own garage from here when he leads the alliance himself.
    if (m_pVisitButton != nullptr) m_pVisitButton->setEnabled(m_iLeaderId != OwnPlayerId());
}

// Acts on the action stored by SetData. Any value other than apply or cancel sends nothing.
void AllianceCellRenderer::OnClickJoin(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    if (m_iJoinAction == AllianceRules::kJoinApply) player->ReqJoinToAllied(m_iAlliedId);
    else if (m_iJoinAction == AllianceRules::kJoinCancel) player->ReqCancelJoin(m_iAlliedId);
}

void AllianceCellRenderer::OnClickVisit(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ShowPlayerGarage(m_iLeaderId);
}
