/*
 * Builds the popup with its three prize pictures and keeps a page label in step with the picture
 * shown. Make creates the popup, and Built then adds the label and registers OnPage for page
 * changes.
 */
#include "ui/alliance/AllianceMatchAwardPanel.h"

#include <string>

#include "ui/common/PageBar.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

RulePopup* AllianceMatchAwardPanel::Make() {
    RulePopup* popup = RulePopup::create("淘汰赛奖励", engine::Vec2(793.f, 515.f));
    for (const char* pic : {"pic/taotai_award1.png", "pic/taotai_award2.png", "pic/taotai_award3.png"})
        popup->AddPicture(pic, engine::Vec2(480.f, 300.f));
    return popup;
}

void AllianceMatchAwardPanel::Built() {
    PageBar* bar = PageBar::create(2, engine::Vec2(-100.f, -100.f), engine::Vec2(-100.f, -100.f),
                                   engine::Vec2(480.f, 95.f));
    addChild(bar, 5);
    // Only the bar's label is wanted here, so its menu is hidden.
    if (bar->GetMenu() != nullptr) bar->GetMenu()->setVisible(false);
    m_pPageLabel = bar->GetLabel();
    m_pPopup->SetOnPage(this, &AllianceMatchAwardPanel::OnPage);
    // Called once by hand so that the label has its text before the first page change.
    OnPage();
}

void AllianceMatchAwardPanel::OnPage() {
    if (m_pPageLabel != nullptr && m_pPopup != nullptr)
        m_pPageLabel->SetString(("0" + std::to_string(m_pPopup->GetPage()) + "/03").c_str());
}
