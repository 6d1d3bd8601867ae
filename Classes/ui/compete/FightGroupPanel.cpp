/*
 * Shows the own team, its match and its shop on three tabs of one window, built once on first use.
 * Data comes from the manager behind g_pGamePlayer: a handler sends a request, and a later Fresh
 * call draws whatever the manager then holds, so no button changes the drawn data itself. Member
 * pictures take a second path: SetSlot asks g_pPHIManager for a player and OnPhileOk loads the
 * avatar when the answer comes. memberIds links the two paths and also decides which invite and
 * kick buttons work. Leaving and kicking pass through a ConfirmStep question before anything is
 * sent.
 */
#include "ui/compete/FightGroupPanel.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/FightGroupRoundCellRenderer.h"
#include "ui/compete/FightGroupShopListUI.h"
#include "ui/compete/LadderMath.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Looked up afresh at each call, so nothing here keeps a manager pointer. A non-null result also
// proves that g_pGamePlayer is set, and several callers below rely on that.
FightGroupMgr* Mgr() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetFightGroupMgr() : nullptr; }
// Non-null only if Mgr() is too, so code that has checked this may use Mgr() directly.
CGFightGroupInfoNotice* Info() { return Mgr() != nullptr ? Mgr()->getFightGroupInfoNotice() : nullptr; }
// Gives 0 while the player's own data is absent; elsewhere in this file ids of 0 or less mean an
// empty slot.
int OwnPlayerId() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetPlayerID() : 0;
}

// Tolerates a missing label, so FreshInfo can write its texts without a check for each one.
void SetText(MyLabelTTF* label, const std::string& text) {
    if (label != nullptr) label->SetString(text.c_str());
}

// Half of the 556 x 407 list is 278 x 203.5, so the corner at (202, 66.5) puts the list's middle
// at (480, 270). Change these together with the size given in Build.
const float kRoundListX = 480.f - 278.f;  // the list stands on its lower left corner
const float kRoundListY = 270.f - 203.5f;

}  // namespace

FightGroupPanel* FightGroupPanel::create() { return engine::createObject<FightGroupPanel>(); }

// A pending request holds this panel as its target. Each held id is withdrawn here so that an
// answer can't reach a destroyed panel; empty slots were never registered.
FightGroupPanel::~FightGroupPanel() {
    if (g_pPHIManager == nullptr) return;
    for (int id : memberIds)
        if (id > 0) g_pPHIManager->RemoveCb(id, this);
}

// Makes no controls: they wait for Build, which runs from onEnter or from the first FreshInfo,
// whichever comes first.
bool FightGroupPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("FightGroupPanel");
    return true;
}

// The page list calls back here for its cells, since Build passes the panel to it as the cell
// creator.
ICellRenderer* FightGroupPanel::Create() { return FightGroupRoundCellRenderer::create(); }

void FightGroupPanel::onEnter() {
    engine::Layer::onEnter();
    // m_pTabs doubles as the "already built" mark, so entering the scene again doesn't add a
    // second set of controls.
    if (m_pTabs == nullptr) Build();
}

