#include "data/DepotData.h"

DepotData::DepotData() = default;

DepotData::~DepotData() = default;
