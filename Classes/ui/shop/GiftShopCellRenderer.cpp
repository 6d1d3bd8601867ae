#include "ui/shop/GiftShopCellRenderer.h"

#include <algorithm>
#include <cstdio>

#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/compete/CompeteUi.h"
#include "ui/shop/BuyGoldPanel.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = GiftShopCellRenderer;

MainPanel* UI() { return g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr; }

std::string Fmt(const char* pattern, long long v) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

// A confirmed purchase keeps the goods by value: the card that asked may be
// gone (its list rebuilt by a notice) when the answer comes.
class GiftBuyStep : public engine::Node {
public:
    static GiftBuyStep* create(int kind, int goodsId) {
        GiftBuyStep* step = engine::createObject<GiftBuyStep>();
        if (step != nullptr) {
            step->m_iKind = kind;
            step->m_iGoodsId = goodsId;
        }
        return step;
    }
    void DoBuy(engine::Ref*) {
        engine::CalleeGuard keep(this);
        if (GamePlayer* player = g_pGamePlayer) {
            switch (m_iKind) {
                case TLDFLAG_VIPGIFT_SHOP: player->reqVipGiftBuy(m_iGoodsId, 0); break;
                case TLDFLAG_RECHARGEGIFT_SHOP: player->reqRechargeGiftBuy(m_iGoodsId, 0); break;
                case TLDFLAG_RECHARGEDAILYGIFT_SHOP: player->reqRechargeDailyGiftBuy(m_iGoodsId, 0); break;
                case TLDFLAG_CELE_SHOP: player->reqBuyCeleGoods(m_iGoodsId); break;
                case TLDFLAG_WORLDCELE_SHOP: player->reqBuyWorldCeleGoods(m_iGoodsId); break;
                default: break;
            }
        }
        removeFromParentAndCleanup(true);
    }

private:
    int m_iKind = 0;
    int m_iGoodsId = 0;
};

}  // namespace

GiftShopCellRenderer* GiftShopCellRenderer::create() { return engine::createObject<GiftShopCellRenderer>(); }

bool GiftShopCellRenderer::IdFits(int goodsId) {
    if (goodsId >= 0 && goodsId < 32768) return true;
    engine::log("GiftShopCellRenderer : goods %d does not fit the request, not sent", goodsId);
    return false;
}

