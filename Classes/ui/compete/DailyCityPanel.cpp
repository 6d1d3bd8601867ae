/*
 * Shows the daily task of the selected tab, home or abroad, from the player's DailyNewsData and
 * the static tables. Build creates the widgets once, on the first entry or the first refresh,
 * whichever comes first. After that every change of view goes through refresh, which reads
 * curDctype, rewrites the texts, bar, stamps and claim button, and hands the teammates to
 * SetTeammate. Teammate details arrive later through OnPhileOk, so the ids held per slot decide
 * where a reply belongs and which callbacks must be removed. The buttons only send requests or ask
 * the root panel to open and close things.
 */
#include "ui/compete/DailyCityPanel.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "render/ClippingNode.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Null while there is no player; refresh then shows zeros and empty slots instead of failing.
DailyNewsData* News() { return g_pGamePlayer != nullptr ? g_pGamePlayer->getDailyNewsData() : nullptr; }
int OwnId() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetPlayerID() : 0;
}
// An id without a table row gives an empty name, so the task sentence is still built.
std::string StationName(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::string();
}
// The pattern must hold exactly one int conversion. The result is cut at 95 bytes, and the Chinese
// characters take several bytes each.
std::string Fmt(const char* pattern, int v) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

const engine::Color3B kBrown(120, 60, 20);
// Shared by the bar's background, its clip and the figure on it, so the three stay on one centre
// when the bar is moved.
const float kBarX = 560.f;
const float kBarY = 300.f;

}  // namespace

DailyCityPanel* DailyCityPanel::create() { return engine::createObject<DailyCityPanel>(); }

// The manager holds this panel as a callback target, so each id still held is taken off before the
// panel goes; otherwise a late reply would reach a deleted object. An id of 0 marks an empty slot
// with nothing registered.
DailyCityPanel::~DailyCityPanel() {
    if (g_pPHIManager == nullptr) return;
    for (int id : {teammateId1, teammateId2})
        if (id > 0) g_pPHIManager->RemoveCb(id, this);
}

bool DailyCityPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("DailyCityPanel");
    return true;
}

void DailyCityPanel::onEnter() {
    FlyPanel::onEnter();
    // m_pTabs doubles as the built mark. A refresh before the first entry may have built the panel
    // already.
    if (m_pTabs == nullptr) Build();
}

// Every widget hangs on one content node, so the AdjustPos call at the end moves the whole layout
// at once and all positions share one coordinate space.
void DailyCityPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("天天快报", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &DailyCityPanel::onClickClose);
    content->addChild(frame, -1);
    homePicture = MyDownLoader::Shared()->CreateMdlSprite("pic/dailynews_country.png");
    abroadPicture = MyDownLoader::Shared()->CreateMdlSprite("pic/dailynews_overseas.png");
    // Both pictures sit at the same spot and refresh shows the one for the selected tab. Either
    // may be null and is then left out.
    for (engine::Sprite* pic : {homePicture, abroadPicture}) {
        if (pic == nullptr) continue;
        pic->setPosition(270.f, 300.f);
        content->addChild(pic);
    }
    if (abroadPicture != nullptr) abroadPicture->setVisible(false);

    m_pTabs = TabGroup::create(TabGroup::kRadio2A);
    m_pTabs->Add("国内", engine::Vec2(200.f, 480.f));
    m_pTabs->Add("国外", engine::Vec2(320.f, 480.f));
    m_pTabs->SetOnSelect(this, &DailyCityPanel::OnTab);
    // The labels below do not exist yet, so this selection must not lead into OnTab: its refresh
    // would write to null labels.
    m_pTabs->Select(0, false);
    content->addChild(m_pTabs, 5);

    cityLabel = PlaceBoxLabel(content, "", engine::Vec2(kBarX, 420.f), engine::Size(300.f, 72.f), kText.Sized(16));
    taskLabel = PlaceBoxLabel(content, "", engine::Vec2(kBarX, 360.f), engine::Size(300.f, 28.f),
                              kText.Sized(16).Color(kBrown));

    compete::Picture(content, "experience_background.png", engine::Vec2(kBarX, kBarY), 1);
    // The same picture serves as stencil and as fill. The stencil stays put while refresh slides
    // the fill to the left inside it, so the part pushed outside is cut off.
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName("progress.png");
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    progressBar = engine::Sprite::createWithSpriteFrameName("progress.png");
    if (clip != nullptr) {
        clip->setPosition(kBarX, kBarY);
        if (progressBar != nullptr) clip->addChild(progressBar);
        content->addChild(clip, 2);
    }
    progressLabel =
        PlaceLabel(content, "", engine::Vec2(kBarX, kBarY), kText.Sized(18).Color(engine::Color3B(255, 255, 255)));
    if (progressLabel != nullptr) progressLabel->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
    // The background has order 1 and the clip 2; order 3 keeps the figure readable on top of the
    // fill.
    content->reorderChild(progressLabel, 3);

    for (int slot = 0; slot < 2; ++slot) {
        const float y = 240.f - 60.f * slot;
        m_aMates[slot] = AvatarLoader::create();
        m_aMates[slot]->Scale2(40.f, 40.f);
        m_aMates[slot]->setPosition(450.f, y);
        content->addChild(m_aMates[slot], 2);
        m_aMateAlias[slot] = PlaceLabel(content, "无", engine::Vec2(540.f, y), kText.Sized(16));
        m_aMates[slot]->SetAliasLabel(m_aMateAlias[slot]);
        m_aMateProgress[slot] = PlaceLabel(content, "进度：0", engine::Vec2(660.f, y), kText.Sized(16));
    }
    teamScoreLabel = PlaceLabel(content, "0", engine::Vec2(790.f, 210.f), kText.Sized(18).Color(kBrown));

    // One scale per stamp. If kStamps grows, this list must grow too: missing entries would be 0
    // and their stamps would have no size.
    static const float kScales[kStamps] = {0.3f, 0.3f, 0.48f, 0.48f, 0.48f};
    for (int i = 0; i < kStamps; ++i) {
        awardStamps[i] = compete::Picture(content, "tuzhang.png", engine::Vec2(160.f + 80.f * i, 130.f), 4);
        if (awardStamps[i] == nullptr) continue;
        awardStamps[i]->setScale(kScales[i]);
        // Hidden until freshAwardState finds the stage's award collected.
        awardStamps[i]->setVisible(false);
    }

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    if (MyButton* b = MyButton::CIBRect(this, engine::handler(&DailyCityPanel::onClickInvite), "邀请", 24)) {
        b->setScale(0.8f);
        b->setPosition(790.f, 270.f);
        menu->addChild(b);
    }
    if (MyButton* b = MyButton::CIBRect(this, engine::handler(&DailyCityPanel::onClickRule), "规则", 24)) {
        b->setPosition(640.f, 80.f);
        menu->addChild(b);
    }
    claimButton = MyButton::CIBRect(this, engine::handler(&DailyCityPanel::onClickGet), "领取", 24);
    if (claimButton != nullptr) {
        claimButton->setPosition(800.f, 80.f);
        menu->addChild(claimButton);
    }
    Func::AdjustPos(content, false);
}

