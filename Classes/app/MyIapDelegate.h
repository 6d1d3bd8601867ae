#pragma once
// MyIapDelegate: the gem packs bought with real money (MyIapDelegate::shared(),
// never deleted but by Purge). It maps the game's commodity ids to the
// platform's product ids, holds the name, description and price of each
// pack, starts a purchase through the host once the game server opened the
// order, and reports the host's purchase result back to the game server.
//
// A result that cannot be reported now (no player, no live connection, the
// forced tutorial) is kept in arrival order and reported once it can be
// (ReportKept runs every frame).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/Callbacks.h"

struct ProductInfo_t {
    std::string name;
    std::string description;
    std::string price;
};

class MyIapDelegate {
public:
    static MyIapDelegate* shared();
    // Deletes the singleton (tests, program end).
    static void Purge();

    // Fills the eight packs, then OnProductInfoOk (which calls the ready
    // callback when given).
    void init(engine::Ref* target = nullptr, engine::CallHandler callback = nullptr);
    int GetInitCount() const { return m_iInits; }
    void PutProductInfo(const std::string& productId, const std::string& name, const std::string& description,
                        const std::string& price);
    void OnProductInfoOk();
    bool IsQueryProductFromAppStoreOk() const { return m_bQueried && !m_mapProducts.empty(); }
    // The pack of a commodity, or the shared "未知" record.
    const ProductInfo_t* GetProductInfoByCoid(int commodityId);
    // The platform product id of a commodity; empty when none.
    std::string GetProductId(int commodityId) const;
    // False for a commodity without a pack; else the host's purchase starts.
    bool Buy(int commodityId, int64_t orderId);

    // The host's purchase result for a game order.
    void OnBuyOk(int64_t orderId);
    void OnBuyCancel(int64_t orderId);
    void OnError(int code, const std::string& text);
    void CompleteTrainsaction(const std::string&) {}
    // Reports the kept results while they can go out, in order.
    void ReportKept();
    // Results waiting to be reported: (order id, paid).
    const std::vector<std::pair<int64_t, bool>>& GetKeptResults() const { return m_vKept; }

private:
    MyIapDelegate() = default;
    void Report(int64_t orderId, bool paid);

    std::map<int, std::string> m_mapCoid;
    std::map<std::string, std::unique_ptr<ProductInfo_t>> m_mapProducts;
    engine::VoidCallback m_cbReady;
    bool m_bQueried = false;
    int m_iInits = 0;
    std::vector<std::pair<int64_t, bool>> m_vKept;
};
