/*
 * Keeps private copies of the order elements in arrival order, so the back of the vector is the
 * newest one. List replies replace the whole vector, new orders are appended, and status changes
 * are made in place.
 */
#include "data/TaviOrderData.h"

#include <cmath>
#include <cstdint>

#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

TaviOrderData::TaviOrderData() = default;

TaviOrderData::~TaviOrderData() = default;

void TaviOrderData::PushNewOrder(const CGTaviOrderListElement& element) {
    m_vOrders.emplace_back(new CGTaviOrderListElement(element));
}

void TaviOrderData::SetTOORes(const CGTaviOrderOptRes& reply) {
    m_bNeedQuery = false;
    CGTaviOrderListElement* const* list = reply.GetPList();
    const int n = list != nullptr ? reply.GetListLen() : 0;
    // An empty answer keeps the held orders, yet the query flag has already dropped and the list
    // counts as fetched.
    if (n <= 0) return;
    m_vOrders.clear();
    for (int i = 0; i < n; ++i)
        if (list[i] != nullptr) m_vOrders.emplace_back(new CGTaviOrderListElement(*list[i]));
}

void TaviOrderData::UpdateShowStatus(int64_t orderId, int status) {
    for (auto& order : m_vOrders) {
        if (IdOf(order->GetOrderID()) == orderId) {
            order->SetStatus(status);
            return;
        }
    }
}

int64_t TaviOrderData::GetLastOrderID() const {
    return m_vOrders.empty() ? 0 : IdOf(m_vOrders.back()->GetOrderID());
}

// The pointers stay owned by this object and are valid only until the orders are replaced or
// cleared.
void TaviOrderData::GetListVec(std::vector<CGTaviOrderListElement*>& items) const {
    for (auto it = m_vOrders.rbegin(); it != m_vOrders.rend(); ++it)
        if ((*it)->GetStatus() != TAVI_ORDER_SHOWTAG_HIDE) items.push_back(it->get());
}

void TaviOrderData::ClearData() { m_vOrders.clear(); }

int64_t TaviOrderData::IdOf(double wire) { return SafeNum::ToInt<int64_t>(wire); }