// ---- showing --------------------------------------------------------------------------------

void DailyCityPanel::onShow() {
    // A call while the panel is already shown returns before the refresh, so new data reaches an
    // open panel only through refresh or freshAwardState.
    if (IsShow()) return;
    // Done before the fly-in, so the panel does not slide in with old figures.
    refresh();
    SetShow(true);
    FlyIn(1, 4);
}

void DailyCityPanel::onHide() {
    SetShow(false);
    FlyOut(1, 6);
}

// The last step's Progress is the full length of the bar, so the vector is expected to end with
// the highest threshold.
int DailyCityPanel::ProgressPercent(int count, int kind) {
    const std::vector<StaticDailyCityScoreBean*>* steps = StaticMgr::getStaticDailyCityScoreVec(kind);
    const int last = steps != nullptr && !steps->empty() && steps->back() != nullptr ? steps->back()->Progress : 0;
    // A kind without steps, or whose last step is 0, has no scale: an empty bar.
    if (last <= 0) return 0;
    // The product is taken in double, so a large count cannot overflow an int. With count 45 and a
    // last step of 200 it is 22.5, cut to 22.
    return static_cast<int>(static_cast<double>(count) * 100.0 / last);
}

void DailyCityPanel::refresh() {
    // Lets the data side refresh a panel that has not entered the scene yet.
    if (m_pTabs == nullptr) Build();
    DailyNewsData* news = News();
    if (homePicture != nullptr) homePicture->setVisible(curDctype == DAILY_CITY_TYPE1);
    if (abroadPicture != nullptr) abroadPicture->setVisible(curDctype == DAILY_CITY_TYPE2);
    // Index 1 gives the station named first, which is also the key of the city text. Index 0 gives
    // the second one, named only in the abroad sentence.
    const int a = news != nullptr ? news->getStationId(curDctype, 1) : 0;
    const int b = news != nullptr ? news->getStationId(curDctype, 0) : 0;
    // The sentence and the city text depend only on the tab and the two stations, so they are
    // looked up again only when one of these changes. shownKind starts at 0 and curDctype at 1, so
    // the first refresh on the starting tab writes them even when both stations are 0.
    if (a != shownStationA || b != shownStationB || curDctype != shownKind) {
        shownKind = curDctype;
        shownStationA = static_cast<uint16_t>(a);
        shownStationB = static_cast<uint16_t>(b);
        char text[256];
        if (curDctype == DAILY_CITY_TYPE2)
            std::snprintf(text, sizeof text, "在”%s“和”%s“之间运输客货", StationName(a).c_str(), StationName(b).c_str());
        else
            std::snprintf(text, sizeof text, "将%s客货运送到任意省会城市", StationName(a).c_str());
        taskLabel->SetString(text);
        StaticDailyCityBean* city = StaticMgr::GetDailyCity(a, curDctype);
        cityLabel->SetString(city != nullptr ? city->Text.c_str() : "");
    }
    freshAwardState();

    const int count = news != nullptr ? news->getProgress(OwnId(), curDctype) : 0;
    const int p = ProgressPercent(count, curDctype);
    // At 40 percent x is -(300 x 60) / 100 = -180, which leaves the left 120 of the 300 units
    // inside the stencil; at 100 percent x is 0 and the bar is full.
    if (progressBar != nullptr) progressBar->setPositionX(-(kBarWidth * (100 - p)) / 100.f);
    progressLabel->SetString(Fmt("已运输%d个", count).c_str());
    teamScoreLabel->SetString(Fmt("团队积分\n%d", news != nullptr ? news->getTotalPoint(curDctype) : 0).c_str());

    std::vector<int> mates;
    if (news != nullptr) news->getTeammate(mates, curDctype);
    // A slot without a teammate gets 0, which empties it; teammates beyond the second are not
    // shown.
    for (int slot = 0; slot < 2; ++slot) SetTeammate(slot, slot < static_cast<int>(mates.size()) ? mates[slot] : 0);
}

