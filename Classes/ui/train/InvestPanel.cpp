/*
 * Runs the plan tabs, where one tab number, counted from 1, ties together the kPlan row, the
 * reward rows, the marks and the picture file. Build makes the tabs and hidden marks once; Fresh
 * then sets the button, marks and picture for the visible tab, both on opening and on each tab
 * change. Buying goes from OnClickInvest through ConfirmStep to DoInvest, which requests the
 * commodity of the tab selected by then.
 */
#include "ui/train/InvestPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

// The order is fixed by the tab number: row t belongs to StaticMgr::GetInvest(t + 1) and
// "pic/invest_(t + 1).png", so moving a row alone would mix up plans. The second column is looked
// up among the player's plans, the third gives the price and the purchase. Each question is used
// as a format with one int, so it must keep exactly one "%d".
const InvestPanel::Plan_t InvestPanel::kPlan[InvestPanel::kPlans] = {
    {"点卷投资", 100, 226, "你确定花费%d宝石，进行点卷投资吗？"},
    {"火车投资", 200, 227, "你确定花费%d宝石，进行机车投资吗？"},
    {"高级点卷", 300, 261, "你确定花费%d宝石，进行高级点卷投资吗？"},
    {"红宝石", 400, 262, "你确定花费%d宝石，进行红宝石投资吗？"},
    {"高级火车", 500, 263, "你确定花费%d宝石，进行高级机车投资吗？"},
};

bool InvestPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("InvestPanel");
    return true;
}

void InvestPanel::onEnter() {
    FlyPanel::onEnter();
    Build();
}

// tab counts from 1 and row from 0. The third mark, row 2, is at y = 380 - 90 = 290 on tab 1 but
// at 370 - 136 = 234 on tab 2.
engine::Vec2 InvestPanel::MarkPos(int tab, int row) {
    // The train plans draw taller rows in their pictures.
    if (tab == 2 || tab == 5) return engine::Vec2(520.f, 370.f - 68.f * row);
    return engine::Vec2(520.f, 380.f - 45.f * row);
}

void InvestPanel::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    ScreenFrame* frame = ScreenFrame::create("投资理财", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &InvestPanel::OnClickClose);
    addChild(frame, 0);
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    for (int t = 0; t < kPlans; ++t) {
        m_aContent[t] = engine::Node::create();
        addChild(m_aContent[t], 5);
        const KeyVector<StaticInvestBean>* rows = StaticMgr::GetInvest(t + 1);
        const size_t count = rows != nullptr ? rows->Size() : 0;
        for (size_t i = 0; i < count; ++i) {
            engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("invest_get.png");
            // A missing frame still yields an empty sprite, so mark i keeps matching reward row i
            // when Fresh walks both lists.
            if (mark == nullptr) mark = engine::Sprite::create();
            mark->setPosition(MarkPos(t + 1, static_cast<int>(i)));
            mark->setVisible(false);
            m_aContent[t]->addChild(mark);
            m_vMarks[t].push_back(mark);
        }
        m_pTabs->Add(kPlan[t].caption, engine::Vec2(292.f + 94.f * t, 470.f), m_aContent[t]);
    }
    m_pTabs->SetOnSelect(this, &InvestPanel::OnTab);
    m_pTabs->Select(0, false);
    addChild(m_pTabs, 10);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pInvest = MyButton::CIBRect(this, engine::handler(&InvestPanel::OnClickInvest), "投资", 24);
    if (m_pInvest != nullptr) {
        m_pInvest->setPosition(480.f, 80.f);
        menu->addChild(m_pInvest);
    }
    // Draws the picture of the tab selected above, so the panel has one before the first Fresh.
    doSelect(1);
    Func::AdjustPos(this, true);
}

// A second call while the panel is shown does nothing, not even a refresh. Fresh calls Build
// itself, so this also works before onEnter.
void InvestPanel::OnShow() {
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
    Fresh();
}

void InvestPanel::OnHide() {
    FlyOut(1, kSideRight);
    SetShow(false);
}

// Gives 1 when the tabs don't exist or nothing is selected, which keeps kPlan[GetTab() - 1] from
// going below the table.
int InvestPanel::GetTab() const {
    return m_pTabs != nullptr && m_pTabs->GetSelected() >= 0 ? m_pTabs->GetSelected() + 1 : 1;
}

// A plan counts as bought when the player's map has a non-null entry under its plan id. True also
// means that g_pGamePlayer is set, which Fresh relies on when it reads the level.
bool InvestPanel::IsBought(int tab) {
    if (g_pGamePlayer == nullptr || tab < 1 || tab > kPlans) return false;
    const auto& plans = g_pGamePlayer->GetInvestElementMap();
    auto it = plans.find(kPlan[tab - 1].planId);
    return it != plans.end() && it->second != nullptr;
}

void InvestPanel::Fresh() {
    Build();
    const int tab = GetTab();
    if (IsBought(tab)) {
        if (m_pInvest != nullptr) m_pInvest->setEnabled(false);
        const CGPlayerInfoNotice* info = g_pGamePlayer->GetPlayerInfo();
        const int level = info != nullptr ? info->GetLevel() : 0;
        const KeyVector<StaticInvestBean>* rows = StaticMgr::GetInvest(tab);
        std::vector<engine::Sprite*>& marks = m_vMarks[tab - 1];
        for (size_t i = 0; i < marks.size(); ++i) {
            const StaticInvestBean* row = rows != nullptr ? rows->At(i) : nullptr;
            // With level 30 and rows asking for 10, 30 and 40, the first two marks show. A missing
            // row hides its mark, and missing player info counts as level 0.
            marks[i]->setVisible(row != nullptr && level >= row->Level);
        }
    } else if (m_pInvest != nullptr) {
        m_pInvest->setEnabled(true);
    }
    doSelect(tab);
}

// The old picture leaves the panel before the pointer is replaced, so pictures don't pile up. If
// the file is missing an empty node takes its place, and m_pPicture stays non-null after each
// call.
void InvestPanel::doSelect(int tab) {
    if (m_pPicture != nullptr) m_pPicture->removeFromParent();
    char name[32];
    std::snprintf(name, sizeof name, "pic/invest_%d.png", tab);
    engine::Sprite* picture = ScreenFrame::Picture(name);
    m_pPicture = picture != nullptr ? static_cast<engine::Node*>(picture) : engine::Node::create();
    m_pPicture->setName(name);
    m_pPicture->setPosition(480.f, 280.f);
    addChild(m_pPicture, 2);
}

// The index is ignored because Fresh asks the tab group itself, so the group must have changed its
// selection before it calls this.
void InvestPanel::OnTab(int /*index*/) { Fresh(); }

void InvestPanel::OnClickInvest(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    const Plan_t& plan = kPlan[GetTab() - 1];
    const StaticCommodityBean* row = StaticMgr::GetCommodity(plan.commodityId);
    char text[160];
    std::snprintf(text, sizeof text, plan.confirm, row != nullptr ? row->Price : 0);
    ConfirmStep::Ask(this, text, &InvestPanel::DoInvest);
}

// Takes the tab again when the answer comes and asks for one unit of its commodity.
void InvestPanel::DoInvest(engine::Ref* /*sender*/) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqThirdBuy(kPlan[GetTab() - 1].commodityId, 1);
}

void InvestPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideInvestPanel();
}
