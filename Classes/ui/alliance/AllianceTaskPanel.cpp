/*
 * Builds a five-tab activity screen once, on entering or on the first answer, then refills it from
 * two kinds of answers. Fresh takes the activity state: it picks the tab to keep, shows or hides
 * toggles, writes energies and scores and redraws the stamps. FreshTopList fills the ranking list,
 * whose items point into the kept answer. A tap runs from the TabGroup through OnTab and a per-tab
 * handler to EnterTab, which sets m_iCurTab; freshLayer turns that and m_aTabShown into what is
 * visible. Ranking pages are requested one at a time through g_pGamePlayer.
 */
#include "ui/alliance/AllianceTaskPanel.h"

#include <string>
#include <vector>

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceTaskCellRenderer.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using P = AllianceTaskPanel;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

const char* const kStampName = "stamp";
// Group ids in the answer's buy lists: they route a score or a set of stamp bits to the token or
// the crystal tab. Entries with other ids are ignored.
const int kGroupToken = 8;
const int kGroupCrystal = 16;

// The cast drops the fraction before formatting, so 1234.9 is formatted as 1234.
std::string FormatE(double v) {
    std::string s;
    Func::formatToE(static_cast<int64_t>(v), s);
    return s;
}

engine::Node* NewNode(engine::Node* parent) {
    engine::Node* n = engine::Node::create();
    parent->addChild(n, 5);
    return n;
}

// z 0 keeps the picture under the labels (z 2) and the stamps (z 10) of the same node. A picture
// that cannot be made is left out, and the tab still works.
void AddPic(engine::Node* node, const char* pic) {
    if (engine::Sprite* s = ScreenFrame::Picture(pic)) {
        s->setPosition(480.f, 295.f);
        node->addChild(s, 0);
    }
}

}  // namespace

AllianceTaskPanel::AllianceTaskPanel() = default;

AllianceTaskPanel::~AllianceTaskPanel() {
    // The list was given raw pointers into m_pTopListRes, which is freed right after this body, so
    // it is emptied while they are still valid.
    if (m_pRankList != nullptr) m_pRankList->SetData(std::vector<void*>());
}

// Build hands the panel to the ranking list as its cell creator, so the list's cells come from
// here.
ICellRenderer* AllianceTaskPanel::Create() { return AllianceTaskCellRenderer::create(); }

// openSt holds three decimal digits: hundreds for the blessing tabs (energy, award, rank), tens
// for token, units for crystal. A tab whose activity is closed gives way to another. From kRank,
// 10 gives h = 0 and t = 1, hence kToken; from kToken, 101 gives t = 0 and h = 1, hence kEnergy.
// With 0, nothing open, the result is kCrystal from each of the five tabs.
int AllianceTaskPanel::TabAfter(int cur, int openSt) {
    const int h = openSt / 100 % 10;
    const int t = openSt / 10 % 10;
    const int u = openSt % 10;
    if (cur >= kEnergy && cur <= kRank && h == 0) return t == 1 ? kToken : kCrystal;
    if (cur == kToken && t == 0) return h == 1 ? kEnergy : kCrystal;
    // The red-gem tab closed: the blessing tabs when open, else the points
    // tab when open, so no hidden tab stays selected.
    if (cur == kCrystal && u == 0) return h == 1 ? kEnergy : (t == 1 ? kToken : kCrystal);
    return cur;
}

void AllianceTaskPanel::onEnter() {
    engine::Layer::onEnter();
    if (!m_bBuilt) Build();
}

