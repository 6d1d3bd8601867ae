// GamePlayer: the player's currencies, experience, level, loudspeakers and
// buy states as the server's small notices change them, and the chain of
// pop-ups that opens after the login.
//
// While a lottery run is being shown (its request pending), gold and point
// changes are held back in arrival order and applied when the run ends, so
// the HUD does not count the prize before the wheel stops.
#include <cstdio>
#include <vector>

#include "app/Globals.h"
#include "app/JniTavi.h"
#include "data/GamePlayer.h"
#include "data/MarketData.h"
#include "data/PlayerScreens.h"
#include "data/TrainGuide.h"
#include "ui/ChatPanel.h"
#include "ui/shop/BuyGiftPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/MarketListUI.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/net/msg/CGMsgs.h"

using namespace screens;

namespace {

const char* const kLotteryRun = "LotteryRunReq";
const char* const kHeldGold = "LotteryRunReq_GoldChangeNoticeVec";
const char* const kHeldToken = "LotteryRunReq_TokenChangeNoticeVec";
const char* const kOldLevel = "onMsgLevelChangeNotice_expchg_oldlevel";

enum { ATTR_SPEAKER = 1 };

void Play(int sound) {
    if (SoundFactory* factory = SoundFactory::SharedSoundFactory()) factory->PlaySound(sound, false);
}

void RefreshHud() {
    if (Hud() != nullptr) Hud()->ShowSelf();
}

// A held notice vector owns its notices.
template <class N>
struct HeldNotices {
    std::vector<N*> notices;
    HeldNotices() = default;
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;
    ~HeldNotices() {
        for (N* n : notices) delete n;
    }
};

using HeldGold = HeldNotices<CGGoldChangeNotice>;
using HeldToken = HeldNotices<CGTokenChangeNotice>;

}  // namespace

// The level before the last level change, until the experience notice
// that shows the level-up box.
struct GamePlayer::OldLevel_t {
    int level = 0;
};

// ---- gold and points ------------------------------------------------------------------

void GamePlayer::OnGoldChange(CGGoldChangeNotice* msg) {
    if (msg == nullptr) return;
    // While the run is pending the notice is only stored: the balance and the HUD keep their old
    // values until ApplyHeldLotteryNotices.
    if (__fReq(kLotteryRun) != nullptr) {
        auto* held = static_cast<HeldGold*>(__fReq(kHeldGold));
        if (held == nullptr) {
            held = new HeldGold();
            KeepReq(kHeldGold, held);
        }
        // The held list deletes the notice in its destructor, so the dispatcher must not; left
        // true, the flag would have the same notice deleted twice.
        msg->deleteAfterDispatch = false;
        held->notices.push_back(msg);
        return;
    }
    DoGoldChange(msg);
}

void GamePlayer::DoGoldChange(CGGoldChangeNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    // The notice carries a difference, not a balance: with 100 gold, a notice of -30 leaves 70.
    m_pPlayerInfo->SetGold(m_pPlayerInfo->GetGold() + msg->GetGold());
    RefreshHud();
    // Losses and gains up to 5 are silent; 6 is the first amount with a sound.
    if (msg->GetGold() > 5) Play(SND_GOLD_CHANGE);
}

void GamePlayer::OnMsgTokenChangeNotice(CGTokenChangeNotice* msg) {
    if (msg == nullptr) return;
    auto* run = static_cast<CGLotteryRunReq*>(__fReq(kLotteryRun));
    // With no run pending the change applies at once. During a run it does so only when the
    // context is not 0 and the change is 0 or negative: with context 1, -10 shows immediately and
    // +10 waits, while with context 0 both wait.
    if (run == nullptr || (run->GetContext() != 0 && msg->GetToken() < 1)) {
        DoTokenChangeNotice(msg);
        return;
    }
    auto* held = static_cast<HeldToken*>(__fReq(kHeldToken));
    if (held == nullptr) {
        held = new HeldToken();
        KeepReq(kHeldToken, held);
    }
    msg->deleteAfterDispatch = false;
    held->notices.push_back(msg);
}

void GamePlayer::DoTokenChangeNotice(CGTokenChangeNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    m_pPlayerInfo->SetToken(SafeNum::Add(m_pPlayerInfo->GetToken(), msg->GetToken()));
    RefreshHud();
    if (UiRoot() != nullptr && UiRoot()->GetCaptainGaragePanel() != nullptr)
        UiRoot()->GetCaptainGaragePanel()->FreshToken();
    Play(SND_TOKEN_CHANGE);
}

void GamePlayer::ApplyHeldLotteryNotices() {
    // Taken out of the map first: applying may not find them again.
    std::unique_ptr<HeldToken> tokens(static_cast<HeldToken*>(__rReq(kHeldToken)));
    // Both holders are now owned here, so their notices live through the loops and are deleted on
    // return, even when the Do methods return early.
    std::unique_ptr<HeldGold> gold(static_cast<HeldGold*>(__rReq(kHeldGold)));
    if (tokens != nullptr) {
        // Points go first, then gold, each in order of arrival. The Do methods are called directly
        // because the On methods would store the notices again if the run's entry were still
        // there.
        for (CGTokenChangeNotice* n : tokens->notices) DoTokenChangeNotice(n);
    }
    if (gold != nullptr) {
        for (CGGoldChangeNotice* n : gold->notices) DoGoldChange(n);
    }
}

