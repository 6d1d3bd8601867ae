#include "platform/HostRenderer.h"

#include <cstdint>
#include <cstdio>
#include <fnmatch.h>
#include <jni.h>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/OffThreadWork.h"
#include "platform/JniHelper.h"
#include "render/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "sprites/TextureCache.h"
#include "text/IMEDispatcher.h"
#include "text/Label.h"
#include "text/Utf8.h"
#include "touch/TouchInjector.h"

namespace engine {

namespace {

bool shows(const Node* node, const std::string& textOrFrame) {
    if (!node->getName().empty() && node->getName() == textOrFrame) return true;
    if (auto* label = dynamic_cast<const Label*>(node)) return label->getString() == textOrFrame;
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->getFrameName() == textOrFrame;
    return false;
}

// A node named after its text may hold the label that draws it (a label
// control with its outline): the innermost match stands where the text is
// drawn, whatever the outer node's own box says.
Node* innermost(Node* node, const std::string& textOrFrame) {
    for (Node* child : node->getChildren()) {
        if (shows(child, textOrFrame)) return innermost(child, textOrFrame);
    }
    return node;
}

void search(Node* node, const std::string& textOrFrame, Node*& firstShown, Node*& firstAny) {
    if (firstShown != nullptr) return;
    if (shows(node, textOrFrame)) {
        if (firstAny == nullptr) firstAny = innermost(node, textOrFrame);
        if (node->isVisibleInTree()) {
            firstShown = innermost(node, textOrFrame);
            return;
        }
    }
    for (Node* child : node->getChildren()) search(child, textOrFrame, firstShown, firstAny);
}

// The string of the node the pattern matches: its name, else its text or
// frame; empty when neither does.
std::string matchOf(const Node* node, const std::string& pattern) {
    auto fits = [&pattern](const std::string& s) { return !s.empty() && fnmatch(pattern.c_str(), s.c_str(), 0) == 0; };
    if (fits(node->getName())) return node->getName();
    if (auto* label = dynamic_cast<const Label*>(node)) {
        if (fits(label->getString())) return label->getString();
    } else if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        if (fits(sprite->getFrameName())) return sprite->getFrameName();
    }
    return std::string();
}

// A text control and the label inside it that draws the same text are one
// match; a named panel and what it holds are several.
void searchAll(Node* node, const std::string& pattern, const std::string& outer, std::vector<ShownMatch>& out) {
    if (!node->isVisible()) return;
    std::string what = matchOf(node, pattern);
    if (!what.empty() && what != outer) {
        Node* drawn = innermost(node, what);
        out.push_back({what, drawn});
        if (drawn != node) return;
    }
    for (Node* child : node->getChildren()) searchAll(child, pattern, what, out);
}

}  // namespace

std::vector<ShownMatch> findShownNodes(const std::string& pattern) {
    std::vector<ShownMatch> out;
    if (Scene* scene = Director::shared().getRunningScene()) searchAll(scene, pattern, std::string(), out);
    return out;
}

void hostFrame(float dt) { Director::shared().mainLoop(dt); }

bool hostTouch(int id, int phase, float x, float y) {
    if (phase < 0 || phase > 3) return false;
    const Vec2 point = Director::shared().getOpenGLView().convertFrameToDesign(Vec2(x, y));
    switch (phase) {
        case 0: touchBegan(id, point); break;
        case 1: touchMoved(id, point); break;
        case 2: touchEnded(id, point); break;
        default: touchCancelled(id, point); break;
    }
    return true;
}

bool hostInsertText(const std::string& utf8) {
    IMEDispatcher& ime = IMEDispatcher::shared();
    if (ime.attachedDelegate() == nullptr) return false;
    std::string text;
    text.reserve(utf8.size());
    for (uint32_t cp : utf8CodePoints(utf8)) {
        if (cp == 0) continue;
        // Surrogates and code points past U+10FFFF decode from malformed
        // bytes only; an overlong form is written again in its short one.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
        text += utf8Encode(cp);
    }
    if (!text.empty()) ime.typeText(text);
    return true;
}

