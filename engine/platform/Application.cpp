/*
 * Tracks the latest Application constructed; the destructor clears the pointer only if no newer
 * instance has taken it over.
 */
#include "platform/Application.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
}

Application::Application() { g_instance = this; }

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

bool Application::run() { return applicationDidFinishLaunching(); }

}  // namespace engine
