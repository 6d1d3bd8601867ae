// The HUD's money bar and the menu buttons of the station mode: help,
// notice and chat, the bottom row of feature buttons and the foldable right
// column, their level gates and badges.
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/LotteryData.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "data/QuestDefine.h"
#include "data/TrainGuide.h"
#include "render/ClippingNode.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "ui/TitleInfoPanel.h"
#include "ui/shop/MainQuestLabel.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using H = TitleInfoPanel;

// Null while there is no player or no player info, so callers test the result. It is looked up
// afresh on each call, not cached.
const CGPlayerInfoNotice* Info() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr; }
// Gives 0 without player info, which falls below the lower level limit in ShowMarketGuide.
int Level() { return Info() != nullptr ? Info()->GetLevel() : 0; }

// One row of a button table. The handler is a member function without an instance; the panel
// itself is supplied when the button is built.
struct MenuBtn_t {
    H::Btn role;
    const char* image;  // icon of a square button, or the up image of a plain one
    engine::MenuHandler h;
};

// The bottom row, from x = 38 in steps of 76.
const MenuBtn_t kBottomRow[] = {
    {H::kBtnAlliance, "btn_ico_union.png", engine::handler(&H::OnClickAlliance)},
    {H::kBtnTopList, "btn_ico_rankinglist.png", engine::handler(&H::OnClickTopList)},
    {H::kBtnLadder, "btn_ico_laddermatch.png", engine::handler(&H::OnLadderMatchPanel)},
    {H::kBtnCelebration, "btn_ico_match.png", engine::handler(&H::OnWorldCelebration)},
    {H::kBtnDailyCity, "btn_ico_dailynews.png", engine::handler(&H::onClickDailyNews)},
    {H::kBtnCaptains, "btn_ico_driver.png", engine::handler(&H::OnClickCaptainGarage)},
    {H::kBtnStationSys, "btn_ico_stationmanage.png", engine::handler(&H::OnClickStationSys)},
    {H::kBtnWarehouse, "btn_ico_warehouse.png", engine::handler(&H::OnClickCargo)},
    {H::kBtnMap, "btn_ico_map.png", engine::handler(&H::OnShowMap)},
};

// The right column: column offsets from SCR_W and row offsets from SCR_H.
struct ColumnBtn_t {
    // The image name here has to contain "up", because initUiMenus derives the pressed image from
    // it with DownImage.
    MenuBtn_t btn;
    float dx;
    float dy;
};
// The grid has columns 74 apart (38, 112, 186, 260, 334 from the right edge) and rows 76 apart
// (80, 156, 232 from the top). The place at 38, 80 is left out of the table because the fold and
// unfold buttons stand there.
const ColumnBtn_t kRightColumn[] = {
    {{H::kBtnFightGroup, "btn_ico_qualifier_up.png", engine::handler(&H::OnClickFightGroup)}, 334, 80},
    {{H::kBtnWelfare, "btn_ico_welfare_up.png", engine::handler(&H::OnClickWelfare)}, 260, 80},
    {{H::kBtnMarket, "btn_ico_trainmarket_up.png", engine::handler(&H::OnClickMacket)}, 186, 80},
    {{H::kBtnGemShop, "btn_ico_market_up.png", engine::handler(&H::OnClickBuyGem)}, 112, 80},
    {{H::kBtnInvest, "btn_ico_invest_up.png", engine::handler(&H::OnClickInvestment)}, 334, 156},
    {{H::kBtnGifts, "btn_ico_libao_up.png", engine::handler(&H::OnClickBuyGift)}, 260, 156},
    {{H::kBtnBlackMarket, "btn_ico_blackmarket_up.png", engine::handler(&H::OnClickHeiShi)}, 186, 156},
    {{H::kBtnMuseum, "btn_ico_museum_up.png", engine::handler(&H::OnClickTrainMuseum)}, 112, 156},
    {{H::kBtnDailyTask, "btn_ico_dailytask_up.png", engine::handler(&H::OnShowMissionDailyList)}, 38, 156},
    {{H::kBtnLottery, "btn_ico_LuckyDraw_up.png", engine::handler(&H::onClickLottery)}, 186, 232},
    {{H::kBtnTransport, "btn_ico_active_up.png", engine::handler(&H::onClickTransport)}, 112, 232},
};