// Must run once only, and before anything touches the avatars or buttons, which FreshInfo uses
// without null checks. All parts hang under one content node, so the final AdjustPos call handles
// them together.
void FightGroupPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("战队排位赛", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &FightGroupPanel::OnClickClose);
    content->addChild(frame, -1);
    compete::Picture(content, "background_bg.png", engine::Vec2(480.f, 270.f), -1);

    // Each tab owns one of these layers, so whatever is added to a layer belongs to that tab
    // alone.
    homeLayer = engine::Node::create();
    roundLayer = engine::Node::create();
    shopLayer = engine::Node::create();
    for (engine::Node* layer : {homeLayer, roundLayer, shopLayer}) content->addChild(layer, 1);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("战队主页", engine::Vec2(250.f, 480.f), homeLayer);
    m_pTabs->Add("本轮赛况", engine::Vec2(400.f, 480.f), roundLayer);
    m_pTabs->Add("荣誉商店", engine::Vec2(550.f, 480.f), shopLayer);
    m_pTabs->SetOnSelect(this, &FightGroupPanel::OnTab);
    // The labels and avatars don't exist yet at this point, so this selection must not lead to
    // FreshInfo. The handlers that imitate a tap pass true instead.
    m_pTabs->Select(kHome, false);
    content->addChild(m_pTabs, 5);

    // Home.
    if (engine::Sprite* bg = MyDownLoader::Shared()->CreateMdlSprite("pic/paiweisai_infobg.png")) {
        bg->setPosition(480.f, 300.f);
        homeLayer->addChild(bg, -1);
    }
    teamNameLabel = PlaceLabel(homeLayer, "战队名", engine::Vec2(300.f, 420.f), kText.Sized(20));
    gradeLabel = PlaceLabel(homeLayer, "无", engine::Vec2(460.f, 420.f), kText.Sized(20));
    // Each row pairs a fixed caption with the address of the member that receives its value label,
    // so one loop can create both and fill the fields.
    struct Line_t {
        const char* caption;
        MyLabelTTF** label;
        float x, y;
    };
    const Line_t lines[] = {{"胜：", &winLabel, 260.f, 390.f},      {"负：", &loseLabel, 380.f, 390.f},
                            {"排名：", &rankLabel, 500.f, 390.f},   {"战队积分：", &teamScoreLabel, 260.f, 360.f},
                            {"个人积分：", &myScoreLabel, 440.f, 360.f}};
    // The value stands 60 to the right of its caption: the wins caption is at x 260 and its number
    // at 320. The "0" stays until FreshInfo has data.
    for (const Line_t& l : lines) {
        PlaceLabel(homeLayer, l.caption, engine::Vec2(l.x, l.y), kText.Sized(18));
        *l.label = PlaceLabel(homeLayer, "0", engine::Vec2(l.x + 60.f, l.y), kText.Sized(18));
    }
    todayLabel = PlaceLabel(homeLayer, "今日赛况：", engine::Vec2(700.f, 360.f), kText.Sized(18));
    seasonLabel =
        PlaceLabel(homeLayer, "比赛时间：2018-12-22至2018-12-22", engine::Vec2(700.f, 335.f), kText.Sized(18));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    homeLayer->addChild(menu, 5);
    // Passes a null button through untouched, so a failed creation leaves the member null and adds
    // nothing to the menu.
    auto add = [menu](MyButton* b, float x, float y, float scale) {
        if (b == nullptr) return b;
        b->setPosition(x, y);
        b->setScale(scale);
        menu->addChild(b);
        return b;
    };
    // The slots stand at x 300, 480 and 660. The two kick buttons below reuse 480 and 660, so they
    // sit under slots 1 and 2 and must move with them.
    for (int slot = 0; slot < 3; ++slot) {
        const float x = 300.f + 180.f * slot;
        m_aAvatars[slot] = AvatarLoader::create();
        m_aAvatars[slot]->Scale2(55.f, 55.f);
        m_aAvatars[slot]->setPosition(x, 280.f);
        homeLayer->addChild(m_aAvatars[slot], 2);
        m_aAliases[slot] = PlaceLabel(homeLayer, "", engine::Vec2(x, 235.f), kText.Sized(16));
        // The avatar is given the label under it, so the pair must be created in this order.
        m_aAvatars[slot]->SetAliasLabel(m_aAliases[slot]);
    }
    kickButton2 = add(MyButton::CIBRect(this, engine::handler(&FightGroupPanel::OnClickKick2), "踢出", 24), 480.f,
                      205.f, 0.6f);
    kickButton3 = add(MyButton::CIBRect(this, engine::handler(&FightGroupPanel::OnClickKick3), "踢出", 24), 660.f,
                      205.f, 0.6f);
    inviteInput = MyInput::MyCreate("Arial", engine::Color3B(255, 255, 255), 20, "请输入公司编号", "shurukuang.jpg", true);
    if (inviteInput != nullptr) {
        inviteInput->SetIsNumber(true);
        // Ten digits are enough for the largest 32-bit id, 2147483647, but also let through
        // 9999999999; OnClickInvite does the range check.
        inviteInput->SetCharLimit(10);
        inviteInput->SetWidthLimit(340.f);
        inviteInput->setPosition(400.f, 160.f);
        homeLayer->addChild(inviteInput, 3);
    }
    inviteButton = add(MyButton::CIBRect(this, engine::handler(&FightGroupPanel::OnClickInvite), "邀请", 24), 640.f,
                       160.f, 0.7f);
    // Stays off until FreshInfo has found that the player leads the team and the third slot is
    // empty.
    if (inviteButton != nullptr) inviteButton->setEnabled(false);
    add(MyButton::CIBRect(this, engine::handler(&FightGroupPanel::OnClickRule), "规则", 24), 300.f, 95.f, 0.8f);
    add(MyButton::CIBRect(this, engine::handler(&FightGroupPanel::OnClickTopList), "排行榜", 24), 480.f, 95.f, 0.8f);
    leaveButton = add(MyButton::CIBRect(this, engine::handler(&FightGroupPanel::OnClickLeave), "离开战队", 24), 660.f,
                      95.f, 0.8f);

    // Round: one match a page; the arrows run the other way round.
    roundList = MyPageList::Create(1, 1, engine::Size(556.f, 407.f), this, false, nullptr, nullptr);
    // Placed by its lower left corner, unlike the shop list below, which is given the centre (480,
    // 270).
    roundList->setPosition(kRoundListX, kRoundListY);
    roundLayer->addChild(roundList);
    m_pRoundBar = PageBar::create(2, engine::Vec2(150.f, 270.f), engine::Vec2(810.f, 270.f), engine::Vec2(480.f, 60.f));
    // The handler names follow the arrows, not the direction: the left one asks for the next page
    // and the right one for the page before.
    m_pRoundBar->SetArrowHandlers(this, &FightGroupPanel::OnClickRoundPrePage, &FightGroupPanel::OnClickRoundNextPage);
    if (m_pRoundBar->GetLabel() != nullptr) m_pRoundBar->GetLabel()->setVisible(false);
    // Both arrows start off because the page count is unknown until FreshRound has an answer to
    // read.
    m_pRoundBar->GetPre()->setEnabled(false);
    m_pRoundBar->GetNext()->setEnabled(false);
    roundLayer->addChild(m_pRoundBar, 5);

    // Shop.
    shopList = FightGroupShopListUI::create();
    shopList->setPosition(480.f, 270.f);
    shopLayer->addChild(shopList);

    // Made last because it needs the home menu and the tab menu to exist; its order of 50 puts it
    // above the tabs at 5.
    propPopup = PropPopup::create();
    content->addChild(propPopup, 50);
    propPopup->SetListCentre(engine::Vec2(480.f, 270.f));
    propPopup->HideOnTouchOf(menu);
    propPopup->HideOnTouchOf(m_pTabs->GetMenu());
    Func::AdjustPos(content, false);
}

