#include "ui/LeastPanel.h"

#include <algorithm>

#include "scene/LayerColor.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

int LeastForm::CountCalls(const std::string& op) const {
    return static_cast<int>(std::count_if(m_vCalls.begin(), m_vCalls.end(), [&op](const std::string& c) {
        return c == op || (c.size() > op.size() && c.compare(0, op.size(), op) == 0 && c[op.size()] == '(');
    }));
}

bool LeastForm::WasCalled(const std::string& call) const {
    return std::find(m_vCalls.begin(), m_vCalls.end(), call) != m_vCalls.end();
}

std::set<std::string>& LeastForm::Failing() {
    static std::set<std::string> names;
    return names;
}

void LeastForm::SetFailingInit(const std::set<std::string>& names) { Failing() = names; }

bool LeastForm::IsFailingInit(const char* name) { return name != nullptr && Failing().count(name) > 0; }

void LeastForm::BuildLeastForm(engine::Node* self, const char* name, engine::MenuHandler close, bool withInput) {
    // The card is laid out around the screen centre, wherever the panel
    // itself is placed.
    const engine::Vec2 centre = self->convertToNodeSpace(engine::Vec2(SCR_W2, SCR_H2));
    // A pop-up is an opaque card hiding what it covers; a panel without a
    // closer (the HUD bar, the tickers) is only its name along the top.
    const float titleY = close != nullptr ? centre.y + 120.f : self->convertToNodeSpace(engine::Vec2(0.f, SCR_H - 24.f)).y;
    if (close != nullptr) {
        if (engine::LayerColor* card = engine::LayerColor::create(engine::Color4B(38, 52, 78, 255), 480.f, 320.f)) {
            card->setPosition(centre.x - 240.f, centre.y - 160.f);
            self->addChild(card, 0);
        }
    }
    if (MyLabelTTF* title = MyLabelTTF::create(name, FN_HEITI, 28)) {
        // What the host's driver knows a stand-in panel by.
        title->setName(std::string("least form ") + name);
        title->setPosition(centre.x, titleY);
        self->addChild(title, 1);
    }
    if (close != nullptr) {
        MyButton* button = MyButton::CIARect(self, close, "关闭", 24);
        if (button != nullptr) {
            button->setPosition(centre.x, centre.y - 120.f);
            MyMenu* menu = MyMenu::create({button});
            if (menu != nullptr) {
                menu->setPosition(0.f, 0.f);
                self->addChild(menu, 2);
            }
        }
    }
    if (withInput) {
        m_pInput = MyInput::MyCreate(FN_HEITI, engine::Color3B(255, 255, 255), 24, name, nullptr, false);
        if (m_pInput != nullptr) {
            m_pInput->setPosition(centre.x - 100.f, centre.y);
            self->addChild(m_pInput, 3);
        }
    }
}
