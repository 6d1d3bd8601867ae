#pragma once
// The whole public API of the headless 2D engine.
//
// Frame step (Director::shared().step(dt)), in this order:
//   1. a pending scene change takes effect;
//   2. scheduled per-frame updates (by priority), then timed selectors;
//   3. actions (an action started during this step's updates, or by an
//      action callback, first advances in the next step);
//   4. MainThreadQueue tasks posted before the step (HTTP answers,
//      asynchronous texture loads; tasks posted during the step wait);
//   5. the autorelease pool drains (unless paused).
//
// Default anchor points: Node, Layer, Scene, Menu (0, 0) — layers, scenes and
// menus also ignore the anchor for positioning; Sprite, Label, LabelBMFont,
// MenuItem (0.5, 0.5).
//
// Touch priorities: lower numbers are offered a touch first; equal
// priorities: the handler registered last goes first. Menu registers a
// swallowing targeted handler at Menu::kHandlerPriority = -128; layers
// default to priority 0 (all touches at once unless set to one-by-one);
// a table view uses 0 without swallowing.
//
// Tests inject touches in design points (world space of the running scene):
//   engine::tapNode(node);                  // began + ended at its centre
//   engine::touchBegan(1, engine::worldCenterOf(node));
//   engine::touchMoved(1, p); engine::touchEnded(1, p);
// then call Director::shared().step(dt) to advance time. Director::reset()
// tears everything down between tests.
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "actions/Ease.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Ref.h"
#include "menu/Menu.h"
#include "menu/MenuItem.h"
#include "menu/MenuItemSprite.h"
#include "menu/MenuItemToggle.h"
#include "render/Canvas.h"
#include "render/ClippingNode.h"
#include "render/DrawNode.h"
#include "render/RenderTexture.h"
#include "scene/Callbacks.h"
#include "scene/Color.h"
#include "scene/Director.h"
#include "scene/Geometry.h"
#include "scene/GLView.h"
#include "scene/GraphicsContext.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/LayerRGBA.h"
#include "scene/Node.h"
#include "scene/NotificationCenter.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"
#include "sprites/AnimationCache.h"
#include "sprites/Image.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "text/IMEDispatcher.h"
#include "text/Label.h"
#include "text/LabelBMFont.h"
#include "text/TextFieldTTF.h"
#include "text/Utf8.h"
#include "touch/Touch.h"
#include "touch/TouchDelegate.h"
#include "touch/TouchDispatcher.h"
#include "touch/TouchInjector.h"
#include "ui/TableView.h"
