#include "data/PHIManager.h"

PHIManager::PHIManager() = default;

PHIManager::~PHIManager() = default;

void PHIManager::PutTaviUserInfo(int playerId, const std::string& name, const std::string& avatarUrl, int level,
                                 int gender, int third, const std::string& distance, bool own) {
    m_last = PutInfo_t{playerId, name, avatarUrl, level, gender, third, distance, own};
    ++m_iPuts;
}
