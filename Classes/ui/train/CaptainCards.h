#pragma once
// What the driver screens read of a driver, each with a safe answer when a
// record or a static row is missing, and the texts its cards share.
//
//   int wage = captaincards::Wage(captain);          // points a week, after the pay reduction
//   captaincards::AddNameLine(card, captain, -53, 50, 16);   // "职称：" and the name by class colour
#include <string>

#include "scene/Callbacks.h"

class CaptainData;
class MyButton;
class MyLabelTTF;
class MyMenu;
class TrainData;
namespace engine {
class Node;
}

namespace captaincards {

// The driver's bag id; -1 without one.
int IdOf(const CaptainData* captain);
// The driver's class (column 0 of its class row); 0 without a row.
int ClassOf(const CaptainData* captain);
// The class name; empty without a row.
std::string ClassName(const CaptainData* captain);
// The driver's own name; empty without a record.
std::string OwnName(const CaptainData* captain);
// The name of the dream train type; empty without a row.
std::string DreamName(const CaptainData* captain);
// The wage of the class after the pay reduction, never below 0; 0 without a row.
int Wage(const CaptainData* captain);
// The wage of a class row after the pay reduction; 0 without the row.
int ClassWage(int captainClass);
// The driver's train id, or -1 when it drives none.
int TrainIdOf(const CaptainData* captain);
bool HasTrain(const CaptainData* captain);
// The player's train the driver drives; null when none.
TrainData* TrainOf(const CaptainData* captain);

// "职称：" at (x, y) and the driver's name ("无" when empty) 70 points to
// the right, coloured by class (2 green, 3 purple, others black) with a
// black stroke of 2.
MyLabelTTF* AddNameLine(engine::Node* cell, const CaptainData* captain, float x, float y, float size);
// A caption at (x, y) and its value at (valueX, y), both black.
MyLabelTTF* AddPair(engine::Node* cell, const char* caption, const std::string& value, float x, float valueX, float y,
                    float size);
// The portrait "captain_%d.png" of the driver's looks.
engine::Node* AddPortrait(engine::Node* cell, const CaptainData* captain, float x, float y);
// A card button of two frames with its caption (23 pt) at (x, y) of the menu.
MyButton* AddButton(MyMenu* menu, const char* up, const char* down, engine::Ref* target, engine::MenuHandler onTap,
                    const char* caption, float x, float y);
// "技能" of a card: the driver's skill pop-up over the screen it came from.
void OpenSkills(const CaptainData* captain);

}  // namespace captaincards
