#pragma once
// FameStoreRulePanel: the fame rules "声望规则", opened by the market's
// fame store tab and placed above it.
#include "ui/common/TextRulePanel.h"

class FameStoreRulePanel : public TextRulePanel {
public:
    static FameStoreRulePanel* create() { return engine::createObject<FameStoreRulePanel>(); }
    FameStoreRulePanel();

    static const char* const kRuleText;
};
