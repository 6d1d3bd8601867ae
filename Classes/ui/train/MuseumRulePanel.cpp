/*
 * Supplies the fixed rule text, the title and the main panel's hide method to TextRulePanel, and
 * adds no behaviour of its own.
 */
#include "ui/train/MuseumRulePanel.h"

#include "ui/MainPanel.h"

const char* const MuseumRulePanel::kRuleText =
    "每个展馆对应不同的展位，开启展位需要花费金币或者点卷\n\n"
    "每个展位对应一种车型，按照要求放置不同数量的机车，即可完成任务\n\n"
    "每放置一辆机车，系统将会奖励这个机车单个零件等价的点卷数\n\n"
    "每完成一个星级的展馆成就，将会获得一次大奖，奖励详情请查看奖励界面\n\n"
    "展位所放置的机车只能在封存车库仓库中选择\n\n"
    "当机车成功放置到展位中时，机车将会从仓库中消失，被系统删除，所以请慎重选择";

MuseumRulePanel::MuseumRulePanel()
    : TextRulePanel({"MuseumRulePanel", "博物馆介绍", kRuleText, &MainPanel::OnHideMuseumRulePanel, 0.f, true, true}) {}
