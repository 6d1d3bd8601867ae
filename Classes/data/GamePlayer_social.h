#pragma once
// Helpers shared by GamePlayer's alliance, contest, fight-group, ladder and
// celebration files: the boxes, the lock code of guarded requests and the
// three ways a request goes out.
//   SendBefore  the wait box "请稍候……", then the request, kept under its key
//               (the map owns it; one kept before under the key is freed);
//   SendAfter   nothing while the key is pending; the request, then the
//               wait box "请稍后……", kept under its key;
//   SendBare    an optional wait box, the request; nothing is kept.
// Take is a reply's first step: the kept request (closing the wait box),
// or null when nobody waits for the reply.
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace social {

// Runs f on the panel the root's getter gives, when both exist.
template <class P, class F>
void With(P* (MainPanel::*getter)() const, F f) {
    MainPanel* ui = UiRoot();
    P* panel = ui != nullptr ? (ui->*getter)() : nullptr;
    if (panel != nullptr) f(panel);
}

// Calls an opener or closer of the root, when it exists.
template <class... A, class... B>
void Open(void (MainPanel::*method)(A...), B... args) {
    if (MainPanel* ui = UiRoot()) (ui->*method)(args...);
}

inline void Hud(const std::string& text) {
    if (g_pMain != nullptr) g_pMain->ShowHudTxt(text.c_str());
}

inline void CloseWait() {
    if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
}

inline void Wait(const char* text) {
    if (MyMsgBox* box = MsgBox()) box->NonClose(text);
}

// A notice box with "确定"; its button calls cb on the player when given.
void Ok(const std::string& text, GamePlayer* target = nullptr, void (GamePlayer::*cb)(engine::Ref*) = nullptr);

std::string Fmt(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// A 16-bit result field as the server meant it.
inline int Res(short res) { return static_cast<unsigned short>(res); }

// The player's own id; 0 before the player info.
int OwnId(const GamePlayer& player);

// The code a guarded request carries: the typed one when the lock prompt
// was shown, else the remembered one.
int KeyCode(const GamePlayer& player);

// The map owns the request until a reply takes it (or frees it with the player).
template <class M>
void Keep(GamePlayer& player, const char* key, M* req) {
    player.KeepReq(key, req);
}

template <class M>
void SendBefore(GamePlayer& player, const char* key, std::unique_ptr<M> req) {
    Wait("请稍候……");
    player.SendMsg(req.get());
    Keep(player, key, req.release());
}

template <class M>
bool SendAfter(GamePlayer& player, const char* key, std::unique_ptr<M> req) {
    if (player.__fReq(key) != nullptr) return false;
    player.SendMsg(req.get());
    Wait("请稍后……");
    Keep(player, key, req.release());
    return true;
}

template <class M>
void SendBare(GamePlayer& player, M& req, const char* wait) {
    if (wait != nullptr) Wait(wait);
    player.SendMsg(&req);
}

template <class M>
std::unique_ptr<M> Take(GamePlayer& player, const char* key) {
    return std::unique_ptr<M>(static_cast<M*>(player.TakeReply(key)));
}

// The kept request without touching the boxes.
template <class M>
std::unique_ptr<M> TakeQuiet(GamePlayer& player, const char* key) {
    return std::unique_ptr<M>(static_cast<M*>(player.__rReq(key)));
}

}  // namespace social
