#include "ui/shop/BlackMarketRulePanel.h"

#include "data/PlayerScreens.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "util/Func.h"

const char* const BlackMarketRulePanel::kRuleText =
    "1.黑市每周的商品是相同的，但每天出现的商品不同，七天循环一次。\n\n"
    "2.每天晚上8点商品刷新一次。\n\n"
    "3.每类商品的数量是固定的，数据全服共享，例如：某机车一共有2辆，A和B各买一辆，C则就无法购买，显示商品已售罄。\n\n"
    "4.商品价格是随机的，每天不一样，价格有高有低。\n\n"
    "5.每天晚上19:50-20:00为黑市备货刷新时间，此期间停止售货，20点以后可以继续购买。";

BlackMarketRulePanel* BlackMarketRulePanel::create() { return engine::createObject<BlackMarketRulePanel>(); }

bool BlackMarketRulePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("BlackMarketRulePanel");
    return true;
}

void BlackMarketRulePanel::onEnter() {
    engine::Layer::onEnter();
    if (m_pRule != nullptr) return;
    m_pRule = RulePopup::create("黑市介绍", engine::Vec2(793.f, 515.f));
    m_pRule->SetOnClose(this, &BlackMarketRulePanel::OnClickClose);
    m_pRule->AddText(kRuleText, engine::Size(524.f, 320.f), engine::Vec2(485.f, 300.f));
    m_pRule->ShowFirst();
    addChild(m_pRule);
    Func::AdjustPos(this, true);
}

void BlackMarketRulePanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = screens::Panel()) root->OnHideBlackMarketRulePanel();
}
