#pragma once
// TrainMarketData: an entry of the market's train lists, the gem market or
// the voucher shop. Its kind (the CellData flag) says what it offers.
#include "zel/control/CellData.h"

class CGMarketTrainListElement;
struct StaticMoneyScoreShopBean;
struct StaticTrainBean;

class TrainMarketData : public CellData {
public:
    enum {
        KIND_TRAIN = 0,         // a train type (level market, gem market)
        KIND_GEM_PART = 2,      // a part of the gem market (part and commodity ids)
        KIND_VOUCHER_TRAIN = 3, // voucher shop: a train
        KIND_VOUCHER_PART = 4,  // voucher shop: a part
        KIND_VOUCHER_WORD = 5,  // voucher shop: a holiday word
    };

    TrainMarketData() = default;
    ~TrainMarketData() override;

    // Keeps the element and sets the train row from its train type.
    void SetMtle(CGMarketTrainListElement* element);
    CGMarketTrainListElement* GetMtle() const { return m_pMtle; }
    void SetTrainTypeID(int type);
    // The part id and the train row of the part's train type.
    void SetPartID(int partId);
    void SetPartCoid(int coid) { m_iPartCoid = coid; }
    void SetSmssb(StaticMoneyScoreShopBean* row) { m_pSmssb = row; }
    void SetWordType(int type) { m_iWordType = type; }
    // Set: the entry owns its market element.
    void SetAutoRelease(bool on) { m_bAutoRelease = on; }
    StaticTrainBean* GetStb() const { return m_pStb; }
    int getPartID() const { return m_iPartId; }
    int getPartCoid() const { return m_iPartCoid; }
    StaticMoneyScoreShopBean* GetSmssb() const { return m_pSmssb; }
    int getWordType() const { return m_iWordType; }

private:
    CGMarketTrainListElement* m_pMtle = nullptr;
    StaticTrainBean* m_pStb = nullptr;
    StaticMoneyScoreShopBean* m_pSmssb = nullptr;
    bool m_bAutoRelease = false;
    int m_iPartId = 0;
    int m_iPartCoid = 0;
    int m_iWordType = 0;
};
