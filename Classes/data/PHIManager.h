#pragma once
// PHIManager: the cache of other players' head info. Owned by GamePlayer; holds nothing yet.
class PHIManager {
public:
    PHIManager();
    virtual ~PHIManager();
    PHIManager(const PHIManager&) = delete;
    PHIManager& operator=(const PHIManager&) = delete;
};
