#pragma once
// AllianceMatchData: one knock-out match of the alliance league, keyed by
// its left alliance. The result is the left alliance's: 2 it won, 0 the
// right one won; any other value is kept as the server sent it.
#include <string>

class AllianceMatchData {
public:
    int round = 0;
    int leftId = 0;
    int rightId = 0;
    int leftLeader = 0;
    int rightLeader = 0;
    std::string leftName;
    std::string rightName;
    int result = 0;
};
