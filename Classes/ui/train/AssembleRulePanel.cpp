/*
 * Hands TextRulePanel the title, rule text and closing method it needs; the text is a constant
 * pointer to literals, so it is set before any panel is constructed.
 */
#include "ui/train/AssembleRulePanel.h"

#include "ui/MainPanel.h"

const char* const AssembleRulePanel::kRuleText =
    "补齐零件需要最少拥有同类型的零件两个以上才能使用补齐功能\n\n"
    "当同类型车的四种零件起全齐，无法使用补齐功能\n\n"
    "补齐零件需要花费红宝石，补齐的零件数量越多，价格越高\n\n"
    "每30天重置一次零件补齐机会，补齐机会无法累计\n\n"
    "以下机车无法使用零件补齐功能:\n"
    "DD磁悬浮红旗版系列，DD磁悬浮八一涂装系列，水星号高速列车系列，JR九州787系列，意大利高速列车客货型，"
    "小田急元宵涂装客货型，岛风近铁电车客货型，由布院之森客货型，新干线EVA客货型，ITX新村号客货型。";

AssembleRulePanel::AssembleRulePanel()
    : TextRulePanel({"AssembleRulePanel", "零件补齐说明", kRuleText, &MainPanel::OnHideAssembleRulePanel, 16.f, false}) {}
