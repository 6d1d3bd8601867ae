#pragma once
// MarketFameCellRenderer: a card of the fame store: the product's name,
// picture and fame price, and "兑换" while it has not been bought. A part's
// card also shows its train's properties when tapped.
#include "zel/control/ICellRenderer.h"

class CGFameElement;
class MyButton;
struct StaticFameStoreBean;

class MarketFameCellRenderer : public ICellRenderer {
public:
    static MarketFameCellRenderer* create();
    MarketFameCellRenderer() = default;
    ~MarketFameCellRenderer() override = default;

    void SetData(int index, void* item) override;

    void OnClickThis(engine::Ref* sender);
    void OnClickBuy(engine::Ref* sender);
    void DoBuy(engine::Ref* sender);

    CGFameElement* GetElement() const { return m_pElement; }
    StaticFameStoreBean* GetRow() const { return m_pRow; }
    MyButton* GetBuyButton() const { return m_pBuy; }

private:
    CGFameElement* m_pElement = nullptr;
    StaticFameStoreBean* m_pRow = nullptr;
    MyButton* m_pBuy = nullptr;
};