// ---- time ---------------------------------------------------------------------------------

int64_t FightGroupPanel::getFightGroupTm(int season, int day) {
    FightGroupMgr* mgr = Mgr();
    const int64_t start = mgr != nullptr ? mgr->getStartTm() : 0;
    // A season takes 16 days, numbered 0 to 15. Season 2, day 3 gives 2 x 16 + 3 = 35 days after
    // the start. The season is widened first so that the product is worked out in 64 bits. Without
    // a manager the start counts as 0.
    return start + (static_cast<int64_t>(season) * 16 + day) * ONE_DAY;
}

std::string FightGroupPanel::getFightGroupRoundTxt() {
    FightGroupMgr* mgr = Mgr();
    // Rounds count from 0 and are shown from 1: round 0 reads as 1 and round 13 as 14, while 14
    // and above give the rest-day text. Without a manager the text is that of round 0.
    const int round = mgr != nullptr ? mgr->getRound() : 0;
    if (round > 13) return "停赛休息日";
    return "第" + std::to_string(round + 1) + "轮";
}

// ---- drawing --------------------------------------------------------------------------

void FightGroupPanel::OnShow() { FreshInfo(); }

// Before Build this answers kHome, so an early Fresh goes to FreshInfo, which then builds the
// window.
int FightGroupPanel::GetTab() const { return m_pTabs != nullptr ? m_pTabs->GetSelected() : kHome; }

// Redraws the open tab only; the others catch up in OnTab when they are chosen. On the shop tab,
// full also redraws the team page behind it and is passed on as keepPage. The other two tabs
// ignore it.
void FightGroupPanel::Fresh(bool full) {
    switch (GetTab()) {
        case kRound: FreshRound(); break;
        case kShop:
            if (full) FreshInfo();
            FreshShop(full);
            break;
        default: FreshInfo(); break;
    }
}

