#include "data/SystemAnnounceData.h"

SystemAnnounceData::SystemAnnounceData() = default;

SystemAnnounceData::~SystemAnnounceData() = default;
