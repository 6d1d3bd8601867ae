/*
 * Draws a heading as two labels of the same text at the same point, a wide glow below and an
 * outlined one above, and caches one environment setting.
 */
#include "ui/PageTitle.h"

#include <cstdlib>

#include "scene/Node.h"
#include "zel/control/MyLabelTTF.h"

MyLabelTTF* PageTitle::Add(engine::Node* parent, const std::string& text, const engine::Vec2& pos, int z,
                           MyLabelTTF** lower, float size) {
    if (parent == nullptr) return nullptr;
    MyLabelTTF* glow = MyLabelTTF::create(text.c_str(), FN_HAIBAO, size);
    MyLabelTTF* top = MyLabelTTF::create(text.c_str(), FN_HAIBAO, size);
    if (glow != nullptr) {
        glow->SetColor(engine::Color3B(23, 208, 243));
        glow->SetStoke(engine::Color3B(23, 208, 243), 6, 255);
        glow->setPosition(pos);
        parent->addChild(glow, z);
    }
    if (top != nullptr) {
        top->SetStoke(engine::Color3B(0, 96, 156), 3, 255);
        top->setPosition(pos);
        // Both layers share z, so being added second puts this one over the glow.
        parent->addChild(top, z);
    }
    if (lower != nullptr) *lower = glow;
    return top;
}

const std::string& PageTitle::ServiceContact() {
    // The lambda runs on the first call only; getenv gives null for an unset variable, which
    // becomes an empty string here.
    static const std::string contact = [] {
        const char* v = std::getenv("RAILWAY_SERVICE_CONTACT");
        return std::string(v != nullptr ? v : "");
    }();
    return contact;
}
