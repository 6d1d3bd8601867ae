#pragma once
// BlackMarketCellRenderer: the card of one black market offer: the train or
// part, its name, its price in points or crystals, the stock left with the
// sold-out mark, and the buy button. A tap on the card shows the train's
// properties on the black market panel.
#include <string>

#include "zel/control/ICellRenderer.h"

class MyButton;
struct StaticTrainBean;

// One offer as the black market shows it: a copy of the player's offer
// element with the market of its static row.
struct BlackMarketOffer_t {
    int trainTypeId = 0;  // a part when not above 0: part id = -trainTypeId
    int price = 0;
    int num = 0;          // stock left
    int market = 0;       // 0 points, 1 crystals
};

class BlackMarketCellRenderer : public ICellRenderer {
public:
    static BlackMarketCellRenderer* create();
    BlackMarketCellRenderer() = default;
    ~BlackMarketCellRenderer() override = default;

    void SetData(int index, void* item) override;

    void OnClickThis(engine::Ref* sender);
    void OnClickBuy(engine::Ref* sender);
    void DoBuy(engine::Ref* sender);
    void OnGoRecharge(engine::Ref* sender);

    const BlackMarketOffer_t& GetOffer() const { return m_offer; }
    bool HasOffer() const { return m_bHasOffer; }
    MyButton* GetBuyButton() const { return m_pBuy; }
    bool IsSoldOutShown() const;
    const std::string& GetName() const { return m_sName; }
    StaticTrainBean* GetPropTrain() const { return m_pTrain; }

private:
    BlackMarketOffer_t m_offer;
    bool m_bHasOffer = false;
    StaticTrainBean* m_pTrain = nullptr;
    std::string m_sName;
    MyButton* m_pBuy = nullptr;
    engine::Node* m_pSoldOut = nullptr;
};