// The buttons the fold hides (besides the fold button and the backing).
const H::Btn kFolded[] = {H::kBtnMarket, H::kBtnGemShop, H::kBtnWelfare, H::kBtnFightGroup, H::kBtnBlackMarket,
                          H::kBtnMuseum, H::kBtnDailyTask, H::kBtnGifts, H::kBtnTransport};

// Replaces the last "up" in the name, so "btn_ico_help_up.png" would give "btn_ico_help_down.png".
// Searching from the end leaves an earlier "up" inside the name untouched. A name without "up"
// comes back unchanged, and the button then uses one image for both states.
std::string DownImage(const char* up) {
    std::string s = up;
    const size_t at = s.rfind("up");
    if (at != std::string::npos) s.replace(at, 2, "down");
    return s;
}

}  // namespace

// ---- building ------------------------------------------------------------------------

void TitleInfoPanel::initUiABC() {
    // Used below without a null test, so the top bar group has to be created before this runs.
    engine::Node* bar = m_aGroup[kTopBar];
    if (auto* bg = engine::Scale9Sprite::createWithSpriteFrameName("ico_background_gold.png",
                                                                   engine::Rect(0, 0, 1, 45))) {
        // With the anchor ignored, the position is the lower left corner: the strip starts at x =
        // 0 and fills the top 45 units of the screen.
        bg->ignoreAnchorPointForPosition(true);
        bg->setContentSize(engine::Size(SCR_W, 45.f));
        bg->setPosition(0.f, SCR_H - 45.f);
        bar->addChild(bg);
    }
    // If creation fails, m_pAvatar stays null and initHead returns without loading anything.
    if (AvatarLoader* avatar = AvatarLoader::create()) {
        avatar->setPosition(47.5f, SCR_H - 47.5f);
        bar->addChild(avatar, 1);
        m_pAvatar = avatar;
    }
    // The photo frame is a button at the same centre as the portrait, so tapping the portrait area
    // opens the system settings. Both states use the same image.
    Plain(kTopBar, "ico_photoframe.png", "ico_photoframe.png", engine::handler(&H::OnShowSysSetup), 47.5f,
          SCR_H - 47.5f, kBtnAvatar);
    // The text is a placeholder until ShowSelf writes the level.
    m_pLblLevel = MyLabelTTF::create("000", FN_HEITI, 24);
    if (m_pLblLevel != nullptr) {
        m_pLblLevel->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        m_pLblLevel->setPosition(47.5f, SCR_H - 75.f);
        bar->addChild(m_pLblLevel, 5);
    }
    // Splits the width right of the portrait into five slots, each 2u wide, with centres at odd
    // multiples of u. For SCR_W = 1136, u is floor(104.1) = 104 and the centres are 199, 407, 615,
    // 823 and 1031. Rounding down keeps the last slot within the screen.
    const float u = std::floor((SCR_W - 95.f) / 10.f);
    for (int k = 0; k < 5; ++k) {
        const float x = 95.f + (2 * k + 1) * u;
        if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("ico_background_num.png")) {
            back->setPosition(x, k == 0 ? SCR_H - 22.f : SCR_H - 21.f);
            bar->addChild(back, 2);
        }
        const float y = SCR_H - 21.f;
        // Slot 0 is the experience meter. Slots 1 to 4 are the currencies.
        if (k == 0) {
            m_pExpBar = engine::Sprite::createWithSpriteFrameName("experience_progress_bar.png");
            engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName("experience_progress_bar.png");
            // The stencil uses the same picture as the bar, so the bar is visible only within its
            // own outline. ShowSelf moves the bar left inside the clip, and the part that slides
            // out disappears; the clip node itself stays put.
            engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
            if (clip != nullptr) {
                clip->setPosition(x, y);
                if (m_pExpBar != nullptr) clip->addChild(m_pExpBar);
                bar->addChild(clip, 3);
            }
            if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("experience_star.png")) {
                star->setPosition(x - 74.5f, y);
                bar->addChild(star, 4);
            }
            m_pLblPercent = MyLabelTTF::create("100%", FN_HEITI, 20);
            if (m_pLblPercent != nullptr) {
                m_pLblPercent->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
                m_pLblPercent->setPosition(x, y);
                bar->addChild(m_pLblPercent, 5);
            }
            // The meter has no amount label or add button. Skipping the rest also keeps k - 1
            // below from becoming -1.
            continue;
        }
        struct Slot_t {
            const char* icon;
            float scale;
            engine::MenuHandler add;
            Btn role;
        };
        // Built once and shared, which works because the rows hold no instance; BtnAdd receives
        // the panel as its own argument.
        static const Slot_t kSlots[] = {
            {"jingbidonghua.png", 1.f, engine::handler(&H::OnClickBuyGold), kBtnAddGold},
            {"diangjuandonghua.png", 1.f, engine::handler(&H::OnClickBuyToken), kBtnAddToken},
            {"56baoshi.png", 1.f, engine::handler(&H::OnClickBuyGem), kBtnAddGem},
            {"crystal.png", 0.6f, engine::handler(&H::OnClickBuyCrystal), kBtnAddCrystal},
        };
        // The currencies start at k = 1, so k = 1 reads row 0 (gold) and k = 4 reads row 3
        // (crystal).
        const Slot_t& slot = kSlots[k - 1];
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(slot.icon)) {
            icon->setScale(slot.scale);
            // The icon sits at the left end of the slot, and the add button at the right end, 74.5
            // from the centre. In a slot centred at 407 they land at 319.5 and 481.5.
            icon->setPosition(x - 87.5f, y);
            bar->addChild(icon, 4);
        }
        // The label goes into the index that ShowSelf later writes, so this order and its amounts
        // array have to agree.
        m_aLblAmount[k - 1] = MyLabelTTF::create("0", FN_HEITI, 20);
        if (m_aLblAmount[k - 1] != nullptr) {
            m_aLblAmount[k - 1]->setPosition(x - 3.f, y);
            bar->addChild(m_aLblAmount[k - 1], 5);
        }
        Add(kTopBar, MyButton::BtnAdd(this, slot.add), x + 74.5f, y, slot.role);
    }
}

