#pragma once
// MyIapDelegate: the platform purchases (MyIapDelegate::Shared()). This form
// only keeps what the host reported: the initialisations after a platform
// login and the purchase results by order id.
#include <cstdint>
#include <vector>

class MyIapDelegate {
public:
    static MyIapDelegate* Shared();
    // Deletes the singleton (tests, program end).
    static void Purge();

    // Fills the products (not yet: counted).
    void init();
    int GetInitCount() const { return m_iInits; }

    // The host's purchase result for a game order.
    void OnBuyOk(int64_t orderId);
    void OnBuyCancel(int64_t orderId);
    const std::vector<int64_t>& GetBoughtOrders() const { return m_vBought; }
    const std::vector<int64_t>& GetCancelledOrders() const { return m_vCancelled; }

private:
    MyIapDelegate() = default;

    int m_iInits = 0;
    std::vector<int64_t> m_vBought;
    std::vector<int64_t> m_vCancelled;
};
