/*
 * Implements the shared helpers that are not templates: a notice box whose button calls back only
 * when a callback is given, printf-style text cut at 511 bytes, and null-tolerant reads of the
 * player's id and lock code.
 */
#include "data/GamePlayer_social.h"

#include <cstdarg>
#include <cstdio>

namespace social {

void Ok(const std::string& text, GamePlayer* target, void (GamePlayer::*cb)(engine::Ref*)) {
    MyMsgBox* box = MsgBox();
    if (box == nullptr) return;
    box->Ok(cb != nullptr ? target : nullptr, text.c_str(), cb != nullptr ? engine::handler(cb) : nullptr, "确定",
            nullptr, 24);
}

std::string Fmt(const char* pattern, ...) {
    char buf[512];
    va_list args;
    va_start(args, pattern);
    vsnprintf(buf, sizeof(buf), pattern, args);
    va_end(args);
    return buf;
}

int OwnId(const GamePlayer& player) {
    return player.GetPlayerInfo() != nullptr ? player.GetPlayerInfo()->GetPlayerID() : 0;
}

int KeyCode(const GamePlayer& player) { return player.GuardedKeyCode(); }

}  // namespace social