void TitleInfoPanel::initUiMenus() {
    // Like the top bar, the station group must exist already: it is used without a null test.
    engine::Node* group = m_aGroup[kStation];
    // The node is made even if the image below fails to load, so folding works on it either way.
    m_pRightBacking = engine::Node::create();
    if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("ico_blackbg_middle.png")) {
        back->ignoreAnchorPointForPosition(true);
        back->setPosition(SCR_W - 190.f, SCR_H - 283.f);
        back->setScaleX(380.f);
        m_pRightBacking->addChild(back);
    }
    // The negative z order draws the backing behind the group's children at zero and above,
    // whatever order they are added in.
    group->addChild(m_pRightBacking, -1);
    Plain(kStation, "btn_ico_help_up.png", "btn_ico_help_down.png", engine::handler(&H::OnClickShowHelp), 125.f,
          SCR_H - 76.f, kBtnHelp);
    Plain(kStation, "btn_ico_notice_up.png", "btn_ico_notice_down.png", engine::handler(&H::OnClickNotice), 185.f,
          SCR_H - 76.f, kBtnNoticeBoard);
    Plain(kStation, "btn_ico_chat_up.png", "btn_ico_chat_down.png", engine::handler(&H::onClickChat), 245.f,
          SCR_H - 76.f, kBtnChat);
    // Table order is screen order from left to right. The ninth and last button, the map, ends up
    // at 38 + 8 * 76 = 646.
    float x = 38.f;
    for (const MenuBtn_t& b : kBottomRow) {
        Add(kStation, MyButton::Fang2(this, b.h, nullptr, b.image, 24), x, 38.f, b.role);
        x += 76.f;
    }
    // Read only after the loop, because the slot is filled when the map button is added.
    m_pBtnMap = m_aBtn[kBtnMap];
    for (const ColumnBtn_t& c : kRightColumn) {
        // Held in a named string so that the pointer from c_str stays valid during the call to
        // Plain.
        const std::string down = DownImage(c.btn.image);
        Plain(kStation, c.btn.image, down.c_str(), c.btn.h, SCR_W - c.dx, SCR_H - c.dy, c.btn.role);
    }
    // The market button comes from the column table, so this has to follow that loop.
    // ShowMarketGuide places its badge by this pointer.
    m_pBtnMarket = m_aBtn[kBtnMarket];
    Plain(kStation, "btn_ico_close.png", "btn_ico_close.png", engine::handler(&H::OnClickHideRight), SCR_W - 38.f,
          SCR_H - 80.f, kBtnFold);
    // Shares position and image with the fold button. FoldRight shows one and hides the other, so
    // they act as a single toggle.
    if (MyButton* unfold = Plain(kStation, "btn_ico_close.png", "btn_ico_close.png",
                                 engine::handler(&H::OnClickShowRight), SCR_W - 38.f, SCR_H - 80.f, kBtnUnfold)) {
        // The flip makes the shared picture face the other way. The cast gives null for an image
        // that is absent or not a sprite, and that one is skipped.
        for (engine::Node* img : {unfold->getNormalImage(), unfold->getSelectedImage(), unfold->getDisabledImage()})
            if (auto* sp = dynamic_cast<engine::Sprite*>(img)) sp->setFlipX(true);
        // The column starts unfolded, in line with the initial m_bFolded.
        unfold->setVisible(false);
    }
    // Both depend on player data, so they stay hidden until FreshInvestBtn and freshLotteryBtn
    // decide.
    for (Btn b : {kBtnInvest, kBtnLottery})
        if (m_aBtn[b] != nullptr) m_aBtn[b]->setVisible(false);
}

