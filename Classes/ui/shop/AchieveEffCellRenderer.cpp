/*
 * Draws one bonus as a single line of black text, rebuilt from nothing at each SetData.
 */
#include "ui/shop/AchieveEffCellRenderer.h"

#include <string>

#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

AchieveEffCellRenderer* AchieveEffCellRenderer::create() { return engine::createObject<AchieveEffCellRenderer>(); }

void AchieveEffCellRenderer::SetData(int /*index*/, void* item) {
    removeAllChildren();
    // Set before the null check, so an empty line still takes its 20 units of height.
    setContentSize(engine::Size(540.f, 20.f));
    auto* e = static_cast<CGAchieveEffListElement*>(item);
    if (e == nullptr) return;
    std::string text;
    // The cast keeps ids above 127 from arriving as negative numbers.
    Func::getAchieveEffStr(text, static_cast<unsigned char>(e->GetEffId()), e->GetType(), e->GetValue());
    MyLabelTTF* label = MyLabelTTF::createL(text.c_str(), FN_HAIBAO, 18, engine::Size(530.f, 20.f), 0, 1);
    label->SetColor(engine::Color3B(0, 0, 0));
    addChild(label);
}
