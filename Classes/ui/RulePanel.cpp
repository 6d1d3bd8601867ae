/*
 * Shows the texts of one rule id a page at a time. Build makes the frame, an empty text label and
 * hidden arrows on first entry; OnShow then loads the rows, replaces the title and decides whether
 * the arrows appear. The click handlers only move m_iPage within m_vRows and leave the drawing to
 * ShowPage. m_vRows holds pointers into the static table, so the rows must outlive their use here.
 */
#include "ui/RulePanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/PageTitle.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

RulePanel* RulePanel::create() { return engine::createObject<RulePanel>(); }

void RulePanel::onEnter() {
    engine::Layer::onEnter();
    // Set before Build and never cleared, so entering the scene again keeps the existing children.
    if (!m_bBuilt) {
        m_bBuilt = true;
        Build();
    }
}

void RulePanel::Build() {
    setName("RulePanel");
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("background.png")) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, 0);
    }
    if (auto* frame = engine::Scale9Sprite::createWithSpriteFrameName("background_bg.png",
                                                                      engine::Rect(16, 16, 28, 28))) {
        frame->setContentSize(engine::Size(576.f, 452.f));
        frame->setPosition(480.f, 270.f);
        addChild(frame, 1);
    }
    MyButton* close = MyButton::CIClose(this, engine::handler(&RulePanel::OnClickClose));
    close->setPosition(793.f, 535.f);
    close->setScale(1.2f);
    m_pLeft = MyButton::create("arrow2_up.png", "arrow2_down.png", this, engine::handler(&RulePanel::OnClickLeftBtn));
    m_pLeft->setPosition(161.f, 280.5f);
    // Both arrows start hidden, as no rows are known until OnShow.
    m_pLeft->setVisible(false);
    m_pRight = MyButton::create("arrow2_up.png", "arrow2_down.png", this, engine::handler(&RulePanel::OnClickRightBtn));
    m_pRight->setPosition(800.f, 280.5f);
    m_pRight->setRotation(180.f);
    m_pRight->setVisible(false);
    m_pText = MyLabelTTF::createLT("", FN_HEITI, 18, engine::Size(554.f, 422.f), 0, 0);
    m_pText->SetColor(engine::Color3B(0, 0, 0));
    m_pText->setPosition(485.f, 270.f);
    addChild(m_pText, 5);
    MyMenu* menu = MyMenu::create({close, m_pLeft, m_pRight});
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    Func::AdjustPos(this, true);
}

// Can be called again for another id: page, rows and titles of the previous one are discarded
// first.
void RulePanel::OnShow(int ruleId) {
    setVisible(true);
    m_iRuleId = ruleId;
    m_iPage = 0;
    m_vRows.clear();
    if (const std::vector<StaticActiveRulesBean*>* rows = StaticMgr::GetActiveRulesVec(ruleId)) {
        for (StaticActiveRulesBean* row : *rows)
            if (row != nullptr) m_vRows.push_back(row);
    }
    // The titles are new labels on each call, so the old pair has to leave the panel or it would
    // stay under the new text.
    for (MyLabelTTF*& title : m_aTitle) {
        if (title != nullptr) title->removeFromParent();
        title = nullptr;
    }
    // An id without rows clears the text and arrows and returns here, because front() below needs
    // at least one row.
    if (m_vRows.empty()) {
        if (m_pText != nullptr) m_pText->SetString("");
        if (m_pLeft != nullptr) m_pLeft->setVisible(false);
        if (m_pRight != nullptr) m_pRight->setVisible(false);
        return;
    }
    // Add returns the upper label and writes the lower one through the pointer, so index 0 is the
    // glow and index 1 the top.
    m_aTitle[1] = PageTitle::Add(this, m_vRows.front()->Title, engine::Vec2(478.f, 564.f), 5, &m_aTitle[0]);
    // The titles are added after Build has adjusted the panel, so they get their adjustment one by
    // one.
    for (MyLabelTTF* title : m_aTitle) Func::AdjustPosChild(title);
    const bool paged = m_vRows.size() >= 2;
    if (m_pLeft != nullptr) m_pLeft->setVisible(paged);
    if (m_pRight != nullptr) m_pRight->setVisible(paged);
    ShowPage();
}

void RulePanel::ShowPage() {
    // An index outside the rows leaves the present text standing.
    if (m_pText == nullptr || m_iPage < 0 || m_iPage >= static_cast<int>(m_vRows.size())) return;
    m_pText->SetString(m_vRows[static_cast<size_t>(m_iPage)]->Text.c_str());
}

void RulePanel::OnClickClose(engine::Ref*) {
    SoundFactory::OnClose();
    // The sound is played first and the rule id read as the argument, so nothing of the panel is
    // needed once the root has hidden it.
    if (MainPanel* root = UiRoot()) root->OnHideRulePanel(m_iRuleId);
}

void RulePanel::OnClickLeftBtn(engine::Ref*) {
    if (m_iPage <= 0) return;
    --m_iPage;
    ShowPage();
    SoundFactory::OnBtnClick();
}

void RulePanel::OnClickRightBtn(engine::Ref*) {
    // With 3 rows, page 2 gives 3 >= 3 and stays; with no rows, 1 >= 0 stops as well.
    if (m_iPage + 1 >= static_cast<int>(m_vRows.size())) return;
    ++m_iPage;
    ShowPage();
    SoundFactory::OnBtnClick();
}
