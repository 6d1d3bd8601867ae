/*
 * Draws and sells one market card whose item may be a part, a train or a word. SetData reads the
 * item's kind, casts it to the matching class and checks the static rows that kind needs; a card
 * that fails becomes empty with kind -1. That check is what lets the drawing and buying code use
 * the rows directly. The kind then steers the rest: the price's currency, what a tap shows, and
 * whether buying asks a question that leads to DoBuy or opens the number input panel.
 */
#include "ui/train/MarketListCellReneerer.h"

#include <string>

#include "app/Globals.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/GamePlayer_social.h"
#include "data/PartData.h"
#include "data/PlayerScreens.h"
#include "data/TrainInstallData.h"
#include "data/TrainMarketData.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/InputNumPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/train/MarketListUI.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

using C = MarketListCellReneerer;
using social::Fmt;

const char* const kGemBackground = "trainshopcard_market.png";

const LabelLook kLabelLook = LabelLook().Color(engine::Color3B(0, 0, 0)).Z(5);

// Null while there is no main panel, so callers that use the market must test it.
MarketListUI* Market() {
    MainPanel* root = UiRoot();
    return root != nullptr ? root->GetmarketListUI() : nullptr;
}

}  // namespace

MarketListCellReneerer* MarketListCellReneerer::create() { return engine::createObject<MarketListCellReneerer>(); }

// Parts reach the card in two ways: as PartData, which carries its row, or as a TrainMarketData
// entry, whose part id is looked up. At most one of m_pPart and m_pTrain is set.
StaticPartBean* MarketListCellReneerer::PartRow() const {
    if (m_pPart != nullptr) return m_pPart->GetSpb();
    return m_pTrain != nullptr ? StaticMgr::GetPart(m_pTrain->getPartID()) : nullptr;
}

// For a part this is the train the part belongs to, so a tap can show train properties for both
// sorts of card.
StaticTrainBean* MarketListCellReneerer::TrainRow() const {
    if (m_bPartMode) {
        StaticPartBean* part = PartRow();
        return part != nullptr ? StaticMgr::GetTrain(part->TrainTypeID) : nullptr;
    }
    return m_pTrain != nullptr ? m_pTrain->GetStb() : nullptr;
}

