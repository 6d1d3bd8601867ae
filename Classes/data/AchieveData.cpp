#include "data/AchieveData.h"

int AchieveData::getSpeed(int) const { return 0; }
int AchieveData::getRange(int) const { return 0; }
int AchieveData::getWeight(int) const { return 0; }
int AchieveData::getPower(int) const { return 0; }
int AchieveData::getPersionSit(int, int, int) const { return 0; }
int AchieveData::getCargoSit(int, int, int) const { return 0; }
int AchieveData::getComfort(int, int) const { return 0; }
