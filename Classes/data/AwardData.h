#pragma once
// AwardData: the player's awards waiting to be claimed. Owned by GamePlayer; holds nothing yet.
class AwardData {
public:
    AwardData();
    virtual ~AwardData();
    AwardData(const AwardData&) = delete;
    AwardData& operator=(const AwardData&) = delete;
};