size_t GamePlayer::HeldLotteryNoticeCount() const {
    // Looks the holders up without removing them, so counting does not disturb what is waiting; a
    // missing holder counts as 0.
    size_t n = 0;
    if (auto* t = static_cast<HeldToken*>(__fReq(kHeldToken))) n += t->notices.size();
    if (auto* g = static_cast<HeldGold*>(__fReq(kHeldGold))) n += g->notices.size();
    return n;
}

// ---- level and experience ---------------------------------------------------------------

void GamePlayer::OnMsgLevelChangeNotice(CGLevelChangeNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    auto* record = new OldLevel_t();
    // Must be read before SetLevel below, or the level-up box would show the new level twice. For
    // 4 to 5 the record keeps 4; if 5 to 6 follows before an experience notice, the record becomes
    // 5.
    record->level = m_pPlayerInfo->GetLevel();
    // A record of an earlier change is freed at once.
    KeepReq(kOldLevel, record);
    if (Hud() != nullptr) Hud()->FreshInvestBtn();
    const int level = static_cast<unsigned short>(msg->GetLevel());
    m_pPlayerInfo->SetLevel(static_cast<short>(level));
    RefreshHud();
    if (m_pGuide != nullptr) m_pGuide->CheckGuide_LevelUp(level);
    if (Hud() != nullptr) Hud()->LevelUpdate(level);
    Play(SND_LEVEL_UP);
    if (m_pPlayerInfo != nullptr) JniTavi_onVxLevelUp(m_pPlayerInfo->GetPlayerID(), level, m_pPlayerInfo->GetRmb());
    if (m_pMarket != nullptr) m_pMarket->SetNeedReInit();
}

void GamePlayer::OnMsgExpChangeNotice(CGExpChangeNotice* msg) { DoExpChangeNotice(msg); }

void GamePlayer::DoExpChangeNotice(CGExpChangeNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    // Experience arrives as the new total and replaces the old one, unlike gold, points and gems,
    // which are added.
    m_pPlayerInfo->SetExp(msg->GetExp());
    RefreshHud();
    // Taking the record out makes the box appear once per stored change: after 4 to 5, the next
    // experience notice shows 4 and 5, and the one after it finds nothing.
    std::unique_ptr<OldLevel_t> record(static_cast<OldLevel_t*>(__rReq(kOldLevel)));
    if (record != nullptr) {
        if (MyMsgBox* box = MsgBox()) box->TipsLevelUp(record->level, m_pPlayerInfo->GetLevel());
    }
}

// ---- gems, attributes, configuration ------------------------------------------------------

void GamePlayer::OnMsgGemChangeNotice(CGGemChangeNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    const int gems = msg->GetGems();
    // The notice's gems are a difference and may be negative; only a gain brings up the box below.
    m_pPlayerInfo->SetRmb(SafeNum::Add(m_pPlayerInfo->GetRmb(), gems));
    if (UiRoot() != nullptr) {
        if (BuyGoldPanel* buy = UiRoot()->GetBuyGoldPanel()) buy->RefreshGerms();
        if (MarketListUI* market = UiRoot()->GetmarketListUI()) market->RefreshGerms();
    }
    RefreshHud();
    if (gems > 0) {
        char text[128];
        snprintf(text, sizeof(text), "购买成功！获得[%d]宝石。", gems);
        if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, text, nullptr, "确定", nullptr, 24);
    }
}

void GamePlayer::onMsgAttrChgNotice(CGAttrChgNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    if (msg->GetFlag() != ATTR_SPEAKER) return;
    // The value is the new count, not a difference. Other flags are ignored above.
    m_pPlayerInfo->SetSpeaker(static_cast<short>(msg->GetValue()));
    if (UiRoot() != nullptr && UiRoot()->getChatPanel() != nullptr) UiRoot()->getChatPanel()->freshSpeaker();
}

void GamePlayer::onMsgUserConfigNotice(CGUserConfigNotice* msg) {
    if (msg == nullptr) return;
    m_iFirstBuy = static_cast<unsigned short>(msg->GetCfg0());
    m_iSecondBuy = static_cast<unsigned short>(msg->GetCfg1());
    m_iTimeBuy = static_cast<unsigned short>(msg->GetCfg2());
    if (UiRoot() != nullptr && UiRoot()->getBuyGiftPanel() != nullptr) UiRoot()->getBuyGiftPanel()->Fresh();
}

// ---- start-up pop-ups -----------------------------------------------------------------------

void GamePlayer::checkOpenUI(int step) {
    MainPanel* panel = UiRoot();
    if (step == 1) {
        // Step 1 stays available until this flag is set, and opening the gift panel does not set
        // it here.
        if (IsOpenSecondBuy()) return;
        if (m_iFirstBuy != 0 && m_iSecondBuy != 0 && m_iTimeBuy == 7) {
            // Every offer is bought: straight on to the welfare panel.
            setIsOpenSecondBuy(true);
            // No return here: the changed step falls into the next block, so the welfare panel
            // opens within the same call.
            step = 2;
        } else {
            if (panel == nullptr) return;
            panel->OnShowBuyGiftPanel(0);
            if (BuyGiftPanel* gift = panel->getBuyGiftPanel()) gift->SetNeedCheck(true);
            return;
        }
    }
    if (step == 2) {
        if (!IsOpenWelfare()) {
            // Set before the panel is tested, so step 2 counts as done even when there is no main
            // panel, and a later call does not open it.
            setIsOpenWelfare(true);
            if (panel != nullptr) panel->OnShowWelfarePanel();
        }
        return;
    }
    if (step == 3 && !IsOpenTodayLadderMatch()) {
        setIsOpenTodayLadderMatch(true);
        if (panel != nullptr) panel->OnShowTodayOpponentOrTodayMatch();
    }
}
