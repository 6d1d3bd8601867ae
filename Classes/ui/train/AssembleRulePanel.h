#pragma once
// AssembleRulePanel: the part fill-up rules "零件补齐说明", opened from the
// assembly workshop, which it hides while it shows.
#include "ui/common/TextRulePanel.h"

class AssembleRulePanel : public TextRulePanel {
public:
    static AssembleRulePanel* create() { return engine::createObject<AssembleRulePanel>(); }
    AssembleRulePanel();

    static const char* const kRuleText;
};
