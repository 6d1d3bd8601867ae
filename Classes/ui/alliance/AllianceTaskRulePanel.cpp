/*
 * Puts the opening tab's rule text into the label, once Make has created it.
 */
#include "ui/alliance/AllianceTaskRulePanel.h"

#include "zel/control/MyLabelTTF.h"

void AllianceTaskRulePanel::OnShow(int tab) {
    const int id = RuleIdOf(tab);
    if (m_pRuleLabel != nullptr) m_pRuleLabel->SetString(RulePopup::RuleText(id).c_str());
}
