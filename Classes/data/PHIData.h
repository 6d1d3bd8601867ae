#pragma once
// PHIData: what the head-info cache keeps for one player: the server's
// head-info element (null until the game server answered), the platform
// user info, and the callbacks still waiting for it, in registration order.
// A callback never retains its target: a target that goes away first
// withdraws itself (PHIManager::RemoveCb).
#include <memory>
#include <vector>

#include "data/TaviUserInfo.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine
class CGPlayerHeadInfoListElement;

class PHIData {
public:
    // callback(target, null node, this PHIData).
    using Handler = void (engine::Ref::*)(engine::Node* node, void* data);
    struct Cb_t {
        engine::Ref* target = nullptr;
        Handler fn = nullptr;
    };

    PHIData();
    virtual ~PHIData();
    PHIData(const PHIData&) = delete;
    PHIData& operator=(const PHIData&) = delete;

    CGPlayerHeadInfoListElement* GetPhile() const { return m_pPhile.get(); }
    // Keeps the element (owned; one kept before is freed).
    void SetPhile(CGPlayerHeadInfoListElement* element);
    TaviUserInfo_t* GetMui() { return &m_mui; }
    const TaviUserInfo_t* GetMui() const { return &m_mui; }

    std::vector<Cb_t>& GetCallbacks() { return m_vCbs; }
    const std::vector<Cb_t>& GetCallbacks() const { return m_vCbs; }

private:
    std::unique_ptr<CGPlayerHeadInfoListElement> m_pPhile;
    TaviUserInfo_t m_mui;
    std::vector<Cb_t> m_vCbs;
};
