#pragma once
// AchieveData: the bonuses the player's achievements give to train types.
class AchieveData {
public:
    AchieveData() = default;
    virtual ~AchieveData() = default;

    int getSpeed(int series) const;
    int getRange(int series) const;
    int getWeight(int series) const;
    int getPower(int series) const;
    int getPersionSit(int series, int passengerSeats, int cargoSeats) const;
    int getCargoSit(int series, int passengerSeats, int cargoSeats) const;
    int getComfort(int series, int country) const;
};
