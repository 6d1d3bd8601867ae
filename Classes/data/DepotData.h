#pragma once
// DepotData: the player's depot of parts and materials. Owned by GamePlayer; holds nothing yet.
class DepotData {
public:
    DepotData();
    virtual ~DepotData();
    DepotData(const DepotData&) = delete;
    DepotData& operator=(const DepotData&) = delete;
};
