#pragma once
// MuseumRulePanel: the museum rules "博物馆介绍", one fixed text. Made on
// each show, removed when closed.
#include "ui/common/TextRulePanel.h"

class MuseumRulePanel : public TextRulePanel {
public:
    static MuseumRulePanel* create() { return engine::createObject<MuseumRulePanel>(); }
    MuseumRulePanel();

    static const char* const kRuleText;
};