void AllianceTaskPanel::Build() {
    // Both onEnter and Fresh may come first; this flag keeps the second from adding the whole set
    // of children again.
    m_bBuilt = true;
    ScreenFrame* frame = ScreenFrame::create("联盟活动", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &P::OnClickClose);
    addChild(frame, 0);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    // Below the title: the tabs, then "规则" between the last tab and the
    // close button.
    if (MyButton* rule = AddTo(menu, MyButton::CIBRect(this, engine::handler(&P::OnClickRule), "规则", 24), 720.f, 490.f))
        rule->setScale(0.8f);
    PlaceBoxLabel(this, "注：如未收到奖励，请重新登录后查看。", engine::Vec2(480.f, 24.f), engine::Size(578.f, 24.f),
                  kText.Sized(18).Color(kBlack));
    // The five layers come first because everything below is parented to them. They share the
    // panel's coordinates, and freshLayer shows one at a time.
    for (int t = 0; t < kTabCount; ++t) m_aNodes[t] = NewNode(this);

    AddPic(m_aNodes[kEnergy], "pic/LM_bless.png");
    m_pEnergyLabel = PlaceLabel(m_aNodes[kEnergy], "0", engine::Vec2(480.f, 400.f), kText.Sized(20).Color(kBlack));
    // The columns stand at x = 270, 410, 550 and 690. Index i belongs to line id i + 1, as
    // GetLineLabel expects.
    for (int i = 0; i < kLines; ++i)
        m_aLineLabels[i] =
            PlaceLabel(m_aNodes[kEnergy], "0", engine::Vec2(270.f + 140.f * i, 200.f), kText.Sized(18).Color(kBlack));

    AddPic(m_aNodes[kAward], "pic/LM_bless_award.png");
    m_pBlessLabel =
        PlaceLabel(m_aNodes[kAward], "祝福能量：0", engine::Vec2(480.f, 420.f), kText.Sized(18).Color(kBlack));

    engine::Node* rank = m_aNodes[kRank];
    // Used only as a backdrop: the title is empty, both points lie at (-200, -200), and the close
    // button is hidden if there is one.
    ScreenFrame* back = ScreenFrame::create("", engine::Vec2(-200.f, -200.f), ScreenFrame::kNine,
                                            engine::Size(576.f, 382.f), engine::Vec2(-200.f, -200.f), 1.f);
    if (back->GetClose() != nullptr) back->GetClose()->setVisible(false);
    back->setPositionY(-68.f);  // around the own card and the list, below the tabs
    rank->addChild(back, 0);
    MyMenu* rankMenu = MyMenu::create();
    rankMenu->setPosition(0.f, 0.f);
    rank->addChild(rankMenu, 20);
    // The own card's row above the list, "排名奖励" at its right end.
    if (MyButton* award = AddTo(rankMenu, MyButton::CIBRect(this, engine::handler(&P::OnClickTopListAward), "排名奖励", 24),
                                810.f, 445.f))
        award->setScale(0.8f);
    MyButton* pre = nullptr;
    MyButton* next = nullptr;
    PageBar::AddArrows(rankMenu, this, engine::handler(&P::OnClickPrePage), engine::handler(&P::OnClickNextPage),
                       engine::Vec2(161.f, 237.f), engine::Vec2(800.f, 237.f), &pre, &next);
    m_pRankList = MyPageList::Create(4, 2, engine::Size(268.f, 91.f), this, true, nullptr, nullptr);
    m_pRankList->setPosition(212.f, 55.f);
    rank->addChild(m_pRankList, 5);
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_card.png")) {
        card->setPosition(480.f, 445.f);
        rank->addChild(card, 1);
    }
    PlaceLabel(rank, "本联盟", engine::Vec2(290.f, 445.f), kText.Sized(16).Color(kBlack));
    m_pMyRankLabel = PlaceLabel(rank, "未上榜", engine::Vec2(360.f, 445.f), kText.Sized(16).Color(kBlack));
    m_pMyAllianceLabel = PlaceLabel(rank, "", engine::Vec2(450.f, 445.f), kText.Sized(16).Color(kBlack));
    m_pMyBlessLabel = PlaceLabel(rank, "祝福能量：0", engine::Vec2(560.f, 445.f), kText.Sized(16).Color(kBlack));
    PlaceLabel(rank, "奖励自动发放", engine::Vec2(670.f, 445.f), kText.Sized(16).Color(kBlack));

    AddPic(m_aNodes[kToken], "pic/LM_token_activity.png");
    m_pTokenScoreLabel =
        PlaceLabel(m_aNodes[kToken], "点券积分：0", engine::Vec2(480.f, 420.f), kText.Sized(18).Color(kBlack));
    AddPic(m_aNodes[kCrystal], "pic/LM_crytal_activity.png");
    m_pCrystalScoreLabel =
        PlaceLabel(m_aNodes[kCrystal], "红宝石积分：0", engine::Vec2(480.f, 420.f), kText.Sized(18).Color(kBlack));

    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    const char* captions[kTabCount] = {"能量", "奖励", "排名", "点券", "红宝石"};
    // The order of adding gives the tab its index, so the captions must follow the Tab enum.
    // Toggles stand 105 apart, from x = 190 to 610.
    for (int t = 0; t < kTabCount; ++t) m_pTabs->Add(captions[t], engine::Vec2(190.f + 105.f * t, 490.f));
    m_pTabs->SetOnSelect(this, &P::OnTab);
    addChild(m_pTabs, 20);
    m_iCurTab = kEnergy;
    freshLayer();
    m_pRankList->SetData(std::vector<void*>());
    Func::AdjustPos(this, true);
}

