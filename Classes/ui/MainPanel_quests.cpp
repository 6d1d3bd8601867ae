// The UI root's award tips and achievement panels.
#include "data/AwardData.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/shop/AchieveTrainPanel.h"
#include "ui/shop/AchieveUpgradePanel.h"
#include "ui/shop/AwardTipsListUI.h"

namespace {

// Opens and closes the award tips and two achievement pop-ups. Each opener builds its panel on
// first use, adds it to the pop layer, then calls ShowPopBg before the panel's own OnShow; each
// closer runs OnHide before HidePopBg. The achievement panels stay in their members for reuse,
// while the tips panel is removed and its pointer cleared on close, after which the award data
// decides whether it opens again.
enum { kZAwardTips = 160, kZPanel = 30 };

}  // namespace

void MainPanel::ShowAwardListUi() {
    if (m_pAwardTipsListUi == nullptr) {
        m_pAwardTipsListUi = AwardTipsListUI::create();
        GetPopLayer()->addChild(m_pAwardTipsListUi, kZAwardTips);
    }
    ShowPopBg(m_pAwardTipsListUi);
    m_pAwardTipsListUi->OnShow();
}

void MainPanel::HideAwardListUi() {
    if (m_pAwardTipsListUi != nullptr) {
        AwardTipsListUI* ui = m_pAwardTipsListUi;
        // The member is cleared before the node is taken down, so code reached from OnHide or
        // HidePopBg finds no tips panel, and a reopening below builds a new one.
        m_pAwardTipsListUi = nullptr;
        ui->OnHide();
        HidePopBg(ui);
        ui->removeFromParent();
    }
    AwardData* award = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAwardData() : nullptr;
    if (award != nullptr && award->NextAgleVec()) ShowAwardListUi();
}

void MainPanel::OnShowAchieveTrainPanel(int trainType, bool own) {
    if (m_pAchieveTrainPanel == nullptr) {
        m_pAchieveTrainPanel = AchieveTrainPanel::create();
        GetPopLayer()->addChild(m_pAchieveTrainPanel, kZPanel);
    }
    ShowPopBg(m_pAchieveTrainPanel);
    m_pAchieveTrainPanel->OnShow(static_cast<unsigned char>(trainType), own);
}

void MainPanel::OnHideAchieveTrainPanel() {
    if (m_pAchieveTrainPanel == nullptr) return;
    m_pAchieveTrainPanel->OnHide();
    HidePopBg(m_pAchieveTrainPanel);
}

void MainPanel::OnShowAchieveUpgradePanel(int trainType, bool own, int extra) {
    if (m_pAchieveUpgradePanel == nullptr) {
        m_pAchieveUpgradePanel = AchieveUpgradePanel::create();
        GetPopLayer()->addChild(m_pAchieveUpgradePanel, kZPanel);
    }
    ShowPopBg(m_pAchieveUpgradePanel);
    m_pAchieveUpgradePanel->OnShow(static_cast<short>(trainType), own, extra);
}

void MainPanel::OnHideAchieveUpgradePanel() {
    if (m_pAchieveUpgradePanel == nullptr) return;
    m_pAchieveUpgradePanel->OnHide();
    HidePopBg(m_pAchieveUpgradePanel);
}
