// Arbitrary bytes as one of the game's plist resources, read by its own
// reader as it is at start-up or after an update: the first byte picks the
// file (positions, animations, a sprite sheet, the part pictures), the rest
// is the file. The positions are read against the generated static tables
// and then looked up for every train, goods and province; the frames and
// animations are looked up by the names the file gave. Nothing may crash,
// leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRoot.h"
#include "base/AutoreleasePool.h"
#include "app/MyDownLoader.h"
#include "sprites/AnimationCache.h"
#include "sprites/SpriteFrameCache.h"
#include "util/PartResMgr.h"
#include "util/PosMgr.h"

namespace {

void Positions() {
    PosMgr::Reset();
    PosMgr* pos = PosMgr::SharedPosMgr();
    volatile size_t sink = 0;
    for (StaticTrainBean* t : StaticMgr::GetTrainVec()->GetVec()) {
        sink = sink + (pos->GetStopTrainPos(t->TrainTypeID) != nullptr) + (pos->GetRunTrainPos(t->TrainTypeID) != nullptr) +
               (pos->GetCarriagePos(t->TrainTypeID) != nullptr);
    }
    for (StaticGoodsBean* g : StaticMgr::GetGoodsVec()->GetVec()) sink = sink + (pos->GetGoodsPos(g->GoodsID) != nullptr);
    for (int province = -1; province < 40; ++province) sink = sink + (pos->GetProvincePos(province) != nullptr);
    for (ProvinceRegionPos_t* region : pos->GetRegionVec()) sink = sink + (region != nullptr);
    sink = sink + (pos->GetRegionVec("") != nullptr);
    PosMgr::Reset();
}

void Animations() {
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    cache.addAnimationsWithFile("ui/ani.plist");
    volatile size_t sink = cache.animationCount() + (cache.animationByName("") != nullptr);
    (void)sink;
    cache.removeAnimationsFromFile("ui/ani.plist");
    cache.removeAllAnimations();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
}

void SpriteSheet() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("ui/sheet.plist");
    volatile size_t sink = frames.frameCount() + (frames.spriteFrameByName("") != nullptr);
    (void)sink;
    frames.removeSpriteFramesFromFile("ui/sheet.plist");
    frames.removeSpriteFrames();
}

void PartPictures() {
    PartResMgr::Reset();
    PartResMgr* parts = PartResMgr::SharedPartResMgr();
    volatile size_t sink = 0;
    for (int id = -2; id < 600; ++id) sink = sink + (parts->GetPartRes(id) != nullptr);
    PartResMgr::Reset();
}

struct Kind {
    const char* file;
    void (*read)();
};
const Kind kKinds[] = {
    {"ui/pos.plist", Positions},
    {"ui/ani.plist", Animations},
    {"ui/sheet.plist", SpriteSheet},
    {"ui/part_res.plist", PartPictures},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzRoot& root = FuzzRoot::Get(true);
    if (size == 0) return 0;
    MyDownLoader::SetShared(nullptr);
    const Kind& kind = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
    root.Write(kind.file, data + 1, size - 1);
    kind.read();
    root.Remove(kind.file);
    MyDownLoader::SetShared(nullptr);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
