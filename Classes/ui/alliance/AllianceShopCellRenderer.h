#pragma once
// AllianceShopCellRenderer: one good of the alliance shop, a train card:
// the train's picture (a tap shows its properties beside the card), the
// stock left, the gold and honour prices, and "购买", which takes taps only
// while the stock lasts.
#include "zel/control/ICellRenderer.h"

class MyButton;
struct StaticAllianceStationFightStoreBean;
struct StaticTrainBean;

class AllianceShopCellRenderer : public ICellRenderer {
public:
    static AllianceShopCellRenderer* create();
    AllianceShopCellRenderer() = default;
    ~AllianceShopCellRenderer() override;

    void SetData(int index, void* item) override;
    void onEnter() override;

    void OnClickThis(engine::Ref* sender);
    void OnClickBuy(engine::Ref* sender);
    void DoBuy(engine::Ref* sender);

    StaticTrainBean* GetTrain() const { return m_pTrain; }
    StaticAllianceStationFightStoreBean* GetItem() const { return m_pItem; }
    MyButton* GetBuyButton() const { return m_pBuyButton; }
    MyButton* GetCardButton() const { return m_pCardButton; }

    // The train a shop row offers: the first award of its award group;
    // null when the group is empty or names no known train.
    static StaticTrainBean* TrainOf(const StaticAllianceStationFightStoreBean* row);
    // "购买" asks this.
    static std::string BuyQuestion(const StaticAllianceStationFightStoreBean& row, const StaticTrainBean* train);
    // The gold price (column 4, in units of 10,000).
    static int64_t GoldPrice(const StaticAllianceStationFightStoreBean& row);

private:
    StaticTrainBean* m_pTrain = nullptr;
    StaticAllianceStationFightStoreBean* m_pItem = nullptr;
    MyButton* m_pBuyButton = nullptr;
    MyButton* m_pCardButton = nullptr;
};
