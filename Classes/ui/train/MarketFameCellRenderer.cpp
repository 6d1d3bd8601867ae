/*
 * Draws one fame-store card from a server element and its static row, and handles its taps.
 * SetData resolves the product id to the row and either leaves both pointers set or clears both,
 * so the handlers need to test just the row. Whether the row names a part decides the picture
 * source, the hint and whether the whole card can be tapped. Buying goes from OnClickBuy through a
 * question to DoBuy.
 */
#include "ui/train/MarketFameCellRenderer.h"

#include <string>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/GamePlayer_social.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/ScreenFrame.h"
#include "ui/train/MarketListUI.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = MarketFameCellRenderer;
using social::Fmt;

// The PartID value of products that aren't parts; SetData and OnClickThis must use the same test.
const int kNotAPart = -1;

// A part picture named by the table: a plain file name under
// "pic/part_icon/" (a name that climbs out of it shows the stand-in).
engine::Sprite* PartPicture(const std::string& name) {
    // An empty name or a picture that can't be loaded also ends at part_0. The result can still be
    // null if that one fails too, so the caller tests it.
    engine::Sprite* pic = nullptr;
    if (!name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos)
        pic = ScreenFrame::Picture("pic/part_icon/" + name);
    return pic != nullptr ? pic : ScreenFrame::Picture("pic/part_icon/part_0.png");
}

}  // namespace

MarketFameCellRenderer* MarketFameCellRenderer::create() { return engine::createObject<MarketFameCellRenderer>(); }

void MarketFameCellRenderer::SetData(int index, void* item) {
    (void)index;
    // item must point to a CGFameElement or be null. The old row and button are dropped first, so
    // a card that turns out empty keeps nothing from its last product.
    m_pElement = static_cast<CGFameElement*>(item);
    m_pRow = nullptr;
    m_pBuy = nullptr;
    CardChrome::Begin(this);
    // The id is compared and looked up as unsigned, so ids above 32767 don't turn negative.
    if (m_pElement != nullptr && static_cast<unsigned short>(m_pElement->GetProductID()) != NetInvalidID)
        m_pRow = StaticMgr::GetFameStore(static_cast<unsigned short>(m_pElement->GetProductID()));
    if (m_pRow == nullptr) {
        m_pElement = nullptr;
        CardChrome::Empty(this);
        return;
    }
    const bool part = m_pRow->PartID != kNotAPart;
    if (part)
        CardChrome::Background(this, this, &C::OnClickThis);
    else
        CardChrome::Background(this);

    MyLabelTTF* name = MyLabelTTF::createL(m_pRow->Text.c_str(), FN_HEITI, 18, engine::Size(180.f, 20.f), 0, 1);
    name->SetColor(engine::Color3B(0, 0, 0));
    name->setPosition(-40.f, -35.f);
    addChild(name, 5);
    MyLabelTTF* price = MyLabelTTF::createL(Fmt("%d声望", m_pRow->FamePrice).c_str(), FN_HEITI, 18,
                                            engine::Size(180.f, 20.f), 0, 1);
    price->SetColor(engine::Color3B(255, 255, 0));
    price->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
    price->setPosition(-40.f, -55.f);
    addChild(price, 5);

    // Name holds a picture name here, while the visible title is Text: a file for parts, a sprite
    // frame for other products.
    engine::Sprite* pic = part ? PartPicture(m_pRow->Name) : engine::Sprite::createWithSpriteFrameName(m_pRow->Name);
    if (pic != nullptr) {
        pic->setPosition(0.f, 10.f);
        addChild(pic, 4);
    }
    if (part) {
        MyLabelTTF* hint = MyLabelTTF::create("点击查看属性", FN_HEITI, 14);
        hint->SetColor(engine::Color3B(0, 96, 156));
        hint->setPosition(60.f, 58.f);
        addChild(hint, 5);
    }

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pBuy = MyButton::create("restart_up.png", "restart_down.png", this, engine::handler(&C::OnClickBuy));
    if (m_pBuy != nullptr) {
        m_pBuy->SetText("兑换", FN_HAIBAO, 24, 2);
        m_pBuy->setPosition(91.f, -47.f);
        // The button stays on the card after a purchase but is disabled once GetHasBuy is not 0.
        m_pBuy->setEnabled(m_pElement->GetHasBuy() == 0);
        menu->addChild(m_pBuy);
    }
}

// Goes from the part to its train type and then to the train's row, and does nothing if a link is
// missing. The card's own position is passed along with the train.
void MarketFameCellRenderer::OnClickThis(engine::Ref*) {
    if (m_pRow == nullptr || m_pRow->PartID == kNotAPart) return;
    MainPanel* root = UiRoot();
    MarketListUI* market = root != nullptr ? root->GetmarketListUI() : nullptr;
    const StaticPartBean* part = StaticMgr::GetPart(m_pRow->PartID);
    StaticTrainBean* train = part != nullptr ? StaticMgr::GetTrain(part->TrainTypeID) : nullptr;
    if (market == nullptr || train == nullptr) return;
    const engine::Vec2 at = getPosition();
    market->ShowTrainPropInfo(train, at.x, at.y, false);
}

void MarketFameCellRenderer::OnClickBuy(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pRow == nullptr) return;
    ConfirmStep::Ask(this, Fmt("你确认要花费%d声望购买吗？", m_pRow->FamePrice), &C::DoBuy);
}

// The row is tested again because SetData may have cleared it while the question was open.
void MarketFameCellRenderer::DoBuy(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_pRow != nullptr) g_pGamePlayer->ReqBuyFameProduct(m_pRow->ProductID);
}
