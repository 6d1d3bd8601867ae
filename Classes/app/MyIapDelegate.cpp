#include "app/MyIapDelegate.h"

#include "base/Log.h"

namespace {
MyIapDelegate* g_shared = nullptr;
}

MyIapDelegate* MyIapDelegate::Shared() {
    if (g_shared == nullptr) g_shared = new MyIapDelegate();
    return g_shared;
}

void MyIapDelegate::Purge() {
    delete g_shared;
    g_shared = nullptr;
}

void MyIapDelegate::init() { ++m_iInits; }

void MyIapDelegate::OnBuyOk(int64_t orderId) {
    engine::log("MyIapDelegate : order %lld bought", static_cast<long long>(orderId));
    m_vBought.push_back(orderId);
}

void MyIapDelegate::OnBuyCancel(int64_t orderId) {
    engine::log("MyIapDelegate : order %lld cancelled", static_cast<long long>(orderId));
    m_vCancelled.push_back(orderId);
}
