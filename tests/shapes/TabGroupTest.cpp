// Tabs and radio check boxes: a tap on another tab selects it and shows its
// content with the tab sound; a tap on the selected one changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "ShapesFixture.h"
#include "ui/common/TabGroup.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"

namespace shapestest {
namespace {

// A host with three tabs and one content node each. It records every index its handler receives,
// so a test can check both that a call came and which tab it named.
class TabHost : public engine::Node {
public:
    static TabHost* create() { return engine::createObject<TabHost>(); }
    bool init() override {
        if (!engine::Node::init()) return false;
        tabs = TabGroup::create(TabGroup::kRadio1A);
        const char* captions[3] = {"普通", "挂机", "车队"};
        for (int i = 0; i < 3; ++i) {
            content[i] = engine::Node::create();
            addChild(content[i]);
            // The tabs stand at x 255, 349 and 443. The content node goes in with its tab, and the
            // group shows or hides it on selection.
            tabs->Add(captions[i], engine::Vec2(255.f + 94.f * i, 477.f), content[i]);
        }
        tabs->SetOnSelect(this, &TabHost::OnTab);
        addChild(tabs);
        // The handler is already set at this point, so an empty call list after opening proves
        // that false keeps the selection quiet.
        tabs->Select(0, false);
        return true;
    }
    void OnTab(int index) { calls.push_back(index); }
    TabGroup* tabs = nullptr;
    engine::Node* content[3] = {};
    std::vector<int> calls;
};

using TabGroupTest = ShapesTest;

struct TapCase {
    const char* tap;   // caption tapped
    int selected;      // tab selected afterwards
    bool changed;      // the handler ran and the tab sound played
};

// The rows form one sequence: each starts from the tab the row before it left selected. Tapping 挂机
// therefore counts as a change the first time and as nothing the second, and reordering the rows
// changes what they expect.
TEST_F(TabGroupTest, TapsSelectOtherTabsAndLeaveTheSelectedOne) {
    const TapCase cases[] = {
        {"普通", 0, false},  // the selected tab: nothing
        {"挂机", 1, true},   {"挂机", 1, false}, {"车队", 2, true},
        {"普通", 0, true},   {"普通", 0, false},
    };
    TabHost* host = Open(TabHost::create());
    EXPECT_TRUE(host->calls.empty()) << "the quiet first selection calls nothing";
    (void)Sounds();
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.tap);
        host->calls.clear();
        StepFor(2.f);  // the last tab sound has ended
        (void)Sounds();
        ASSERT_TRUE(Tap(c.tap, host));
        EXPECT_EQ(host->tabs->GetSelected(), c.selected);
        EXPECT_EQ(host->calls, c.changed ? std::vector<int>{c.selected} : std::vector<int>{});
        // The sounds are read once into a variable because reading them empties the log.
        const std::vector<int> sounds = Sounds();
        EXPECT_EQ(sounds, c.changed ? std::vector<int>{SND_TAB_SELECT} : std::vector<int>{});
        // All three tabs are checked after each tap, so a tab that stays pressed or a content left
        // visible beside the new one is caught too.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(host->content[i]->isVisible(), i == c.selected) << "content " << i;
            EXPECT_EQ(host->tabs->GetDown(i)->isVisible(), i == c.selected) << "pressed image " << i;
            EXPECT_EQ(host->tabs->GetUp(i)->isVisible(), i != c.selected) << "raised image " << i;
        }
    }
    Shot(host, "third-tab-back-to-first");
}

// The same group built from two frame pictures, without captions or contents, has to behave as
// radio boxes.
TEST_F(TabGroupTest, RadioCheckBoxesKeepOneTicked) {
    struct Host : engine::Node {
        TabGroup* boxes = nullptr;
        std::vector<int> calls;
        void OnBox(int i) { calls.push_back(i); }
    };
    auto* host = engine::createObject<Host>();
    host->boxes = TabGroup::createFrames("set_up_fuxuan_frame.png", "set_up_fuxuan.png");
    for (int i = 0; i < 4; ++i) host->boxes->Add(nullptr, engine::Vec2(300.f, 400.f - 50.f * i));
    host->boxes->SetOnSelect(host, &Host::OnBox);
    host->addChild(host->boxes);
    host->boxes->Select(0, false);
    Open(host);

    // An unticked box is tapped through its raised button and a ticked one through its pressed
    // button, as only one of the two is visible at a time.
    ASSERT_TRUE(TapButton(host->boxes->GetUp(2)));
    EXPECT_EQ(host->boxes->GetSelected(), 2);
    ASSERT_TRUE(TapButton(host->boxes->GetDown(2)));  // ticked already: stays
    EXPECT_EQ(host->boxes->GetSelected(), 2);
    // Two taps but one entry: the tap on the ticked box must not call the handler.
    EXPECT_EQ(host->calls, std::vector<int>{2});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(host->boxes->GetDown(i)->isVisible(), i == 2);
    Shot(host, "third-box-ticked");
}

}  // namespace
}  // namespace shapestest
