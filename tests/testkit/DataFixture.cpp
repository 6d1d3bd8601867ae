/*
 * Builds a small running game for tests: it writes static tables to a temporary root, loads them,
 * then assembles the scene, root layer, panel and map on a fixed test clock. Tests then advance
 * time through Step, which moves the clock and the engine together, and read back what the message
 * box, HUD and map show. The tables must be on disk before they are loaded, and global state is
 * reset both before the scene is built and after each test.
 */
#include "DataFixture.h"

#include "Frames.h"
#include "NodeQueries.h"
#include "TestGlobals.h"
#include "scene/ChinaMap.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "scene/Station.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/HeadUpDisplay.h"
#include "zel/control/HudText.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

namespace datatest {

const int kErrorCodes[] = {100, 101, 102, 109, 1012, 1301, 3802, 3814, 3815, 4303, 4304, 4320, 4321, 4322, 4324, 777};
// Counted here because the header declares the array without its size.
const size_t kErrorCodeCount = sizeof(kErrorCodes) / sizeof(kErrorCodes[0]);

namespace {

// Cells are column and JSON text pairs, so strings bring their own quotes while the code in column
// 0 stays a bare number.
std::string ErrorTable() {
    std::string out = "[";
    for (size_t i = 0; i < kErrorCodeCount; ++i) {
        const std::string c = std::to_string(kErrorCodes[i]);
        if (i > 0) out += ",";
        out += utiltest::Row({{0, c}, {1, "\"t\""}, {3, "\"" + c + " a\""}, {4, "\"" + c + " b\""},
                              {5, "\"" + c + " c\""}, {6, "\"x\""}});
    }
    return out + "]";
}

std::string SoundTable() {
    std::string out = "[";
    // SND_ERROR itself is included; a sound id above it would have no row.
    for (int id = 0; id <= SND_ERROR; ++id) {
        if (id > 0) out += ",";
        out += utiltest::Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
    }
    return out + "]";
}

}  // namespace

std::vector<unsigned char> GameFrame(MsgBean& msg) { return testkit::GameFrame(msg); }
std::vector<unsigned char> LoginFrame(MsgBean& msg) { return testkit::LoginFrame(msg); }
std::vector<std::string> TextsUnder(engine::Node* node) { return testkit::TextsUnder(node); }
std::vector<std::string> ButtonCaptions(engine::Node* content) {
    std::vector<std::string> out;
    // An explicit stack takes the last child first, so buttons added as A, B, C come out as C, B,
    // A.
    std::vector<engine::Node*> todo{content};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (n == nullptr) continue;
        if (auto* b = dynamic_cast<MyButton*>(n)) {
            if (b->GetLabel() != nullptr && b->isVisible()) out.emplace_back(b->GetLabel()->GetString());
            // A button's own children are not searched, and only its own visible flag is checked,
            // not its parents'.
            continue;
        }
        for (engine::Node* child : n->getChildren()) todo.push_back(child);
    }
    return out;
}

void DataFixture::SetUp() {
    root.Write("static_data/StaticErrorDefine.js", ErrorTable());
    root.Write("static_data/StaticSound.js", SoundTable());
    // Map stations of the tests' station lists.
    root.Write("static_data/StaticStation.js",
               utiltest::Table({utiltest::Row({{0, "4"}, {1, "\"s4\""}, {4, "1"}, {5, "1000"}, {6, "2000"}}),
                                utiltest::Row({{0, "7"}, {1, "\"s7\""}, {4, "2"}, {5, "1400"}, {6, "2100"}}),
                                utiltest::Row({{0, "8"}, {1, "\"s8\""}, {4, "3"}, {5, "1800"}, {6, "2600"}}),
                                utiltest::Row({{0, "9"}, {1, "\"s9\""}, {4, "4"}, {5, "2400"}, {6, "2300"}})}));
    // Runs after the fixture's files are written and before they are loaded, so a test's file of
    // the same name takes effect.
    WriteTables();
    root.LoadStatic();
    testkit::ResetGlobals();
    AddResources();
    SoundFactory::init();
    SoundFactory::SharedSoundFactory()->update(0.05f);  // sounds play from the first frame on
    SetScreenSize(960.f, 640.f);
    // A fixed start time keeps time-dependent results the same on every run.
    Func::SetTestNow(1000000000000LL);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    main = Main::create();
    scene->addChild(main);
    panel = MainPanel::create();
    main->addChild(panel, 20);
    main->SetMainPanel(panel);
    GameSceneLayer* layer = GameSceneLayer::create();
    main->addChild(layer, 10);
    main->SetSceneLayer(layer);
    // The map's markers are built by the tests that need them (InitShow),
    // after any table of their own is loaded.
    map = layer->GetMapLayer();
    // Step is virtual, so a derived class's override already runs here, and again inside HudTexts.
    Step();
}

void DataFixture::TearDown() {
    testkit::ResetGlobals();
}

void DataFixture::Step(float dt) {
    // The clock moves first, so code run by the frame sees the new time. Milliseconds are cut to
    // whole numbers: the default step adds 30, not 30.3, so 33 frames move the clock 990 ms while
    // the engine gets a full second.
    Func::AdvanceTestNow(static_cast<int64_t>(dt * 1000.f));
    engine::Director::shared().step(dt);
}

std::vector<int> DataFixture::ActiveStations() const {
    std::vector<int> out;
    for (const auto& entry : map->GetStations())
        if (entry.second->GetIsActive()) out.push_back(entry.first);
    return out;
}

MyMsgBox* DataFixture::box() const { return main->GetMbx(); }

std::vector<std::string> DataFixture::ShownTexts() const {
    // Nothing shown gives an empty list instead of a walk from a null node.
    if (box()->GetShownNode() == nullptr) return {};
    return TextsUnder(box()->GetShownNode());
}

std::vector<std::string> DataFixture::HudTexts() {
    std::vector<std::string> out;
    // Lines start one after another: run until the queue is empty.
    for (int i = 0; i < 400 && (i < 3 || main->GetHud()->GetQueueSize() > 0); ++i) {
        Step(0.05f);
        for (HudText* line : main->GetHud()->GetLines()) {
            // A line is recorded on each frame it is in use, so one text can appear many times:
            // check that it is present, not how often.
            if (line->GetStep() != HudText::kStepFree && line->GetLabel() != nullptr)
                out.emplace_back(line->GetLabel()->GetString());
        }
    }
    // Let the last lines end, so the next call sees only new texts.
    for (int i = 0; i < 200; ++i) Step(0.05f);
    return out;
}

}  // namespace datatest
