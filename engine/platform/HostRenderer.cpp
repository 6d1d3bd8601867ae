#include "platform/HostRenderer.h"

#include <jni.h>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/JniHelper.h"
#include "render/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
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

}  // namespace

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

JNIEXPORT void JNICALL Java_com_pelmor_host_Renderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_pelmor_host_Renderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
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

}  // extern "C"
