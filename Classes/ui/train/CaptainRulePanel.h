#pragma once
// CaptainRulePanel: the driver rules "司机规则", one fixed text.
#include "ui/common/TextRulePanel.h"

class CaptainRulePanel : public TextRulePanel {
public:
    static CaptainRulePanel* create() { return engine::createObject<CaptainRulePanel>(); }
    CaptainRulePanel();

    // The rule text: a tab, then six paragraphs.
    static const char* const kRuleText;
};
