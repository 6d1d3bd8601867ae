#include "data/PHIManager.h"

PHIManager::PHIManager() = default;

PHIManager::~PHIManager() = default;
