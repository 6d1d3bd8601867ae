#pragma once
// The bridge to the Java host class com/pelmor/JniTavi.
//
// Calls into Java: each function writes its log line, looks the static
// method up by name and descriptor, passes texts as byte arrays of exactly
// their bytes (UTF-8, no terminating zero), and calls it. A method the host
// class lacks is skipped; a Java exception thrown by a call is logged and
// cleared, so the next call goes through. Without a Java VM nothing is
// called.
//
// The host's calls into the library are the Java_com_pelmor_JniTavi_*
// exports in JniTavi.cpp; they run on the engine's main thread.
#include <cstdint>

// What the host's retry button does after a native box with code -1.
enum {
    JniTavi_ReTryFlag_Relogin = 1,  // log in again (Main::ReLogin)
    JniTavi_ReTryFlag_ReGate = 2,   // fetch the gate list again
};

// The retry flag (0 at start: retry does nothing); set just before a
// native box that offers a retry, kept for the life of the process.
void JniTavi_SetReTryFlag(int flag);
int JniTavi_GetReTryFlag();

// code -1: network failure with a retry button; -3: outdated client.
void JniTavi_OpenMsgBox(const char* text, int code);
void JniTavi_OpenTavi(int mode);
void JniTavi_OpenTaviCenter();
void JniTavi_SetHaveLogin(bool flag);
void JniTavi_AgreeZCXY();
void JniTavi_Logout();
void JniTavi_GetUserInfo(const char* ids, int count);
void JniTavi_Buy(const char* productId, int64_t orderId);
void JniTavi_GetVersionInfo();
void JniTavi_onVxCreateRole(int playerId);
void JniTavi_onVxEnterServer(int playerId, int level, int gems);
void JniTavi_onVxLevelUp(int playerId, int level, int gems);
void JniTavi_OpenUrl(const char* url, int mode);
// op 1 add one (fires `seconds` from now), 10 commit, 100 clear all.
void JniTavi_OptLocalPush(int op, int64_t seconds, const char* text);
// False when the host class has no such method or it threw.
bool JniTavi_CheckForbidden(const char* text);
