#pragma once
// DiscountData: the discount event of the black market panel: its round
// and dates, the player's tickets by type, the shop's ticket stock and the
// goods the player bought, copied from the discount info reply and kept up
// to date by the notices.
#include <cstdint>
#include <memory>
#include <vector>

class CGDiscountInfoRes;
class CGDiscountTicketMyListElement;
class CGDiscountTicketShopListElement;
class CGDiscountGoodsBuyNumListElement;

class DiscountData {
public:
    DiscountData();
    ~DiscountData();
    DiscountData(const DiscountData&) = delete;
    DiscountData& operator=(const DiscountData&) = delete;

    // Empties the three lists and fills them from the reply.
    void setInfo(const CGDiscountInfoRes* reply);

    int GetRound() const { return m_iRound; }
    int64_t GetStartTm() const { return m_iStartTm; }
    int64_t GetEndTm() const { return m_iEndTm; }

    // The player's count of a ticket type (0 when none held).
    int GetMyTicketNum(int type) const;
    // Sets it (appending a type not held yet); returns the increase.
    int SetMyTicketNum(int type, int num);
    // The shop's stock of a ticket type (0 when none).
    int GetShopTicketNum(int type) const;
    void SetShopTicketNum(int type, int num);
    // The count bought of a goods (0 when never bought).
    int GetBuyNum(int coid) const;
    void SetBuyNum(int coid, int num);

    const std::vector<std::unique_ptr<CGDiscountTicketMyListElement>>& GetMyTickets() const { return m_vMine; }
    const std::vector<std::unique_ptr<CGDiscountTicketShopListElement>>& GetShopTickets() const { return m_vShop; }
    const std::vector<std::unique_ptr<CGDiscountGoodsBuyNumListElement>>& GetBought() const { return m_vBought; }

private:
    int m_iRound = 0;
    int64_t m_iStartTm = 0;
    int64_t m_iEndTm = 0;
    std::vector<std::unique_ptr<CGDiscountTicketMyListElement>> m_vMine;
    std::vector<std::unique_ptr<CGDiscountTicketShopListElement>> m_vShop;
    std::vector<std::unique_ptr<CGDiscountGoodsBuyNumListElement>> m_vBought;
};
