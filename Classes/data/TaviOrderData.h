#pragma once
// TaviOrderData: the platform payment orders. Owned by GamePlayer; holds nothing yet.
class TaviOrderData {
public:
    TaviOrderData();
    virtual ~TaviOrderData();
    TaviOrderData(const TaviOrderData&) = delete;
    TaviOrderData& operator=(const TaviOrderData&) = delete;
};
