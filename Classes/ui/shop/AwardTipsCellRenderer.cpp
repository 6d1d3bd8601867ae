/*
 * Turns one award element into a card with an icon and a line of text. Trains, parts and captains
 * take their names from the static tables, while the amount kinds take icon, pattern and colour
 * from kAmountKinds. CreateAwardCard combines CardText and CardIcon and is static, so it works
 * without a cell; SetData merely swaps the cell's children for such a card. An empty text marks a
 * kind that can't be shown and ends the card early.
 */
#include "ui/shop/AwardTipsCellRenderer.h"

#include <cstdio>

#include "base/Log.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char kUnknownName[] = "未知";
const engine::Color3B kYellow(255, 255, 0);

// The kinds whose text is a name: the static row's name or "未知" when the
// server names a row the data lacks.
std::string TrainName(int id) {
    StaticTrainBean* row = StaticMgr::GetTrain(id);
    if (row == nullptr) engine::log("AwardTipsCellRenderer : award of unknown train type %d", id);
    return row != nullptr ? row->Name : kUnknownName;
}
std::string PartName(int id) {
    StaticPartBean* row = StaticMgr::GetPart(id);
    if (row == nullptr) engine::log("AwardTipsCellRenderer : award of unknown part %d", id);
    return row != nullptr ? row->Name : kUnknownName;
}
std::string CaptainName(int id) {
    StaticCaptainBean* row = StaticMgr::GetCapTain(id);
    if (row == nullptr) engine::log("AwardTipsCellRenderer : award of unknown captain type %d", id);
    return row != nullptr ? row->Name : kUnknownName;
}

// The amount kinds: icon, "<what>+%d", colour (null colour: the label's own).
struct AmountKind_t {
    // The lookup key, compared with the element's bag id in AmountKind.
    int bag;
    const char* icon;
    // Must hold exactly one %d, because Printf passes a single int.
    const char* pattern;
    // True leaves the label's colour untouched and makes the colour field below irrelevant;
    // experience is the one row that uses it.
    bool defaultColour;
    engine::Color3B colour;
};
// One row per kind, so a new amount kind needs a row here and no new branch. An amount of 50 with
// the gold row gives "金币+50".
const AmountKind_t kAmountKinds[] = {
    {BagType_Token, "diangjuanicon.png", "点卷+%d", false, engine::Color3B(102, 255, 255)},
    {BagType_Token_By_Srcext, "diangjuanicon.png", "点卷+%d", false, engine::Color3B(102, 255, 255)},
    {BagType_Exp, "small_experience_star.png", "经验+%d", true, kYellow},
    {BagType_Gold, "jingbidonghua.png", "金币+%d", false, kYellow},
    {BagType_Love, "xing.png", "美食分+%d", false, kYellow},
    {BagType_Gem, "56baoshi.png", "宝石+%d", false, kYellow},
    {BagType_PowerStorage, "40dcb.png", "电池+%d", false, kYellow},
    {BagType_Crystal0, "crystal.png", "红宝石+%d", false, kYellow},
    {BagType_Crystal_By_Srcext, "crystal.png", "红宝石+%d", false, kYellow},
    {BagType_Red, "", "声望+%d", false, kYellow},
    {BagType_LuckyScore_By_Srcext, "", "幸运积分+%d", false, kYellow},
    {BagType_LuckyScore, "", "幸运积分+%d", false, kYellow},
    {BagType_AllianceHonor, "", "荣誉值+%d", false, kYellow},
    {BAGTYPE_SPEAKER, "", "喇叭+%d", false, kYellow},
    {BagType_NEWYEARWORD, "", "祝福字x%d", false, kYellow},
    {BagType_MoneyScore, "", "购物券+%d", false, kYellow},
    {BagType_Coupon, "coupon.png", "代金券+%d", false, kYellow},
    {BagType_Discount, "", "折扣券+%d", false, kYellow},
};

// Returns a pointer into the constant table, which the caller must not free, or null for a bag id
// without a row.
const AmountKind_t* AmountKind(int bag) {
    for (const AmountKind_t& k : kAmountKinds)
        if (k.bag == bag) return &k;
    return nullptr;
}

std::string Printf(const char* pattern, int v) {
    // Room for the short patterns used here plus the at most 11 characters of an int; anything
    // longer would be cut.
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

// "name×n", or the name alone for a negative amount.
std::string NamedCount(const std::string& name, int amount) {
    // Zero still counts as an amount: 0 gives "name×0", while -1 gives the name alone.
    return amount < 0 ? name : name + Printf("×%d", amount);
}

}  // namespace

