/*
 * Carries calls both ways between the game and the Java host class. Outgoing functions each build
 * a short-lived HostCall, which finds the static method, turns the arguments into JNI values,
 * makes the call and frees its local references when it is destroyed. Incoming exports convert the
 * Java strings and hand the event to the preloader, the gate, the purchase delegate or the
 * player's data, and those that need the preloader or the player's cache drop the event while it
 * does not exist. The retry flag links the two directions: game code sets it, and the ReTry export
 * acts on it later.
 */
#include "app/JniTavi.h"

#include <jni.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/MyGate.h"
#include "app/MyIapDelegate.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "platform/JniHelper.h"

using engine::JniHelper;

namespace {

const char* const kHostClass = "com/pelmor/JniTavi";

// Read by the ReTry export; a value that is neither of the two enum constants makes a retry do
// nothing.
int g_reTryFlag = 0;

// One call of a static method of the host class. Every local reference it
// makes (the class, the byte arrays) is deleted when it goes out of scope,
// and every pending exception is logged and cleared where it arises.
class HostCall {
public:
    // env_ is set only once the virtual machine and the method have been found. While it is null,
    // ok() is false and every later step of this object returns without touching JNI.
    HostCall(const char* method, const char* signature) : method_(method) {
        if (JniHelper::getJavaVM() == nullptr) return;
        engine::JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, kHostClass, method, signature)) return;
        env_ = info.env;
        class_ = info.classID;
        id_ = info.methodID;
    }
    ~HostCall() {
        // Local references otherwise last until control returns to Java, and a single native frame
        // can make many of these calls, so they are deleted here to keep the reference table from
        // filling up.
        if (env_ == nullptr) return;
        for (jobject local : locals_) env_->DeleteLocalRef(local);
        env_->DeleteLocalRef(class_);
    }
    // A copy would delete the same local references a second time.
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    bool ok() const { return env_ != nullptr && ok_; }

    // The text as a byte array of exactly strlen(text) bytes.
    jvalue bytes(const char* text) {
        jvalue v;
        v.l = nullptr;
        if (!ok()) return v;
        // The length is in bytes, not characters: "确定" in UTF-8 makes an array of 6. A null text
        // gives an empty array, just as an empty text does, so Java does not receive null for it.
        const jsize length = text != nullptr ? static_cast<jsize>(std::strlen(text)) : 0;
        jbyteArray array = env_->NewByteArray(length);
        if (array == nullptr || failed("NewByteArray")) {
            ok_ = false;
            return v;
        }
        // Recorded before the copy, so the destructor frees the array even if filling it fails.
        locals_.push_back(array);
        if (length > 0) {
            env_->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(text));
            if (failed("SetByteArrayRegion")) ok_ = false;
        }
        v.l = array;
        return v;
    }
    static jvalue i(jint x) {
        jvalue v;
        v.i = x;
        return v;
    }
    static jvalue j(jlong x) {
        jvalue v;
        v.j = x;
        return v;
    }
    static jvalue z(bool x) {
        jvalue v;
        v.z = x ? JNI_TRUE : JNI_FALSE;
        return v;
    }

    void callVoid(const std::vector<jvalue>& args = {}) {
        if (!ok()) return;
        // The A form reads the arguments from an array in descriptor order. Neither the number nor
        // the types are checked against the signature here, so each caller has to keep the two in
        // step.
        env_->CallStaticVoidMethodA(class_, id_, args.empty() ? nullptr : args.data());
        // Few JNI functions may be called while an exception is pending, so it is cleared before
        // the next use of the environment.
        failed("the call");
    }
    bool callBoolean(const std::vector<jvalue>& args) {
        if (!ok()) return false;
        const jboolean result = env_->CallStaticBooleanMethodA(class_, id_, args.data());
        // After a throw the returned value means nothing, so it is discarded in favour of false.
        if (failed("the call")) return false;
        return result == JNI_TRUE;
    }

private:
    // Logs and clears a pending exception; true when there was one.
    bool failed(const char* step) {
        // ExceptionCheck is among the few JNI functions that are allowed while an exception is
        // pending.
        if (!env_->ExceptionCheck()) return false;
        engine::log("JniTavi : %s of %s threw; cleared", step, method_);
        JniHelper::clearException(env_);
        return true;
    }

    // Only the pointer is kept, so the name has to outlive the object; the callers pass string
    // literals.
    const char* method_;
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
    // Kept apart from env_ so that a failed argument cancels the call while the destructor can
    // still free what was already made.
    bool ok_ = true;
    std::vector<jobject> locals_;
};

