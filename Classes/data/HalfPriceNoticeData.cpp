#include "data/HalfPriceNoticeData.h"

HalfPriceNoticeData::HalfPriceNoticeData() = default;

HalfPriceNoticeData::~HalfPriceNoticeData() = default;
