/*
 * Draws one order as a row of four labels: order number, product name, state and date. SetData
 * clears the cell, keeps a pointer to the order and builds the labels anew, with StateText and
 * DateText supplying two of the texts.
 */
#include "ui/shop/TaviOrderCellRenderer.h"

#include "app/MyIapDelegate.h"
#include "data/TaviOrderData.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

TaviOrderCellRenderer* TaviOrderCellRenderer::create() { return engine::createObject<TaviOrderCellRenderer>(); }

// Any status other than the two dispatch results reads as still in progress, including values
// unknown here.
const char* TaviOrderCellRenderer::StateText(int status) {
    switch (status) {
        case TAVI_ORDER_SHOWTAG_DISPATCHED: return "发货完成";
        case TAVI_ORDER_SHOWTAG_DISPATCHED_ERR: return "发货失败请联系客服";
        default: return "交易进行中……";
    }
}

std::string TaviOrderCellRenderer::DateText(double addedMs) {
    std::string out;
    // The cast drops any fraction of the time value before formatting.
    Func::FmtDDm(static_cast<int64_t>(addedMs), out, "%m/%d %H:%M");
    return out;
}

void TaviOrderCellRenderer::SetData(int index, void* item) {
    // A cell can be filled again, so the old labels go first; a null item then leaves it empty.
    removeAllChildrenWithCleanup(true);
    m_pShownOrder = static_cast<const CGTaviOrderListElement*>(item);
    if (m_pShownOrder == nullptr) return;
    const CGTaviOrderListElement& order = *m_pShownOrder;
    // Rows alternate: index 0 is black, 1 yellow, 2 black.
    const engine::Color3B colour = index % 2 == 1 ? engine::Color3B(255, 255, 0) : engine::Color3B(0, 0, 0);
    const engine::Size box(100.f, 20.f);
    const std::string id = std::to_string(static_cast<long long>(TaviOrderData::IdOf(order.GetOrderID())));
    PlaceBoxLabel(this, id, engine::Vec2(-205.f, 0.f), box, kText.Sized(18).Color(colour).Align(1));
    // A missing delegate and an unknown product both end in the fallback name.
    const ProductInfo_t* product =
        MyIapDelegate::shared() != nullptr ? MyIapDelegate::shared()->GetProductInfoByCoid(order.GetCoid()) : nullptr;
    PlaceBoxLabel(this, product != nullptr ? product->name.c_str() : "未知", engine::Vec2(-95.f, 0.f), box,
                  kText.Sized(18).Color(colour).Align(1));
    // A failed order turns only its state label red; the other labels keep the row colour.
    const bool failed = order.GetStatus() == TAVI_ORDER_SHOWTAG_DISPATCHED_ERR;
    PlaceBoxLabel(this, StateText(order.GetStatus()), engine::Vec2(68.f, 0.f), engine::Size(180.f, 20.f),
                  kText.Sized(18).Color(failed ? engine::Color3B(255, 0, 0) : colour).Align(1));
    PlaceBoxLabel(this, DateText(order.GetAdded()), engine::Vec2(207.f, 0.f), box,
                  kText.Sized(18).Color(colour).Align(1));
}
