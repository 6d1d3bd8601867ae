/*
 * Keeps the table of gem packs and carries purchases between the game server's orders and the
 * host's payment. init fills two maps, commodity id to product id and product id to record, and a
 * lookup by commodity goes through both. Buy starts a payment; its result comes back through
 * OnBuyOk or OnBuyCancel into the queue m_vKept, which ReportKept empties from the front, oldest
 * first, whenever the player's state lets it.
 */
#include "app/MyIapDelegate.h"

#include "app/Globals.h"
#include "app/JniTavi.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/TaviOrderData.h"
#include "ui/MainPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/train/MarketListUI.h"

namespace {

MyIapDelegate* _gpMyID = nullptr;
ProductInfo_t _testpi;

struct Pack {
    int coid;
    const char* productId;
    const char* gems;
    const char* price;
};
const Pack kPacks[] = {
    {138, "56baoshi", "56", "￥\u00a06.00"},        {139, "228baoshi", "228", "￥\u00a025.00"},
    {140, "796baoshi", "796", "￥\u00a078.00"},     {141, "1348baoshi", "1348", "￥\u00a0128.00"},
    {142, "2043baoshi", "2043", "￥\u00a0188.00"},  {143, "2899baoshi", "2899", "￥\u00a0258.00"},
    {144, "4676baoshi", "4676", "￥\u00a0388.00"},  {145, "8725baoshi", "8725", "￥\u00a0648.00"},
};

}  // namespace

MyIapDelegate* MyIapDelegate::shared() {
    if (_gpMyID == nullptr) _gpMyID = new MyIapDelegate();
    return _gpMyID;
}

void MyIapDelegate::Purge() {
    delete _gpMyID;
    _gpMyID = nullptr;
}

// Each call replaces the stored callback, so a call without arguments leaves none.
void MyIapDelegate::init(engine::Ref* target, engine::CallHandler callback) {
    ++m_iInits;
    m_cbReady = engine::VoidCallback(target, callback);
    m_mapCoid.clear();
    for (const Pack& p : kPacks) m_mapCoid[p.coid] = p.productId;
    for (const Pack& p : kPacks) {
        const std::string gems = p.gems;
        PutProductInfo(p.productId, gems + "宝石", "获得" + gems + "个宝石，可用于游戏内购买各种稀有机车及点卷。", p.price);
    }
    OnProductInfoOk();
}

void MyIapDelegate::PutProductInfo(const std::string& productId, const std::string& name,
                                   const std::string& description, const std::string& price) {
    engine::log("/////productid %s", productId.c_str());
    engine::log("%s", name.c_str());
    engine::log("%s", description.c_str());
    engine::log("%s", price.c_str());
    // A repeated id frees its earlier record, so a pointer from GetProductInfoByCoid must not be
    // kept across another init.
    m_mapProducts[productId].reset(new ProductInfo_t{name, description, price});
}

void MyIapDelegate::OnProductInfoOk() {
    // Set before the callback runs, as that may already ask IsQueryProductFromAppStoreOk.
    m_bQueried = true;
    // The callback may be replaced by a call it makes: take it first.
    engine::VoidCallback ready = m_cbReady;
    if (ready) ready();
    MainPanel* root = UiRoot();
    if (root == nullptr || root->GetBuyGoldPanel() == nullptr) return;
    root->GetBuyGoldPanel()->OnAppStoreRefreshOk();
    if (MarketListUI* market = root->GetmarketListUI()) market->OnAppStoreRefreshOk();
}

std::string MyIapDelegate::GetProductId(int commodityId) const {
    auto it = m_mapCoid.find(commodityId);
    return it != m_mapCoid.end() ? it->second : std::string();
}

// 138 leads to "56baoshi" and from there to its record. An id without a pack gives the shared
// fallback, rewritten on each such call; the caller owns neither.
const ProductInfo_t* MyIapDelegate::GetProductInfoByCoid(int commodityId) {
    auto product = m_mapProducts.find(GetProductId(commodityId));
    if (product != m_mapProducts.end() && product->second != nullptr) return product->second.get();
    _testpi.name = _testpi.description = _testpi.price = "未知";
    return &_testpi;
}

bool MyIapDelegate::Buy(int commodityId, int64_t orderId) {
    const std::string product = GetProductId(commodityId);
    if (product.empty()) {
        engine::log("MyIapDelegate : commodity %d has no pack, order %lld not paid", commodityId,
                    static_cast<long long>(orderId));
        return false;
    }
    JniTavi_Buy(product.c_str(), orderId);
    return true;
}

void MyIapDelegate::OnBuyOk(int64_t orderId) { Report(orderId, true); }

void MyIapDelegate::OnBuyCancel(int64_t orderId) { Report(orderId, false); }

void MyIapDelegate::Report(int64_t orderId, bool paid) {
    engine::log("MyIapDelegate : order %lld %s", static_cast<long long>(orderId), paid ? "paid" : "not paid");
    // Queued even when it could go at once, so it cannot overtake older results.
    m_vKept.emplace_back(orderId, paid);
    ReportKept();
}

void MyIapDelegate::ReportKept() {
    while (!m_vKept.empty()) {
        GamePlayer* player = g_pGamePlayer;
        if (player == nullptr || player->IsPassGuide() != 1 || !player->HasLiveSocket()) return;
        // An order request in flight refuses another: wait for its answer.
        if (player->__fReq("CGTaviOrderOptReq") != nullptr) return;
        // Copied and removed before the request, so a call back into ReportKept cannot send the
        // same result twice. The next turn of the loop checks all conditions anew.
        const std::pair<int64_t, bool> result = m_vKept.front();
        m_vKept.erase(m_vKept.begin());
        player->ReqTaviOrderOpt(result.second ? TAVI_ORDER_OPTTAG_CSSUCCEED : TAVI_ORDER_OPTTAG_CSFAILD,
                                result.first);
    }
}

void MyIapDelegate::OnError(int code, const std::string&) {
    MainPanel* root = UiRoot();
    if (code == 2 && root != nullptr && root->GetBuyGoldPanel() != nullptr) root->GetBuyGoldPanel()->OnAppStoreRefreshOk();
    // The packs are filled again only while they have not been reported ready.
    if (!IsQueryProductFromAppStoreOk()) init();
}
