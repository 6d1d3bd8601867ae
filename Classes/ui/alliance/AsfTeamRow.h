#pragma once
// AsfTeamRow: one alliance of the own city-contest group with its score at
// the group's first three cities (0 where it has none).
#include <cstdint>
#include <string>

class AsfTeamRow {
public:
    int alliedId = 0;
    std::string alliedName;
    int leaderId = 0;
    int64_t stationScore[3] = {0, 0, 0};
};
