/*
 * Lays out a small card of captions and number labels once, then fills it from the bound train.
 * setData stores the train and its seat counts and passes on to refresh, which counts the load and
 * decides whether the card slides in or out. The train pointer is kept between calls and read
 * again by each refresh, so a caller that drops or swaps the train has to call setData first.
 */
#include "ui/train/TrainTipsUI.h"

#include <cstdio>

#include "data/GoodsData.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyLabelTTF.h"

namespace {

const LabelLook kLabelLook = LabelLook().Z(1);

}  // namespace

bool TrainTipsUI::init() {
    if (!FlyPanel::init()) return false;
    setName("TrainTipsUI");
    return true;
}

void TrainTipsUI::onEnter() {
    FlyPanel::onEnter();
    Build();
}

void TrainTipsUI::Build() {
    // Both onEnter and refresh come through here; without the flag the second caller would add
    // another set of labels on top of the first.
    if (built) return;
    built = true;
    const float cx = 128.f;
    // The card hangs from the top edge: with a screen height of 640 its centre lies at y 496,
    // while x stays fixed at the left.
    const float cy = SCR_H - 144.f;
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("detail.png")) {
        bg->setPosition(cx, cy);
        addChild(bg, 0);
    }
    const engine::Color3B white = engine::Color3B::white();
    const engine::Color3B red(255, 0, 0);
    const engine::Color3B magenta(255, 0, 255);
    // Row one: passengers and cargo against the seats (positions are the
    // labels' centres).
    PlaceLabel(this, "客：", engine::Vec2(cx - 90.f, cy + 40.f), kLabelLook.Sized(20.f).Color(white));
    personLabel = PlaceLabel(this, "0/0", engine::Vec2(cx - 40.f, cy + 40.f), kLabelLook.Sized(20.f).Color(white));
    PlaceLabel(this, "货：", engine::Vec2(cx + 20.f, cy + 40.f), kLabelLook.Sized(20.f).Color(white));
    cargoLabel = PlaceLabel(this, "0/0", engine::Vec2(cx + 70.f, cy + 40.f), kLabelLook.Sized(20.f).Color(white));
    // Then the batch counts.
    PlaceLabel(this, "声望旅客：", engine::Vec2(cx - 50.f, cy + 5.f), kLabelLook.Sized(20.f).Color(red));
    prestigeLabel = PlaceLabel(this, "0", engine::Vec2(cx + 40.f, cy + 5.f), kLabelLook.Sized(20.f).Color(red));
    PlaceLabel(this, "点卷旅客：", engine::Vec2(cx - 50.f, cy - 30.f), kLabelLook.Sized(20.f).Color(magenta));
    tokenLabel = PlaceLabel(this, "0", engine::Vec2(cx + 40.f, cy - 30.f), kLabelLook.Sized(20.f).Color(magenta));
    PlaceLabel(this, "中转旅客：", engine::Vec2(cx - 50.f, cy - 65.f), kLabelLook.Sized(20.f).Color(magenta));
    transitLabel = PlaceLabel(this, "0", engine::Vec2(cx + 40.f, cy - 65.f), kLabelLook.Sized(20.f).Color(magenta));
}

void TrainTipsUI::setData(TrainData* t) {
    train = t;
    // The seat counts are taken at binding time only. refresh reuses them, so a change in seats
    // shows after the next setData, not after a plain refresh.
    personSeats = static_cast<uint16_t>(t != nullptr ? t->getPersonSit() : 0);
    cargoSeats = static_cast<uint16_t>(t != nullptr ? t->getCargoSit() : 0);
    refresh();
}

void TrainTipsUI::refresh() {
    // A refresh may arrive before the node has entered the scene, when the labels would still be
    // null.
    Build();
    // The load is summed at full width: a count that wraps 16 bits to 0 is
    // still a train with something on board.
    const long long aboard =
        train != nullptr ? static_cast<long long>(train->GetCurPerson()) + train->GetCurCargo() : 0;
    // No train also counts as 0 aboard, so this return keeps the lines below from using a null
    // train.
    if (aboard == 0) {
        if (IsShow()) onHide();
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", train->GetCurPerson(), static_cast<int>(personSeats));
    personLabel->SetString(text);
    std::snprintf(text, sizeof text, "%d/%d", train->GetCurCargo(), static_cast<int>(cargoSeats));
    cargoLabel->SetString(text);
    int prestige = 0;
    int token = 0;
    int transit = 0;
    for (GoodsData* batch : train->GetVecLoadGoodsData()) {
        if (batch == nullptr) continue;
        const uint8_t kind = Func::getGoodsType(batch->GetSgb());
        if (kind == GOODS_TYPE_PRESTIGE) ++prestige;
        if (kind == GOODS_TYPE_TOKEN) ++token;
        // Transit is tested apart from the kind, so a points batch in transit adds one to both
        // counters.
        if (batch->GetIsTransit()) ++transit;
    }
    std::snprintf(text, sizeof text, "%d", prestige);
    prestigeLabel->SetString(text);
    std::snprintf(text, sizeof text, "%d", token);
    tokenLabel->SetString(text);
    std::snprintf(text, sizeof text, "%d", transit);
    transitLabel->SetString(text);
    // Comes last so the card slides in with its new texts; if it is already up, only the texts
    // change.
    onShow();
}

void TrainTipsUI::onShow() {
    if (IsShow()) return;
    SetShow(true);
    FlyIn(1, kSideLeft);
}

void TrainTipsUI::onHide() {
    if (!IsShow()) return;
    SetShow(false);
    FlyOut(1, kSideLeft);
}
