#include "data/AwardData.h"

AwardData::AwardData() = default;

AwardData::~AwardData() = default;