// Brings the screen in line with m_iCurTab and m_aTabShown, so callers set those first. It can run
// again at no cost: the group is told to select only when it stands on another tab, as after Fresh
// has left a closed one.
void AllianceTaskPanel::freshLayer() {
    if (m_pTabs != nullptr && m_pTabs->GetSelected() != m_iCurTab) m_pTabs->Select(m_iCurTab, false);
    for (int t = 0; t < kTabCount; ++t)
        if (m_aNodes[t] != nullptr) m_aNodes[t]->setVisible(t == m_iCurTab);
    // The toggles of closed activities stay out of sight.
    if (m_pTabs != nullptr)
        for (int t = 0; t < kTabCount; ++t) m_pTabs->SetTabShown(t, m_aTabShown[t]);
}

// Asks the buttons themselves, not m_aTabShown. A tab has an up and a down button, and either one
// being visible counts as shown.
bool AllianceTaskPanel::IsTabShown(int tab) const {
    if (tab < 0 || tab >= kTabCount || m_pTabs == nullptr) return false;
    MyButton* up = m_pTabs->GetUp(tab);
    MyButton* down = m_pTabs->GetDown(tab);
    return (up != nullptr && up->isVisible()) || (down != nullptr && down->isVisible());
}

// A tap that selected a tab (the group played the tab sound; a tap on the
// selected tab keeps it and comes not here): that tab's handler.
void AllianceTaskPanel::OnTab(int tab) {
    using Handler = void (P::*)(engine::Ref*);
    // Indexed by tab, so the order must match the Tab enum. A tab added there without an entry
    // here would leave a null handler to be called.
    static const Handler kHandlers[kTabCount] = {&P::OnChgTrainInfo, &P::OnChgTrainAward, &P::OnChgTopList,
                                                 &P::OnChgTokenAward, &P::OnChgCrystalAward};
    if (tab >= 0 && tab < kTabCount) (this->*kHandlers[tab])(nullptr);
}

// The one pattern of the tab handlers: the tab becomes curTab and the
// layers follow; false when the handler was called from outside (the tab is
// then selected as a tap does, which comes back through OnTab).
bool AllianceTaskPanel::EnterTab(int tab) {
    // On false m_iCurTab and the layers stay as they are; the pass that comes back through OnTab
    // updates them.
    if (m_pTabs == nullptr || !m_pTabs->Enter(tab)) return false;
    m_iCurTab = tab;
    freshLayer();
    return true;
}

void AllianceTaskPanel::OnChgTrainInfo(engine::Ref*) { EnterTab(kEnergy); }
void AllianceTaskPanel::OnChgTrainAward(engine::Ref*) { EnterTab(kAward); }
void AllianceTaskPanel::OnChgTokenAward(engine::Ref*) { EnterTab(kToken); }
void AllianceTaskPanel::OnChgCrystalAward(engine::Ref*) { EnterTab(kCrystal); }

// The ranking starts on its first page each time its tab is chosen.
void AllianceTaskPanel::OnChgTopList(engine::Ref*) {
    // A call from outside ends here on its first pass, and the pass through OnTab sends the
    // request, so one choice of the tab asks for the page once.
    if (!EnterTab(kRank)) return;
    m_iPage = 0;
    // Pages count from 0. The list keeps its former rows until FreshTopList brings the answer.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceTaskTopList(0);
}