// Printing a null pointer with %s is undefined, so the log lines go through this.
const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

void JniTavi_SetReTryFlag(int flag) { g_reTryFlag = flag; }
int JniTavi_GetReTryFlag() { return g_reTryFlag; }

void JniTavi_OpenMsgBox(const char* text, int code) {
    engine::log("xxxx JniTavi_OpenMsgBox:%s  %d", orEmpty(text), code);
    // The object is named because the byte array has to stay alive until the call is made. The
    // descriptor ([BI)V reads as a byte array and an int in, nothing out.
    HostCall call("OpenMsgBox", "([BI)V");
    const jvalue bytes = call.bytes(text);
    call.callVoid({bytes, HostCall::i(code)});
}

void JniTavi_OpenTavi(int mode) {
    engine::log("xxxx JniTavi_OpenTavi:%d", mode);
    // The temporary lives to the end of the full expression, so its references are freed only
    // after the call has returned.
    HostCall("OpenTavi", "(I)V").callVoid({HostCall::i(mode)});
}

void JniTavi_OpenTaviCenter() {
    engine::log("xxxx JniTavi_OpenTaviCenter");
    HostCall("OpenTaviCenter", "()V").callVoid();
}

void JniTavi_SetHaveLogin(bool flag) {
    engine::log("xxxx JniTavi_SetHaveLogin");
    HostCall("SetHaveLogin", "(Z)V").callVoid({HostCall::z(flag)});
}

void JniTavi_AgreeZCXY() {
    engine::log("xxxx JniTavi_AgreeZCXY");
    HostCall("AgreeZCXY", "()V").callVoid();
}

void JniTavi_Logout() {
    engine::log("xxxx JniTavi_Logout");
    HostCall("Logout", "()V").callVoid();
}

void JniTavi_GetUserInfo(const char* ids, int count) {
    engine::log("xxxx JniTavi_GetUserInfo:%s  %d", orEmpty(ids), count);
    HostCall call("GetUserInfo", "([BI)V");
    const jvalue bytes = call.bytes(ids);
    call.callVoid({bytes, HostCall::i(count)});
}

void JniTavi_Buy(const char* productId, int64_t orderId) {
    engine::log("xxxx JniTavi_Buy:%s  %lld", orEmpty(productId), static_cast<long long>(orderId));
    // J is Java's 64-bit long, so the order id passes without being narrowed.
    HostCall call("Buy", "([BJ)V");
    const jvalue bytes = call.bytes(productId);
    call.callVoid({bytes, HostCall::j(orderId)});
}

void JniTavi_GetVersionInfo() {
    engine::log("xxxx JniTavi_GetVersionInfo");
    HostCall("GetVersionInfo", "()V").callVoid();
}

void JniTavi_onVxCreateRole(int playerId) {
    engine::log("xxxx JniTavi_onVxCreateRole:%d", playerId);
    HostCall("onVxCreateRole", "(I)V").callVoid({HostCall::i(playerId)});
}

void JniTavi_onVxEnterServer(int playerId, int level, int gems) {
    engine::log("xxxx JniTavi_onVxEnterServer:%d, %d, %d", playerId, level, gems);
    HostCall("onVxEnterServer", "(III)V")
        .callVoid({HostCall::i(playerId), HostCall::i(level), HostCall::i(gems)});
}

void JniTavi_onVxLevelUp(int playerId, int level, int gems) {
    engine::log("xxxx JniTavi_onVxLevelUp:%d, %d, %d", playerId, level, gems);
    HostCall("onVxLevelUp", "(III)V")
        .callVoid({HostCall::i(playerId), HostCall::i(level), HostCall::i(gems)});
}

void JniTavi_OpenUrl(const char* url, int mode) {
    engine::log("xxxx JniTavi_OpenUrl");
    HostCall call("OpenUrl", "([BI)V");
    const jvalue bytes = call.bytes(url);
    call.callVoid({bytes, HostCall::i(mode)});
}

