#pragma once
// TaviOrderData: the platform payment orders (owned by GamePlayer, GetMod),
// oldest first, as copies of the server's elements, and whether the order
// list must be asked for before it is first shown.
#include <cstdint>
#include <memory>
#include <vector>

class CGTaviOrderListElement;
class CGTaviOrderOptRes;

// Order operations.
enum {
    TAVI_ORDER_OPTTAG_LIST = 0,
    TAVI_ORDER_OPTTAG_NEW = 1,
    TAVI_ORDER_OPTTAG_CSSUCCEED = 2,
    TAVI_ORDER_OPTTAG_CSFAILD = 3,
};
// Order states.
enum {
    TAVI_ORDER_SHOWTAG_DISPATCHED = 0,
    TAVI_ORDER_SHOWTAG_WAIT = 1,
    TAVI_ORDER_SHOWTAG_DISPATCHED_ERR = 2,
    TAVI_ORDER_SHOWTAG_HIDE = 3,
};

class TaviOrderData {
public:
    TaviOrderData();
    virtual ~TaviOrderData();
    TaviOrderData(const TaviOrderData&) = delete;
    TaviOrderData& operator=(const TaviOrderData&) = delete;

    void PushNewOrder(const CGTaviOrderListElement& element);
    // The list answer: the need-query flag drops; a non-empty list replaces
    // the held orders.
    void SetTOORes(const CGTaviOrderOptRes& reply);
    // The first order of that id takes the state; nothing when absent.
    void UpdateShowStatus(int64_t orderId, int status);
    bool IsNeedQueryList() const { return m_bNeedQuery; }
    // The newest order's id; 0 when none.
    int64_t GetLastOrderID() const;
    // Appends the orders newest first, hidden ones left out.
    void GetListVec(std::vector<CGTaviOrderListElement*>& items) const;
    void ClearData();
    size_t Count() const { return m_vOrders.size(); }
    // An order id as the wire's double carries it (NaN 0, clamped to range).
    static int64_t IdOf(double wire);

private:
    std::vector<std::unique_ptr<CGTaviOrderListElement>> m_vOrders;
    bool m_bNeedQuery = true;
};