// Hides and disables everything that depends on the team first, then turns back on what the data
// allows. If there is no team data, the early return therefore leaves no member, kick button or
// usable invitation on show, though the text labels keep their last words.
void FightGroupPanel::FreshInfo() {
    if (m_pTabs == nullptr) Build();
    for (int slot = 0; slot < 3; ++slot) {
        m_aAvatars[slot]->setVisible(false);
        m_aAliases[slot]->setVisible(false);
    }
    inviteButton->setEnabled(false);
    kickButton2->setVisible(false);
    kickButton3->setVisible(false);
    CGFightGroupInfoNotice* info = Info();
    if (info == nullptr) return;
    SetText(teamNameLabel, info->GetFname());
    char rank[32];
    // The cast makes the argument fit %lld whatever integer type Whole returns.
    std::snprintf(rank, sizeof rank, "%lld", static_cast<long long>(LadderMath::Whole(info->GetRank())));
    SetText(rankLabel, rank);
    // The score is read as an unsigned 16-bit number from 0 to 65535: a value that arrives as
    // -25536 shows as 40000. The grade and the printed score use the same converted number, and
    // the personal score is treated alike.
    const int score = static_cast<unsigned short>(info->GetFgScore());
    Func::getFightGroupLvNameAndColor(gradeLabel, score, "%s");
    SetText(teamScoreLabel, std::to_string(score));
    SetText(winLabel, std::to_string(info->GetWin()));
    SetText(loseLabel, std::to_string(info->GetLose()));
    SetText(myScoreLabel, std::to_string(static_cast<unsigned short>(info->GetMyScore())));
    const int ids[3] = {info->GetPlayerID1(), info->GetPlayerID2(), info->GetPlayerID3()};
    // Has to come before the leader block, which reads the memberIds that SetSlot stores.
    for (int slot = 0; slot < 3; ++slot) SetSlot(slot, ids[slot]);
    const bool leader = Mgr()->getIsLeader();
    if (leader) {
        leaveButton->SetText("解散战队", FN_HEITI, 24, 0);
        // The third slot decides whether there is room: with ids 11, 12, 0 the leader may invite
        // and sees the kick button of slot 1 only. Slot 0 has no kick button at all.
        inviteButton->setEnabled(memberIds[2] <= 0);
        kickButton2->setVisible(memberIds[1] > 0);
        kickButton3->setVisible(memberIds[2] > 0);
    } else {
        // The caption is set in both branches because leadership may change while the window
        // lives.
        leaveButton->SetText("离开战队", FN_HEITI, 24, 0);
    }
    std::string from, to;
    FightGroupMgr* mgr = Mgr();
    Func::FmtDtDm3(getFightGroupTm(mgr->getSeason(), 0), from);
    // Day 15 is the last of the 16, so the range shown covers days 0 to 15 of the current season.
    Func::FmtDtDm3(getFightGroupTm(mgr->getSeason(), 15), to);
    SetText(seasonLabel, "时间:" + from + "至" + to);
    SetText(todayLabel, "今日:" + getFightGroupRoundTxt());
}

// Does the costly part only when the id changes, so repeated refreshes don't send the same request
// again. Visibility is set every time, because FreshInfo has just hidden the slot.
void FightGroupPanel::SetSlot(int slot, int playerId) {
    int& held = memberIds[slot];
    if (held != playerId) {
        // The old registration must go before held is overwritten, since the old id is needed to
        // find it.
        if (held > 0 && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(held, this);
        held = playerId;
        char alias[48];
        // The company number stands in as the alias as soon as the slot changes, before any answer
        // about the player has come.
        std::snprintf(alias, sizeof alias, "(公司:%d)", playerId);
        m_aAliases[slot]->SetString(alias);
        if (playerId > 0 && g_pPHIManager != nullptr)
            g_pPHIManager->OptPhile(playerId, this, &FightGroupPanel::OnPhileOk);
    }
    m_aAvatars[slot]->setVisible(held > 0);
    m_aAliases[slot]->setVisible(held > 0);
}

// Finds the slot by comparing ids, not by remembering who asked, so a late answer about a member
// who is no longer held matches nothing and is dropped.
void FightGroupPanel::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || phi->GetPhile() == nullptr) return;
    const int id = phi->GetPhile()->GetPlayerID();
    for (int slot = 0; slot < 3; ++slot)
        if (memberIds[slot] == id) m_aAvatars[slot]->DoLoad(id, *phi->GetMui());
}

