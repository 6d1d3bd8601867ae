#include "ui/alliance/AllianceScreens.h"

#include <cstdarg>
#include <cstdio>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "scene/LayerColor.h"
#include "sprites/Sprite.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancescreens {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);

int OwnPlayerId() {
    GamePlayer* player = g_pGamePlayer;
    return player != nullptr && player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetPlayerID() : 0;
}

std::string Fmt(const char* pattern, ...) {
    char buf[512];
    va_list args;
    va_start(args, pattern);
    vsnprintf(buf, sizeof(buf), pattern, args);
    va_end(args);
    return buf;
}

void SetText(MyLabelTTF* label, const std::string& text) {
    if (label != nullptr) label->SetString(text.c_str());
}

MyButton* AddTo(MyMenu* menu, MyButton* button, float x, float y) {
    if (button == nullptr) return nullptr;
    button->setPosition(x, y);
    if (menu != nullptr) menu->addChild(button);
    return button;
}

MyButton* MakeHeadButton(engine::Ref* target, engine::MenuHandler handler) {
    auto clear = [] { return engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 60.f, 60.f); };
    return MyButton::create(clear(), clear(), clear(), target, handler);
}

MyInput* MakeInput(engine::Node* parent, const char* placeholder, const char* font, float widthLimit, int charLimit,
                   InputFilter filter, float x, float y) {
    MyInput* input = MyInput::MyCreate(font, kBlack, 18, placeholder, "shurukuang.jpg", true);
    if (input == nullptr) return nullptr;
    input->SetWidthLimit(widthLimit);
    input->SetCharLimit(charLimit);
    input->SetIsName(filter == kInputName);
    input->SetIsNumber(filter == kInputDigits);
    input->setPosition(x, y);
    if (parent != nullptr) parent->addChild(input, 60);
    return input;
}

std::string TextOf(MyInput* input) {
    std::string text;
    if (input != nullptr) input->GetContentStr(text);
    return text;
}

void Notice(const std::string& text) {
    if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, text.c_str(), nullptr, "确定", nullptr, 24);
}

}  // namespace alliancescreens