// ---- money bar -----------------------------------------------------------------------

void TitleInfoPanel::ShowSelf() {
    // Noted before the null test, so the call is recorded even when there is no player info to
    // show.
    Note("ShowSelf");
    const CGPlayerInfoNotice* info = Info();
    if (info == nullptr) return;
    // The order must match kSlots, since the index picks the label. Gold alone goes through a
    // conversion to reach int64_t.
    const int64_t amounts[] = {SafeNum::ToInt<int64_t>(info->GetGold()), info->GetToken(), info->GetRmb(),
                               info->GetCrystal()};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        Func::formatToE(amounts[i], text);
        if (m_aLblAmount[i] != nullptr) m_aLblAmount[i]->SetString(text.c_str());
    }
    if (m_pLblLevel != nullptr) m_pLblLevel->SetString(("LV:" + std::to_string(info->GetLevel())).c_str());
    // No null test is needed here: Info() returned a record, which it can do only when
    // g_pGamePlayer is set.
    const int64_t next = g_pGamePlayer->GetNextLevelExp();
    // Rounds down, so 100 appears only once the needed experience is reached: 1199 of 1200 gives
    // 99, and 450 of 1200 gives 37. A next value of zero or less gives 0 and avoids the division.
    // The clamp holds the result in 0 to 100 when experience exceeds the target or is negative.
    const int p = next > 0 ? SafeNum::Clamp(SafeNum::ToInt<int>(std::floor(info->GetExp() * 100.0 / static_cast<double>(next))), 0, 100) : 0;
    if (m_pLblPercent != nullptr) m_pLblPercent->SetString((std::to_string(p) + "％").c_str());
    if (m_pExpBar != nullptr) {
        const float w = m_pExpBar->getContentSize().width;
        // Shifts the bar left by the share still to be earned. At p = 37 with a bar 150 wide, x is
        // -(150 * 63 / 100) = -94.5, leaving 55.5 visible. At 100 it is back at 0 and fully shown.
        m_pExpBar->setPositionX(-(w * static_cast<float>(100 - p) / 100.f));
    }
}

// ---- level gates and badges ---------------------------------------------------------------

void TitleInfoPanel::LevelUpdate(int level) {
    // Disables the whole gated set first, so the result depends only on the level passed in, not
    // on earlier calls. A button added to a gate below belongs in this list too, or it would stay
    // enabled after the level drops.
    for (Btn b : {kBtnWarehouse, kBtnPerformance, kBtnTopList, kBtnAlliance, kBtnNoticeBoard, kBtnLadder})
        if (m_aBtn[b] != nullptr) m_aBtn[b]->setEnabled(false);
    auto enable = [this](std::initializer_list<Btn> list) {
        for (Btn b : list)
            if (m_aBtn[b] != nullptr) m_aBtn[b]->setEnabled(true);
    };
    // The gates add up: level 1 enables none of the six, level 5 the warehouse and performance
    // buttons, and level 10 all of them.
    if (level >= 2) enable({kBtnWarehouse});
    if (level >= 4) enable({kBtnPerformance});
    if (level >= 10) enable({kBtnLadder, kBtnTopList, kBtnAlliance, kBtnNoticeBoard});
}

