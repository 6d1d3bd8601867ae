/*
 * Shows the player's payment orders in a one-page list and reads them again from the player's data
 * on each OnShow. The controls are built once, on entering the scene; Refresh then hands the list
 * at most nine order pointers, and the list gets its row cells from Create. A close click goes to
 * the UI root instead of hiding the panel here, and the cells are cleared once the flight out has
 * ended.
 */
#include "ui/shop/TaviOrderListUI.h"

#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/TaviOrderData.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/shop/TaviOrderCellRenderer.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

TaviOrderListUI* TaviOrderListUI::create() { return engine::createObject<TaviOrderListUI>(); }

bool TaviOrderListUI::init() {
    if (!FlyPanel::init()) return false;
    setName("TaviOrderListUI");
    return true;
}

ICellRenderer* TaviOrderListUI::Create() { return TaviOrderCellRenderer::create(); }

void TaviOrderListUI::onEnter() {
    FlyPanel::onEnter();
    // The list doubles as the built flag, so entering the scene again adds no second set of
    // controls.
    if (m_pList == nullptr) Build();
}

void TaviOrderListUI::Build() {
    ScreenFrame* frame = ScreenFrame::create("账单查询", engine::Vec2(793.f, 515.f));
    if (frame != nullptr) {
        frame->SetOnClose(this, &TaviOrderListUI::OnClickClose);
        addChild(frame, 5);
        // This frame's inner picture sits a little lower than the usual one.
        for (engine::Node* child : frame->getChildren())
            if (child->getZOrder() == 1 && dynamic_cast<engine::Sprite*>(child) != nullptr) child->setPositionY(292.f);
    }
    const struct {
        const char* text;
        float x;
    } heads[] = {{"订单编号", 275.f}, {"商品名称", 385.f}, {"订单状态", 508.f}, {"日期时间", 685.f}};
    for (const auto& h : heads)
        PlaceBoxLabel(this, h.text, engine::Vec2(h.x, 437.f), engine::Size(100.f, 30.f), kText.Sized(24).Align(1));
    PlaceBoxLabel(this, "注：订单只保留最近9条，如有异常请及时联系客服！", engine::Vec2(305.f, 65.f),
                  engine::Size(233.f, 60.f), kText.Sized(18));
    // Nine rows of 28 are 252 high and 530 wide; half of each, 126 and 265, is taken off the
    // centre below, which gives (215, 169).
    m_pList = MyPageList::Create(9, 1, engine::Size(530.f, 28.f), this, false, nullptr, nullptr);
    if (m_pList != nullptr) {
        // (480, 295) is the centre of the rows.
        m_pList->setPosition(480.f - 265.f, 295.f - 126.f);
        addChild(m_pList, 10);
    }
    Func::AdjustPos(this, true);
    Refresh();
}

void TaviOrderListUI::Refresh() {
    if (m_pList == nullptr || g_pGamePlayer == nullptr || g_pGamePlayer->GetMod() == nullptr) return;
    std::vector<CGTaviOrderListElement*> orders;
    g_pGamePlayer->GetMod()->GetListVec(orders);
    // Only the nine newest are kept on the screen; there is no paging.
    if (orders.size() > 9) orders.resize(9);
    m_pList->SetData(std::vector<void*>(orders.begin(), orders.end()));
}

// The orders are read again even if the panel is already open; only the flight is skipped then.
void TaviOrderListUI::OnShow() {
    Refresh();
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
}

void TaviOrderListUI::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void TaviOrderListUI::FlyOutEndHandler(engine::Node* node) {
    FlyPanel::FlyOutEndHandler(node);
    // If the panel was shown again during its flight out, the flag is set once more and the rows
    // stay.
    if (!IsShow() && m_pList != nullptr) m_pList->ClearCells();
}

void TaviOrderListUI::OnClickClose(engine::Ref*) {
    // The frame plays the close sound; this screen's close clicks as well.
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnHideTaviOrderListUI();
}
