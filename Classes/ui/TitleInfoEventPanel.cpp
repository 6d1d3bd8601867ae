#include "ui/TitleInfoEventPanel.h"

TitleInfoEventPanel* TitleInfoEventPanel::create() { return engine::createObject<TitleInfoEventPanel>(); }

void TitleInfoEventPanel::ShowEventShort(const char* title, const char* body, int ms) {
    m_vShort.push_back(Short_t{title != nullptr ? title : "", body != nullptr ? body : "", ms});
}
