#pragma once
// FightGroupShopCellReneerer: one card of the honour shop: the train the
// good awards, its price in personal points, the team grade it needs and
// what is left of its limit, with "购买".
#include "zel/control/ICellRenderer.h"

class MyButton;
struct StaticFightGroupShopBean;
struct StaticTrainBean;

class FightGroupShopCellReneerer : public ICellRenderer {
public:
    static FightGroupShopCellReneerer* create();
    FightGroupShopCellReneerer() = default;
    ~FightGroupShopCellReneerer() override = default;
    // item: a StaticFightGroupShopBean, or null for an empty place.
    void SetData(int index, void* item) override;

    void OnClickThis(engine::Ref* sender);
    void OnClickBuy(engine::Ref* sender);
    void DoClickBuy(engine::Ref* sender);

    // The last train entry of the good's award group; null when it has none.
    static StaticTrainBean* AwardTrain(const StaticFightGroupShopBean& row);

    StaticFightGroupShopBean* GetRow() const { return shopRow; }
    StaticTrainBean* GetTrain() const { return awardTrain; }
    MyButton* GetBuyButton() const { return m_pBuy; }
    engine::Node* GetSoldOut() const { return m_pSoldOut; }

private:
    StaticFightGroupShopBean* shopRow = nullptr;
    StaticTrainBean* awardTrain = nullptr;
    MyButton* m_pBuy = nullptr;
    engine::Node* m_pSoldOut = nullptr;
};
