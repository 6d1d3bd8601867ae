/*
 * Translates between the numbers that identify the four gift shops and looks up their goods. A log
 * kind leads to a shop kind through ShopOfLog, and a shop kind with a goods id leads to a name
 * through GoodsName; GiveFlag and ReceiveFlag turn the same log kind into row flags. Nothing is
 * stored here, so the calls may come in any order.
 */
#include "ui/shop/GiftShopNames.h"

#include "data/TopListData.h"
#include "base/Log.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"

namespace giftshops {

namespace {

// Lets GoodsName treat a null table like a missing row.
template <class Bean>
const Bean* Row(const KeyVector<Bean>* table, int id) {
    return table != nullptr ? table->Get(id) : nullptr;
}

}  // namespace

int ShopOfLog(int logKind) {
    switch (logKind) {
        case GIFTLOG_TYPE_VIP: return TLDFLAG_VIPGIFT_SHOP;
        case GIFTLOG_TYPE_RECHARGE: return TLDFLAG_RECHARGEGIFT_SHOP;
        case GIFTLOG_TYPE_RECHARGEDAILY: return TLDFLAG_RECHARGEDAILYGIFT_SHOP;
        case GIFTLOG_TYPE_TASK: return TLDFLAG_TASKGIFT_SHOP;
        default: return -1;
    }
}

std::string GoodsName(int shopKind, int goodsId) {
    switch (shopKind) {
        case TLDFLAG_VIPGIFT_SHOP:
            if (const auto* row = Row(StaticMgr::GetVipGiftKv(), goodsId)) return row->Text7;
            break;
        case TLDFLAG_RECHARGEGIFT_SHOP:
            if (const auto* row = Row(StaticMgr::GetRechargeShopKv(), goodsId)) return row->Text5;
            break;
        case TLDFLAG_RECHARGEDAILYGIFT_SHOP:
            if (const auto* row = Row(StaticMgr::GetRechargeDailyShopKv(), goodsId)) return row->Text7;
            break;
        case TLDFLAG_TASKGIFT_SHOP:
            if (const auto* row = StaticMgr::GetTaskGiftShopBean(goodsId)) return row->Name;
            break;
        default: break;
    }
    // Reached for an unknown shop kind as well as for a missing row.
    engine::log("giftshops : no goods %d in the table of shop %d", goodsId, shopKind);
    return std::string();
}

// An unknown log kind counts as a task gift here, while ShopOfLog answers -1 for it.
int GiveFlag(int logKind) {
    switch (logKind) {
        case GIFTLOG_TYPE_VIP: return TLDFLAG_VIPGIFT_GIVE;
        case GIFTLOG_TYPE_RECHARGE: return TLDFLAG_RECHARGE_GIVE;
        case GIFTLOG_TYPE_RECHARGEDAILY: return TLDFLAG_RECHARGEDAILY_GIVE;
        default: return TLDFLAG_TASKGIFT_GIVE;
    }
}

// Relies on each received flag being numbered one above its given flag.
int ReceiveFlag(int logKind) { return GiveFlag(logKind) + 1; }

}  // namespace giftshops
