/*
 * Draws one shop good as a card and takes it from a tap to a purchase request. SetData finds the
 * train that the good awards, shows price, required grade and remaining count, and keeps the row
 * and the train for the handlers. A tap on the card opens the train's properties, while the buy
 * button asks for confirmation and then sends the row's id. The remaining count is drawn from the
 * manager, so a purchase shows only after the card is filled again.
 */
#include "ui/compete/FightGroupShopCellReneerer.h"

#include <cstdio>
#include <string>

#include "base/Log.h"
#include "sprites/Sprite.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/FightGroupShopListUI.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

FightGroupShopCellReneerer* FightGroupShopCellReneerer::create() {
    return engine::createObject<FightGroupShopCellReneerer>();
}

// Of several train entries, the last one with a known train wins: for train A, another kind of
// item and train B, the result is B. An unknown train doesn't replace one found earlier, and a
// group without a known train gives null. SetData applies the same rule while it gathers the
// names, so keep the two alike.
StaticTrainBean* FightGroupShopCellReneerer::AwardTrain(const StaticFightGroupShopBean& row) {
    StaticTrainBean* train = nullptr;
    if (const KeyVector<StaticAwardBean>* group = StaticMgr::GetAwardVecByGroupId(row.AwardGroupID))
        for (StaticAwardBean* entry : group->GetVec())
            if (entry != nullptr && entry->BagType == BagType_Train)
                if (StaticTrainBean* t = StaticMgr::GetTrain(entry->ItemTypeID)) train = t;
    return train;
}

void FightGroupShopCellReneerer::SetData(int /*index*/, void* item) {
    CardChrome::Begin(this);
    // Only the pointer is kept, and the click handlers use it later, so the row must live as long
    // as the card shows it.
    shopRow = static_cast<StaticFightGroupShopBean*>(item);
    // Cleared before the empty case returns, so that a reused card can't act on the previous
    // good's train or controls.
    awardTrain = nullptr;
    m_pBuy = nullptr;
    m_pSoldOut = nullptr;
    if (shopRow == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    CardChrome::Background(this, this, &FightGroupShopCellReneerer::OnClickThis);
    if (MyLabelTTF* hint = PlaceLabel(this, "点击查看属性", engine::Vec2(0.f, 8.f),
                                      kText.Sized(18).Color(engine::Color3B(255, 255, 255))))
        hint->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
    // Each train entry names its train; the last one is the card's.
    std::string names;
    // The names of all known trains are joined with spaces, giving "A B" for two, though the icon
    // and the property popup use only the last.
    if (const KeyVector<StaticAwardBean>* group = StaticMgr::GetAwardVecByGroupId(shopRow->AwardGroupID))
        for (StaticAwardBean* entry : group->GetVec()) {
            if (entry == nullptr || entry->BagType != BagType_Train) continue;
            StaticTrainBean* t = StaticMgr::GetTrain(entry->ItemTypeID);
            if (t == nullptr) continue;
            if (!names.empty()) names += " ";
            names += t->Name;
            awardTrain = t;
        }
    // The card is still drawn and can be bought; it just has no icon, and a tap on it does
    // nothing.
    if (awardTrain == nullptr)
        engine::log("FightGroupShopCellReneerer : good %d awards no known train", shopRow->ID);
    PlaceLabel(this, names, engine::Vec2(0.f, 58.f), kText.Sized(18));
    PlaceLabel(this, (std::to_string(shopRow->Price) + "积分"), engine::Vec2(-80.f, -40.f),
               kText.Sized(16).Color(engine::Color3B(198, 44, 47)));
    PlaceLabel(this, "兑换条件：", engine::Vec2(-100.f, -60.f), kText.Sized(14));
    if (MyLabelTTF* grade = PlaceLabel(this, "", engine::Vec2(-45.f, -60.f), kText.Sized(14)))
        Func::getFightGroupLvNameAndColor(grade, shopRow->NeedScore, "%s");
    FightGroupMgr* mgr = g_pGamePlayer != nullptr ? g_pGamePlayer->GetFightGroupMgr() : nullptr;
    // Without a manager nothing counts as bought, so the full limit is shown.
    const int bought = mgr != nullptr ? mgr->getBuyCount(shopRow->ID) : 0;
    int left = shopRow->Limit - bought;
    // With a limit of 3 and 5 bought the difference is -2; it is raised to 0 so that the label
    // never shows a negative number.
    if (left < 0) left = 0;
    char text[64];
    std::snprintf(text, sizeof text, "剩余：%d/%d", left, shopRow->Limit);
    PlaceBoxLabel(this, text, engine::Vec2(70.f, 58.f), engine::Size(120.f, 20.f), kText.Sized(14).Align(2));
    if (awardTrain != nullptr) CardChrome::TrainIcon(this, awardTrain->TrainTypeID, 0.f, -5.f, engine::Size(258.f, 78.f));

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    m_pBuy = MyButton::create("restart_up.png", "restart_down.png", this,
                              engine::handler(&FightGroupShopCellReneerer::OnClickBuy));
    if (m_pBuy != nullptr) {
        m_pBuy->SetText("购买", FN_HEITI, 24, 0);
        m_pBuy->setPosition(80.f, -48.f);
        // Only the remaining count decides whether the button works; price and grade have no part
        // in it.
        m_pBuy->setEnabled(left > 0);
        menu->addChild(m_pBuy);
    }
    // Also covers a good whose limit is 0. Its order of 10 puts it above the menu at 5.
    if (left <= 0) m_pSoldOut = compete::Picture(this, "blackmarket_soldout.png", engine::Vec2(0.f, 0.f), 10);
}

void FightGroupShopCellReneerer::OnClickThis(engine::Ref* /*sender*/) {
    // The card's list is needed to work out the popup's place, so a card outside a list ignores
    // the tap.
    if (awardTrain == nullptr || m_pPageList == nullptr) return;
    // The card's place relative to the list's centre.
    const float x = getPositionX() - m_pPageList->GetColumnCount() * m_pPageList->GetColumnWidth() / 2.f;
    // Half the grid's full size is subtracted on each axis. With 2 rows of 200, a card at y 100
    // gives 100 - 200 = -100, which is below the centre.
    const float y = getPositionY() - m_pPageList->GetRowCount() * m_pPageList->GetRowHeight() / 2.f;
    FightGroupShopListUI::ShowTrainPropInfo(awardTrain, x, y);
}

void FightGroupShopCellReneerer::OnClickBuy(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (shopRow == nullptr) return;
    // The question names the awarded train where there is one and falls back on the row's own
    // name, so it names one train even if the card lists several.
    const std::string name = awardTrain != nullptr ? awardTrain->Name : shopRow->Name;
    char text[256];
    std::snprintf(text, sizeof text, "你确认要购买%s吗?\n花费：%d积分", name.c_str(), shopRow->Price);
    ConfirmStep::Ask(this, text, &FightGroupShopCellReneerer::DoClickBuy);
}

// Runs only after the question is confirmed, and sends the id of the row the card holds at that
// moment.
void FightGroupShopCellReneerer::DoClickBuy(engine::Ref* /*sender*/) {
    if (shopRow != nullptr && g_pGamePlayer != nullptr) g_pGamePlayer->reqFightGroupBuy(shopRow->ID);
}
