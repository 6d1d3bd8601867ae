#include "data/MarketData.h"

MarketData::MarketData() = default;

MarketData::~MarketData() = default;
