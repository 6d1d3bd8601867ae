// Models across a player rebuild: a long-lived panel keeps ids (ModelRef)
// and typed, owned list rows (PageItems), and drops its rows when the
// player is replaced, so nothing it shows or holds points into the freed
// player. Under ASan any such pointer fails these tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/ModelRef.h"
#include "data/SocketGame.h"
#include "data/TrainData.h"
#include "util/FuncDefine.h"
#include "scene/NotificationCenter.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/control/PageItems.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// One row of the fleet list: a snapshot of what the cell shows.
struct FleetRow {
    int trainId = -1;
    std::string text;
};

class FleetCell : public ICellRenderer {
public:
    bool init() override {
        ICellRenderer::init();
        label = MyLabelTTF::create("", FN_HEITI, 20);
        addChild(label);
        return true;
    }
    void SetData(int, void* item) override {
        FleetRow* row = PageItems<FleetRow>::Of(item);
        label->SetString(row != nullptr ? row->text.c_str() : "");
    }
    MyLabelTTF* label = nullptr;
};

// A panel that lives as long as the login: it keeps the selected train
// by id and its rows as snapshots.
class FleetPanel : public engine::Layer, public ICellCreator {
public:
    bool init() override {
        engine::Layer::init();
        list = MyPageList::Create(4, 1, engine::Size(300.f, 40.f), this, false, nullptr, nullptr);
        list->setPosition(480.f, 320.f);
        addChild(list);
        engine::NotificationCenter::shared().addObserver(this, engine::handler(&FleetPanel::OnPlayerReplaced),
                                                         GamePlayer::kReplacedNotice);
        return true;
    }
    ~FleetPanel() override { engine::NotificationCenter::shared().removeObserver(this, GamePlayer::kReplacedNotice); }
    ICellRenderer* Create() override { return engine::createObject<FleetCell>(); }

    void Refresh() {
        std::vector<std::unique_ptr<FleetRow>> rows;
        for (int id = 1; id <= 3; ++id) {
            TrainData* train = g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainDataByID(id) : nullptr;
            if (train == nullptr) continue;
            auto row = std::make_unique<FleetRow>();
            row->trainId = id;
            row->text = "列车" + std::to_string(id);
            rows.push_back(std::move(row));
        }
        rows_.Show(list, std::move(rows), true);
    }
    void OnPlayerReplaced(engine::Ref*) {
        ++replaced;
        rows_.Clear(list);
    }

    MyPageList* list = nullptr;
    PageItems<FleetRow> rows_;
    TrainRef selected;
    int replaced = 0;
};

std::unique_ptr<CGItemListRes> Trains(int n) {
    std::unique_ptr<CGItemListRes> res(new CGItemListRes());
    res->SetPacketType(static_cast<short>(BagType_Train));
    auto** items = new CGItemListElement*[n];
    auto** trains = new CGItemListElementTrain*[n];
    for (int i = 0; i < n; ++i) {
        items[i] = new CGItemListElement();
        items[i]->SetInBagID(static_cast<short>(i + 1));
        trains[i] = new CGItemListElementTrain();
        trains[i]->SetInService(1);
    }
    res->SetPItemList(items);
    res->SetItemListLen(n);
    res->SetPItmeListTrain(trains);
    res->SetItmeListTrainLen(n);
    return res;
}

struct Row : engine::Ref {
    static int alive;
    Row() { ++alive; }
    ~Row() override { --alive; }
    bool init() { return true; }
};
int Row::alive = 0;

// Cells that show nothing of their item.
struct PlainCells : ICellCreator {
    ICellRenderer* Create() override { return engine::createObject<ICellRenderer>(); }
};

class PlayerRebuild : public testkit::ScreenTest {};

TEST_F(PlayerRebuild, ALongLivedPanelKeepsIdsAndDropsItsRowsWhenThePlayerIsReplaced) {
    Reply(*Trains(2));
    FleetPanel* fleet = Open(engine::createObject<FleetPanel>());
    fleet->Refresh();
    fleet->selected.Set(2);
    Step();
    ASSERT_EQ(fleet->rows_.size(), 2u);
    EXPECT_TRUE(Shows("列车1"));
    TrainData* before = fleet->selected.Get();
    ASSERT_NE(before, nullptr);
    GamePlayer* old = player();
    Screenshot("fleet");

    // The tutorial ends: the player and every model it owns are rebuilt.
    game->RebuildPlayerSelf();
    EXPECT_NE(player(), old);
    EXPECT_EQ(fleet->replaced, 1);
    EXPECT_TRUE(fleet->rows_.empty());
    EXPECT_FALSE(Shows("列车1")) << "no cell shows a row of the old player";
    Step();  // the retired player is freed
    EXPECT_EQ(GamePlayer::RetiredCount(), 0u);

    // By id, the panel finds the new player's train (or none), never the old one.
    EXPECT_EQ(fleet->selected.Get(), player()->GetTrainDataByID(2));
    Reply(*Trains(3));
    fleet->Refresh();
    Step();
    EXPECT_EQ(fleet->rows_.size(), 3u);
    EXPECT_TRUE(Shows("列车3"));
    ASSERT_NE(fleet->selected.Get(), nullptr);
    EXPECT_EQ(fleet->selected.Get(), player()->GetTrainDataByID(2));
    Screenshot("fleet-after-rebuild");
}

TEST_F(PlayerRebuild, RowsAreFreedOnceWhetherReplacedClearedOrLeftWithTheirPanel) {
    // Engine objects as rows are retained while shown.
    Row::alive = 0;
    PlainCells cells;
    MyPageList* list = Open(MyPageList::Create(2, 1, engine::Size(100.f, 40.f), &cells, false, nullptr, nullptr));
    {
        PageItems<Row> refs;
        refs.ShowRefs(list, std::vector<Row*>{engine::createObject<Row>(), engine::createObject<Row>()});
        Step();  // the pool lets go: the rows are held by the items alone
        EXPECT_EQ(Row::alive, 2);
        refs.ShowRefs(list, std::vector<Row*>{engine::createObject<Row>()}, true);
        Step();
        EXPECT_EQ(Row::alive, 1) << "the replaced rows are freed";
        refs.Clear(list);
        EXPECT_EQ(Row::alive, 0);
        refs.ShowRefs(list, std::vector<Row*>{engine::createObject<Row>()});
        list->SetData({});
    }
    Step();
    EXPECT_EQ(Row::alive, 0) << "and the last ones with their owner";
}

}  // namespace
