/*
 * Keeps a local picture of a discount event: its round, its dates and three lists of elements
 * found by linear search on type or goods id. setInfo loads everything from one reply by copying
 * the elements, so the lists never point into the reply. The setters then change single entries
 * and append one when the key is not there yet, while the getters answer 0 for a missing key.
 */
#include "data/DiscountData.h"

#include <cmath>

#include "zel/net/msg/CGMsgs.h"

namespace {

int64_t Ms(double v) {
    // Casting NaN, an infinity or a double beyond the int64 range is undefined behaviour, so such
    // values become 0 first.
    if (!std::isfinite(v) || v < -9.0e18 || v > 9.0e18) return 0;
    return static_cast<int64_t>(v);
}

// Copies of the reply's elements, skipping null slots of a short list.
template <class E>
void CopyList(std::vector<std::unique_ptr<E>>& into, E* const* list, int n) {
    into.clear();
    if (list == nullptr) return;
    for (int i = 0; i < n; ++i)
        if (list[i] != nullptr) into.push_back(std::make_unique<E>(*list[i]));
}

}  // namespace

DiscountData::DiscountData() = default;
DiscountData::~DiscountData() = default;

void DiscountData::setInfo(const CGDiscountInfoRes* reply) {
    m_vMine.clear();
    m_vShop.clear();
    m_vBought.clear();
    // A null reply leaves the lists empty, but the round and dates keep their earlier values.
    if (reply == nullptr) return;
    m_iRound = reply->GetRound();
    m_iStartTm = Ms(reply->GetStartTm());
    m_iEndTm = Ms(reply->GetEndTm());
    CopyList(m_vMine, reply->GetPTicketMyList(), reply->GetTicketMyListLen());
    CopyList(m_vShop, reply->GetPTicketShopList(), reply->GetTicketShopListLen());
    CopyList(m_vBought, reply->GetPBuyNumList(), reply->GetBuyNumListLen());
}

int DiscountData::GetMyTicketNum(int type) const {
    for (const auto& e : m_vMine)
        if (e->GetDtype() == type) return e->GetNum();
    return 0;
}

int DiscountData::SetMyTicketNum(int type, int num) {
    for (const auto& e : m_vMine) {
        if (e->GetDtype() != type) continue;
        const int before = e->GetNum();
        e->SetNum(num);
        // Held 3 and set to 5 returns 2; set to 1 it returns -2. A type appended below counts from
        // 0, so its whole number is returned.
        return num - before;
    }
    auto e = std::make_unique<CGDiscountTicketMyListElement>();
    // The type is narrowed to a byte while the lookups compare the full int, so it has to lie in
    // 0..255 to be found again.
    e->SetDtype(static_cast<unsigned char>(type));
    e->SetNum(num);
    m_vMine.push_back(std::move(e));
    return num;
}

int DiscountData::GetShopTicketNum(int type) const {
    for (const auto& e : m_vShop)
        if (e->GetDtype() == type) return e->GetNum();
    return 0;
}

void DiscountData::SetShopTicketNum(int type, int num) {
    for (const auto& e : m_vShop) {
        if (e->GetDtype() != type) continue;
        e->SetNum(num);
        return;
    }
    auto e = std::make_unique<CGDiscountTicketShopListElement>();
    e->SetDtype(static_cast<unsigned char>(type));
    e->SetNum(num);
    m_vShop.push_back(std::move(e));
}

int DiscountData::GetBuyNum(int coid) const {
    for (const auto& e : m_vBought)
        if (e->GetCoid() == coid) return e->GetBuyNum();
    return 0;
}

void DiscountData::SetBuyNum(int coid, int num) {
    for (const auto& e : m_vBought) {
        if (e->GetCoid() != coid) continue;
        e->SetBuyNum(num);
        return;
    }
    auto e = std::make_unique<CGDiscountGoodsBuyNumListElement>();
    e->SetCoid(coid);
    e->SetBuyNum(num);
    m_vBought.push_back(std::move(e));
}
