#pragma once
// AllianceMatchRound: one entry of the league's rounds list (the alliance
// window shows one cell per entry).
class AllianceMatchRound {
public:
    explicit AllianceMatchRound(int r = 0) : round(r) {}
    int round;
};