void FightGroupPanel::FreshRound() {
    // Set even if nothing can be drawn yet. A direct refresh thus counts as the first look, and
    // OnTab won't put the list back to page 1 afterwards.
    roundLoaded = true;
    FightGroupMgr* mgr = Mgr();
    if (mgr == nullptr) return;
    // With nothing to show, this asks for page 1 and leaves the list as it is; the answer needs
    // another refresh to appear.
    if (!mgr->haveOpppData()) {
        g_pGamePlayer->reqFightGroupOpp(1);
        return;
    }
    std::vector<CGFightGroupOppRes*> items;
    mgr->getFightGroupOppVec(items);
    // The list takes untyped items, so the pointers are converted one by one. The cell casts them
    // back to CGFightGroupOppRes, so no other type may go in here.
    roundList->SetData(std::vector<void*>(items.begin(), items.end()));
    // Of 3 pages, page 1 enables only the left arrow, page 2 both and page 3 only the right one. A
    // single page enables neither.
    const int pages = mgr->getOppMaxPage();
    const int page = mgr->getOppPage();
    // The left arrow goes to the next page, the right one back.
    m_pRoundBar->GetPre()->setEnabled(pages != 1 && page < pages);
    m_pRoundBar->GetNext()->setEnabled(pages != 1 && page > 1);
}

void FightGroupPanel::FreshShop(bool keepPage) {
    // Tells OnTab that the shop has been drawn, so the purchase log isn't asked for again in this
    // window.
    shopLoaded = true;
    if (shopList != nullptr) shopList->RefreshData(keepPage);
}

void FightGroupPanel::ShowTrainPropInfo(StaticTrainBean* train, float x, float y, bool isPart) {
    if (propPopup != nullptr) propPopup->ShowTrainPropInfo(train, x, y, isPart);
}

void FightGroupPanel::HideTrainPropInfo() {
    if (propPopup != nullptr) propPopup->Hide();
}

// ---- tabs and buttons ---------------------------------------------------------------------

void FightGroupPanel::OnTab(int index) {
    switch (index) {
        case kRound:
            // The manager may still stand on a page from an earlier visit, so the page is reset
            // before page 1 is requested.
            if (!roundLoaded && Mgr() != nullptr) {
                // The first look in this window asks page 1 once; a kept
                // answer shows meanwhile.
                Mgr()->resetOppPage();
                g_pGamePlayer->reqFightGroupOpp(1);
                roundLoaded = true;
                // Going on to FreshRound without data would send the same request a second time.
                if (!Mgr()->haveOpppData()) return;
            }
            FreshRound();
            break;
        case kShop:
            // The request has to precede FreshShop, which sets shopLoaded. The shop is drawn at
            // once with the counts known so far.
            if (!shopLoaded && g_pGamePlayer != nullptr) g_pGamePlayer->reqFightGroupBuyLog();
            FreshShop(false);
            break;
        default: FreshInfo(); break;
    }
}

// The tabs' handlers: each selects its tab as a tap on it does.
void FightGroupPanel::OnChgInfo(engine::Ref* /*sender*/) {
    if (m_pTabs != nullptr) m_pTabs->Select(kHome, true);
}
void FightGroupPanel::OnChgRound(engine::Ref* /*sender*/) {
    if (m_pTabs != nullptr) m_pTabs->Select(kRound, true);
}
void FightGroupPanel::OnChgShop(engine::Ref* /*sender*/) {
    if (m_pTabs != nullptr) m_pTabs->Select(kShop, true);
}

void FightGroupPanel::OnClickInvite(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (inviteInput == nullptr || g_pGamePlayer == nullptr) return;
    std::string text;
    inviteInput->GetContentStr(text);
    if (text.empty()) return;
    // Ten digits may pass a 32-bit id: such a number is no company.
    errno = 0;
    char* end = nullptr;
    // Parsed as 64 bits, so 9999999999 is read in full and then refused for being above INT_MAX,
    // not cut down to some other player's id.
    const long long id = std::strtoll(text.c_str(), &end, 10);
    // The field is emptied for good and bad numbers alike; only an empty text returns before this.
    inviteInput->Reset();
    // Refuses, in order, a number out of range for 64 bits, text without digits, trailing
    // characters, zero or less, and anything above 32 bits. errno was cleared beforehand because
    // strtoll doesn't reset it on success.
    if (errno != 0 || end == text.c_str() || *end != '\0' || id <= 0 || id > INT_MAX) {
        engine::log("FightGroupPanel : invitation to \"%s\" is no company number", text.c_str());
        return;
    }
    g_pGamePlayer->reqFightGroupInvite(static_cast<int>(id));
}

