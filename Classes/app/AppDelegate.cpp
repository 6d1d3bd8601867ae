/*
 * Connects the host's life cycle to the engine. The first surface builds the delegate and runs it,
 * and the launch then fits a design resolution to the window and starts the preloader scene. Later
 * surfaces only rebuild GL resources. Going to the background and coming back are a pair: what the
 * first stops or schedules, the second starts again or clears, apart from the sounds.
 */
#include "app/AppDelegate.h"

#include "app/MyAlns.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/GraphicsContext.h"
#include "scene/NotificationCenter.h"
#include "scene/Scene.h"
#include "util/ResolutionAdapter.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    director.setOpenGLView();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);

    engine::GLView& view = director.getOpenGLView();
    const engine::Size window = director.getWinSize();
    // The adapter reads the raw window size from these two globals; SetScreenGlobals is then given
    // the design size it chose.
    SCR_W = window.width;
    SCR_H = window.height;
    engine::Size design;
    ResolutionAdapter adapter;
    adapter.GetResolution(design, engine::Size(SCR_W, SCR_H));
    view.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    SetScreenGlobals(design.width, design.height);

    engine::Scene* scene = Preloader::scene();
    if (scene == nullptr) {
        engine::log("AppDelegate : the start-up scene could not be made");
        return true;
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::shared().stopAnimation();
    if (SoundFactory* sounds = SoundFactory::SharedSoundFactory()) sounds->Stop();
    MyAlns::Shared()->AddLocalNotification();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::shared().startAnimation();
    MyAlns::Shared()->ClearAllLocalNotifications();
}

void AppRendererInit(int width, int height) {
    engine::Director& director = engine::Director::shared();
    if (!director.hasOpenGLView()) {
        director.getOpenGLView().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        static AppDelegate* delegate = nullptr;
        if (delegate == nullptr) delegate = new AppDelegate();
        delegate->run();
        return;
    }
    engine::GraphicsContext& gl = engine::GraphicsContext::shared();
    // A new context has none of the old shaders, buffers or textures, and the cached state
    // describes the old one. The cache is dropped first, and listeners are told only after the
    // textures are reloaded.
    gl.invalidateStateCache();
    gl.reloadDefaultShaders();
    gl.reinitPrimitives();
    gl.reloadAllTextures();
    engine::NotificationCenter::shared().postNotification("event_come_to_foreground");
    gl.restoreDefaultValues();
}
