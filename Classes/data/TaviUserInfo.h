#pragma once
// The platform user info kept for one player (name shown as the alias,
// avatar address, level, gender: non-zero is female).
#include <string>

struct TaviUserInfo_t {
    std::string name;
    std::string avatarUrl;
    int level = 0;
    int gender = 0;
};
