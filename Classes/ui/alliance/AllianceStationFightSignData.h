#pragma once
// AllianceStationFightSignData: one contested station of the alliance
// window's city-contest list. The window owns the items; the cells read
// them.
#include <cstdint>

class AllianceStationFightSignData {
public:
    int contestIdx = 0;     // the index a sign-up sends
    int stationId = 0;
    int64_t score = 0;      // the alliance's score at the station
    bool joined = false;    // the alliance fights here
    bool mainStation = false;  // a station of the answer's main alliance
};
