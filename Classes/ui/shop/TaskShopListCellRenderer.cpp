/*
 * Draws one shop card and carries out its purchase. SetData rebuilds the card from a static row,
 * takes the train or part from the row's award group, and sets the remaining count and the buy
 * button from the player's data. A click on the card opens the properties through TaskPanel, while
 * a click on the button goes through a question and a guarded step before the request is sent.
 */
#include "ui/shop/TaskShopListCellRenderer.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/shop/TaskPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const LabelLook kLabelLook = LabelLook().Color(engine::Color3B(0, 0, 0)).Z(4);

}  // namespace

TaskShopListCellRenderer* TaskShopListCellRenderer::create() {
    return engine::createObject<TaskShopListCellRenderer>();
}

void TaskShopListCellRenderer::SetData(int /*index*/, void* item) {
    CardChrome::Begin(this);
    // The fields are reset before the null check, because a cell can be filled again: an empty
    // place must not keep the train, count or button pointers of its former row.
    m_pRow = static_cast<StaticTaskShopBean*>(item);
    m_pBuy = nullptr;
    m_pCard = nullptr;
    m_iTrainType = -1;
    m_bPart = false;
    m_iRemaining = 0;
    if (m_pRow == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    m_pCard = CardChrome::Background(this, this, &TaskShopListCellRenderer::OnClickThis);
    if (engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("traingaragecellmarket1_slip.png")) {
        strip->setPosition(0.f, 60.f);
        addChild(strip, 1);
    }
    if (const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(m_pRow->Col2)) {
        // The last award that leads to a train decides the card. With a train award followed by a
        // part award, m_iTrainType is the part's train and m_bPart is true. Awards that give -1
        // are passed over.
        for (size_t i = 0; i < awards->Size(); ++i) {
            StaticAwardBean* a = awards->At(i);
            bool part = false;
            const int train = a != nullptr ? TaskPanel::AwardTrain(a->BagType, a->ItemTypeID, &part) : -1;
            if (train < 0) continue;
            m_iTrainType = train;
            m_bPart = part;
        }
    }
    GamePlayer* player = g_pGamePlayer;
    // The row's Col5 less what the player has bought: 5 with 2 bought leaves 3. Without a player
    // nothing is subtracted.
    m_iRemaining = m_pRow->Col5 - (player != nullptr ? player->GetTaskBuyNumByGoodsID(m_pRow->ID) : 0);
    char left[48];
    std::snprintf(left, sizeof left, "剩余：%d个", m_iRemaining);
    MyLabelTTF* remain = MyLabelTTF::createR(left, FN_HAIBAO, 18, engine::Size(120.f, 20.f), 2, 1);
    remain->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
    remain->setPosition(65.f, 60.f);
    addChild(remain, 4);
    PlaceLabel(this, m_pRow->Name, engine::Vec2(-70.f, 60.f), kLabelLook.Sized(18));
    std::string price;
    Func::formatToE(m_pRow->Price, price);
    PlaceLabel(this, "联运币:" + price, engine::Vec2(-70.f, -58.f), kLabelLook.Sized(18));
    MyLabelTTF* tip = PlaceLabel(this, "点击查看属性", engine::Vec2(70.f, 35.f), kLabelLook.Sized(16));
    tip->SetStoke(engine::Color3B(255, 255, 255), 1, 255);
    // m_iTrainType holds only the part's train, but the icon needs the part itself, so the group
    // is walked again. As above, the last matching award wins. If its static row is missing, the
    // icon is left out and the counts are still drawn.
    if (m_bPart) {
        StaticPartBean* partRow = nullptr;
        if (const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(m_pRow->Col2))
            for (size_t i = 0; i < awards->Size(); ++i)
                if (StaticAwardBean* a = awards->At(i))
                    if (a->BagType == 3) partRow = StaticMgr::GetPart(a->ItemTypeID);
        if (partRow != nullptr) CardChrome::PartIcon(this, partRow->PartID, -60.f, -35.f);
        CardChrome::PartCounts(this, m_iTrainType, 40.f, 15.f, true);
    } else if (m_iTrainType >= 0) {
        CardChrome::TrainIcon(this, m_iTrainType, 0.f, -5.f);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    m_pBuy = MyButton::create("restart_up.png", "restart_down.png", this,
                              engine::handler(&TaskShopListCellRenderer::OnClickBuy));
    if (m_pBuy != nullptr) {
        m_pBuy->SetText("购买", FN_HAIBAO, 24, 0);
        m_pBuy->setPosition(85.f, -52.f);
        menu->addChild(m_pBuy);
        const CGTaskTlsRes* tls = player != nullptr ? player->getTaskTls() : nullptr;
        const int score = tls != nullptr ? tls->GetScore() : 0;
        // The button works only with enough coins and something left: a score of 100 buys at price
        // 100, but not at 101 or with 0 remaining. Without an event answer the score counts as 0.
        m_pBuy->setEnabled(score >= m_pRow->Price && m_iRemaining > 0);
    }
}

void TaskShopListCellRenderer::OnClickThis(engine::Ref* /*sender*/) {
    if (m_iTrainType < 0) return;  // a row without a train or part award
    MainPanel* root = UiRoot();
    TaskPanel* task = root != nullptr ? root->getTaskPanel() : nullptr;
    // The popup belongs to the panel, so the card passes its own position along for placing it.
    if (task != nullptr) task->ShowTrainPropInfo(StaticMgr::GetTrain(m_iTrainType), getPositionX(), getPositionY(), m_bPart);
}

void TaskShopListCellRenderer::OnClickBuy(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (m_pRow == nullptr) return;
    char text[256];
    std::snprintf(text, sizeof text, "你确认要购买“%s”吗?\n花费：%d联运币", m_pRow->Name.c_str(), m_pRow->Price);
    ConfirmStep::Ask(this, text, &TaskShopListCellRenderer::DoClickBuy);
}

void TaskShopListCellRenderer::DoClickBuy(engine::Ref* /*sender*/) {
    // Second of three steps: Ask leads here on consent, and Guarded calls DoBuy once its own check
    // is passed.
    ConfirmStep::Guarded(this, &TaskShopListCellRenderer::DoBuy);
}

void TaskShopListCellRenderer::DoBuy(engine::Ref* /*sender*/) {
    // Sends only the row's ID; the card's count and button aren't changed here and stay as they
    // are until SetData runs again.
    if (m_pRow != nullptr && g_pGamePlayer != nullptr) g_pGamePlayer->reqTaskBuy(m_pRow->ID);
}
