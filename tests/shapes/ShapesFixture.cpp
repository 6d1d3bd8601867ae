/*
 * Supplies the static tables, the sound log and the small paged list that the shape tests run on.
 * RowPanel makes numbered rows, passes them through items to its page list, and each RowCell
 * writes the number of the row it is given. The counters for refreshes, frees and live cells let a
 * test see how often a step ran and whether cells were left over. ShapesTest empties the sound log
 * in SetUp, so a test hears only its own sounds.
 */
#include "ShapesFixture.h"

#include <cstdio>

#include "UtilTestSupport.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"

namespace shapestest {

int RowCell::s_iLive = 0;

// A null item is an empty place on the page and shows 空 instead of a number.
void RowCell::SetData(int /*index*/, void* item) {
    Row* row = PageItems<Row>::Of(item);
    char text[32];
    std::snprintf(text, sizeof text, "行%d", row != nullptr ? row->n : 0);
    addChild(MyLabelTTF::create(row != nullptr ? text : "空", FN_HEITI, 18));
}

bool RowPanel::init() {
    if (!FlyListPanel::init()) return false;
    list = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), this, false, nullptr, nullptr);
    list->setPosition(480.f, 300.f);
    addChild(list);
    bar = PageBar::create(2, engine::Vec2(161.f, 280.5f), engine::Vec2(800.f, 280.5f), engine::Vec2(480.f, 60.f));
    addChild(bar);
    bar->Bind(list);
    return true;
}

void RowPanel::Refresh() {
    ++refreshes;
    std::vector<std::unique_ptr<Row>> v;
    for (int i = 1; i <= rows; ++i) {
        v.emplace_back(new Row());
        v.back()->n = i;
    }
    // The rows are moved into items, so v must not be used afterwards. The bar is refreshed last,
    // once the list holds the new rows: 10 rows at four a page make three pages.
    items.Show(list, std::move(v));
    bar->Refresh();
}

void RowPanel::FreeCells() {
    ++frees;
    FreeList(items, list);
}

void ShapesTest::WriteTables() {
    std::string out = "[";
    // Sound id 3 gets the file name snd3, and Sounds reads the 3 back out of audio/snd3.ogg. The
    // two formats must change together.
    for (int id = 0; id <= SND_VICTORY; ++id) {
        if (id > 0) out += ",";
        out += utiltest::Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
    }
    root.Write("static_data/StaticSound.js", out + "]");
    // Train types 10 和谐号 and 12 复兴号; 12 may be paid with coupons.
    auto train = [](int id, const char* name) {
        return utiltest::Row({{0, std::to_string(id)}, {1, std::string("\"") + name + "\""}, {2, "\"\""},
                              {4, "1"}, {5, "500"}, {6, "2000"}, {7, "200"}, {8, "100"}, {9, "120"},
                              {10, "1020"}, {12, "\"\""}, {13, "\"\""}, {36, "5"}, {38, "0"}});
    };
    root.Write("static_data/StaticTrain.js", "[" + train(10, "和谐号") + "," + train(12, "复兴号") + "]");
    root.Write("static_data/StaticCouponTrain.js", "[[12,0]]");
    root.Write("static_data/StaticActiveRule.js",
               "[[28,\"博物馆规则\",\"放入机车可以获得点卷。\"],[28,\"第二页\",\"第二页的文字\"]]");
}

void ShapesTest::SetUp() {
    testkit::ScreenTest::SetUp();
    (void)Sounds();
}

std::vector<int> ShapesTest::Sounds() {
    std::vector<int> ids;
    auto& audio = engine::SimpleAudioEngine::shared();
    for (const auto& c : audio.calls()) {
        if (c.op != "playEffect") continue;
        int id = -1;
        if (std::sscanf(c.path.c_str(), "audio/snd%d.ogg", &id) == 1) ids.push_back(id);
    }
    // Clears the whole log, calls other than playEffect included, so reading the sounds also
    // consumes them.
    audio.clearCalls();
    return ids;
}

}  // namespace shapestest
