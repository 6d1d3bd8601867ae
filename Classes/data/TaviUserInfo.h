#pragma once
// The platform user info kept for one player: the name shown as the alias,
// the avatar address, the three numbers the platform gives (level, gender:
// non-zero is female, and a third one) and the distance text.
#include <string>

struct TaviUserInfo_t {
    std::string name;
    std::string avatarUrl;
    int level = 0;
    int gender = 0;
    int third = 0;
    std::string distance;
};