AwardTipsCellRenderer* AwardTipsCellRenderer::create() { return engine::createObject<AwardTipsCellRenderer>(); }

bool AwardTipsCellRenderer::init() {
    if (!ICellRenderer::init()) return false;
    setName("AwardTipsCellRenderer");
    return true;
}

void AwardTipsCellRenderer::SetData(int /*index*/, void* item) {
    if (item == nullptr) return;
    m_pElement = static_cast<const CGAwardGettedListElement*>(item);
    // A cell can be given data repeatedly, so the previous card has to go first or the two would
    // overlap.
    removeAllChildren();
    if (engine::Node* card = CreateAwardCard(m_pElement, 36.f, 0.f)) {
        card->setPosition(-211.f, 0.f);
        addChild(card);
    }
}

std::string AwardTipsCellRenderer::CardIcon(int bagId) {
    switch (bagId) {
    case BagType_Train:
    case BagType_Part: return "train_icon.png";
    case BagType_Capt: return "seat.png";
    default: break;
    }
    // Reached by bag ids other than the three named kinds; one without a table row yields an empty
    // icon name.
    const AmountKind_t* kind = AmountKind(bagId);
    return kind != nullptr ? kind->icon : "";
}

std::string AwardTipsCellRenderer::CardText(const CGAwardGettedListElement& e) {
    // Both ids are widened as unsigned so that values above 32767 don't turn negative and miss
    // their row. The amount below stays signed because NamedCount gives negatives a meaning.
    const int bag = static_cast<unsigned short>(e.GetBagId());
    const int item = static_cast<unsigned short>(e.GetItemTypeId());
    const int amount = e.GetGetNumber();
    switch (bag) {
    case BagType_Train: {
        std::string name = TrainName(item);
        // For trains Data0 is the group level, added when above 0. Name X with level 3 and amount
        // 2 reads "X3级车队×2".
        const int level = e.GetData0();
        if (level > 0) name += Printf("%d级车队", level);
        return NamedCount(name, amount);
    }
    case BagType_Part: return NamedCount(PartName(item), amount);
    case BagType_Capt: return NamedCount(CaptainName(item), amount);
    default: break;
    }
    const AmountKind_t* kind = AmountKind(bag);
    return kind != nullptr ? Printf(kind->pattern, amount) : "";
}

engine::Node* AwardTipsCellRenderer::CreateAwardCard(const CGAwardGettedListElement* element, float iconHeight,
                                                     float y) {
    engine::Node* card = engine::Node::create();
    // A null element still gives the caller a node, just an empty one.
    if (card == nullptr || element == nullptr) return card;
    const int bag = static_cast<unsigned short>(element->GetBagId());
    const std::string text = CardText(*element);
    if (text.empty()) return card;

    const std::string icon = CardIcon(bag);
    if (!icon.empty()) {
        // If the frame can't be found, the card goes on with its text alone.
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon)) {
            const float h = sprite->getContentSize().height;
            // Scales by height and keeps the proportions: a 72 high frame with iconHeight 36 gets
            // 0.5. The test avoids dividing by zero.
            if (h > 0.f) sprite->setScale(iconHeight / h);
            sprite->setPosition(10.f, y);
            card->addChild(sprite);
        }
    }
    MyLabelTTF* label = MyLabelTTF::createL(text.c_str(), FN_HAIBAO, 20.f, engine::Size(400.f, 20.f), 0, 1);
    if (label == nullptr) return card;
    // The branches follow the same kinds as CardText. A train's look is left to Func, which
    // receives the group level from Data0.
    if (bag == BagType_Train) {
        Func::setTrainGroupLevelText(label, element->GetData0());
    } else if (bag == BagType_Part) {
        label->SetColor(engine::Color3B(255, 153, 102));
    } else if (bag == BagType_Capt) {
        label->SetColor(kYellow);
    } else if (const AmountKind_t* kind = AmountKind(bag)) {
        if (!kind->defaultColour) label->SetColor(kind->colour);
    }
    card->addChild(label);
    label->SetStoke(engine::Color3B(0, 0, 0), 3, 200);
    label->setPosition(230.f, y - 6.f);
    label->EnableShadow(engine::Size(3.8f, -2.1f), 1.f, 2.f, true);
    return card;
}
