/*
 * Draws the pieces of a list card into a cell: a background or button, an icon, a level label and
 * part-count lines. Begin drops all the cell's children, so it has to come before the other
 * drawing calls, which only add to the cell and do nothing when it is null. Fixed z values order
 * the layers, not the order of calls: background -1, pictures 2, texts above them at 3. No state
 * is kept here; the player's part stock is read from g_pGamePlayer on each call.
 */
#include "ui/common/CardChrome.h"

#include <algorithm>
#include <cstdio>

#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/TrainInstallData.h"
#include "scene/SceneNames.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "ui/common/ScreenFrame.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/PartResMgr.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

const char* const CardChrome::kBackground = "traingaragecellmarket1.png";
const char* const CardChrome::kEmptyText = "神马都没有。。。。。。";

namespace {

// Indexed by kind, in the same order as the counts arrays: head, body, engine, blueprint.
const char* const kPartKinds[4] = {"车头", "车厢", "底盘", "图纸"};

}  // namespace

void CardChrome::Begin(engine::Node* cell) {
    if (cell == nullptr) return;
    // A cell may be filled more than once; without this the former card's children would stay
    // under the new ones.
    cell->removeAllChildrenWithCleanup(true);
    AniMgr::NewAniRF(cell, 0.f, 23.5f, "marketstar", "marketstar0001.png");
}

engine::Node* CardChrome::Background(engine::Node* cell, const char* frame) {
    if (cell == nullptr) return nullptr;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(frame != nullptr ? frame : kBackground);
    if (bg != nullptr) cell->addChild(bg, -1);
    return bg;
}

MyButton* CardChrome::CardButton(engine::Node* cell, const char* frame, engine::Ref* target,
                                 engine::MenuHandler onTap) {
    if (cell == nullptr) return nullptr;
    const char* f = frame != nullptr ? frame : kBackground;
    MyButton* button = MyButton::create(f, f, target, onTap);
    if (button == nullptr) return nullptr;
    // The button gets a menu of its own. Both stand at (0, 0), so the card lines up with the plain
    // background, and z -1 keeps icons and texts above it.
    MyMenu* menu = MyMenu::create({button});
    menu->setPosition(0.f, 0.f);
    button->setPosition(0.f, 0.f);
    cell->addChild(menu, -1);
    return button;
}

void CardChrome::Empty(engine::Node* cell, const char* frame) {
    if (cell == nullptr) return;
    Background(cell, frame);
    MyLabelTTF* label = MyLabelTTF::create(kEmptyText, FN_HEITI, 16);
    label->setPosition(0.f, 0.f);
    cell->addChild(label, 1);
}

engine::Node* CardChrome::TrainIcon(engine::Node* cell, int trainType, float x, float y, const engine::Size& box) {
    if (cell == nullptr) return nullptr;
    // The train type's standing picture in its icon form.
    SceneTrain* icon = SceneTrain::create(trainType, ACT_STOP, 0);
    if (icon == nullptr) return nullptr;
    icon->SetIsIcon(true);
    icon->SetIconSize(box);
    icon->setPosition(x, y);
    cell->addChild(icon, 2);
    return icon;
}

MyLabelTTF* CardChrome::GroupLevel(engine::Node* cell, int level, float x, float y, float size) {
    if (cell == nullptr) return nullptr;
    // Room enough for any int: at most 11 characters of number, 9 bytes of UTF-8 text and the end
    // mark.
    char text[32];
    std::snprintf(text, sizeof text, "%d级车队", level);
    MyLabelTTF* label = MyLabelTTF::create(text, FN_HEITI, size);
    Func::setTrainGroupLevelText(label, level);
    label->SetStoke(engine::Color3B::black(), 2, 255);
    label->setPosition(x, y);
    cell->addChild(label, 3);
    return label;
}

std::string CardChrome::PartIconPath(int partId) {
    const char* res = PartResMgr::SharedPartResMgr() != nullptr ? PartResMgr::SharedPartResMgr()->GetPartRes(partId)
                                                                : nullptr;
    // A missing manager, a null name and an empty name all end at "part_0.png", so the path names
    // a file in each case.
    return std::string("pic/part_icon/") + (res != nullptr && *res != '\0' ? res : "part_0.png");
}

engine::Sprite* CardChrome::PartIcon(engine::Node* cell, int partId, float x, float y) {
    if (cell == nullptr) return nullptr;
    engine::Sprite* icon = ScreenFrame::Picture(PartIconPath(partId));
    // PartIconPath already covers a part without a resource name; this second try covers a name
    // whose picture cannot be made.
    if (icon == nullptr) icon = ScreenFrame::Picture("pic/part_icon/part_0.png");
    if (icon == nullptr) return nullptr;
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    icon->setPosition(x, y);
    cell->addChild(icon, 2);
    return icon;
}

std::string CardChrome::PartCountText(int kind, int count) {
    // Keeps the index inside kPartKinds; another kind gives an empty text.
    if (kind < 0 || kind > 3) return std::string();
    char text[48];
    std::snprintf(text, sizeof text, "%s × %d", kPartKinds[kind], count);
    return text;
}

void CardChrome::PartCounts(engine::Node* cell, const int counts[4], float x, float y, bool greenWhenHeld,
                            float blueprintStep) {
    if (cell == nullptr || counts == nullptr) return;
    for (int k = 0; k < 4; ++k) {
        MyLabelTTF* label = MyLabelTTF::createL(PartCountText(k, counts[k]).c_str(), FN_HEITI, 18,
                                                engine::Size(203.f, 18.f), 0, 1);
        label->SetColor(greenWhenHeld && counts[k] > 0 ? engine::Color3B(0, 255, 64) : engine::Color3B::black());
        label->SetStoke(engine::Color3B::black(), 1, 255);
        // The first three lines go down by 21 and only the fourth follows blueprintStep. From y =
        // 60 they stand at 60, 39 and 18, and the fourth at -3 with the default step of 21, or at
        // -12 with 30.
        label->setPosition(x, k < 3 ? y - 21.f * k : y - 42.f - blueprintStep);
        cell->addChild(label, 3);
    }
}

void CardChrome::HeldPartCounts(int trainType, int counts[4]) {
    // Zeros go in before any lookup, because the caller's array may be uninitialised and the
    // return below leaves it as it is when there is no player, depot or install data.
    for (int k = 0; k < 4; ++k) counts[k] = 0;
    DepotData* depot = g_pGamePlayer != nullptr ? g_pGamePlayer->GetDepotData() : nullptr;
    TrainInstallData* state = depot != nullptr ? depot->GetTrainInstallDataByTrainTypeID(trainType) : nullptr;
    if (state == nullptr) return;
    counts[0] = state->GetCurHeadPartDataNum();
    counts[1] = state->GetCurBodyPartDataNum();
    counts[2] = state->GetCurEnginePartDataNum();
    counts[3] = state->GetCurBlueprintsPartDataNum();
}

void CardChrome::PartCounts(engine::Node* cell, int trainType, float x, float y, bool greenWhenHeld) {
    int counts[4];
    HeldPartCounts(trainType, counts);
    PartCounts(cell, counts, x, y, greenWhenHeld);
}