void TitleInfoPanel::FreshInvestBtn() {
    MyButton* btn = m_aBtn[kBtnInvest];
    if (btn == nullptr) return;
    // Offered until every group's first investment is held and the player
    // is past level 199.
    bool missing = false;
    const GamePlayer* player = g_pGamePlayer;
    const int level = player != nullptr && player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetLevel() : 0;
    // A group counts as held only if its id is in the map with a non-null entry. One gap among the
    // five is enough to set missing.
    for (int id : {100, 200, 300, 400, 500}) {
        // Without a player nothing can be held, so the button counts as offered, and there is no
        // map to search.
        if (player == nullptr) {
            missing = true;
            break;
        }
        auto it = player->GetInvestElementMap().find(id);
        if (it == player->GetInvestElementMap().end() || it->second == nullptr) missing = true;
    }
    // With all five held, level 199 still shows the button and level 200 hides it; at level 200
    // with id 300 absent it shows. The fold overrides both conditions.
    btn->setVisible(!m_bFolded && (missing || level <= 199));
}

void TitleInfoPanel::freshLotteryBtn() {
    MyButton* btn = m_aBtn[kBtnLottery];
    if (btn == nullptr) return;
    // Offered while the server time lies strictly inside an open lottery's
    // period, and only in the unfolded column.
    const GamePlayer* player = g_pGamePlayer;
    // Each step passes null on, so a non-null info below also means that player is set.
    const LotteryData* lottery = player != nullptr ? player->GetLotteryData() : nullptr;
    const CGLotteryInfoRes* info = lottery != nullptr ? lottery->GetLir() : nullptr;
    bool open = false;
    // An open type of zero counts as closed, whatever the period says.
    if (info != nullptr && info->GetOpenType() != 0) {
        const double now = static_cast<double>(player->GetSvrTm());
        // Both ends are excluded: for a period from 1000 to 2000, 1001 is open while 1000 and 2000
        // are not. The server time must be in the same unit as the two limits.
        open = now > info->GetStartTm() && now < info->GetEndTm();
    }
    // Nothing here watches the clock, so the button changes at the start or end of a period only
    // when this method is called again.
    btn->setVisible(!m_bFolded && open);
}

void TitleInfoPanel::isFinishMission(bool finished) {
    // The flag is recorded as a number, 1 or 0.
    Note(Format("isFinishMission", finished ? 1LL : 0LL));
    if (m_pQuestLabel != nullptr) m_pQuestLabel->setVisible(!finished);
}

void TitleInfoPanel::ShowMarketGuide() {
    const int level = Level();
    // Levels 6 to 20 qualify, both included. Returning here leaves a badge already on screen as it
    // is.
    if (level < 6 || level > 20 || g_pGamePlayer == nullptr) return;
    std::vector<CGMissionListElement*> quests;
    g_pGamePlayer->GetNormalQuestVec(quests);
    // Only the first quest of the list is looked at, and its type id has to be above 3. An empty
    // list or a null first entry ends the call.
    if (quests.empty() || quests.front() == nullptr || quests.front()->GetMissionTypeID() <= 3) return;
    // The badge is made on first need and then reused, so repeated calls do not stack sprites.
    // Without a market button there is no position to take, and nothing is created.
    if (m_pMarketBadge == nullptr && m_pBtnMarket != nullptr) {
        m_pMarketBadge = engine::Sprite::createWithSpriteFrameName("xincheshangjia.png");
        if (m_pMarketBadge != nullptr) {
            m_pMarketBadge->setPosition(m_pBtnMarket->getPositionX(), m_pBtnMarket->getPositionY() + 30.f);
            // Added to the station group, not to the button, so it uses the same coordinates as
            // the button and disappears with the group. The high z order keeps it above the
            // button.
            m_aGroup[kStation]->addChild(m_pMarketBadge, 200);
        }
    }
    if (m_pMarketBadge != nullptr) m_pMarketBadge->setVisible(true);
}

