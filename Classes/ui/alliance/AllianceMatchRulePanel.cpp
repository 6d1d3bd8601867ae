/*
 * Builds a popup that shows the fixed rules text over a large background picture.
 */
#include "ui/alliance/AllianceMatchRulePanel.h"

#include "sprites/Sprite.h"
#include "ui/common/ScreenFrame.h"

// One string with its own line breaks; the leading spaces indent the schedule under rule 4.
const char* const AllianceMatchRulePanel::kText =
    "1.淘汰赛于每周五07:02开始，第二周周四00:00结算并发放奖励，每届淘汰赛开始时联盟贡献分重新计算。\n"
    "2.两个联盟随机配对（1对1），由盟主下注“联盟贡献分”，下注多的一方获胜，下注相同则双方同时淘汰。\n"
    "3.下注会减少联盟的总贡献分，从而影响联盟排名。\n"
    "4.赛程：每个比赛日00:00结算并重新配对，22:00停止下注。\n"
    "    第1天“资格赛”：按联盟总贡献分排名前128的联盟获得参赛资格；\n"
    "    第2天“64强赛”，胜者进入下一轮配对；\n"
    "    第4天“32强赛”，第6天“16强赛”，第8天“8强赛”，第10天“4强赛”，第12天“半决赛”，第14天“决赛”；\n"
    "    64强赛之后每隔一天为休息日（第3、5、7、9、11、13天）。\n"
    "    奖励发放方式同联盟赛：盟主和联盟内部贡献最高的成员获得盟主奖励。";

RulePopup* AllianceMatchRulePanel::Make() {
    RulePopup* popup = RulePopup::create("淘汰赛规则", engine::Vec2(880.f, 560.f));
    // The picture is optional: without it the popup still opens with its text. Its z of -1 puts it
    // behind the popup's other children.
    if (engine::Sprite* back = ScreenFrame::Picture("pic/bigbackground.png")) {
        back->setPosition(480.f, 320.f);
        popup->addChild(back, -1);
    }
    popup->AddText(kText, engine::Size(780.f, 390.f), engine::Vec2(480.f, 300.f));
    return popup;
}
