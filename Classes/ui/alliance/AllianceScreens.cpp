#include "ui/alliance/AllianceScreens.h"

#include <cstdarg>
#include <cstdio>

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

void AddFrame(engine::Node* screen, const char* title, int titleSize) {
    for (const char* frame : {"background.png", "background_1.png"}) {
        if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(frame)) {
            bg->setPosition(480.f, 320.f);
            screen->addChild(bg, 0);
        }
    }
    if (MyLabelTTF* glow = MyLabelTTF::create(title, FN_HAIBAO, static_cast<float>(titleSize))) {
        glow->SetColor(engine::Color3B(23, 208, 243));
        glow->SetStoke(engine::Color3B(23, 208, 243), 6, 255);
        glow->setPosition(478.f, 539.f);
        screen->addChild(glow, 1);
    }
    if (MyLabelTTF* top = MyLabelTTF::create(title, FN_HAIBAO, static_cast<float>(titleSize))) {
        top->SetStoke(engine::Color3B(0, 96, 156), 3, 255);
        top->setPosition(478.f, 539.f);
        screen->addChild(top, 2);
    }
}

MyLabelTTF* AddText(engine::Node* parent, const char* text, const char* font, int size, float x, float y,
                    const engine::Color3B& color, const engine::Size& box) {
    MyLabelTTF* label = box.width > 0.f
                            ? MyLabelTTF::createL(text, font, static_cast<float>(size), box, 0, 1)
                            : MyLabelTTF::create(text, font, static_cast<float>(size));
    if (label == nullptr) return nullptr;
    label->SetColor(color);
    label->setPosition(x, y);
    if (parent != nullptr) parent->addChild(label, 2);
    return label;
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

engine::MenuItemToggle* MakeTab(engine::Ref* target, engine::MenuHandler handler, const char* caption) {
    return engine::MenuItemToggle::create(target, handler, {MyButton::Radio2UpA(caption), MyButton::Radio2Down(caption)});
}

engine::MenuItemToggle* MakeCheckBox(engine::Ref* target, engine::MenuHandler handler) {
    MyButton* off = MyButton::create("set_up_fuxuan_frame.png", nullptr, nullptr, nullptr, nullptr);
    MyButton* on = MyButton::create("set_up_fuxuan.png", nullptr, nullptr, nullptr, nullptr);
    if (on != nullptr) {
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("set_up_fuxuan_frame.png")) {
            frame->setPosition(on->getContentSize().width / 2, on->getContentSize().height / 2);
            on->addChild(frame, -1);
        }
    }
    return engine::MenuItemToggle::create(target, handler, {off, on});
}

bool IsOn(engine::MenuItemToggle* toggle) { return toggle != nullptr && toggle->getSelectedIndex() == 1; }

void SetOn(engine::MenuItemToggle* toggle, bool on) {
    if (toggle != nullptr) toggle->setSelectedIndex(on ? 1 : 0);
}

bool SelectInGroup(engine::MenuItemToggle* tapped, engine::Node* group) {
    if (tapped == nullptr) return false;
    if (!IsOn(tapped)) {
        SetOn(tapped, true);
        return false;
    }
    if (group != nullptr)
        for (engine::Node* child : group->getChildren())
            if (auto* other = dynamic_cast<engine::MenuItemToggle*>(child))
                if (other != tapped) SetOn(other, false);
    return true;
}

MyButton* MakeHeadButton(engine::Ref* target, engine::MenuHandler handler) {
    auto clear = [] { return engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 60.f, 60.f); };
    return MyButton::create(clear(), clear(), clear(), target, handler);
}

MyButton* MakeArrow(engine::Ref* target, engine::MenuHandler handler, bool right) {
    MyButton* arrow = MyButton::create("arrow2_up.png", "arrow2_down.png", target, handler);
    if (arrow != nullptr && right) arrow->setRotation(180.f);
    return arrow;
}

MyLabelTTF* MakePageLabel(engine::Node* parent, float x, float y) {
    MyLabelTTF* label = MyLabelTTF::create("00/00", FN_HAIBAO, 20);
    if (label == nullptr) return nullptr;
    label->SetBk(engine::Color4F(0.f, 0.51f, 0.77f, 1.f), 0.f, engine::Color4F(0.f, 0.51f, 0.77f, 1.f));
    label->setPosition(x, y);
    if (parent != nullptr) parent->addChild(label, 25);
    return label;
}

void SetServerArrows(MyButton* left, MyButton* right, int page, int count) {
    const bool single = count == 1;
    if (left != nullptr) left->setEnabled(!single && page > 1);
    if (right != nullptr) right->setEnabled(!single && page < count);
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

void Ask(engine::Ref* target, const std::string& text, engine::MenuHandler yes) {
    if (MyMsgBox* box = screens::Mbx()) box->YesOrNo(target, text.c_str(), yes, nullptr, "是", "否", nullptr);
}

void Notice(const std::string& text) {
    if (MyMsgBox* box = screens::Mbx()) box->Ok(nullptr, text.c_str(), nullptr, "确定", nullptr, 24);
}

}  // namespace alliancescreens
