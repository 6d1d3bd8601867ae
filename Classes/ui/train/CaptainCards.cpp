/*
 * Gathers what the driver cards show and builds their shared pieces. A driver's facts come from
 * three places: the bag item gives the id, the record gives name, looks, dream and train, and the
 * static class row gives class and wage. Each is tested separately, so a card can still be drawn
 * when one of them is absent. The drawing helpers take their values from these readers, and both
 * wage functions use the same reduction.
 */
#include "ui/train/CaptainCards.h"

#include <algorithm>

#include "app/Globals.h"
#include "data/AchieveData.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenKit.h"
#include "ui/train/CaptainSkillPanel.h"
#include "util/FuncDefine.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace captaincards {

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

// Folds "no driver" and "driver without a record" into one null, so callers need a single test.
const CGItemListElementCaptain* Rec(const CaptainData* c) { return c != nullptr ? c->getIec() : nullptr; }

// Read afresh on each call rather than stored, so wages follow the player's current achievements.
int PayReduce() { return g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData()->getCapPayReduce() : 0; }

}  // namespace

int IdOf(const CaptainData* captain) {
    return captain != nullptr && captain->getIle() != nullptr
               ? static_cast<unsigned short>(captain->getIle()->GetInBagID())
               : -1;
}

int ClassOf(const CaptainData* captain) {
    return captain != nullptr && captain->getScb() != nullptr ? captain->getScb()->CaptainType : 0;
}

std::string ClassName(const CaptainData* captain) {
    return captain != nullptr && captain->getScb() != nullptr ? captain->getScb()->Name : std::string();
}

std::string OwnName(const CaptainData* captain) { return Rec(captain) != nullptr ? Rec(captain)->GetName() : ""; }

std::string DreamName(const CaptainData* captain) {
    if (Rec(captain) == nullptr) return std::string();
    StaticTrainBean* row = StaticMgr::GetTrain(static_cast<unsigned short>(Rec(captain)->GetDream()));
    return row != nullptr ? row->Name : std::string();
}

int Wage(const CaptainData* captain) {
    if (captain == nullptr || captain->getScb() == nullptr) return 0;
    // With a class wage of 100, a reduction of 30 gives 70, and a reduction of 120 gives 0 instead
    // of -20.
    return std::max(0, captain->getScb()->Wage - PayReduce());
}

// For screens that know only a class and have no driver at hand; it must keep the same formula as
// Wage, or the two would show different amounts for one class.
int ClassWage(int captainClass) {
    StaticCaptainBean* row = StaticMgr::GetCapTain(captainClass);
    return row != nullptr ? std::max(0, row->Wage - PayReduce()) : 0;
}

int TrainIdOf(const CaptainData* captain) {
    if (Rec(captain) == nullptr) return InvalidID;
    const int id = static_cast<unsigned short>(Rec(captain)->GetTrainID());
    // Two values mean "no train": NetInvalidID, and 0xFFFF, which is what -1 becomes in the cast
    // above. Both turn into InvalidID, so callers compare with one value only.
    return id == NetInvalidID || id == 0xFFFF ? InvalidID : id;
}

bool HasTrain(const CaptainData* captain) { return TrainIdOf(captain) != InvalidID; }

// Can be null while HasTrain is true, since the lookup also needs the player. Test the returned
// pointer rather than relying on HasTrain.
TrainData* TrainOf(const CaptainData* captain) {
    const int id = TrainIdOf(captain);
    return id != InvalidID && g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainDataByID(id) : nullptr;
}

MyLabelTTF* AddNameLine(engine::Node* cell, const CaptainData* captain, float x, float y, float size) {
    using screenkit::kBlack;
    PlaceLabel(cell, "职称：", engine::Vec2(x, y), kText.Sized(size).Color(kBlack));
    // The class's own colour: green for the second, purple for the third.
    const int captainClass = ClassOf(captain);
    const engine::Color3B colour = captainClass == 2   ? engine::Color3B(4, 248, 10)
                                   : captainClass == 3 ? engine::Color3B(153, 32, 229)
                                                       : kBlack;
    // An x of -53 puts the name at 17. The name's label is returned, not the caption's, so a
    // caller can restyle or change it.
    const std::string name = OwnName(captain);
    return PlaceLabel(cell, name.empty() ? "无" : name, engine::Vec2(x + 70.f, y),
                      kText.Sized(size).Color(colour).Outline(kBlack, 2));
}

MyLabelTTF* AddPair(engine::Node* cell, const char* caption, const std::string& value, float x, float valueX, float y,
                    float size) {
    using screenkit::kBlack;
    PlaceLabel(cell, caption, engine::Vec2(x, y), kText.Sized(size).Color(kBlack));
    return PlaceLabel(cell, value, engine::Vec2(valueX, y), kText.Sized(size).Color(kBlack));
}

engine::Node* AddPortrait(engine::Node* cell, const CaptainData* captain, float x, float y) {
    // Without a record the looks fall back to 0, which asks for "captain_0.png".
    const int looks = Rec(captain) != nullptr ? static_cast<unsigned short>(Rec(captain)->GetLooks()) : 0;
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(screenkit::Fmt("captain_%d.png", looks));
    // A missing frame gives null and leaves the card without a portrait; without a cell the sprite
    // is returned with no parent.
    if (face == nullptr || cell == nullptr) return face;
    face->setPosition(x, y);
    cell->addChild(face, 3);
    return face;
}

MyButton* AddButton(MyMenu* menu, const char* up, const char* down, engine::Ref* target, engine::MenuHandler onTap,
                    const char* caption, float x, float y) {
    MyButton* b = screenkit::AddTo(menu, MyButton::create(up, down, target, onTap), x, y);
    if (b != nullptr) b->SetText(caption, FN_HAIBAO, 23, 2);
    return b;
}

void OpenSkills(const CaptainData* captain) {
    MainPanel* root = UiRoot();
    if (root == nullptr || captain == nullptr) return;
    const int id = IdOf(captain);
    // The panel is shown first and fetched afterwards, because the id can only be set on a panel
    // the root already has. The id itself is read before the screen changes.
    root->OnShowCaptainSkillPanel();
    if (CaptainSkillPanel* skills = root->GetCaptainSkillPanel()) skills->SetCaptainID(id);
}

}  // namespace captaincards
