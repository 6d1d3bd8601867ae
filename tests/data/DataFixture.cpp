/*
 * Builds the static tables, the scene tree and the message frames that the data tests run on.
 * SetUp writes an error table and a sound table, loads them, and sets up Main with its panel,
 * scene layer and map under a test clock that Step moves together with the director. GameFrame and
 * LoginFrame encode a message by trying the types of their catalogue until one fits. The text
 * helpers walk node trees, so tests can compare labels, captions, message boxes and HUD lines.
 * TearDown takes the player down before the scene and the caches.
 */
#include "DataFixture.h"

#include <cstring>

#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "data/GamePlayer.h"
#include "scene/ChinaMap.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/HeadUpDisplay.h"
#include "zel/control/HudText.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CLMsgFields.h"
#include "zel/net/msg/CLMsgReadWrite.h"
#include "zel/net/msg/MsgCodec.h"

namespace datatest {

// These codes get a row in the error table. A reply refused with 777, for example, shows "777 a",
// "777 b" and "777 c", taken from columns 3 to 5.
const int kErrorCodes[] = {100, 101, 102, 109, 1012, 1301, 3802, 3814, 3815, 4303, 777};
const size_t kErrorCodeCount = sizeof(kErrorCodes) / sizeof(kErrorCodes[0]);

namespace {

std::string ErrorTable() {
    std::string out = "[";
    for (size_t i = 0; i < kErrorCodeCount; ++i) {
        const std::string c = std::to_string(kErrorCodes[i]);
        if (i > 0) out += ",";
        // The values are JSON literals, so texts bring their own quotes while the code in column 0
        // stays a number.
        out += utiltest::Row({{0, c}, {1, "\"t\""}, {3, "\"" + c + " a\""}, {4, "\"" + c + " b\""},
                              {5, "\"" + c + " c\""}, {6, "\"x\""}});
    }
    return out + "]";
}

std::string SoundTable() {
    std::string out = "[";
    // SND_ERROR itself is included; an id above it would get no row.
    for (int id = 0; id <= SND_ERROR; ++id) {
        if (id > 0) out += ",";
        out += utiltest::Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
    }
    return out + "]";
}

// Size of the all-zero body of a class: every number 0, every string and
// list empty, embedded elements zero too.
struct ZeroSizeVisitor {
    int size = 0;
    void u8(unsigned char&) { size += 1; }
    void u16(short&) { size += 2; }
    void i32(int&) { size += 4; }
    void f64(double&) { size += 8; }
    // An empty string still takes the two bytes of its length, as an empty list takes those of its
    // count.
    void str(std::string&) { size += 2; }
    template <class E>
    void list(MsgList<E>&) {
        size += 2;
    }
    template <class E>
    void emb(MsgPtr<E>&) {
        // A fresh element is visited because the pointer may be unset; elements embedded in it are
        // counted the same way.
        E e;
        MsgFields<E>::Visit(e, *this);
    }
};

// Encodes the body of m of class M when the id matches; used through the
// catalogue's id list. A message whose embedded elements are not set (a
// default-built one) gets the all-zero body.
template <class M>
bool EncodeAs(MsgBean& bean, MsgOutputStream& out) {
    // The match is by dynamic type, and false just means that the next type of the catalogue is
    // tried.
    M* m = dynamic_cast<M*>(&bean);
    if (m == nullptr) return false;
    bool ok = true;
    // The returned size is not used: the call only finds out whether the message can be written as
    // it stands.
    msgcodec::BodySize(*m, &ok);
    if (!ok) {
        ZeroSizeVisitor z;
        MsgFields<M>::Visit(*m, z);
        for (int i = 0; i < z.size; ++i) out.WriteByte(0);
        return true;
    }
    msgcodec::WriteVisitor w(out);
    MsgFields<M>::Visit(*m, w);
    return true;
}

// Each catalogue line expands to one EncodeAs attempt, and done skips the rest after a match. If
// no type matches, the frame is just its header of four bytes.
std::vector<unsigned char> FrameOf(MsgBean& msg, bool game) {
    MsgOutputStream out;
    bool done = false;
    if (game) {
#define MSG(P, Id, Const, Name, Kind) \
    if (!done) done = EncodeAs<P##Name>(msg, out);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    } else {
#define MSG(P, Id, Const, Name, Kind) \
    if (!done) done = EncodeAs<P##Name>(msg, out);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    }
    const char* body = out.GetBuf();
    int len = out.flush();
    std::vector<unsigned char> frame;
    // The size counts the header too, and size and id are written high byte first. A body of 10
    // bytes gives size 14, sent as 0 and 14.
    int size = len + 4;
    frame.push_back(static_cast<unsigned char>(size >> 8));
    frame.push_back(static_cast<unsigned char>(size));
    frame.push_back(static_cast<unsigned char>(msg.GetID() >> 8));
    frame.push_back(static_cast<unsigned char>(msg.GetID()));
    frame.insert(frame.end(), body, body + len);
    return frame;
}

void Collect(engine::Node* node, std::vector<std::string>& out) {
    if (node == nullptr) return;
    if (auto* l = dynamic_cast<MyLabelTTF*>(node)) out.emplace_back(l->GetString());
    for (engine::Node* child : node->getChildren()) Collect(child, out);
}

}  // namespace

std::vector<unsigned char> GameFrame(MsgBean& msg) { return FrameOf(msg, true); }
std::vector<unsigned char> LoginFrame(MsgBean& msg) { return FrameOf(msg, false); }

std::vector<std::string> TextsUnder(engine::Node* node) {
    std::vector<std::string> out;
    Collect(node, out);
    return out;
}

// A button is not searched further, and a hidden one is left out, but the visibility of plain
// containers is not checked. Since children are taken from the back of the stack, later siblings
// come first.
std::vector<std::string> ButtonCaptions(engine::Node* content) {
    std::vector<std::string> out;
    std::vector<engine::Node*> todo{content};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (n == nullptr) continue;
        if (auto* b = dynamic_cast<MyButton*>(n)) {
            if (b->GetLabel() != nullptr && b->isVisible()) out.emplace_back(b->GetLabel()->GetString());
            continue;
        }
        for (engine::Node* child : n->getChildren()) todo.push_back(child);
    }
    return out;
}

void DataFixture::SetUp() {
    // Both tables must be written before LoadStatic, which reads them.
    root.Write("static_data/StaticErrorDefine.js", ErrorTable());
    root.Write("static_data/StaticSound.js", SoundTable());
    root.LoadStatic();
    SoundFactory::Purge();
    SoundFactory::init();
    SoundFactory::SharedSoundFactory()->update(0.05f);  // sounds play from the first frame on
    engine::Director::shared().reset();
    SetScreenGlobals(960.f, 640.f);
    Func::SetTestNow(1000000000000LL);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    main = Main::create();
    scene->addChild(main);
    panel = MainPanel::create();
    main->addChild(panel, 20);
    main->SetMainPanel(panel);
    GameSceneLayer* layer = GameSceneLayer::create();
    map = ChinaMap::create();
    layer->addChild(map);
    layer->SetMapLayer(map);
    // The lower order keeps the scene layer beneath the panel, although it is added later.
    main->addChild(layer, 10);
    main->SetSceneLayer(layer);
    Step();
}

void DataFixture::TearDown() {
    // The pointer is null when a test has already deleted the player itself and cleared it.
    if (g_pGamePlayer != nullptr) delete g_pGamePlayer;
    g_pGamePlayer = nullptr;
    GamePlayer::FlushRetired();
    engine::Director::shared().reset();
    // Tasks still queued are run here, so none is carried over into the next test.
    engine::MainThreadQueue::shared().runPending();
    SoundFactory::Purge();
    Func::ClearTestNow();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
}

void DataFixture::Step(float dt) {
    // The clock moves before the nodes are stepped, so they see the new time; 0.05 seconds add 50
    // milliseconds.
    Func::AdvanceTestNow(static_cast<int64_t>(dt * 1000.f));
    engine::Director::shared().step(dt);
}

MyMsgBox* DataFixture::box() const { return main->GetMbx(); }

std::vector<std::string> DataFixture::ShownTexts() const {
    if (box()->GetShownNode() == nullptr) return {};
    return TextsUnder(box()->GetShownNode());
}

std::vector<std::string> DataFixture::HudTexts() {
    std::vector<std::string> out;
    // Lines start one after another: run until the queue is empty.
    for (int i = 0; i < 400 && (i < 3 || main->GetHud()->GetQueueSize() > 0); ++i) {
        Step(0.05f);
        for (HudText* line : main->GetHud()->GetLines()) {
            if (line->GetStep() != HudText::kStepFree && line->GetLabel() != nullptr)
                out.emplace_back(line->GetLabel()->GetString());
        }
    }
    // Let the last lines end, so the next call sees only new texts.
    for (int i = 0; i < 200; ++i) Step(0.05f);
    return out;
}

}  // namespace datatest
