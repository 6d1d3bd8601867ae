#include "ui/TitleInfoPanel.h"

TitleInfoPanel* g_pTitleInfoPanel = nullptr;

TitleInfoPanel::TitleInfoPanel() { g_pTitleInfoPanel = this; }

TitleInfoPanel::~TitleInfoPanel() {
    if (g_pTitleInfoPanel == this) g_pTitleInfoPanel = nullptr;
}
