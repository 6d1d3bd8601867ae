/*
 * Turns a LabelLook into a placed label. The two public functions differ only in which MyLabelTTF
 * factory they call; both hand its result to Finish, which applies colour, outline, position and
 * parent.
 */
#include "ui/common/LabelLook.h"

#include "scene/Node.h"
#include "zel/control/MyLabelTTF.h"

namespace {

MyLabelTTF* Finish(MyLabelTTF* label, engine::Node* parent, const engine::Vec2& pos, const LabelLook& look) {
    // A failed creation passes through, so either public function can return null to its caller.
    if (label == nullptr) return nullptr;
    label->SetColor(look.color);
    // Width 0, the default, leaves the label without an outline call.
    if (look.outline > 0) label->SetStoke(look.outlineColor, look.outline, look.outlineOpacity);
    label->setPosition(pos);
    if (parent != nullptr) parent->addChild(label, look.z);
    return label;
}

const char* FontOf(const LabelLook& look) { return look.font != nullptr ? look.font : FN_HEITI; }

}  // namespace

MyLabelTTF* PlaceLabel(engine::Node* parent, const std::string& text, const engine::Vec2& pos, const LabelLook& look) {
    return Finish(MyLabelTTF::create(text.c_str(), FontOf(look), look.size), parent, pos, look);
}

MyLabelTTF* PlaceBoxLabel(engine::Node* parent, const std::string& text, const engine::Vec2& pos,
                          const engine::Size& box, const LabelLook& look) {
    return Finish(MyLabelTTF::createL(text.c_str(), FontOf(look), look.size, box, look.hAlign, look.vAlign), parent,
                  pos, look);
}
