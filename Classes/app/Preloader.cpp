#include "app/Preloader.h"

#include "base/Log.h"

Preloader* g_pPreloader = nullptr;

Preloader* Preloader::create() { return engine::createObject<Preloader>(); }

Preloader::Preloader() { g_pPreloader = this; }

Preloader::~Preloader() {
    if (g_pPreloader == this) g_pPreloader = nullptr;
}

void Preloader::OpenMsgBox(const char* text, int code, int /*flag*/) {
    m_sLastBox = text != nullptr ? text : "";
    m_iLastBoxCode = code;
    ++m_iBoxCount;
    engine::log("Preloader::OpenMsgBox %s %d", m_sLastBox.c_str(), code);
}
