/*
 * Draws one pairing as a card with two mirrored sides, left at negative x and right at positive x.
 * SetData rebuilds everything from an AllianceMatchData, then asks the head manager for each
 * leader's info. The answers come back through one callback per side, which loads the picture into
 * that side's avatar. Since the manager holds this cell as a callback target, the requests are
 * withdrawn before the cell is refilled or destroyed.
 */
#include "ui/alliance/AllianceMatchListCellRenderer.h"

#include <string>

#include "data/AllianceMatchData.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"

using namespace alliancescreens;
using C = AllianceMatchListCellRenderer;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);
const engine::Color3B kGreen(0, 255, 0);
}

AllianceMatchListCellRenderer::~AllianceMatchListCellRenderer() { DropHeads(); }

// Withdraws by the leader ids still stored, so it has to run before they are overwritten. Ids of 0
// or less were never asked for and are skipped.
void AllianceMatchListCellRenderer::DropHeads() {
    if (g_pPHIManager != nullptr) {
        if (m_iLeftLeader > 0) g_pPHIManager->RemoveCb(m_iLeftLeader, this);
        if (m_iRightLeader > 0) g_pPHIManager->RemoveCb(m_iRightLeader, this);
    }
}

// Result 2 is a win for the left side, 0 a loss and -1 a match still running, which has only a
// centre text. Any other value, such as 1, reads as a draw in which both sides are marked as
// losers.
C::ResultTexts_t AllianceMatchListCellRenderer::ResultOf(int result) {
    switch (result) {
        case -1:
            return {"比赛中", "", ""};
        case 2:
            return {"", "胜利", "失败"};
        case 0:
            return {"", "失败", "胜利"};
        default:
            return {"平局", "失败", "失败"};
    }
}

void AllianceMatchListCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    // First the old requests go, then the children, then the pointers to them: a late answer must
    // not reach an avatar that has been removed.
    DropHeads();
    removeAllChildrenWithCleanup(true);
    m_pLeftAvatar = m_pRightAvatar = nullptr;
    m_iLeftLeader = m_iRightLeader = 0;
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("matchcard.png")) addChild(card, 0);
    auto* match = static_cast<AllianceMatchData*>(item);
    if (match == nullptr) return;
    m_iLeftLeader = match->leftLeader;
    m_iRightLeader = match->rightLeader;
    std::string name;
    Func::GetAllianceMatchRoundName(match->round, name);
    PlaceLabel(this, name, engine::Vec2(0.f, 30.f), kText.Sized(20).Color(kBlack));
    PlaceLabel(this, "VS", engine::Vec2(0.f, 0.f), kText.Sized(26).Font(FN_HAIBAO).Color(kBlack));
    const float side[2] = {-200.f, 200.f};
    const int leaders[2] = {m_iLeftLeader, m_iRightLeader};
    for (int s = 0; s < 2; ++s)
        if (engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("null.png")) {
            empty->setPosition(side[s], 0.f);
            // The empty place shows only for a leader id below 1, the same sides that the avatar
            // loop below skips.
            empty->setVisible(leaders[s] < 1);
            addChild(empty, 3);
        }
    m_pLeftName = MyLabelTTF::createL(match->leftName.c_str(), FN_HEITI, 18, engine::Size(102.f, 18.f), 0, 1);
    m_pLeftName->SetColor(kBlack);
    m_pLeftName->setPosition(-110.f, 0.f);
    addChild(m_pLeftName, 4);
    m_pRightName = MyLabelTTF::createR(match->rightName.c_str(), FN_HEITI, 18, engine::Size(102.f, 18.f), 2, 1);
    m_pRightName->SetColor(kBlack);
    m_pRightName->setPosition(110.f, 0.f);
    addChild(m_pRightName, 4);
    AvatarLoader** slots[2] = {&m_pLeftAvatar, &m_pRightAvatar};
    for (int s = 0; s < 2; ++s) {
        if (leaders[s] <= 0) continue;
        AvatarLoader* a = AvatarLoader::create();
        if (a == nullptr) continue;
        a->Scale2(60.f, 60.f);
        a->setPosition(side[s], 0.f);
        // The default head stands in until the leader's info arrives.
        a->ShowDefault(leaders[s]);
        addChild(a, 5);
        *slots[s] = a;
        // Asked only after the slot is filled, because the callback finds its avatar through that
        // member and ignores the answer when it is null.
        if (s == 0) OptPhileLeft(leaders[s]);
        else OptPhileRight(leaders[s]);
    }
    const ResultTexts_t texts = ResultOf(match->result);
    if (*texts.centre != '\0')
        PlaceLabel(this, texts.centre, engine::Vec2(0.f, -28.f), kText.Sized(24).Font(FN_HAIBAO).Color(kRed));
    // Compares the text itself, not the pointer. The winner is red and the loser green, so in a
    // draw both sides are green.
    const auto colour = [](const char* t) { return std::string(t) == "胜利" ? kRed : kGreen; };
    if (*texts.left != '\0')
        PlaceLabel(this, texts.left, engine::Vec2(-110.f, -28.f),
                   kText.Sized(24).Font(FN_HAIBAO).Color(colour(texts.left)));
    if (*texts.right != '\0')
        PlaceLabel(this, texts.right, engine::Vec2(110.f, -28.f),
                   kText.Sized(24).Font(FN_HAIBAO).Color(colour(texts.right)));
}

// The head info of one side's leader, asked for its avatar.
void AllianceMatchListCellRenderer::OptPhileLeft(int leader) {
    if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(leader, this, &C::OnPhileOpLeft);
}

void AllianceMatchListCellRenderer::OptPhileRight(int leader) {
    if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(leader, this, &C::OnPhileOpRight);
}

// Loads with the stored leader id, which SetData set together with the avatar, so the two belong
// to the same pairing.
void AllianceMatchListCellRenderer::OnPhileOpLeft(engine::Node*, void* data) {
    if (m_pLeftAvatar != nullptr && data != nullptr)
        m_pLeftAvatar->DoLoad(m_iLeftLeader, *static_cast<PHIData*>(data)->GetMui());
}

void AllianceMatchListCellRenderer::OnPhileOpRight(engine::Node*, void* data) {
    if (m_pRightAvatar != nullptr && data != nullptr)
        m_pRightAvatar->DoLoad(m_iRightLeader, *static_cast<PHIData*>(data)->GetMui());
}
