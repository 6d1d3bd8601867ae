/*
 * Turns one log row into a sentence and draws it as a single label. The row's flag carries both
 * the shop and the direction: it picks the goods table for the name and the wording of the line.
 * GiftLogPanel sets that flag and lends the Entry behind it, which SetData reads at once and does
 * not keep.
 */
#include "ui/shop/GiftLogCellRenderer.h"

#include <cstdio>

#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "ui/common/LabelLook.h"
#include "ui/shop/GiftLogPanel.h"
#include "ui/shop/GiftShopNames.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// The shop a log row's flag belongs to.
int ShopOfFlag(int flag) {
    // Give and receive flags of one shop lead to the same goods table; the daily recharge flags
    // have no case and take the default.
    switch (flag) {
        case TLDFLAG_VIPGIFT_GIVE:
        case TLDFLAG_VIPGIFT_RECEIVE: return TLDFLAG_VIPGIFT_SHOP;
        case TLDFLAG_TASKGIFT_GIVE:
        case TLDFLAG_TASKGIFT_RECEIVE: return TLDFLAG_TASKGIFT_SHOP;
        case TLDFLAG_RECHARGE_GIVE:
        case TLDFLAG_RECHARGE_RECEIVE: return TLDFLAG_RECHARGEGIFT_SHOP;
        default: return TLDFLAG_RECHARGEDAILYGIFT_SHOP;
    }
}

std::string Line(const char* pattern, const std::string& date, const std::string& name, int other, bool otherFirst) {
    char text[512];
    // The arguments must follow the order of the pattern's %s and %d. A pattern without %d is
    // fine, as printf ignores surplus arguments.
    if (otherFirst)
        std::snprintf(text, sizeof text, pattern, date.c_str(), other, name.c_str());
    else
        std::snprintf(text, sizeof text, pattern, date.c_str(), name.c_str(), other);
    return text;
}

}  // namespace

GiftLogCellRenderer* GiftLogCellRenderer::create() { return engine::createObject<GiftLogCellRenderer>(); }

std::string GiftLogCellRenderer::LineOf(int flag, int goodsId, int otherPlayer, double dt, int own) {
    std::string date;
    Func::FmtDtDm2(static_cast<int64_t>(dt), date);
    const std::string name = giftshops::GoodsName(ShopOfFlag(flag), goodsId);
    const bool task = flag == TLDFLAG_TASKGIFT_GIVE || flag == TLDFLAG_TASKGIFT_RECEIVE;
    const bool given = flag == TLDFLAG_VIPGIFT_GIVE || flag == TLDFLAG_TASKGIFT_GIVE || flag == TLDFLAG_RECHARGE_GIVE ||
                       flag == TLDFLAG_RECHARGEDAILY_GIVE;
    // A row that names the player himself is a purchase, whichever tab it is on. Task goods skip
    // this test and read as given or received.
    if (!task && otherPlayer == own) return Line("%s 您购买了“%s”", date, name, 0, false);
    if (given) return Line("%s 您将“%s”赠送给(公司:%d)", date, name, otherPlayer, false);
    return Line("%s (公司:%d)将“%s”赠送给您", date, name, otherPlayer, true);
}

void GiftLogCellRenderer::SetData(int index, void* item) {
    (void)index;
    // A cell can be handed another row, so the old label goes first; a null row then leaves the
    // cell blank.
    removeAllChildrenWithCleanup(true);
    auto* data = static_cast<TopListData*>(item);
    if (data == nullptr || data->GetData() == nullptr) return;
    const auto* entry = static_cast<const GiftLogPanel::Entry*>(data->GetData());
    const int own = g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr
                        ? g_pGamePlayer->GetPlayerInfo()->GetPlayerID()
                        : 0;
    PlaceBoxLabel(this, LineOf(data->GetFlag(), entry->goodsId, entry->player, entry->dt, own), engine::Vec2(0.f, 0.f),
                  engine::Size(530.f, 39.f), kText.Sized(16).Align(1));
}