// Only these three tabs are given stamps. They are found by node name, so the picture and labels
// of the same node stay.
void AllianceTaskPanel::ClearStamps() {
    for (int t : {kAward, kToken, kCrystal}) {
        if (m_aNodes[t] == nullptr) continue;
        // Stamps are gathered first and removed afterwards, because removing a child changes the
        // list being walked.
        std::vector<engine::Node*> stamps;
        for (engine::Node* child : m_aNodes[t]->getChildren())
            if (child->getName() == kStampName) stamps.push_back(child);
        for (engine::Node* s : stamps) s->removeFromParent();
    }
}

// A tab out of range has no node and counts 0.
int AllianceTaskPanel::CountStamps(int tab) const {
    engine::Node* node = GetTabNode(tab);
    int n = 0;
    if (node != nullptr)
        for (engine::Node* child : node->getChildren()) n += child->getName() == kStampName ? 1 : 0;
    return n;
}

// x and y are offsets from the centre of the tab's picture at (480, 295): (-100, 20) lands at
// (380, 315). The tab is used as an index unchecked, so callers must pass a valid one.
void AllianceTaskPanel::Stamp(int tab, int x, int y) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("tuzhang.png");
    // Without the picture an empty node takes the stamp's place, so CountStamps still counts it
    // and ClearStamps still removes it.
    engine::Node* node = s != nullptr ? static_cast<engine::Node*>(s) : engine::Node::create();
    node->setName(kStampName);
    node->setScale(0.5f);
    node->setPosition(480.f + x, 295.f + y);
    m_aNodes[tab]->addChild(node, 10);
}

void AllianceTaskPanel::Fresh(CGAllianceTaskInfoRes* res) {
    if (res == nullptr) return;
    if (!m_bBuilt) Build();
    const int open = U16(res->GetOpenSt());
    const int h = open / 100 % 10;
    const int t = open / 10 % 10;
    const int u = open % 10;
    // The tab is settled before the layers are refreshed, so the screen does not stay on a tab
    // whose toggle is about to be hidden.
    m_iCurTab = TabAfter(m_iCurTab, open);
    // The three blessing tabs share one digit. For 101 the energy, award, rank and crystal toggles
    // show and the token toggle is hidden.
    for (int tab = 0; tab < kTabCount; ++tab) m_aTabShown[tab] = tab <= kRank ? h == 1 : (tab == kToken ? t == 1 : u == 1);
    freshLayer();
    // Takes the answer over from the dispatcher, which would otherwise delete it while m_pInfoRes
    // owns it.
    res->deleteAfterDispatch = false;
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
    // dangling pointer, so the same answer passed again is left in place.
    if (m_pInfoRes.get() != res) m_pInfoRes.reset(res);

    const int lines = res->GetAttListLen();
    // The blessing energy is the lowest score among the lines: scores of 500, 300 and 400 give
    // 300. The first entry sets the start value, since the initial 0 would win against any
    // positive score.
    m_iBlessEnergy = 0;
    for (int i = 0; i < lines && res->GetPAttList() != nullptr; ++i) {
        const CGAllianceTaskTrainInfoElement* e = res->GetPAttList()[i];
        if (e == nullptr) continue;
        const int64_t score = SafeNum::ToInt<int64_t>(e->GetScore());
        if (i == 0 || score < m_iBlessEnergy) m_iBlessEnergy = score;
        // A line id outside 1 to 4 has no label; its score still counts towards the minimum.
        if (MyLabelTTF* label = GetLineLabel(e->GetLineid())) SetText(label, FormatE(e->GetScore()));
    }
    const std::vector<int>* taskLines = StaticMgr::GetAllianceTasklineVec();
    // Fewer entries than configured lines means some line has no score yet, so the minimum is 0:
    // three scored lines out of four give 0, however high they are.
    if (taskLines != nullptr && lines < static_cast<int>(taskLines->size())) m_iBlessEnergy = 0;
    std::string energy;
    Func::formatToE(m_iBlessEnergy, energy);
    SetText(m_pEnergyLabel, energy);
    SetText(m_pBlessLabel, "祝福能量：" + energy);
    SetText(m_pMyBlessLabel, "祝福能量：" + energy);
    for (int i = 0; i < res->GetAtbListLen() && res->GetPAtbList() != nullptr; ++i) {
        const CGAllianceTaskBuyInfoElement* e = res->GetPAtbList()[i];
        if (e == nullptr) continue;
        if (e->GetGroupid() == kGroupToken) SetText(m_pTokenScoreLabel, "点券积分：" + FormatE(e->GetScore()));
        if (e->GetGroupid() == kGroupCrystal) SetText(m_pCrystalScoreLabel, "红宝石积分：" + FormatE(e->GetScore()));
    }

    // Stamps: one per set bit, drawn afresh on every answer.
    ClearStamps();
    // Entry j of the position table is tested with index j, so the table must be in the order of
    // the bits. Null entries draw nothing, and neither do bits past the table's end.
    auto stamps = [this](int tab, const std::vector<StaticPosBean*>* positions, int bits) {
        if (positions == nullptr) return;
        for (size_t j = 0; j < positions->size(); ++j)
            if ((*positions)[j] != nullptr && Func::checkBet(bits, static_cast<int>(j)))
                Stamp(tab, (*positions)[j]->x, (*positions)[j]->y);
    };
    stamps(kAward, StaticMgr::GetPosAllianceTaskTrain(), res->GetTrainSt());
    for (int i = 0; i < res->GetAtpbListLen() && res->GetPAtpbList() != nullptr; ++i) {
        const CGAllianceTaskPlayerBuyInfoElement* e = res->GetPAtpbList()[i];
        if (e == nullptr) continue;
        if (e->GetGroupid() == kGroupToken) stamps(kToken, StaticMgr::GetPosAllianceTaskToken(), e->GetSt());
        if (e->GetGroupid() == kGroupCrystal) stamps(kCrystal, StaticMgr::GetPosAllianceTaskCrystal(), e->GetSt());
    }
}

