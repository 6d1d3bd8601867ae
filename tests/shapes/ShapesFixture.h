#pragma once
// The screen kit with every sound in the sound table (the tab sound
// among them) and a small paged list screen built from the shared shapes.
#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "platform/SimpleAudioEngine.h"
#include "ui/common/FlyListPanel.h"
#include "ui/common/PageBar.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyPageList.h"
#include "zel/control/PageItems.h"

namespace shapestest {

// One row of the test list.
struct Row {
    int n = 0;
};

class RowCell : public ICellRenderer {
public:
    static RowCell* create() { return engine::createObject<RowCell>(); }
    void SetData(int index, void* item) override;
    static int s_iLive;
    RowCell() { ++s_iLive; }
    ~RowCell() override { --s_iLive; }
};

// A fly-in list screen: 2 x 2 cards, one page bar, rows 1..n.
class RowPanel : public FlyListPanel, public ICellCreator {
public:
    static RowPanel* create() { return engine::createObject<RowPanel>(); }
    bool init() override;
    ICellRenderer* Create() override { return RowCell::create(); }
    void Refresh() override;
    void FreeCells() override;

    int rows = 10;
    int refreshes = 0;
    int frees = 0;
    MyPageList* list = nullptr;
    PageBar* bar = nullptr;
    PageItems<Row> items;
};

class ShapesTest : public testkit::ScreenTest {
protected:
    void WriteTables() override;
    void SetUp() override;
    // Sound ids played since the last call.
    std::vector<int> Sounds();
};

}  // namespace shapestest