void GiftShopCellRenderer::SetData(int index, void* item) {
    (void)index;
    CardChrome::Begin(this);
    m_pBuy = m_pSend = nullptr;
    m_pPropTrain = nullptr;
    m_bPropIsPart = false;
    m_sConfirmExtra.clear();
    m_sGoodsName.clear();
    m_sRemain.clear();
    m_iShopKind = -1;
    auto* data = static_cast<TopListData*>(item);
    if (data == nullptr || data->GetData() == nullptr || g_pGamePlayer == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    m_iShopKind = data->GetFlag();
    int limit = 0, bought = 0, awardGroup = 0;
    bool can = false, buyButton = true;
    std::string condition, price;
    const char* buyCaption = "购买";
    std::string icon;
    if (m_iShopKind == TLDFLAG_RECHARGEGIFT_SHOP) {
        const auto* row = static_cast<const StaticRechargeShopBean*>(data->GetData());
        BuyGoldPanel* host = UI() != nullptr ? UI()->GetBuyGoldPanel() : nullptr;
        m_iGoodsId = row->ID;
        m_sGoodsName = row->Text5;
        icon = row->Text4;
        limit = row->Limit;
        awardGroup = row->AwardGroupID;
        bought = host != nullptr ? host->getRechargeGoodsBuyNum(m_iGoodsId) : 0;
        condition = Fmt("累计充值：%lld", row->Recharge);
        can = host != nullptr && host->checkRechargeGoodsCanBuy(row->Recharge, m_iGoodsId, 0);
        buyCaption = "兑换";
    } else if (m_iShopKind == TLDFLAG_TASKGIFT_SHOP) {
        const auto* row = static_cast<const StaticTaskGiftShopBean*>(data->GetData());
        const CGTaskTlsRes* tls = g_pGamePlayer->getTaskTls();
        m_iGoodsId = row->ID;
        m_sGoodsName = row->Name;
        limit = row->Limit;
        awardGroup = row->AwardGroupID;
        bought = g_pGamePlayer->getTaskGiftNumByIdx(m_iGoodsId);
        std::string e;
        Func::formatToE(row->Price, e);
        price = "兑换券：\n" + e;
        m_sConfirmExtra = "\n花费：" + price;
        const bool open = tls != nullptr && tls->GetRes() == 0;
        if (!open) bought = limit;  // an event in error shows nothing left
        can = open && tls->GetGiftscore() >= row->Price;
        buyButton = false;
    } else {
        // The welfare and celebration shops draw their own goods.
        engine::log("GiftShopCellRenderer : shop kind %d has no host here", m_iShopKind);
        CardChrome::Empty(this);
        return;
    }
    const int remain = std::max(0, limit - bought);
    can = can && remain >= 1;
    CardChrome::Background(this, this, &C::OnClickThis);
    m_sRemain = Fmt("剩余：%lld个", remain);
    MyLabelTTF* name = compete::BoxText(this, m_sGoodsName.c_str(), 18, engine::Vec2(0.f, 57.f),
                                        engine::Size(260.f, 20.f), 1);
    if (name != nullptr) name->setZOrder(20);
    compete::BoxText(this, m_sRemain.c_str(), 16, engine::Vec2(-30.f, 37.f), engine::Size(200.f, 20.f), 0);
    if (!condition.empty())
        compete::BoxText(this, condition.c_str(), 16, engine::Vec2(-30.f, 17.f), engine::Size(200.f, 20.f), 0);
    if (!price.empty())
        compete::BoxText(this, price.c_str(), 18, engine::Vec2(-30.f, -47.f), engine::Size(200.f, 60.f), 0);
    ShowAward(awardGroup);
    if (m_pPropTrain == nullptr && !icon.empty()) {
        if (engine::Sprite* pic = engine::Sprite::createWithSpriteFrameName(icon)) {
            pic->setAnchorPoint(engine::Vec2(0.5f, 0.f));
            pic->setPosition(0.f, -25.f);
            addChild(pic, 10);
        }
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 30);
    if (buyButton) {
        m_pBuy = MyButton::create("restart_up.png", "restart_down.png", this, engine::handler(&C::OnClickBuy));
        if (m_pBuy != nullptr) {
            m_pBuy->SetText(buyCaption, FN_HEITI, 24, 0);
            m_pBuy->setPosition(91.f, -47.f);
            m_pBuy->setEnabled(can);
            menu->addChild(m_pBuy);
        }
    }
    m_pSend = MyButton::create("a_goumai_up.png", "a_goumai_down.png", this, engine::handler(&C::OnClickSend));
    if (m_pSend != nullptr) {
        m_pSend->SetText("赠送", FN_HEITI, 24, 0);
        m_pSend->setPosition(buyButton ? 10.f : 91.f, -47.f);
        m_pSend->setEnabled(can);
        menu->addChild(m_pSend);
    }
}

void GiftShopCellRenderer::ShowAward(int awardGroup) {
    const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(awardGroup);
    const StaticAwardBean* first = awards != nullptr && !awards->GetVec().empty() ? awards->GetVec()[0] : nullptr;
    if (first == nullptr) return;
    if (first->BagType == BagType_Train) {
        CardChrome::TrainIcon(this, first->ItemTypeID, 0.f, -25.f);
        m_pPropTrain = StaticMgr::GetTrain(first->ItemTypeID);
    } else if (first->BagType == BagType_Part) {
        const StaticPartBean* part = StaticMgr::GetPart(first->ItemTypeID);
        if (part != nullptr) {
            m_pPropTrain = StaticMgr::GetTrain(part->TrainTypeID);
            m_bPropIsPart = true;
        }
        CardChrome::PartIcon(this, first->ItemTypeID, 0.f, -25.f);
    } else {
        return;
    }
    if (m_pPropTrain != nullptr) {
        if (MyLabelTTF* hint = compete::Text(this, "点击查看属性", 16, engine::Vec2(90.f, -17.f))) {
            hint->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
            hint->setZOrder(20);
        }
    }
}

void GiftShopCellRenderer::OnClickBuy(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (!IdFits(m_iGoodsId) || UI() == nullptr) return;
    char text[512];
    std::snprintf(text, sizeof text,
                  m_iShopKind == TLDFLAG_RECHARGEGIFT_SHOP ? "你确认要兑换%s吗？%s" : "你确认要购买%s吗？%s",
                  m_sGoodsName.c_str(), m_sConfirmExtra.c_str());
    GiftBuyStep* step = GiftBuyStep::create(m_iShopKind, m_iGoodsId);
    if (step == nullptr) return;
    step->setVisible(false);
    UI()->addChild(step);
    ConfirmStep::AskGuarded(step, text, &GiftBuyStep::DoBuy);
}

void GiftShopCellRenderer::OnClickSend(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (IdFits(m_iGoodsId) && UI() != nullptr) UI()->OnShowGiftSendPanel(m_iGoodsId, m_iShopKind);
}

void GiftShopCellRenderer::OnClickThis(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pPropTrain == nullptr) return;
    if (m_iShopKind == TLDFLAG_RECHARGEGIFT_SHOP && UI() != nullptr && UI()->GetBuyGoldPanel() != nullptr)
        UI()->GetBuyGoldPanel()->ShowTrainPropInfo(m_pPropTrain, getPositionX(), getPositionY(), m_bPropIsPart);
}
