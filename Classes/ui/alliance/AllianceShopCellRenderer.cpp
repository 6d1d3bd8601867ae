/*
 * Draws one shop row as a train card and carries a purchase from the tap to the request. SetData
 * rebuilds the card for a row and keeps the raw row pointer, which the later taps read, so the row
 * has to outlive its use by the card. The stock comes from the alliance window and not from the
 * row. A tap on the buy button only opens a question; DoBuy, handed to ConfirmStep as the answer's
 * callback, sends the request.
 */
#include "ui/alliance/AllianceShopCellRenderer.h"

#include <cstdint>
#include <string>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"

using namespace alliancescreens;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

AllianceShopCellRenderer* AllianceShopCellRenderer::create() {
    return engine::createObject<AllianceShopCellRenderer>();
}

AllianceShopCellRenderer::~AllianceShopCellRenderer() {
    // The message box may still have this cell as the target of an open question; dropping it
    // keeps a later answer from reaching a destroyed cell.
    if (MyMsgBox* box = MsgBox()) box->DropTarget(this);
}

void AllianceShopCellRenderer::onEnter() { ICellRenderer::onEnter(); }

StaticTrainBean* AllianceShopCellRenderer::TrainOf(const StaticAllianceStationFightStoreBean* row) {
    if (row == nullptr) return nullptr;
    const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(row->AwardGroup);
    // Only the first award counts, and any further ones in the group are ignored. A missing, empty
    // or null-headed list ends here, before At(0) is dereferenced.
    if (awards == nullptr || awards->Empty() || awards->At(0) == nullptr) return nullptr;
    return StaticMgr::GetTrain(awards->At(0)->ItemTypeID);
}

int64_t AllianceShopCellRenderer::GoldPrice(const StaticAllianceStationFightStoreBean& row) {
    // The cast comes before the multiplication so that the product is computed in 64 bits: a row
    // price of 300000 gives 3,000,000,000, which a 32-bit int cannot hold.
    return static_cast<int64_t>(row.GoldPrice) * 10000;
}

std::string AllianceShopCellRenderer::BuyQuestion(const StaticAllianceStationFightStoreBean& row,
                                                  const StaticTrainBean* train) {
    // The price goes through the same GoldPrice and formatToE as the card's label, so question and
    // card show the same figure. A null train leaves the quotes empty.
    std::string gold;
    Func::formatToE(GoldPrice(row), gold);
    return Fmt("你确认要购买“%s”吗？\n花费:%s金币，%d荣誉值", train != nullptr ? train->Name.c_str() : "",
               gold.c_str(), row.HonourPrice);
}

void AllianceShopCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    CardChrome::Begin(this);
    m_pItem = static_cast<StaticAllianceStationFightStoreBean*>(item);
    // Cleared before the null check, so that a cell given no item does not keep the train and
    // buttons of its previous one.
    m_pTrain = nullptr;
    m_pBuyButton = nullptr;
    m_pCardButton = nullptr;
    if (m_pItem == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    m_pTrain = TrainOf(m_pItem);
    m_pCardButton = CardChrome::Background(this, this, &AllianceShopCellRenderer::OnClickThis);
    if (m_pTrain != nullptr) CardChrome::TrainIcon(this, m_pTrain->TrainTypeID, 0.f, 10.f);
    MyLabelTTF* hint = PlaceBoxLabel(this, "点击查看属性", engine::Vec2(-60.f, 60.f), engine::Size(118.f, 20.f),
                                     kText.Sized(16).Color(kWhite));
    if (hint != nullptr) hint->SetStoke(kBlack, 1, 255);
    AllianceDetailPanel* window = UiRoot() != nullptr ? UiRoot()->GetallianceDetailPanel() : nullptr;
    // Without the alliance window the stock counts as 0, which also disables the buy button below.
    const int stock = window != nullptr ? window->getGoodsNum(m_pItem->ID) : 0;
    MyLabelTTF* left = PlaceLabel(this, Fmt("剩余：%d个", stock), engine::Vec2(70.f, 60.f),
                                  kText.Sized(18).Font(FN_HAIBAO).Color(kWhite));
    if (left != nullptr) left->SetStoke(kBlack, 1, 255);
    std::string gold;
    Func::formatToE(GoldPrice(*m_pItem), gold);
    PlaceLabel(this, gold + "金币", engine::Vec2(-70.f, -45.f), kText.Sized(18).Color(kBlack));
    PlaceLabel(this, Fmt("%d荣誉值", m_pItem->HonourPrice), engine::Vec2(-70.f, -62.f), kText.Sized(18).Color(kBlack));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    m_pBuyButton = AddTo(menu,
                         MyButton::create("restart_up.png", "restart_down.png", this,
                                          engine::handler(&AllianceShopCellRenderer::OnClickBuy)),
                         80.f, -52.f);
    if (m_pBuyButton != nullptr) {
        m_pBuyButton->SetText("购买", FN_HAIBAO, 24, 0);
        m_pBuyButton->setEnabled(stock > 0);
    }
}

void AllianceShopCellRenderer::OnClickThis(engine::Ref*) {
    AllianceDetailPanel* window = UiRoot() != nullptr ? UiRoot()->GetallianceDetailPanel() : nullptr;
    // A row without a known train still gets its card button, but a tap on it does nothing.
    if (window == nullptr || m_pTrain == nullptr) return;
    window->ShowTrainPropInfo(m_pTrain, getPosition().x, getPosition().y);
}

void AllianceShopCellRenderer::OnClickBuy(engine::Ref*) {
    if (m_pItem == nullptr) return;
    ConfirmStep::Ask(this, BuyQuestion(*m_pItem, m_pTrain), &AllianceShopCellRenderer::DoBuy);
    SoundFactory::OnBtnClick();
}

void AllianceShopCellRenderer::DoBuy(engine::Ref*) {
    // Runs after the question, so item and player are checked again here. Only the row's ID is
    // sent; the card itself is not changed.
    if (m_pItem != nullptr && g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceStoreBuyGood(m_pItem->ID);
}
