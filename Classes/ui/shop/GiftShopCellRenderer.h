#pragma once
// GiftShopCellRenderer: the card of a gift shop's goods: its name, what is
// left to buy, the condition, the price, the award's picture and the buy and
// give buttons, enabled while the condition holds. The kind comes from the
// item's flag (TLDFLAG_*_SHOP); the player's progress from the host screen
// of that kind.
#include <cstdint>
#include <string>

#include "zel/control/ICellRenderer.h"

struct StaticTrainBean;
class MyButton;

class GiftShopCellRenderer : public ICellRenderer {
public:
    static GiftShopCellRenderer* create();
    GiftShopCellRenderer() = default;
    ~GiftShopCellRenderer() override = default;

    void SetData(int index, void* item) override;

    void OnClickBuy(engine::Ref* sender);
    void OnClickSend(engine::Ref* sender);
    void OnClickThis(engine::Ref* sender);

    int GetShopKind() const { return m_iShopKind; }
    int GetGoodsId() const { return m_iGoodsId; }
    MyButton* GetBuyButton() const { return m_pBuy; }
    MyButton* GetSendButton() const { return m_pSend; }
    const std::string& GetRemainText() const { return m_sRemain; }
    const std::string& GetConditionText() const { return m_sCondition; }
    // The price line, or the first and the second of two.
    const std::string& GetPriceText() const { return m_sPrice; }
    const std::string& GetPrice2Text() const { return m_sPrice2; }
    const std::string& GetConfirmExtra() const { return m_sConfirmExtra; }

    // Goods ids travel as signed 16-bit values: above that range they are
    // not sent.
    static bool IdFits(int goodsId);
    // The celebration shop's price: the factor per 10,000 of the base score
    // when above 0, else the fixed price in units of 10,000; at most 4e13.
    static int64_t CelePrice(int factor, int fixed, int64_t baseScore);

private:
    struct Face_t;
    // The kind's texts, counts and condition from its row; false for a
    // kind that is not a gift shop.
    bool Fill(const void* row, Face_t& face);
    void ShowAward(int awardGroup);

    int m_iShopKind = -1;
    int m_iGoodsId = 0;
    StaticTrainBean* m_pPropTrain = nullptr;
    bool m_bPropIsPart = false;
    std::string m_sConfirmExtra;
    std::string m_sGoodsName;
    std::string m_sRemain;
    std::string m_sCondition;
    std::string m_sPrice;
    std::string m_sPrice2;
    MyButton* m_pBuy = nullptr;
    MyButton* m_pSend = nullptr;
};