void FightGroupPanel::OnClickLeave(engine::Ref* /*sender*/) {
    // Leadership picks only the wording here; DoLeave checks it again before it chooses the
    // request.
    const bool leader = Mgr() != nullptr && Mgr()->getIsLeader();
    ConfirmStep::Ask(this,
                     leader ? "您是否要解散战队？\n解散后本战队所有成员的个人战队积分将清零！"
                            : "您是否要离开战队？\n离开后个人战队积分将清零！",
                     &FightGroupPanel::DoLeave);
}

// Runs after the player confirms. For a leader, disbanding is sent as a kick of the leader's own
// id; a plain member sends the leave request.
void FightGroupPanel::DoLeave(engine::Ref* /*sender*/) {
    if (g_pGamePlayer == nullptr) return;
    if (Mgr() != nullptr && Mgr()->getIsLeader()) g_pGamePlayer->reqFightGroupKick(OwnPlayerId());
    else g_pGamePlayer->reqFightGroupLeave();
}

// Takes slot 1 or 2 only, as any slot other than 1 would lead to DoKick3. The question names the
// member by the text the alias label shows at that moment, and snprintf cuts it to the buffer.
void FightGroupPanel::Kick(int slot) {
    if (memberIds[slot] <= 0) return;
    char text[160];
    std::snprintf(text, sizeof text, "您是否要将玩家“%s”请出战队？", m_aAliases[slot]->GetString());
    ConfirmStep::Ask(this, text, slot == 1 ? &FightGroupPanel::DoKick2 : &FightGroupPanel::DoKick3);
}

void FightGroupPanel::OnClickKick2(engine::Ref* /*sender*/) { Kick(1); }
void FightGroupPanel::OnClickKick3(engine::Ref* /*sender*/) { Kick(2); }

void FightGroupPanel::DoKick2(engine::Ref* /*sender*/) {
    // The id is read on confirmation, not when the question opened, so a slot emptied in between
    // sends nothing.
    if (g_pGamePlayer != nullptr && memberIds[1] > 0) g_pGamePlayer->reqFightGroupKick(memberIds[1]);
}

void FightGroupPanel::DoKick3(engine::Ref* /*sender*/) {
    if (g_pGamePlayer != nullptr && memberIds[2] > 0) g_pGamePlayer->reqFightGroupKick(memberIds[2]);
}

void FightGroupPanel::OnClickRule(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(37);
}

void FightGroupPanel::OnClickTopList(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnShowFightGroupTopListPanel();
}

void FightGroupPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnHideFightGroupPanel();
}

void FightGroupPanel::OnClickRoundPrePage(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // g_pGamePlayer needs no check of its own, since Mgr() gets its result through it. The page
    // shown stays until the answer is drawn.
    if (Mgr() != nullptr) g_pGamePlayer->reqFightGroupOpp(Mgr()->getOppNextPage());
}

void FightGroupPanel::OnClickRoundNextPage(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (Mgr() != nullptr) g_pGamePlayer->reqFightGroupOpp(Mgr()->getOppPerPage());
}

MyLabelTTF* FightGroupPanel::GetLabel(const char* which) const {
    // A null name becomes empty text, because a std::string can't be built from null. Unknown
    // names give null, as do known ones before Build has run.
    const std::string w = which != nullptr ? which : "";
    if (w == "name") return teamNameLabel;
    if (w == "grade") return gradeLabel;
    if (w == "win") return winLabel;
    if (w == "lose") return loseLabel;
    if (w == "rank") return rankLabel;
    if (w == "teamScore") return teamScoreLabel;
    if (w == "myScore") return myScoreLabel;
    if (w == "today") return todayLabel;
    if (w == "season") return seasonLabel;
    if (w == "alias1") return m_aAliases[0];
    if (w == "alias2") return m_aAliases[1];
    if (w == "alias3") return m_aAliases[2];
    return nullptr;
}
