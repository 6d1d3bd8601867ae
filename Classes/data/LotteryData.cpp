#include "data/LotteryData.h"

LotteryData::LotteryData() = default;

LotteryData::~LotteryData() = default;
