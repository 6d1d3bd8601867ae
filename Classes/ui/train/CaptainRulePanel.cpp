/*
 * Supplies the fixed text of the driver rules and hands it, with the title and the MainPanel
 * method that hides the panel, to TextRulePanel, which does the rest.
 */
#include "ui/train/CaptainRulePanel.h"

#include "ui/MainPanel.h"

const char* const CaptainRulePanel::kRuleText =
    "\t将司机放置在所对应的梦想机车上工作，可以触发自动发车功能，“自动发车”可以无视客流，自动在车上生成旅客和货物，"
    "按照选好的出发站和终点站来计算收益，业绩分，联盟分等，火车有电，不欠工资，有发车成本，没有点停止自动发车的情况下"
    "到站车辆在玩家上线时即可自动发车。\n \n"
    "司机初始有五个岗位，可以花费金币或者点券扩充岗位。\n \n"
    "司机上岗后需要消耗点券支付工资，每7天支付一次工资，到期后，未支付工资，司机的功能将会失效。\n \n"
    "司机技能可升级，等级越高提升的效果越大，自动发车技能无法升级。\n \n"
    "司机每个技能槽对应一个技能，可以花费点券增加技能槽。\n \n"
    "普通司机自带的“自动发车”技能，洗掉后将永远不会出现。";

CaptainRulePanel::CaptainRulePanel()
    : TextRulePanel({"CaptainRulePanel", "司机规则", kRuleText, &MainPanel::OnHideCaptainRulePanel, 0.f, true, true}) {}
