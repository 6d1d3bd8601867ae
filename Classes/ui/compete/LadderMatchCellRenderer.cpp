/*
 * Draws one log row as a card with names, incomes and heads for both sides. SetData does all the
 * layout from the row; the result and the voucher note appear just for rounds other than the
 * current one. Head then picks a source for each avatar: the player's own data, a robot head, or
 * the shared cache behind g_pPHIManager, which answers later through OnPhileOk. Since the cache
 * holds a callback to this cell, the destructor withdraws it.
 */
#include "ui/compete/LadderMatchCellRenderer.h"

#include <cstdio>
#include <string>

#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMath.h"
#include "util/Func.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kGreen(0, 252, 0);
const engine::Color3B kGrey(153, 153, 153);
// Card places (the card is 532 x 88, centred on the cell).
const engine::Vec2 kOwnNote(-150.f, 28.f);
const engine::Vec2 kOwnWinnerNote(-110.f, 28.f);
const engine::Vec2 kOppNote(110.f, 28.f);

// Cuts the text off at 47 bytes; the company names made here stay well below that.
std::string Fmt(const char* pattern, int v) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

}  // namespace

LadderMatchCellRenderer* LadderMatchCellRenderer::create() {
    return engine::createObject<LadderMatchCellRenderer>();
}

LadderMatchCellRenderer::~LadderMatchCellRenderer() {
    // Both ids are withdrawn whichever was asked for, because m_bAsked does not record which. Left
    // in place, a late answer would call into a destroyed cell.
    if (m_bAsked && g_pPHIManager != nullptr) {
        g_pPHIManager->RemoveCb(ownId, this);
        g_pPHIManager->RemoveCb(oppId, this);
    }
}

void LadderMatchCellRenderer::SetData(int /*index*/, void* item) {
    compete::Picture(this, "matchcard.png", engine::Vec2(0.f, 0.f));
    // Keeps the pointer and not a copy, so the row must outlive the cell; Head reads it again
    // later. A null item leaves the bare card.
    logEntry = static_cast<const LadderLogRow_t*>(item);
    if (logEntry == nullptr) return;
    const LadderLogRow_t& e = *logEntry;
    ownId = e.ownId;
    oppId = e.oppId;
    PlaceLabel(this, "VS", engine::Vec2(0.f, 5.f), kText.Sized(26));
    std::string date;
    Func::FmtDtD(Func::GetRoundDate(e.roundId), date);
    PlaceLabel(this, date, engine::Vec2(0.f, -25.f), kText.Sized(18));

    MyLabelTTF* ownName = PlaceBoxLabel(this, Fmt("公司%d", e.ownId), engine::Vec2(-140.f, 15.f),
                                        engine::Size(102.f, 18.f), kText.Sized(18));
    std::string income;
    Func::formatToE(LadderMath::Whole(e.ownIncome), income);
    PlaceLabel(this, income, engine::Vec2(-140.f, -15.f), kText.Sized(18).Color(kRed));

    MyLabelTTF* oppName = PlaceBoxLabel(this, Fmt("公司%d", e.oppId), engine::Vec2(140.f, 15.f),
                                        engine::Size(102.f, 18.f), kText.Sized(18).Align(2));
    std::string oppIncome;
    // The opponent's income is passed through LadderMath for display, while RoundResult below gets
    // the stored figure.
    Func::formatToE(LadderMath::CellOpponentIncome(e.oppId, e.oppIncome, e.ownIncome, e.ownId, e.roundId), oppIncome);
    m_pOppIncome = PlaceLabel(this, oppIncome, engine::Vec2(140.f, -15.f), kText.Sized(18).Color(kRed));

    // The current round has no result yet, so m_pNote and m_pResult stay null for it and their
    // getters return null.
    if (e.roundId != Func::GetCurLadderMatchRoundID()) {
        m_pNote = PlaceLabel(this, "获得点卷*3", kOwnNote, kText.Sized(18).Color(kYellow));
        if (m_pNote != nullptr) m_pNote->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        const LadderMath::Result r = LadderMath::RoundResult(e.oppId, e.ownIncome, e.oppIncome);
        const engine::Color3B colour = r == LadderMath::kDraw ? kGreen : r == LadderMath::kWin ? kRed : kGrey;
        if (m_pNote != nullptr) {
            // The note moves to the side that gets the vouchers: x = -110 for a win, x = 110 for a
            // loss. A draw leaves it at kOwnNote, x = -150.
            if (r == LadderMath::kWin) m_pNote->setPosition(kOwnWinnerNote);
            else if (r == LadderMath::kLose) m_pNote->setPosition(kOppNote);
        }
        m_pResult = PlaceLabel(this, LadderMath::ResultText(r), engine::Vec2(0.f, 34.f), kText.Sized(24).Color(colour));
        if (m_pResult != nullptr) {
            m_pResult->EnableShadow(engine::Size(2.f, -2.f), 0.6f, 0.f, false);
            m_pResult->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        }
    }

    // The avatars come after the name labels because each is handed its label. Both pointers are
    // set before Head runs, so OnPhileOk finds its target even if an answer comes during the
    // request.
    avatar = AvatarLoader::create();
    avatar->Scale2(60.f, 60.f);
    avatar->setPosition(-230.f, 0.f);
    avatar->SetAliasLabel(ownName);
    addChild(avatar, 5);
    oppAvatar = AvatarLoader::create();
    oppAvatar->Scale2(60.f, 60.f);
    oppAvatar->setPosition(230.f, 0.f);
    oppAvatar->SetAliasLabel(oppName);
    addChild(oppAvatar, 5);
    Head(avatar, e.ownId);
    Head(oppAvatar, e.oppId);
}

void LadderMatchCellRenderer::Head(AvatarLoader* who, int playerId) {
    if (playerId == ownId) {
        // Stays default-constructed when the manager or the player's own data is missing, and the
        // head is loaded from that.
        TaviUserInfo_t self;
        if (g_pPHIManager != nullptr && g_pPHIManager->GetSelfMui() != nullptr) self = *g_pPHIManager->GetSelfMui();
        who->DoLoad(ownId, self);
    } else if (playerId < 0) {
        // A negative id is a robot; its head is asked for by round and own id, not by the robot's
        // id.
        who->LoadRobotLadderHead(logEntry != nullptr ? logEntry->roundId : 0, ownId);
    } else if (g_pPHIManager != nullptr) {
        m_bAsked = true;
        g_pPHIManager->OptPhile(playerId, this, &LadderMatchCellRenderer::OnPhileOk);
    }
}

void LadderMatchCellRenderer::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || phi->GetPhile() == nullptr) return;
    const int id = phi->GetPhile()->GetPlayerID();
    // An answer for an id that is on neither side is ignored.
    AvatarLoader* who = id == oppId ? oppAvatar : id == ownId ? avatar : nullptr;
    if (who != nullptr) who->DoLoad(id, *phi->GetMui());
}
