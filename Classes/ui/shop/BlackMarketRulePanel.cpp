/*
 * Hands the TextRulePanel base a name, a title, the fixed rule text and the MainPanel member
 * OnHideBlackMarketRulePanel, and adds no behaviour of its own.
 */
#include "ui/shop/BlackMarketRulePanel.h"

#include "ui/MainPanel.h"

const char* const BlackMarketRulePanel::kRuleText =
    "1.黑市每周的商品是相同的，但每天出现的商品不同，七天循环一次。\n\n"
    "2.每天晚上8点商品刷新一次。\n\n"
    "3.每类商品的数量是固定的，数据全服共享，例如：某机车一共有2辆，A和B各买一辆，C则就无法购买，显示商品已售罄。\n\n"
    "4.商品价格是随机的，每天不一样，价格有高有低。\n\n"
    "5.每天晚上19:50-20:00为黑市备货刷新时间，此期间停止售货，20点以后可以继续购买。";

BlackMarketRulePanel::BlackMarketRulePanel()
    : TextRulePanel({"BlackMarketRulePanel", "黑市介绍", kRuleText, &MainPanel::OnHideBlackMarketRulePanel}) {}