void AllianceTaskPanel::FreshTopList(CGAllianceTaskTopListRes* res) {
    if (res == nullptr) return;
    if (!m_bBuilt) Build();
    res->deleteAfterDispatch = false;
    // The list still points into the previous answer, which the next line may free, so it is
    // emptied first.
    if (m_pRankList != nullptr) m_pRankList->SetData(std::vector<void*>());
    if (m_pTopListRes.get() != res) m_pTopListRes.reset(res);
    // Ranks start at 1; anything lower means the alliance is not in the ranking.
    SetText(m_pMyRankLabel, res->GetMyRank() < 1 ? std::string("未上榜") : Fmt("%d", res->GetMyRank()));
    // The own alliance's name comes from the player's data, not from the answer, and is empty when
    // that data is absent.
    CGAlliedInfoNotice* own = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMgr()->GetAin() : nullptr;
    SetText(m_pMyAllianceLabel, own != nullptr ? own->GetAlliedName() : std::string());
    m_iAllNum = res->GetAllnum();
    // The items are borrowed: m_pTopListRes owns them and must outlive their stay in the list.
    // Null entries are left out.
    std::vector<void*> items;
    for (int i = 0; i < res->GetListLen() && res->GetPList() != nullptr; ++i)
        if (res->GetPList()[i] != nullptr) items.push_back(res->GetPList()[i]);
    if (m_pRankList != nullptr) m_pRankList->SetData(items);
}

void AllianceTaskPanel::OnClickPrePage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Page 0 is the floor; there the tap only plays its sound and sends nothing.
    if (m_iPage > 0) {
        --m_iPage;
        if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceTaskTopList(m_iPage);
    }
}

void AllianceTaskPanel::OnClickNextPage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Goes on only while entries remain beyond the current page. With 7 a page and 15 in all, 7 <
    // 15 and 14 < 15 allow pages 1 and 2, and 21 < 15 stops there; with exactly 14, page 1 is the
    // last. The product is taken in 64 bits so that it cannot overflow an int.
    if (static_cast<int64_t>(m_iPageSize) * (m_iPage + 1) < m_iAllNum) {
        ++m_iPage;
        if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceTaskTopList(m_iPage);
    }
}

void AllianceTaskPanel::OnClickRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The current tab goes along because each tab has its own rule text.
    if (MainPanel* root = UiRoot()) root->OnShowAllianceTaskRulePanel(m_iCurTab);
}

void AllianceTaskPanel::OnClickTopListAward(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceTaskTopListAwardPanel();
}

void AllianceTaskPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideAllianceTaskPanel();
}
