/*
 * Puts one fixed rule text into a RulePopup the first time the layer enters the scene, and passes
 * the close click on to the UI root.
 */
#include "ui/train/WayPointRulePanel.h"

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "ui/common/RulePopup.h"
#include "util/Func.h"

// Five paragraphs, parted by doubled line breaks: saving a route, departing by driver or by hand,
// replacing a route, the train having to stand at the saved start station, and use in both
// directions.
const char* const WayPointRulePanel::kText =
    "手动选择一次发车城市，“当前选择路线”中就会显示发车的始发站和终点站这时点击“保存线路”按钮就可以将线路存下来，"
    "以后无需手动选择发车城市\n\n路线保存完成后，根据自己的发车方式，可以选择有司机的自动发车，或者没司机的手动发车\n\n"
    "每次更换保存路线时，都需要手动选择一次发车城市，“当前选择路线”中的发车的始发站和终点站变化后，点击“保存路线”"
    "按钮即可保存成新路线\n\n使用保存路线发车时，机车所在车站必须和已经保存的始发站一致\n\n同一条路线可以互逆使用";

bool WayPointRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("WayPointRulePanel");
    return true;
}

void WayPointRulePanel::onEnter() {
    engine::Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    RulePopup* rule = RulePopup::create("使用说明", engine::Vec2(793.f, 535.f));
    rule->SetOnClose(this, &WayPointRulePanel::OnClickClose);
    rule->AddText(kText, engine::Size(524.f, 320.f), engine::Vec2(480.f, 300.f));
    rule->ShowFirst();
    engine::Node* content = engine::Node::create();
    content->addChild(rule);
    addChild(content);
    // AdjustPos moves the children of content, so the popup must already hang there.
    Func::AdjustPos(content, false);
}

void WayPointRulePanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (MainPanel* root = UiRoot()) root->OnHideWayPointRulePanel();
}
