#pragma once
// BlackMarketRulePanel: the black market rules "黑市介绍", shown in place
// of the black market while it is open.
#include "ui/common/TextRulePanel.h"

class BlackMarketRulePanel : public TextRulePanel {
public:
    static BlackMarketRulePanel* create() { return engine::createObject<BlackMarketRulePanel>(); }
    BlackMarketRulePanel();

    static const char* const kRuleText;
};
