/*
 * Null-tolerant helpers that spare screens the checks around creating, placing and reading
 * controls. They keep no state, and a missing control or message box makes a call do nothing or
 * return null or empty text.
 */
#include "ui/common/ScreenKit.h"

#include <cstdarg>
#include <cstdio>

#include "app/Globals.h"
#include "sprites/Sprite.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"

namespace screenkit {

// The header's extern declarations give these constants external linkage; a namespace-scope const
// would otherwise be private to this source.
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);

std::string Fmt(const char* pattern, ...) {
    char buf[512];
    va_list args;
    va_start(args, pattern);
    vsnprintf(buf, sizeof(buf), pattern, args);
    va_end(args);
    // The return type copies the local buffer into a string, so the result outlives the call.
    return buf;
}

void SetText(MyLabelTTF* label, const std::string& text) {
    if (label != nullptr) label->SetString(text.c_str());
}

MyButton* AddTo(MyMenu* menu, MyButton* button, float x, float y) {
    if (button == nullptr) return nullptr;
    button->setPosition(x, y);
    // With a null menu the button is still positioned and returned, but has no parent yet.
    if (menu != nullptr) menu->addChild(button);
    return button;
}

engine::Sprite* Picture(engine::Node* parent, const char* frame, const engine::Vec2& pos, int z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(pos);
    if (parent != nullptr) parent->addChild(sprite, z);
    return sprite;
}

std::string TextOf(MyInput* input) {
    std::string text;
    if (input != nullptr) input->GetContentStr(text);
    return text;
}

void Notice(const std::string& text) {
    if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, text.c_str(), nullptr, "确定", nullptr, 24);
}

}  // namespace screenkit
