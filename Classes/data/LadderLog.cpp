/*
 * Defines the destructor, which leaves both log entries alone.
 */
#include "data/LadderLog.h"

LadderLog::~LadderLog() = default;