void JniTavi_OptLocalPush(int op, int64_t seconds, const char* text) {
    engine::log("xxxx JniTavi_OptLocalPush flag=%d", op);
    HostCall call("OptLocalPush", "(IJ[B)V");
    // The array is made first but goes last in the argument list, as the descriptor (IJ[B)V orders
    // them.
    const jvalue bytes = call.bytes(text);
    call.callVoid({HostCall::i(op), HostCall::j(seconds), bytes});
}

bool JniTavi_CheckForbidden(const char* text) {
    engine::log("xxxx JniTavi_CheckForbidden");
    HostCall call("CheckForbidden", "([B)Z");
    const jvalue bytes = call.bytes(text);
    return call.callBoolean({bytes});
}

// ---- the host's calls into the library -----------------------------------------

namespace {

std::string text(JNIEnv* env, jstring s) { return JniHelper::jstring2string(env, s); }

}  // namespace

extern "C" {

// The virtual machine finds these exports by name, built from the package, class and method.
// Renaming one, or moving the Java class, still compiles and fails only when Java calls it.
JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_LoginSuccess(JNIEnv* env, jclass, jstring uid, jstring key,
                                                            jstring ext, jstring channelSign) {
    engine::log("xxxx java2Cxx LoginSuccess");
    if (g_pPreloader == nullptr) return;
    g_pPreloader->taviLoginSuccess(text(env, uid), text(env, key), text(env, ext), text(env, channelSign));
}

JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_LoginFail(JNIEnv*, jclass) {
    engine::log("xxxx java2Cxx LoginFail");
    // The host gives no reason for the failure, so the message is empty.
    if (g_pPreloader != nullptr) g_pPreloader->taviLoginError("");
}

JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_ReTry(JNIEnv*, jclass) {
    engine::log("xxxx java2Cxx ReReTry");
    if (g_pPreloader == nullptr) return;
    // The flag is not reset here, so pressing retry again repeats the same action until game code
    // sets another value.
    if (g_reTryFlag == JniTavi_ReTryFlag_Relogin) {
        g_pPreloader->taviReLogin();
    } else if (g_reTryFlag == JniTavi_ReTryFlag_ReGate) {
        MyGate::Shared()->HttpGateInfo();
    }
}

JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_Exit(JNIEnv*, jclass) {
    engine::log("xxxx java2Cxx Exit");
    if (g_pPreloader != nullptr) g_pPreloader->taviExit();
}

JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_OpenUpdateUrl(JNIEnv*, jclass) {
    engine::log("xxxx java2Cxx OpenUpdateUrl");
    MyGate::Shared()->OpenUpdateUrl();
}

JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_PutTaviUserInfo(JNIEnv* env, jclass, jint playerId, jstring name,
                                                               jstring avatarUrl, jint level, jint gender, jint third,
                                                               jstring distance, jboolean own) {
    engine::log("xxxx java2Cxx PutTaviUserInfo");
    // The cache belongs to the player's data, so user info that arrives before a player exists is
    // dropped.
    PHIManager* cache = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPhiMgr() : nullptr;
    if (cache == nullptr) return;
    cache->PutTaviUserInfo(playerId, text(env, name), text(env, avatarUrl), level, gender, third,
                           text(env, distance), own == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_BuyProductResult(JNIEnv*, jclass, jlong orderId,
                                                                jboolean succeeded) {
    engine::log("xxxx java2Cxx BuyProductResult");
    // Neither the preloader nor the player is checked here. Results that cannot go out at once are
    // retried by Main::update, which calls ReportKept on the same delegate.
    if (succeeded == JNI_TRUE) {
        MyIapDelegate::shared()->OnBuyOk(orderId);
    } else {
        MyIapDelegate::shared()->OnBuyCancel(orderId);
    }
}

JNIEXPORT void JNICALL Java_com_pelmor_JniTavi_SetVersionInfo(JNIEnv* env, jclass, jstring version, jstring build,
                                                              jboolean consentGiven) {
    engine::log("xxxx java2Cxx SetVersionInfo");
    if (g_pPreloader == nullptr) return;
    g_pPreloader->ShowVersionInfo(text(env, version), text(env, build));
    g_pPreloader->SetZhengCeXieYiState(consentGiven == JNI_TRUE);
}

}  // extern "C"
