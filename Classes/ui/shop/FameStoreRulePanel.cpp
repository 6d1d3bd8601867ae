/*
 * Hands the fixed fame text, the title and MainPanel's hide callback to TextRulePanel, so the
 * class needs no display or click code of its own.
 */
#include "ui/shop/FameStoreRulePanel.h"

#include "ui/MainPanel.h"

const char* const FameStoreRulePanel::kRuleText =
    "声望说明：\n"
    "1.个人等级达到90级开启声望。\n"
    "2.运送红色显示的旅客及货物可获得声望。\n"
    "3.声望旅客及货物出现在巴黎、新德里、北京、东京、夏威夷、洛杉矶、纽约、安克雷奇八个城市，"
    "每个城市每天50批，每天0点重置。\n"
    "4.每批声望旅客或货物固定获得4点声望，与距离无关。\n"
    "5.声望旅客及货物为额外刷新，不占用车站正常刷新。\n"
    "6.天梯赛6至10级胜利每天可获得一次声望：6级200、7级500、8级800、9级1000、10级1600。";

FameStoreRulePanel::FameStoreRulePanel()
    : TextRulePanel({"FameStoreRulePanel", "声望规则", kRuleText, &MainPanel::OnHideFameStoreRulePanel, 0.f, false}) {}
