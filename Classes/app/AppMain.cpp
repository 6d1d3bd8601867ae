// The library's entry points for the host: the load hook and the
// renderer's native initialisation (the other renderer natives are the
// engine's, engine/platform/HostRenderer.cpp).
#include <jni.h>

#include <cstdlib>

#include "app/AppDelegate.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/JniHelper.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_pelmor_host_Renderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    engine::log("Renderer : surface %d x %d", static_cast<int>(width), static_cast<int>(height));
    // The app's private files folder (downloads, user defaults): the host
    // names it, as the platform does on a phone.
    engine::FileUtils& files = engine::FileUtils::shared();
    if (files.getWritablePath().empty()) {
        const char* dir = std::getenv("RAILWAY_WRITABLE_DIR");
        if (dir != nullptr && *dir != '\0') {
            files.createDirectories(dir);
            files.setWritablePath(dir);
        }
    }
    AppRendererInit(width, height);
}

}  // extern "C"
