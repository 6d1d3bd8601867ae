#pragma once
// TaskShopListCellRenderer: one card of the event shop: the train or part
// it sells, what is left of its limit, its price in event coins and
// "购买", which asks, then buys behind the lock code.
#include "zel/control/ICellRenderer.h"

class MyButton;
struct StaticTaskShopBean;

class TaskShopListCellRenderer : public ICellRenderer {
public:
    static TaskShopListCellRenderer* create();
    TaskShopListCellRenderer() = default;
    ~TaskShopListCellRenderer() override = default;

    // item: a StaticTaskShopBean* (null: an empty place).
    void SetData(int index, void* item) override;
    void OnClickThis(engine::Ref* sender);
    void OnClickBuy(engine::Ref* sender);
    // "是" of the buy question: the lock code first, then DoBuy.
    void DoClickBuy(engine::Ref* sender);
    void DoBuy(engine::Ref* sender);

    int GetTrainType() const { return m_iTrainType; }
    bool IsPartCard() const { return m_bPart; }
    int GetRemaining() const { return m_iRemaining; }
    MyButton* GetBuyButton() const { return m_pBuy; }
    MyButton* GetCardButton() const { return m_pCard; }

private:
    StaticTaskShopBean* m_pRow = nullptr;
    int m_iTrainType = -1;
    bool m_bPart = false;
    int m_iRemaining = 0;
    MyButton* m_pBuy = nullptr;
    MyButton* m_pCard = nullptr;
};
