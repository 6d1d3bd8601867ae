/*
 * Draws one match as two mirrored halves, rebuilding all its children whenever the list hands it
 * another item. SetData does the shared heading and the result or lead badge, then Side fills each
 * half and Ask requests the data of each member. Answers arrive later in OnPhileOk, which finds
 * the avatars through two parallel arrays, m_aIds and m_aAvatars. Slots 0 to 2 are the own team
 * and 3 to 5 the opponent, and an unused slot is set to 0 so that its old request is dropped.
 */
#include "ui/compete/FightGroupRoundCellRenderer.h"

#include <cstdio>
#include <string>

#include "app/MyDownLoader.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/LadderMath.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// The pattern must hold exactly one %s and nothing else to fill. The result is cut at 127 bytes.
std::string Fmt(const char* pattern, const std::string& v) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, v.c_str());
    return text;
}

// Reduces the figure with Whole before shortening it, the same step the lead comparison in SetData
// uses.
std::string Short(double v) {
    std::string out;
    Func::formatToE(LadderMath::Whole(v), out);
    return out;
}

// Two sides of three rows make up kSlots, 6; a change here needs that constant and the first slot
// 3 in SetData to follow.
const int kRowsPerSide = 3;

}  // namespace

FightGroupRoundCellRenderer* FightGroupRoundCellRenderer::create() {
    return engine::createObject<FightGroupRoundCellRenderer>();
}

// Withdraws the requests still registered, so that no answer reaches a destroyed cell.
FightGroupRoundCellRenderer::~FightGroupRoundCellRenderer() {
    if (g_pPHIManager == nullptr) return;
    for (int id : m_aIds)
        if (id > 0) g_pPHIManager->RemoveCb(id, this);
}

void FightGroupRoundCellRenderer::SetData(int /*index*/, void* item) {
    removeAllChildrenWithCleanup(true);
    // The avatars, result and badge were children and have just been removed, so these pointers
    // must not outlive them. m_aIds is kept on purpose: Ask still needs the old ids to remove
    // their callbacks.
    for (AvatarLoader*& a : m_aAvatars) a = nullptr;
    m_pResult = nullptr;
    m_pLead = nullptr;
    if (engine::Sprite* bg = MyDownLoader::Shared()->CreateMdlSprite("pic/paiweisai_saikuangbg.png")) addChild(bg);
    auto* res = static_cast<CGFightGroupOppRes*>(item);
    if (res == nullptr) {
        // An empty cell shows only the background, and asking for 0 releases what the previous
        // match had registered.
        for (int slot = 0; slot < kSlots; ++slot) Ask(slot, 0);
        return;
    }
    FightGroupMgr* mgr = g_pGamePlayer != nullptr ? g_pGamePlayer->GetFightGroupMgr() : nullptr;
    const int season = mgr != nullptr ? mgr->getSeason() : 0;
    std::string when;
    // Round r is played on day r of the season, so round 4 takes the date of day 4 and is titled
    // as round 5 below.
    Func::FmtDDm(FightGroupPanel::getFightGroupTm(season, res->GetRound()), when, "%m月%d日 %H:%M");
    PlaceLabel(this, Fmt("比赛时间：%s", when), engine::Vec2(-120.f, 180.f), kText.Sized(18));
    PlaceLabel(this, ("第" + std::to_string(res->GetRound() + 1) + "轮"), engine::Vec2(150.f, 180.f), kText.Sized(20));
    const int result = res->GetResult();
    // An opponent id of 0 or less means the team has no match partner; this also rules out the
    // lead badge and picks the middle picture.
    const bool opponent = res->GetOppFid() > 0;
    // The result indexes both tables, 0 for lost, 1 for a draw and 2 for won, so the range check
    // must stay in front. Values other than these and -1 show no result.
    if (result >= 0 && result <= 2) {
        static const char* kTexts[3] = {"失败", "平局", "胜利"};
        static const engine::Color3B kColours[3] = {engine::Color3B(170, 170, 170), engine::Color3B(0, 252, 0),
                                                    engine::Color3B(255, 0, 0)};
        m_pResult = PlaceLabel(this, kTexts[result], engine::Vec2(0.f, 130.f), kText.Sized(30).Color(kColours[result]));
        if (m_pResult != nullptr) m_pResult->SetStoke(engine::Color3B(40, 40, 40), 2, 255);
    } else if (result == -1 && opponent) {
        // The match runs: the side ahead gets the badge.
        const int64_t mine = LadderMath::Whole(res->GetNum());
        const int64_t theirs = LadderMath::Whole(res->GetNumOpp());
        // Compared as whole figures, so a lead that Whole removes counts as level and gets no
        // badge.
        if (mine != theirs)
            m_pLead = compete::Picture(this, "lingxian.png", engine::Vec2(mine > theirs ? -150.f : 150.f, 130.f), 5);
    }
    Side(*res, true, 0);
    // Without an opponent, slots 3 to 5 are still passed through Ask, or requests from an earlier
    // match would remain.
    if (opponent) Side(*res, false, 3);
    else
        for (int slot = 3; slot < kSlots; ++slot) Ask(slot, 0);
    compete::Picture(this, opponent ? "null.png" : "disband.png", engine::Vec2(0.f, 0.f), 6);
}