// Keeps one rule: a held id above 0 is the player whose callback this panel has asked for. The old
// callback is therefore removed before the id is cleared or replaced, and the destructor can rely
// on the two ids alone.
void DailyCityPanel::SetTeammate(int slot, int playerId) {
    int& held = slot == 0 ? teammateId1 : teammateId2;
    m_aMates[slot]->setVisible(true);
    if (playerId <= 0) {
        if (held > 0 && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(held, this);
        held = 0;
        m_aMates[slot]->setVisible(false);
        m_aMateAlias[slot]->SetString("无");
        m_aMateProgress[slot]->SetString("进度：0");
        return;
    }
    DailyNewsData* news = News();
    const int num = news != nullptr ? news->getProgress(playerId, curDctype) : 0;
    // For an unchanged player only the progress is rewritten, so repeated refreshes do not request
    // the same details again.
    if (playerId != held) {
        if (held > 0 && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(held, this);
        // Set before the request, so that a reply delivered from within OptPhile would already
        // match in OnPhileOk.
        held = playerId;
        if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(playerId, this, &DailyCityPanel::OnPhileOk);
    }
    m_aMateProgress[slot]->SetString(Fmt("进度：%d", num).c_str());
}

// The reply is matched by player id, not by slot. One for a player who is in neither slot any more
// changes nothing.
void DailyCityPanel::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || phi->GetPhile() == nullptr) return;
    const int id = phi->GetPhile()->GetPlayerID();
    // Two separate tests rather than an else: if both slots hold this id, both avatars load.
    if (id == teammateId1) m_aMates[0]->DoLoad(id, *phi->GetMui());
    if (id == teammateId2) m_aMates[1]->DoLoad(id, *phi->GetMui());
}

// Can be called alone after an award changes, without rewriting the texts or the teammates.
void DailyCityPanel::freshAwardState() {
    if (m_pTabs == nullptr) Build();
    DailyNewsData* news = News();
    // Award stages count from 1, so awardStamps[0] stands for stage 1 and awardStamps[4] for stage
    // 5.
    for (int i = 0; i < kStamps; ++i)
        if (awardStamps[i] != nullptr) awardStamps[i]->setVisible(news != nullptr && news->isAwardGetted(curDctype, i + 1));
    if (claimButton != nullptr) claimButton->setEnabled(news != nullptr && news->canGetAward(curDctype));
}

// ---- taps -----------------------------------------------------------------------------------

void DailyCityPanel::OnTab(int index) {
    // Index 1 is the abroad tab; any other index selects the home task.
    curDctype = index == 1 ? DAILY_CITY_TYPE2 : DAILY_CITY_TYPE1;
    refresh();
}

void DailyCityPanel::OnSelect1(engine::Ref* /*sender*/) { m_pTabs->Select(0, true); }
void DailyCityPanel::OnSelect2(engine::Ref* /*sender*/) { m_pTabs->Select(1, true); }

void DailyCityPanel::onClickGet(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Asks for the award of the selected tab. The stamps and the button are not touched here;
    // freshAwardState sets them from the data.
    if (DailyNewsData* news = News()) news->reqGetDailyCityAward(curDctype);
}

void DailyCityPanel::onClickInvite(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->onShowDailyInvitePanel();
}

void DailyCityPanel::onClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->onShowDailyNewsRule();
}

void DailyCityPanel::onClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->onHideDailyCity();
}