Node* findShownNode(const std::string& textOrFrame, bool* visible) {
    Node* firstShown = nullptr;
    Node* firstAny = nullptr;
    if (Scene* scene = Director::shared().getRunningScene()) search(scene, textOrFrame, firstShown, firstAny);
    if (visible != nullptr) *visible = firstShown != nullptr;
    return firstShown != nullptr ? firstShown : firstAny;
}

Vec2 designToSurface(const Vec2& design) {
    const GLView& view = Director::shared().getOpenGLView();
    const Rect& port = view.getViewPortRect();
    return Vec2(design.x * view.getScaleX() + port.origin.x,
                view.getFrameSize().height - (design.y * view.getScaleY() + port.origin.y));
}

}  // namespace engine

// ---- the host's GL surface: com.pelmor.host.Renderer --------------------------------

extern "C" {

JNIEXPORT void JNICALL Java_com_pelmor_host_Renderer_nativeRender(JNIEnv*, jclass, jfloat dt) {
    engine::hostFrame(dt);
}

JNIEXPORT jboolean JNICALL Java_com_pelmor_host_Renderer_nativeTouch(JNIEnv*, jclass, jint id, jint phase, jfloat x,
                                                                     jfloat y) {
    return engine::hostTouch(id, phase, x, y) ? JNI_TRUE : JNI_FALSE;
}

// What the phone's keyboard typed: true when a field was attached to take it.
JNIEXPORT jboolean JNICALL Java_com_pelmor_host_Renderer_nativeInsertText(JNIEnv* env, jclass, jstring text) {
    return engine::hostInsertText(engine::JniHelper::jstring2string(env, text)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_pelmor_host_Renderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_pelmor_host_Renderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

// True while the library waits on work of another thread: HTTP requests in
// flight, pictures still being decoded, the resource download.
JNIEXPORT jboolean JNICALL Java_com_pelmor_host_Renderer_nativeWaitsOffThread(JNIEnv*, jclass) {
    return engine::HttpClient::shared().pendingRequestCount() > 0 ||
                   engine::TextureCache::shared().pendingAsyncLoads() > 0 || engine::OffThreadWork::any()
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_pelmor_host_Renderer_nativeScreenshot(JNIEnv* env, jclass, jstring path) {
    const std::string file = engine::JniHelper::jstring2string(env, path);
    if (file.empty()) return JNI_FALSE;
    return engine::saveScreenshot(file) ? JNI_TRUE : JNI_FALSE;
}

// {x, y, visible} in surface pixels, or null when nothing shows it.
JNIEXPORT jfloatArray JNICALL Java_com_pelmor_host_Renderer_nativeFind(JNIEnv* env, jclass, jstring what) {
    bool visible = false;
    engine::Node* node = engine::findShownNode(engine::JniHelper::jstring2string(env, what), &visible);
    if (node == nullptr) return nullptr;
    const engine::Vec2 p = engine::designToSurface(engine::worldCenterOf(node));
    const jfloat values[3] = {p.x, p.y, visible ? 1.f : 0.f};
    jfloatArray out = env->NewFloatArray(3);
    if (out == nullptr) {
        engine::JniHelper::clearException(env);
        return nullptr;
    }
    env->SetFloatArrayRegion(out, 0, 3, values);
    return out;
}

// Every node on screen the pattern matches, as UTF-8 entries
// "x,y,matched string" (surface pixels) each ended by a NUL byte.
JNIEXPORT jbyteArray JNICALL Java_com_pelmor_host_Renderer_nativeQuery(JNIEnv* env, jclass, jstring pattern) {
    std::string all;
    for (const engine::ShownMatch& m : engine::findShownNodes(engine::JniHelper::jstring2string(env, pattern))) {
        const engine::Vec2 p = engine::designToSurface(engine::worldCenterOf(m.node));
        char where[64];
        std::snprintf(where, sizeof where, "%.1f,%.1f,", p.x, p.y);
        all += where;
        all += m.what;
        all += '\0';
    }
    jbyteArray out = env->NewByteArray(static_cast<jsize>(all.size()));
    if (out == nullptr) {
        engine::JniHelper::clearException(env);
        return nullptr;
    }
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(all.size()), reinterpret_cast<const jbyte*>(all.data()));
    return out;
}

}  // extern "C"
