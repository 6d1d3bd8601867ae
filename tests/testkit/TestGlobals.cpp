/*
 * Brings process-wide state back to its starting values in one fixed sequence. The order matters:
 * the player goes before the scene it reaches into, queued work runs after the steps that may have
 * queued it, and the placeholder art goes in last, once the caches it fills are empty.
 */
#include "TestGlobals.h"

#include "PlaceholderArt.h"

#include "app/JniTavi.h"
#include "app/MyGate.h"
#include "app/MyIapDelegate.h"
#include "app/Preloader.h"
#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "data/GamePlayer.h"
#include "scene/Director.h"
#include "sprites/AnimationCache.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "text/GlyphFont.h"
#include "touch/TouchInjector.h"
#include "ui/shop/LotteryPanel.h"
#include "util/Func.h"
#include "util/PartResMgr.h"
#include "util/PosMgr.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/net/ClientSocket.h"

namespace testkit {

void ResetGlobals() {
    engine::TouchInjector::shared().cancelAll();
    // The player first: it still reaches the root layer's message boxes.
    GamePlayer::ReleaseCurrent();
    GamePlayer::FlushRetired();
    engine::Director::shared().reset();
    engine::MainThreadQueue::shared().runPending();
    // A second flush, for a player retired by the reset or by the queued work since the first.
    GamePlayer::FlushRetired();
    ClientSocket::SetMemoryLinks(false);
    SoundFactory::Purge();
    Func::ClearTestNow();
    SetScreenSize(960.f, 640.f);
    LotteryPanel::ForgetIconPos();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::AnimationCache::shared().removeAllAnimations();
    // Loads still under way are waited for and their queued work is run before the textures go, so
    // none of them refills the emptied cache.
    engine::TextureCache::shared().waitForAsyncLoads();
    engine::MainThreadQueue::shared().runPending();
    engine::TextureCache::shared().removeAllTextures();
    PosMgr::Reset();
    PartResMgr::Reset();
    MyGate::Purge();
    engine::GlyphFont::shared().setBoxes(false);
    MyIapDelegate::Purge();
    JniTavi_SetReTryFlag(0);
    g_iLoadIdx = 0;
    m_bisShowTrain = false;
    m_fAgnleBird = 0.f;
    m_fAngle = 0.f;
    m_fSpeedBird = 50.f;
    m_fDis = 90.f;
    auto& pool = engine::AutoreleasePool::shared();
    pool.setPaused(false);
    // Releasing an object can put others into the pool, so it is drained again, at most four times
    // so that it cannot go on forever.
    for (int round = 0; round < 4 && pool.size() > 0; ++round) pool.drain();
    PlaceholderArt::Install();
}

}  // namespace testkit
