/*
 * Looks up the player's own number and builds the two controls the alliance screens repeat, a
 * transparent button and a configured text input.
 */
#include "ui/alliance/AllianceScreens.h"

#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "scene/LayerColor.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancescreens {

int OwnPlayerId() {
    GamePlayer* player = g_pGamePlayer;
    return player != nullptr && player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetPlayerID() : 0;
}

MyButton* MakeHeadButton(engine::Ref* target, engine::MenuHandler handler) {
    // Each call makes a new node with alpha 0; the button needs three separate ones, since a node
    // can have only one parent.
    auto clear = [] { return engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 60.f, 60.f); };
    return MyButton::create(clear(), clear(), clear(), target, handler);
}

MyInput* MakeInput(engine::Node* parent, const char* placeholder, const char* font, float widthLimit, int charLimit,
                   InputFilter filter, float x, float y) {
    MyInput* input = MyInput::MyCreate(font, kBlack, 18, placeholder, "shurukuang.jpg", true);
    if (input == nullptr) return nullptr;
    input->SetWidthLimit(widthLimit);
    input->SetCharLimit(charLimit);
    // The two flags exclude each other, and kInputAny leaves both off, so no filter is set.
    input->SetIsName(filter == kInputName);
    input->SetIsNumber(filter == kInputDigits);
    input->setPosition(x, y);
    if (parent != nullptr) parent->addChild(input, 60);
    return input;
}

}  // namespace alliancescreens