void TitleInfoPanel::HideMarketGuide() {
    // Only hides the sprite, so the next ShowMarketGuide can show it again without creating it.
    if (m_pMarketBadge != nullptr) m_pMarketBadge->setVisible(false);
}

void TitleInfoPanel::initHead() {
    // Missing data is not an error: the flag stays false and a later call gets another chance.
    if (m_bHeadLoaded || g_pGamePlayer == nullptr || g_pPHIManager == nullptr) return;
    TaviUserInfo_t* self = g_pPHIManager->GetSelfMui();
    CGPlayerInfoNotice* info = g_pGamePlayer->GetPlayerInfo();
    // Gives null both when no avatar was built and when the node is of another type. The test
    // below covers the two cases.
    auto* avatar = dynamic_cast<AvatarLoader*>(m_pAvatar);
    if (self == nullptr || info == nullptr || avatar == nullptr) return;
    // Set before the load starts, so a further call returns at the top instead of starting a
    // second load.
    m_bHeadLoaded = true;
    avatar->DoLoad(info->GetPlayerID(), *self);
}

// ---- right column ---------------------------------------------------------------------------

void TitleInfoPanel::FoldRight(bool folded) {
    // Stored first because the invest and lottery refreshes that follow a fold read it.
    m_bFolded = folded;
    if (m_aBtn[kBtnFold] != nullptr) m_aBtn[kBtnFold]->setVisible(!folded);
    if (m_aBtn[kBtnUnfold] != nullptr) m_aBtn[kBtnUnfold]->setVisible(folded);
    if (m_pRightBacking != nullptr) m_pRightBacking->setVisible(!folded);
    // The invest and lottery buttons are left out of the list on purpose: unfolding shows every
    // button in it, which would bring up a lottery that is not open.
    for (Btn b : kFolded)
        if (m_aBtn[b] != nullptr) m_aBtn[b]->setVisible(!folded);
}

void TitleInfoPanel::OnClickHideRight(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    FoldRight(true);
    // Has to come after FoldRight. In the reverse order both refreshes would use the old fold
    // state and leave their buttons showing.
    FreshInvestBtn();
    freshLotteryBtn();
}

void TitleInfoPanel::OnClickShowRight(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    FoldRight(false);
    // Unfolding does not show these two by itself; they return only if their own conditions hold.
    FreshInvestBtn();
    freshLotteryBtn();
}

// ---- station advertisements ---------------------------------------------------------------

void TitleInfoPanel::OnClickAd(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // The click only asks. The request goes out from OnConfirmAD, the handler given for yes, while
    // no has a null handler. If there is no message box, nothing happens.
    if (MyMsgBox* box = MsgBox())
        box->YesOrNo(this,
                     "车站广告和城市广告互斥。\n车站广告开启后，本站客货刷新量翻倍！\n确定消耗11点卷获得2小时的广告效应？",
                     engine::handler(&H::OnConfirmAD), nullptr, "是", "否", nullptr);
}

void TitleInfoPanel::OnClickTargetAd(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // The prices and hours are fixed text, not read from game data, so they must be edited here if
    // the rules change. The two adjacent literals join into one string, which makes the range read
    // "0~8".
    if (MyMsgBox* box = MsgBox())
        box->YesOrNo(this,
                     "城市广告和车站广告互斥。\n城市广告使其他车站旅客到本车站的数量随机增加0~"
                     "8。你确定消耗(3星城市50点卷，2星城市75点卷，1星城市100点卷）获得7小时的广告效应？",
                     engine::handler(&H::OnConfirmTargetAD), nullptr, "是", "否", nullptr);
}

void TitleInfoPanel::OnConfirmAD(engine::Ref* /*sender*/) {
    // Sends the request without checking the ticket balance here.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqPostAdCurStation();
}

void TitleInfoPanel::OnConfirmTargetAD(engine::Ref* /*sender*/) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqPostDirectAdCurStation();
}

// ---- openers ----------------------------------------------------------------------------------

