/*
 * Builds the badge lazily: the first text given creates the circle sprite and the label, and later
 * calls only replace the label's string.
 */
#include "zel/control/MyButtonSuperscript.h"

#include <cstdio>

#include "sprites/Sprite.h"
#include "zel/control/MyLabelTTF.h"

MyButtonSuperscript* MyButtonSuperscript::create() { return engine::createObject<MyButtonSuperscript>(); }

void MyButtonSuperscript::SetString(const char* text) {
    if (m_pLabel == nullptr) {
        engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName("hongquan.png");
        if (circle != nullptr) addChild(circle, 1);
        m_pLabel = MyLabelTTF::create("10", FN_HEITI, 20);
        m_pLabel->SetColor(engine::Color3B(230, 255, 0));
        addChild(m_pLabel, 5);
    }
    m_pLabel->SetString(text != nullptr ? text : "");
}

void MyButtonSuperscript::SetNumber(int number) {
    // The longest 32-bit value, -2147483648, takes 11 characters plus the terminator, so 16 bytes
    // are enough.
    char buf[16];
    snprintf(buf, sizeof(buf), "%d", number);
    SetString(buf);
}