// Fills one half: own selects the fields and the side of the centre, and firstSlot maps rows to
// slots, so row 1 of the opponent is slot 3 + 1 = 4.
void FightGroupRoundCellRenderer::Side(const CGFightGroupOppRes& res, bool own, int firstSlot) {
    const float x = own ? -140.f : 140.f;
    MyLabelTTF* grade = PlaceLabel(this, "", engine::Vec2(x, 100.f), kText.Sized(20));
    Func::getFightGroupLvNameAndColor(grade, SafeNum::ToInt<unsigned short>(own ? res.GetScore() : res.GetScoreOpp()),
                                      "%s");
    std::string name;
    if (own) {
        // The own name is taken from the team's information, while the opponent's comes with the
        // match; without that information the name stays empty.
        FightGroupMgr* mgr = g_pGamePlayer != nullptr ? g_pGamePlayer->GetFightGroupMgr() : nullptr;
        CGFightGroupInfoNotice* info = mgr != nullptr ? mgr->getFightGroupInfoNotice() : nullptr;
        if (info != nullptr) name = info->GetFname();
    } else {
        name = res.GetOppFname();
    }
    PlaceLabel(this, name, engine::Vec2(x, 75.f), kText.Sized(20));
    const int score = SafeNum::ToInt<unsigned short>(own ? res.GetScore() : res.GetScoreOpp());
    PlaceLabel(this, ("积分：" + std::to_string(score)), engine::Vec2(x, 50.f), kText.Sized(18));
    PlaceLabel(this, Fmt("总业绩：%s", Short(own ? res.GetNum() : res.GetNumOpp())), engine::Vec2(x, 25.f),
               kText.Sized(18));
    CGFightGroupMemberElement* const* list = own ? res.GetPMyList() : res.GetPOppList();
    const int n = own ? res.GetMyListLen() : res.GetOppListLen();
    int row = 0;
    for (int i = 0; list != nullptr && i < n && row < kRowsPerSide; ++i) {
        // A null entry takes no row: a list of A, null, B puts B in row 1. Rows stand at y -30,
        // -100 and -170, and entries beyond the third are left out.
        if (list[i] == nullptr) continue;
        const float y = -30.f - 70.f * row;
        MyLabelTTF* alias =
            PlaceLabel(this, std::to_string(list[i]->GetPlayerID()), engine::Vec2(x + 40.f, y + 12.f), kText.Sized(16));
        PlaceLabel(this, Fmt("业绩:%s", Short(list[i]->GetNum())), engine::Vec2(x + 40.f, y - 12.f), kText.Sized(16));
        AvatarLoader* avatar = AvatarLoader::create();
        avatar->Scale2(60.f, 60.f);
        avatar->setPosition(x - 50.f, y);
        avatar->SetAliasLabel(alias);
        addChild(avatar, 3);
        // Stored before Ask, because OnPhileOk passes over a slot that has no avatar.
        m_aAvatars[firstSlot + row] = avatar;
        Ask(firstSlot + row, list[i]->GetPlayerID());
        ++row;
    }
    // The rows left over release their old requests; with two members, row 2 is set to 0.
    for (; row < kRowsPerSide; ++row) Ask(firstSlot + row, 0);
}

void FightGroupRoundCellRenderer::Ask(int slot, int playerId) {
    // One callback per slot: the earlier one goes, whatever the new id.
    int& held = m_aIds[slot];
    // This runs even if the id is unchanged, since SetData has made a new avatar that needs the
    // data again.
    if (held > 0 && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(held, this);
    held = playerId;
    if (playerId > 0 && g_pPHIManager != nullptr)
        g_pPHIManager->OptPhile(playerId, this, &FightGroupRoundCellRenderer::OnPhileOk);
}

// Loads every slot that holds this id and has an avatar, so an answer for a match no longer shown
// changes nothing.
void FightGroupRoundCellRenderer::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || phi->GetPhile() == nullptr) return;
    const int id = phi->GetPhile()->GetPlayerID();
    for (int slot = 0; slot < kSlots; ++slot)
        if (m_aIds[slot] == id && m_aAvatars[slot] != nullptr) m_aAvatars[slot]->DoLoad(id, *phi->GetMui());
}