#define HUD_OPENER(Handler, Body)                           \
    void TitleInfoPanel::Handler(engine::Ref* /*sender*/) { \
        SoundFactory::OnBtnClick();                         \
        MainPanel* root = UiRoot();                         \
        GamePlayer* player = g_pGamePlayer;                 \
        (void)root;                                         \
        (void)player;                                       \
        Body;                                               \
    }

// The macro plays the click sound, fetches the root panel and the player, then runs the body,
// which has to test whichever pointer it uses. The casts to void quiet warnings about the unused
// one. A body may contain commas only inside parentheses: braces do not protect them, and a bare
// comma would split the macro argument.
HUD_OPENER(OnShowSysSetup, if (root) root->OnShowSysSetup())
HUD_OPENER(OnClickShowHelp, if (root) root->OnShowHelpPanel())
HUD_OPENER(OnClickNotice, if (root) root->ShowPublicNoticeUi())
HUD_OPENER(onClickChat, if (root) root->onShowChat())
HUD_OPENER(OnClickAlliance, if (player && Info()) {
    // The id comes from the player info, which is why the condition tests Info() as well as the
    // player.
    player->ReqAlliedInfo(Info()->GetPlayerID());
    player->ReqMissionTrigger(MissionTrigger_OpenAlliance);
})
HUD_OPENER(OnClickTopList, if (root) root->OnShowTopList(0))
HUD_OPENER(OnLadderMatchPanel, if (root) root->OnShowLadder())
HUD_OPENER(OnWorldCelebration, if (root) root->ShowWorldCelebrationPanel())
HUD_OPENER(onClickDailyNews, if (root) root->onShowDailyCity())
HUD_OPENER(OnClickCaptainGarage, if (root) root->OnShowCaptainGaragePanel(true))
HUD_OPENER(OnClickStationSys, if (root) root->OnShowStationSysPanel())
HUD_OPENER(OnClickCargo, if (root) root->OnShowGarage())
HUD_OPENER(OnShowMap, DoShowMap())
HUD_OPENER(OnClickFightGroup, if (player) player->reqFightGroupInfo())
HUD_OPENER(OnClickWelfare, if (root) root->OnShowWelfarePanel())
HUD_OPENER(OnClickMacket, if (player) {
    // The guide may be absent even when the player exists, so it is tested separately. The
    // requests that follow are sent either way.
    if (player->GetGuide() != nullptr) player->GetGuide()->TryDoGuide(GuideOp_StoreButton);
    player->ReqMarketList(REQ_TYPE_NORMAL);
    player->ReqMissionTrigger(MissionTrigger_OpenStore);
    // Opening the market also removes the badge that pointed to it. This is inside the player
    // test, so without a player the badge stays.
    HideMarketGuide();
})
HUD_OPENER(OnClickBuyGem, if (root) root->OnShowBuyGoldPanel(BG_PANEL_TYPE_GEM, 0))
HUD_OPENER(OnClickInvestment, if (root) root->OnShowInvestPanel())
HUD_OPENER(OnClickBuyGift, if (root) root->OnShowBuyGiftPanel(0))
HUD_OPENER(OnClickHeiShi, if (player) player->ReqBlackmarket())
HUD_OPENER(OnClickTrainMuseum, if (player) player->ReqMuseum())
HUD_OPENER(onClickLottery, if (root) root->OnShowLotteryPanel())
HUD_OPENER(onClickTransport, if (root) root->OnShowTaskPanel())
HUD_OPENER(OnClickBuyGold, if (root) root->OnShowBuyGoldPanel(BG_PANEL_TYPE_GOLD, 0))
HUD_OPENER(OnClickBuyToken, if (root) root->OnShowBuyGoldPanel(BG_PANEL_TYPE_TOKEN, 0))
HUD_OPENER(OnClickBuyCrystal, if (root) root->OnShowBuyGoldPanel(BG_PANEL_TYPE_CAPTAIN, 0))

void TitleInfoPanel::OnClickInvited(engine::Ref* /*sender*/) { SoundFactory::OnBtnClick(); }

// The daily tasks button plays no click sound.
void TitleInfoPanel::OnShowMissionDailyList(engine::Ref* /*sender*/) {
    // Written out instead of using HUD_OPENER, because the macro always plays the sound.
    if (MainPanel* root = UiRoot()) root->OnShowMission(1);
}
