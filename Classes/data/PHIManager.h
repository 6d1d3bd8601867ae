#pragma once
// PHIManager: the cache of other players' head info. Owned by GamePlayer.
// This form keeps only the last platform user info the host handed over.
#include <string>

class PHIManager {
public:
    PHIManager();
    virtual ~PHIManager();
    PHIManager(const PHIManager&) = delete;
    PHIManager& operator=(const PHIManager&) = delete;

    // Platform user info from the Java host (gender non-zero: female).
    struct PutInfo_t {
        int playerId = 0;
        std::string name;
        std::string avatarUrl;
        int level = 0;
        int gender = 0;
        int third = 0;
        std::string distance;
        bool own = false;
    };
    void PutTaviUserInfo(int playerId, const std::string& name, const std::string& avatarUrl, int level,
                         int gender, int third, const std::string& distance, bool own);
    const PutInfo_t& GetLastPut() const { return m_last; }
    int GetPutCount() const { return m_iPuts; }

private:
    PutInfo_t m_last;
    int m_iPuts = 0;
};
