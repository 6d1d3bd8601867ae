#include "data/TaviOrderData.h"

TaviOrderData::TaviOrderData() = default;

TaviOrderData::~TaviOrderData() = default;
