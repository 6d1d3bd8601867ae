#pragma once
// Helpers the alliance screens share: the own player id, the invisible
// button over a head and the inputs placed in one call; the builders other
// features share too (colours, Fmt, AddTo, the notice box...) are those of
// ui/common/ScreenKit.h, reached through this namespace as well. Labels are
// placed with PlaceLabel (ui/common/LabelLook.h).
#include <string>

#include "scene/Callbacks.h"
#include "scene/Color.h"
#include "scene/Geometry.h"
#include "scene/Node.h"
#include "ui/common/ScreenKit.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyInput;
class MyLabelTTF;
class MyMenu;

// The cell factory of one list: makes cells of one class.
template <class Cell>
class CellCreatorOf : public ICellCreator {
public:
    ICellRenderer* Create() override { return Cell::create(); }
};

namespace alliancescreens {

using namespace screenkit;

// The own player id; 0 without a player.
int OwnPlayerId();
// An invisible 60 x 60 button over a player's head.
MyButton* MakeHeadButton(engine::Ref* target, engine::MenuHandler handler);

enum InputFilter { kInputAny, kInputName, kInputDigits };
// An input on "shurukuang.jpg" at z 60 under parent, centred on (x, y).
MyInput* MakeInput(engine::Node* parent, const char* placeholder, const char* font, float widthLimit, int charLimit,
                   InputFilter filter, float x, float y);

}  // namespace alliancescreens
