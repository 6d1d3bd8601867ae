#pragma once
// MarketListCellReneerer: a card of the market's part, train, gem, coupon
// and time-limited lists. The item's kind says what it offers: a train for
// points or gems (0), a part for points (1), a part for gems (2), or a
// coupon-shop train (3), part (4) or holiday word (5). A tap on the card
// shows the train's properties; "购买" asks and buys as the kind says.
#include <string>

#include "zel/control/ICellRenderer.h"

class MyButton;
class PartData;
class TrainMarketData;
struct StaticPartBean;
struct StaticTrainBean;

class MarketListCellReneerer : public ICellRenderer {
public:
    static MarketListCellReneerer* create();
    MarketListCellReneerer() = default;
    ~MarketListCellReneerer() override = default;

    void SetData(int index, void* item) override;
    // 0: the gem market's card background; 1 (the default): the plain one.
    void SetBgType(int type) { m_iBgType = type; }

    void OnClickThis(engine::Ref* sender);
    void OnClickBuy(engine::Ref* sender);
    void DoBuy(engine::Ref* sender);

    int GetKind() const { return m_iKind; }
    bool IsPartMode() const { return m_bPartMode; }
    TrainMarketData* GetTrain() const { return m_pTrain; }
    PartData* GetPart() const { return m_pPart; }
    MyButton* GetBuyButton() const { return m_pBuy; }
    // The name the card shows; empty for an empty place or a word.
    const std::string& GetName() const { return m_sName; }

private:
    // The part a part-mode card offers; null when its row is missing.
    StaticPartBean* PartRow() const;
    // The train the card describes (a part's train type for a part).
    StaticTrainBean* TrainRow() const;
    void DrawPart(StaticPartBean* row);
    void DrawTrain(StaticTrainBean* row);
    void AddPrice(const char* text);

    TrainMarketData* m_pTrain = nullptr;
    PartData* m_pPart = nullptr;
    int m_iKind = -1;
    bool m_bPartMode = false;
    int m_iBgType = 1;
    MyButton* m_pBuy = nullptr;
    std::string m_sName;
};