void MarketListCellReneerer::SetData(int index, void* item) {
    (void)index;
    // Everything drawn from the last item is reset before the new one is read, since the handlers
    // choose by m_iKind and follow these pointers.
    m_pTrain = nullptr;
    m_pPart = nullptr;
    m_pBuy = nullptr;
    m_sName.clear();
    m_iKind = -1;
    m_bPartMode = false;
    CardChrome::Begin(this);
    const char* bg = m_iBgType == 0 ? kGemBackground : CardChrome::kBackground;
    // item must have been stored as an ICellData pointer, because its flag is read before the real
    // class is known.
    auto* data = static_cast<ICellData*>(item);
    if (data != nullptr) {
        m_iKind = data->GetFlag();
        // The flag alone justifies each cast. The range test needs the market kinds to stay
        // consecutive from KIND_TRAIN to KIND_VOUCHER_WORD; an unknown kind sets neither pointer
        // and ends as an empty card.
        if (m_iKind == PartData::KIND_PART)
            m_pPart = static_cast<PartData*>(data);
        else if (m_iKind >= TrainMarketData::KIND_TRAIN && m_iKind <= TrainMarketData::KIND_VOUCHER_WORD)
            m_pTrain = static_cast<TrainMarketData*>(data);
    }
    // Part mode covers the three part kinds, whichever class holds them. It must be set before the
    // rows are fetched, as TrainRow branches on it.
    m_bPartMode = m_iKind == PartData::KIND_PART || m_iKind == TrainMarketData::KIND_GEM_PART ||
                  m_iKind == TrainMarketData::KIND_VOUCHER_PART;
    // A card whose rows are missing shows as an empty place.
    StaticPartBean* part = m_bPartMode ? PartRow() : nullptr;
    StaticTrainBean* train = !m_bPartMode && m_pTrain != nullptr ? m_pTrain->GetStb() : nullptr;
    const bool word = m_pTrain != nullptr && m_iKind == TrainMarketData::KIND_VOUCHER_WORD;
    // This also depends on the order of the kinds: the voucher kinds must lie together, from train
    // to word.
    const bool coupon = m_pTrain != nullptr && m_iKind >= TrainMarketData::KIND_VOUCHER_TRAIN &&
                        m_iKind <= TrainMarketData::KIND_VOUCHER_WORD;
    // Three cases empty the card: no part or train row (a word needs neither), a voucher item
    // without its shop row, and a gem part without its commodity. The order matters: once the
    // first test has passed, m_pTrain is set for the kinds the later tests look at. A null item
    // has no row and fails the first test.
    if ((!word && part == nullptr && train == nullptr) || (coupon && m_pTrain->GetSmssb() == nullptr) ||
        (m_iKind == TrainMarketData::KIND_GEM_PART && StaticMgr::GetCommodity(m_pTrain->getPartCoid()) == nullptr)) {
        m_pTrain = nullptr;
        m_pPart = nullptr;
        // Kind -1 makes OnClickThis return and sends both buying switches to their default.
        m_iKind = -1;
        m_bPartMode = false;
        CardChrome::Empty(this, bg);
        return;
    }
    CardChrome::Background(this, this, &C::OnClickThis, bg);
    if (engine::Sprite* slip = engine::Sprite::createWithSpriteFrameName("traingaragecellmarket1_slip.png")) {
        slip->setPosition(0.f, 0.f);
        addChild(slip, 2);
    }
    // A word has neither part nor train row, so it is drawn here from its word type and shop
    // price, and m_sName stays empty.
    if (word) {
        if (engine::Sprite* pic =
                engine::Sprite::createWithSpriteFrameName(Fmt("newyearword%d.png", m_pTrain->getWordType()))) {
            pic->setPosition(0.f, 10.f);
            addChild(pic, 4);
        }
        AddPrice(Fmt("%d购物券", m_pTrain->GetSmssb()->Price).c_str());
    } else if (m_bPartMode) {
        DrawPart(part);
    } else {
        DrawTrain(train);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pBuy = MyButton::create("restart_up.png", "restart_down.png", this, engine::handler(&C::OnClickBuy));
    if (m_pBuy != nullptr) {
        m_pBuy->SetText("购买", FN_HAIBAO, 24, 2);
        m_pBuy->setPosition(91.f, -47.f);
        menu->addChild(m_pBuy);
    }
}

void MarketListCellReneerer::AddPrice(const char* text) {
    MyLabelTTF* price = PlaceBoxLabel(this, text, engine::Vec2(-40.f, -55.f), engine::Size(180.f, 20.f),
                                      kLabelLook.Sized(18).Color(engine::Color3B(255, 255, 0)));
    price->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
}

void MarketListCellReneerer::DrawPart(StaticPartBean* row) {
    m_sName = row->Name;
    PlaceBoxLabel(this, row->Name, engine::Vec2(-40.f, -35.f), engine::Size(180.f, 20.f), kLabelLook.Sized(18));
    PlaceBoxLabel(this, "点击查看属性", engine::Vec2(60.f, 58.f), engine::Size(180.f, 16.f),
                  kLabelLook.Sized(14).Color(engine::Color3B(0, 96, 156)));
    // Just three kinds reach this method, so the last branch is the voucher part. The commodity
    // and shop rows are used without a test because SetData has checked them.
    if (m_iKind == PartData::KIND_PART)
        AddPrice(Fmt("%d点卷", row->TokenValue).c_str());
    else if (m_iKind == TrainMarketData::KIND_GEM_PART)
        AddPrice(Fmt("%d宝石", StaticMgr::GetCommodity(m_pTrain->getPartCoid())->Price).c_str());
    else
        AddPrice(Fmt("%d购物券", m_pTrain->GetSmssb()->Price).c_str());
    CardChrome::PartIcon(this, row->PartID, 40.f, -25.f);
    // The order is head, body, engine, blueprints. Without a player, a depot or an entry for this
    // train type the counts stay 0.
    int counts[4] = {0, 0, 0, 0};
    GamePlayer* player = g_pGamePlayer;
    DepotData* depot = player != nullptr ? player->GetDepotData() : nullptr;
    if (const TrainInstallData* held = depot != nullptr ? depot->GetTrainInstallDataByTrainTypeID(row->TrainTypeID)
                                                        : nullptr) {
        counts[0] = held->GetCurHeadPartDataNum();
        counts[1] = held->GetCurBodyPartDataNum();
        counts[2] = held->GetCurEnginePartDataNum();
        counts[3] = held->GetCurBlueprintsPartDataNum();
    }
    CardChrome::PartCounts(this, counts, -90.f, 40.f, true);
}

void MarketListCellReneerer::DrawTrain(StaticTrainBean* row) {
    m_sName = row->Name;
    PlaceBoxLabel(this, row->Name, engine::Vec2(-40.f, -35.f), engine::Size(180.f, 20.f), kLabelLook.Sized(18));
    PlaceBoxLabel(this, "点击查看属性", engine::Vec2(60.f, 58.f), engine::Size(180.f, 16.f),
                  kLabelLook.Sized(14).Color(engine::Color3B(0, 96, 156)));
    // The voucher price comes first, even if the train also has a gem price. Otherwise a gem price
    // above 0 wins: gems 0 and tokens 500 show "500点卷", gems 30 and tokens 500 show "30宝石".
    // OnClickBuy uses the same gem test, so the two must change together.
    if (m_iKind == TrainMarketData::KIND_VOUCHER_TRAIN)
        AddPrice(Fmt("%d购物券", m_pTrain->GetSmssb()->Price).c_str());
    else if (row->GemPrice > 0)
        AddPrice(Fmt("%d宝石", row->GemPrice).c_str());
    else
        AddPrice(Fmt("%d点卷", row->TokenPrice).c_str());
    CardChrome::TrainIcon(this, row->TrainTypeID, 0.f, -25.f);
}

void MarketListCellReneerer::OnClickThis(engine::Ref*) {
    // Empty cards and words have no train to show.
    if (m_iKind < 0 || m_iKind == TrainMarketData::KIND_VOUCHER_WORD) return;
    MarketListUI* market = Market();
    StaticTrainBean* row = TrainRow();
    if (market == nullptr || row == nullptr) return;
    // The card's place relative to the list centre.
    const engine::Vec2 at = getPosition();
    market->ShowTrainPropInfo(row, at.x, at.y, m_bPartMode);
}

// Token and voucher items ask first and continue in DoBuy. Gem items open the number input panel
// instead and don't pass through DoBuy. An empty card plays the click sound and does nothing more.
void MarketListCellReneerer::OnClickBuy(engine::Ref*) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    switch (m_iKind) {
        case PartData::KIND_PART: {
            StaticPartBean* row = PartRow();
            if (row != nullptr) ConfirmStep::Ask(this, Fmt("你确认要花费%d点卷购买%s吗?", row->TokenValue, row->Name.c_str()), &C::DoBuy);
            return;
        }
        case TrainMarketData::KIND_VOUCHER_TRAIN:
        case TrainMarketData::KIND_VOUCHER_PART:
        case TrainMarketData::KIND_VOUCHER_WORD: {
            const StaticMoneyScoreShopBean* row = m_pTrain->GetSmssb();
            ConfirmStep::Ask(this, Fmt("你确认要花费%d购物券兑换%s吗?", row->Price, row->Name.c_str()), &C::DoBuy);
            return;
        }
        case TrainMarketData::KIND_GEM_PART:
            // A gem part is passed by its commodity id with 0 for the train type; the gem train
            // below does the reverse.
            if (root != nullptr)
                root->OnShowInputNumPanel(InputNumPanel::InputNum_Type_BuyPart, Market(), 0, m_pTrain->getPartCoid());
            return;
        case TrainMarketData::KIND_TRAIN: {
            StaticTrainBean* row = m_pTrain->GetStb();
            // The return applies even without a main panel, so a gem-priced train never reaches
            // the token question.
            if (row->GemPrice > 0) {
                if (root != nullptr)
                    root->OnShowInputNumPanel(InputNumPanel::InputNum_Type_BuyTrain, Market(), row->TrainTypeID, 0);
                return;
            }
            ConfirmStep::Ask(this, Fmt("你确认要花费%d点卷购买%s吗?", row->TokenPrice, row->Name.c_str()), &C::DoBuy);
            return;
        }
        default:
            return;
    }
}

// Has a case for each kind that OnClickBuy asks about, and picks by the card's kind when the
// answer comes. A gem part falls to the default.
void MarketListCellReneerer::DoBuy(engine::Ref*) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    switch (m_iKind) {
        case PartData::KIND_PART:
            if (StaticPartBean* row = PartRow()) player->ReqBuyPart(row->PartID, 0, 1);
            return;
        case TrainMarketData::KIND_VOUCHER_TRAIN:
        case TrainMarketData::KIND_VOUCHER_PART:
        case TrainMarketData::KIND_VOUCHER_WORD:
            // One request covers all three voucher kinds, since the shop index alone names the
            // item.
            player->reqMoneyScoreBuy(m_pTrain->GetSmssb()->ShopIdx);
            return;
        case TrainMarketData::KIND_TRAIN:
            // OnClickBuy asks only about trains without a gem price, so from there this is a token
            // purchase.
            player->ReqBuyTrain(m_pTrain->GetStb()->TrainTypeID, 1, 0);
            return;
        default:
            return;
    }
}
