/*
 * Shows the player's logged ladder rounds as a paged list. Refresh copies the logs from
 * g_pGamePlayer into rows of its own, m_rows takes them over and hands them to the list, and the
 * list gets its cells from this panel's Create. The page bar is bound to the list and calls back
 * into RefreshListPage when the page changes. List and bar exist only after the first onEnter, so
 * Refresh does nothing before that.
 */
#include "ui/compete/LadderMatchPanel.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/LadderLog.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

LadderMatchPanel* LadderMatchPanel::create() { return engine::createObject<LadderMatchPanel>(); }

// The body runs before m_rows is destroyed, so the rows are taken off the list while they still
// exist. m_pList is null here if the panel never entered a scene.
LadderMatchPanel::~LadderMatchPanel() { m_rows.Clear(m_pList); }

bool LadderMatchPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("LadderMatchPanel");
    return true;
}

// m_pList doubles as the mark that the panel is built, so entering the scene again adds no second
// set of nodes.
void LadderMatchPanel::onEnter() {
    FlyPanel::onEnter();
    if (m_pList == nullptr) Build();
}

void LadderMatchPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("本轮赛况", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &LadderMatchPanel::OnClickClose);
    frame->SetCloseSound(false);  // the close plays the click sound alone
    content->addChild(frame, -1);
    PlaceLabel(content, "注：", engine::Vec2(110.f, 490.f), kText.Sized(18));
    PlaceBoxLabel(content, "\t每日胜利方可获得3点卷，游戏自动发放。（如未收到，重新进入游戏即可）",
                  engine::Vec2(300.f, 480.f), engine::Size(340.f, 70.f), kText.Sized(18));
    PlaceLabel(content, "本轮比赛时间：", engine::Vec2(560.f, 480.f),
               kText.Sized(18).Color(engine::Color3B(255, 0, 0)));
    roundDatesLabel = PlaceLabel(content, "2013年10月30日——2013年11月05日", engine::Vec2(750.f, 480.f),
                                 kText.Sized(18).Color(engine::Color3B(255, 0, 0)));
    roundScoreLabel = PlaceLabel(content, "本轮积分：0", engine::Vec2(200.f, 70.f), kText.Sized(24));
    promotionScoreLabel = PlaceLabel(content, "晋级积分：12", engine::Vec2(400.f, 70.f), kText.Sized(24));
    m_pList = MyPageList::Create(3, 1, engine::Size(532.f, 88.f), this, true, nullptr, nullptr);
    // With cells 88 high, the lowest row's centre is 158 + 44 = 202, and the next two follow at
    // 290 and 378.
    m_pList->setPosition(214.f, 158.f);  // its lower left corner: rows at y 378, 290, 202
    content->addChild(m_pList);
    // The first two points lie at y 290, level with the middle row, one on each side of the list.
    m_pBar = PageBar::create(2, engine::Vec2(161.f, 290.f), engine::Vec2(800.f, 290.f), engine::Vec2(600.f, 70.f));
    content->addChild(m_pBar, 5);
    // Needs both list and bar, so it follows their creation.
    m_pBar->Bind(m_pList);
    m_pBar->SetOnPage(this, &LadderMatchPanel::RefreshListPage);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    if (MyButton* b = MyButton::CIBRect(this, engine::handler(&LadderMatchPanel::OnClickRule), "比赛规则", 24)) {
        b->setPosition(790.f, 70.f);
        menu->addChild(b);
    }
    Func::AdjustPos(content, false);
}

// Refreshes on every call, even when the panel is already showing; only the fly-in is skipped
// then.
void LadderMatchPanel::OnShow() {
    Refresh();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void LadderMatchPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Rebuilds all rows from the log on each call, in the log's order. The rows hold plain copied
// numbers, so they do not depend on the player's log objects afterwards.
void LadderMatchPanel::Refresh() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || m_pList == nullptr) return;
    std::vector<std::unique_ptr<LadderLogRow_t>> rows;
    for (LadderLog* log : player->GetMatchLogVec()) {
        // Id, income and round all come from the own part, so an entry without it cannot make a
        // row.
        if (log == nullptr || log->GetMyLog() == nullptr) continue;
        std::unique_ptr<LadderLogRow_t> row(new LadderLogRow_t());
        row->ownId = log->GetMyLog()->GetCheckUserID();
        row->ownIncome = log->GetMyLog()->GetIncome();
        row->roundId = log->GetMyLog()->GetRoundID();
        // A round logged without an opponent part had none.
        row->oppId = log->GetOppLog() != nullptr ? log->GetOppLog()->GetCheckUserID() : -2;
        // The id -2 set above equals LadderMath::kNoOpponent, for which RoundResult gives a loss
        // without comparing incomes, so this 0 does not act as a real income there.
        row->oppIncome = log->GetOppLog() != nullptr ? log->GetOppLog()->GetIncome() : 0;
        rows.push_back(std::move(row));
    }
    // Ownership of the rows passes to m_rows here; the local vector must not be used afterwards.
    m_rows.Show(m_pList, std::move(rows));
    compete::ShowRoundScoreAndDates(roundScoreLabel, roundDatesLabel, player->GetLadderScore());
    // Comes after the list has its new rows, because their number can change the pages the bar has
    // to show.
    RefreshListPage();
}

// Serves both Refresh and the bar's page callback.
void LadderMatchPanel::RefreshListPage() {
    if (m_pBar != nullptr) m_pBar->Refresh();
}

// The panel does not hide itself; MainPanel decides that, so its own state stays in step.
void LadderMatchPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnHideLadderList();
}

void LadderMatchPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowLadderRule();
}
