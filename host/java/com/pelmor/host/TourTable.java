package com.pelmor.host;

import java.util.ArrayList;
import java.util.List;

import static com.pelmor.host.Visit.close;
import static com.pelmor.host.Visit.locked;
import static com.pelmor.host.Visit.open;

/**
 * The stops of the screen tour, in the order a player walks them from the
 * home station's HUD: each screen opened by the control a player taps,
 * its tabs, its main action once, and its close button. A screen's stops
 * name its panel class; one still in its stand-in form ends its own stops
 * at the first (the tour names it and fails at its end).
 */
final class TourTable {
    private TourTable() {}

    static final String CLOSE = "close_up.png";

    static List<Visit> veteran() {
        List<Visit> t = new ArrayList<>();
        // ---- the bottom row --------------------------------------------------------------
        t.add(open("toplist-weekly-income-tab", "ToplistPanel", "btn_ico_rankinglist.png")
                  .sends("CGWeeklyIncomeToplistBeginnerReq", "CGWeeklyIncomeToplistBeginnerRes"));
        t.add(open("toplist-weekly-cash-tab", "ToplistPanel", "周现金"));
        t.add(open("toplist-single-profit-tab", "ToplistPanel", "单利润"));
        t.add(open("friend-garage", "FriendGarage", "访问").sends("CGPlayerTrainListReq", "CGPlayerTrainListRes"));
        t.add(close("FriendGarage", "btn_ico_return_up.png").inner());
        t.add(close("ToplistPanel", CLOSE));
        t.add(open("ladder", "LadderMatchMain", "btn_ico_laddermatch.png"));
        t.add(open("ladder-details", "LadderDetailPanel", "详情"));
        t.add(close("LadderDetailPanel", CLOSE).inner());
        t.add(open("ladder-prizes", "LadderAwardShowPanel", "奖品"));
        t.add(close("LadderAwardShowPanel", CLOSE).inner());
        t.add(open("ladder-class-skip", "LadderClassUpgradePanel", "跳阶"));
        t.add(close("LadderClassUpgradePanel", CLOSE).inner());
        t.add(open("ladder-signed-up", "LadderMatchMain", "报名").showing("报名参加天梯赛成功*")
                  .sends("CGFGSignUpLadderMatchReq", "CGFGSignUpLadderMatchRes"));
        // The sign-up closes the page; its box is tapped away.
        t.add(Visit.dismiss("ladder-signed-up-ok", "LadderMatchMain", "确定", "报名参加天梯赛成功*"));
        t.add(close("LadderMatchMain", CLOSE));
        // Signed up, the player follows this round in the details' match log (the ladder's
        // page asks for it again), one page of three rounds after the other.
        t.add(open("ladder-round-log", "LadderMatchPanel", "btn_ico_laddermatch.png", "详情", "本轮*赛况")
                  .showing("01/02").sends("CGFGUserLadderMatchInfoLogReq", "CGFGUserLadderMatchInfoLogRes"));
        t.add(open("ladder-round-log-page-2", "LadderMatchPanel", "arrow2_up.png").showing("02/02"));
        t.add(close("LadderMatchPanel", CLOSE));
        // Today's match card: the opponent's record asked for, its profit of today beside the own.
        t.add(open("ladder-today", "LadderMatchCurRoundPanel", "btn_ico_laddermatch.png", "详情", "今日*赛况")
                  .showing("987").sends("CGFGUserLadderMatchInfoReq", "CGFGUserLadderMatchInfoRes"));
        t.add(close("LadderMatchCurRoundPanel", CLOSE));
        t.add(open("celebration-score-tab", "WorldCelebrationPanel", "btn_ico_match.png"));
        // The first good of each shop: its points (or score) go, its card counts one bought.
        t.add(open("celebration-score-good-bought", "WorldCelebrationPanel", "购买@1", "是").showing("天梯分：200")
                  .sends("CGBuyWorldCeleGoodsReq", "CGBuyWorldCeleGoodsRes"));
        t.add(open("celebration-performance-tab", "WorldCelebrationPanel", "业绩赛"));
        t.add(open("celebration-performance-good-bought", "WorldCelebrationPanel", "购买@1", "是")
                  .showing("业绩分：4000").sends("CGBuyCeleGoodsReq", "CGBuyCeleGoodsRes"));
        t.add(open("celebration-rules", "RulePanel", "规则"));
        t.add(close("RulePanel", CLOSE).inner());
        t.add(close("WorldCelebrationPanel", CLOSE));
        t.add(open("daily-city-home-tab", "DailyCityPanel", "btn_ico_dailynews.png"));
        // The home team's points reach the first award stage: its stamp shows once claimed.
        t.add(open("daily-city-award-claimed", "DailyCityPanel", "领取").showing("tuzhang.png")
                  .sends("CGGetDailyCityAwardReq", "CGGetDailyCityAwardRes"));
        t.add(open("daily-city-abroad-tab", "DailyCityPanel", "国外"));
        t.add(open("daily-city-invitation", "DailyInvitePanel", "邀请"));
        t.add(close("DailyInvitePanel", CLOSE).inner());
        t.add(open("daily-city-rules", "DailyNewsRule", "规则"));
        t.add(close("DailyNewsRule", CLOSE).inner());
        t.add(close("DailyCityPanel", CLOSE));
        t.add(open("driver-depot-standby-tab", "CaptainGaragePanel", "btn_ico_driver.png"));
        t.add(open("driver-skills", "CaptainSkillPanel", "技能"));
        t.add(close("CaptainSkillPanel", CLOSE).inner());
        t.add(open("driver-depot-rules", "CaptainRulePanel", "司机说明"));
        t.add(close("CaptainRulePanel", CLOSE).inner());
        // The first standby driver put on the free post (a week's wage in tokens);
        // the posts tab then lists him.
        t.add(open("driver-depot-driver-on-duty", "CaptainGaragePanel", "上岗@1", "是")
                  .sends("CGCapSetWorkReq", "CGCapSetWorkRes"));
        t.add(open("driver-depot-posts-tab", "CaptainGaragePanel", "岗位").showing("老王"));
        t.add(open("driver-depot-fleet-tab", "CaptainGaragePanel", "车队"));
        t.add(open("driver-depot-strengthen-tab", "CaptainGaragePanel", "强化"));
        t.add(close("CaptainGaragePanel", CLOSE));
        t.add(open("station-management", "StationSysPanel", "btn_ico_stationmanage.png"));
        // The passenger flow closed by its check box, and opened again.
        t.add(open("station-passenger-flow-closed", "StationSysPanel", "set_up_fuxuan_frame.png")
                  .showing("set_up_fuxuan.png").sends("CGSetStationComeReq", "CGSetStationComeRes"));
        t.add(open("station-passenger-flow-opened", "StationSysPanel", "set_up_fuxuan.png")
                  .showing("set_up_fuxuan_frame.png").sends("CGSetStationComeReq", "CGSetStationComeRes").quiet());
        t.add(open("station-upgraded", "StationSysPanel", "车站升级", "是").showing("*车站升级成功!")
                  .sends("CGStationUpgradeReq", "CGStationUpgradeRes"));
        t.add(Visit.dismiss("station-upgraded-ok", "StationSysPanel", "确定", "*车站升级成功!"));
        t.add(close("StationSysPanel", CLOSE));
        t.add(open("warehouse-stored-trains-tab", "TrainGarageListUI", "btn_ico_warehouse.png"));
        t.add(open("warehouse-train-re-enabled", "TrainGarageListUI", "启用", "是").showing("机车启用成功！")
                  .sends("CGEnableTrainReq", "CGEnableTrainRes"));
        t.add(Visit.dismiss("warehouse-train-re-enabled-ok", "TrainGarageListUI", "确定", "机车启用成功！"));
        t.add(open("warehouse-materials-tab", "TrainGarageListUI", "材料"));
        t.add(open("warehouse-parts-tab", "TrainGarageListUI", "零件"));
        // The assembly shop takes the warehouse's place; no run ends before the warehouse's close.
        t.add(open("assembly-shop", "AssemblePanel", "组装"));
        t.add(close("AssemblePanel", CLOSE).sameRun());
        t.add(close("TrainGarageListUI", CLOSE));
        t.add(open("alliance-list", "AllianceListUI", "btn_ico_union.png"));
        t.add(open("alliance-prizes", "AllianceReawardPanel", "联盟奖励"));
        t.add(close("AllianceReawardPanel", CLOSE).inner());
        // An application to the first alliance of the list, which recruits.
        t.add(open("alliance-applied", "AllianceListUI", "申请*入盟@1").showing("成功申请！")
                  .sends("CGAlliedJoinReq", "CGAlliedJoinRes"));
        t.add(Visit.dismiss("alliance-applied-ok", "AllianceListUI", "确定", "成功申请！"));
        // The form's close takes the list with it.
        t.add(open("alliance-creation", "AllianceCreatePanel", "创建联盟"));
        t.add(close("AllianceCreatePanel", CLOSE).sameRun());
        t.add(close("AllianceListUI", CLOSE));
        // ---- the right column ------------------------------------------------------------
        // The shop's gems and tokens pay for the plans, packs, stands and draws
        // after it, so no run of the table ends in between (sameRun).
        t.add(open("shop-gems-tab", "BuyGoldPanel", "btn_ico_market_up.png"));
        // The largest pack on the page, paid through the host: the plans and packs below cost gems.
        t.add(open("shop-gems-bought", "BuyGoldPanel", "购买").showing("购买成功！获得*宝石。")
                  .sends("CGTaviOrderOptReq", "CGGemChangeNotice"));
        t.add(Visit.dismiss("shop-gems-bought-ok", "BuyGoldPanel", "确定", "购买成功！获得*宝石。"));
        t.add(open("shop-tokens-tab", "BuyGoldPanel", "点卷"));
        // Tokens for the museum's stands and the lucky packs further on.
        t.add(open("shop-tokens-bought", "BuyGoldPanel", "购买", "是").showing("*购买成功！")
                  .sends("CGThirdBuyReq", "CGThirdBuyRes"));
        t.add(Visit.dismiss("shop-tokens-bought-ok", "BuyGoldPanel", "确定", "*购买成功！"));
        t.add(open("shop-other-tab", "BuyGoldPanel", "其他"));
        t.add(open("shop-gold-tab", "BuyGoldPanel", "金币"));
        t.add(open("payment-orders", "TaviOrderListUI", "账单"));
        t.add(close("TaviOrderListUI", CLOSE).inner());
        t.add(close("BuyGoldPanel", CLOSE).sameRun());
        t.add(open("investment-token-plan-tab", "InvestPanel", "btn_ico_invest_up.png"));
        t.add(open("investment-train-plan-tab", "InvestPanel", "火车投资"));
        t.add(open("investment-premium-token-plan-tab", "InvestPanel", "高级点卷"));
        t.add(open("investment-crystal-plan-tab", "InvestPanel", "红宝石"));
        t.add(open("investment-premium-train-plan-tab", "InvestPanel", "高级火车"));
        t.add(open("investment-plan-bought", "InvestPanel", "点卷投资", "投资", "是").showing("*购买成功！")
                  .sends("CGThirdBuyReq", "CGThirdBuyRes"));
        t.add(Visit.dismiss("investment-plan-bought-ok", "InvestPanel", "确定", "*购买成功！"));
        t.add(close("InvestPanel", CLOSE).sameRun());
        t.add(open("gift-packs-value-1-tab", "BuyGiftPanel", "btn_ico_libao_up.png"));
        t.add(open("gift-packs-value-2-tab", "BuyGiftPanel", "超值2"));
        t.add(open("gift-pack-bought", "BuyGiftPanel", "购买", "是").showing("*购买成功！")
                  .sends("CGThirdBuyReq", "CGThirdBuyRes"));
        t.add(Visit.dismiss("gift-pack-bought-ok", "BuyGiftPanel", "确定", "*购买成功！"));
        t.add(close("BuyGiftPanel", CLOSE).sameRun());
        t.add(open("black-market-token-tab", "BlackMarketPanel", "btn_ico_blackmarket_up.png"));
        t.add(open("black-market-rules", "BlackMarketRulePanel", "黑市介绍"));
        t.add(close("BlackMarketRulePanel", CLOSE).inner());
        t.add(open("black-market-bought", "BlackMarketPanel", "购买", "是").showing("*成功*")
                  .sends("CGBlackmarketBuyReq", "CGBlackmarketBuyRes"));
        t.add(Visit.dismiss("black-market-bought-ok", "BlackMarketPanel", "确定", "*成功*"));
        t.add(open("black-market-gem-tab", "BlackMarketPanel", "宝石黑市"));
        t.add(open("black-market-discount-tickets-tab", "BlackMarketPanel", "折扣券"));
        t.add(open("discount-rules", "DiscountRulePanel", "规则"));
        t.add(close("DiscountRulePanel", CLOSE).inner());
        t.add(open("black-market-discount-shop-tab", "BlackMarketPanel", "折扣商店"));
        t.add(close("BlackMarketPanel", CLOSE).sameRun());
        t.add(open("museum-achievement-rooms-tab", "MuseumPanel", "btn_ico_museum_up.png"));
        t.add(open("museum-halls-tab", "MuseumPanel", "博物馆"));
        t.add(open("museum-rules", "MuseumRulePanel", "规则"));
        t.add(close("MuseumRulePanel", CLOSE).inner());
        t.add(open("museum-hall-one-star-tab", "MuseumTrainPanel", "进入"));
        t.add(open("museum-stand-opened", "MuseumTrainPanel", "开槽", "点券开启").showing("放入")
                  .sends("CGMuseumOpenReq", "CGMuseumOpenRes"));
        t.add(open("museum-hall-two-star-tab", "MuseumTrainPanel", "2星"));
        t.add(open("museum-hall-awards", "MuseumAwardPanel", "展馆奖励"));
        t.add(close("MuseumAwardPanel", CLOSE).inner());
        t.add(close("MuseumTrainPanel", CLOSE).inner());
        t.add(close("MuseumPanel", CLOSE).sameRun());
        t.add(open("daily-quests", "QuestPanel", "btn_ico_dailytask_up.png"));
        // The finished daily quest of the list claimed; its award and the
        // experience's level-up award show one after the other.
        t.add(open("daily-quest-claimed", "QuestPanel", "每日任务2", "完成").showing("任务获得奖品")
                  .sends("CGMissionCompleteReq", "CGMissionCompleteRes"));
        t.add(Visit.dismiss("daily-quest-award-closed", "QuestPanel", CLOSE, "任务获得奖品"));
        t.add(Visit.dismiss("daily-quest-level-award-closed", "QuestPanel", CLOSE, "升级奖品"));
        t.add(close("QuestPanel", CLOSE).sameRun());
        t.add(open("lottery", "LotteryPanel", "btn_ico_LuckyDraw_up.png"));
        t.add(open("lottery-rules", "LotteryRulePanel", "礼包规则"));
        t.add(close("LotteryRulePanel", CLOSE).inner());
        t.add(open("lottery-one-pack-drawn", "LotteryPanel", "买一次", "是").showing("累计兑换1次")
                  .sends("CGLotteryRunReq", "CGLotteryRunRes"));
        t.add(close("LotteryPanel", CLOSE));
        t.add(open("fight-team-ranking-tab", "FightGroupTopListPanel", "btn_ico_qualifier_up.png"));
        t.add(open("fight-team-hall-of-fame-tab", "FightGroupTopListPanel", "名人堂"));
        t.add(open("fight-team-honour-shop-tab", "FightGroupTopListPanel", "荣誉商店"));
        t.add(open("fight-team-ranking-again", "FightGroupTopListPanel", "战队排行").quiet());
        t.add(open("fight-team-awards", "FightGroupAwardPanel", "奖励"));
        t.add(close("FightGroupAwardPanel", CLOSE).inner());
        t.add(close("FightGroupTopListPanel", CLOSE));
        t.add(open("welfare-sign-in-tab", "WelfareMainPanel", "btn_ico_welfare_up.png"));
        // The sign-in button is the page's one blue button (the tab above says "签到" too).
        t.add(open("welfare-signed-in", "WelfareMainPanel", "b_rectanglebluebutton_up.png").showing("invest_get.png")
                  .sends("CGSevenDaysGetAwardReq", "CGSevenDaysNotice"));
        t.add(open("welfare-vip-tab", "WelfareMainPanel", "VIP"));
        t.add(open("welfare-daily-recharge-tab", "WelfareMainPanel", "日充好礼"));
        t.add(open("welfare-offers-tab", "WelfareMainPanel", "优惠"));
        t.add(close("WelfareMainPanel", CLOSE));
        t.add(open("market-trains-tab", "MarketListUI", "btn_ico_trainmarket_up.png"));
        t.add(open("market-train-bought", "MarketListUI", "购买", "是").showing("*购买成功*")
                  .sends("CGBuyTrainReq", "CGBuyItemRes"));
        t.add(Visit.dismiss("market-train-bought-ok", "MarketListUI", "确定", "*购买成功*"));
        t.add(open("market-parts-tab", "MarketListUI", "零件"));
        t.add(open("market-premium-trains-tab", "MarketListUI", "高级车"));
        t.add(open("market-coupon-exchange-tab", "MarketListUI", "购物券"));
        t.add(close("MarketListUI", CLOSE));
        t.add(open("transport-event-ranking-tab", "TaskPanel", "btn_ico_active_up.png"));
        t.add(open("transport-event-shop-tab", "TaskPanel", "商店"));
        t.add(open("transport-event-gift-tab", "TaskPanel", "赠送"));
        // The first gift card's "赠送" (the tab says "赠送" too) opens the send pop-up over
        // the event; the receiving company's number is typed there and the gift confirmed.
        t.add(open("transport-event-gift-receiver", "GiftSendPanel", "赠送@1"));
        t.add(open("transport-event-gift-sent", "TaskPanel", "shurukuang.jpg").typing("10003").then("赠送").then("是")
                  .showing("赠送成功").sends("CGTaskGiftBuyReq", "CGTaskGiftBuyRes"));
        t.add(close("GiftSendPanel", CLOSE).inner());
        t.add(Visit.dismiss("transport-event-gift-sent-ok", "TaskPanel", "确定", "赠送成功"));
        t.add(open("transport-event-ranking-again", "TaskPanel", "排行").quiet());
        t.add(open("transport-event-rules", "TaskRulePanel", "规则"));
        t.add(close("TaskRulePanel", CLOSE).inner());
        t.add(open("transport-event-own-awards-tab", "TaskAwardPanel", "奖励"));
        t.add(open("transport-event-rank-awards-tab", "TaskAwardPanel", "排名奖励"));
        t.add(close("TaskAwardPanel", CLOSE).inner());
        t.add(close("TaskPanel", CLOSE));
        // ---- the top bar -----------------------------------------------------------------
        t.add(open("settings", "SysSetupPanel", "ico_photoframe.png"));
        // The sound switch: off, and the switch shows it.
        t.add(open("settings-sound-off", "SysSetupPanel", "yingxiao_up.png").showing("yingxiao_close_up.png"));
        t.add(open("lock-code", "LockPanel", "password_up.png"));
        // A code typed twice on the set page; the server keeps it and the change page follows.
        t.add(open("lock-code-set", "LockPanel", "shurukuang.jpg@1").typing("2468").then("shurukuang.jpg@2")
                  .typing("2468").then("确定").showing("密码修改成功").sends("CGSetSecurePassReq", "CGSetSecurePassRes"));
        t.add(Visit.dismiss("lock-code-set-ok", "LockPanel", "确定", "密码修改成功"));
        t.add(open("lock-code-change-page", "LockPanel").showing("修改密码"));
        t.add(close("LockPanel", CLOSE).inner());
        t.add(close("SysSetupPanel", CLOSE));
        t.add(open("help", "HelpPanel", "btn_ico_help_up.png"));
        t.add(close("HelpPanel", CLOSE));
        t.add(open("notice-board-notices-tab", "PublicNotice", "btn_ico_notice_up.png"));
        t.add(open("notice-board-guides-tab", "PublicNotice", "攻略"));
        t.add(open("notice-board-coming-tab", "PublicNotice", "预告"));
        t.add(open("notice-board-fans-tab", "PublicNotice", "粉丝群"));
        t.add(close("PublicNotice", CLOSE));
        t.add(open("chat-world-tab", "ChatPanel", "btn_ico_chat_up.png"));
        // A line typed into the edit box and sent on the world tab (a loudspeaker
        // spent): it comes back from the server onto the list.
        t.add(open("chat-world-line-sent", "ChatPanel", "shurukuang.jpg").typing("大家好123").then("发送")
                  .showing("大家好123").sends("CGSendChatReq", "CGChatNotice"));
        t.add(open("chat-alliance-tab", "ChatPanel", "联盟"));
        t.add(close("ChatPanel", CLOSE));
        // ---- the station's own buttons -----------------------------------------------------
        t.add(open("main-quests", "QuestPanel", "btn_ico_task_up.png"));
        // The finished main-line quest claimed, with its awards.
        t.add(open("main-quest-claimed", "QuestPanel", "主线任务2", "完成").showing("任务获得奖品")
                  .sends("CGMissionCompleteReq", "CGMissionCompleteRes"));
        t.add(Visit.dismiss("main-quest-award-closed", "QuestPanel", CLOSE, "任务获得奖品"));
        t.add(Visit.dismiss("main-quest-level-award-closed", "QuestPanel", CLOSE, "升级奖品"));
        t.add(close("QuestPanel", CLOSE));
        t.add(open("train-list-normal-tab", "TrainListUI", "btn_ico_trainlist.png"));
        t.add(open("train-list-idle-tab", "TrainListUI", "挂机车库"));
        t.add(close("TrainListUI", CLOSE));
        t.add(open("train-card", "TrainDetailPanel", "btn_ico_performance.png"));
        t.add(close("TrainDetailPanel", CLOSE));
        return t;
    }

    /** The menu buttons a player below level 10 finds locked, with what they would open. */
    static final String[][] LOCKED = {
        {"btn_ico_union.png", "AllianceListUI"},
        {"btn_ico_rankinglist.png", "ToplistPanel"},
        {"btn_ico_laddermatch.png", "LadderMatchMain"},
    };

    static List<Visit> rookie() {
        List<Visit> t = new ArrayList<>();
        // The HUD with the buttons his level keeps locked drawn so.
        t.add(open("rookie-locked-menus", null).showing("btn_ico_union.png"));
        for (String[] l : LOCKED) t.add(locked("locked-" + l[1], l[0], l[1]));
        // And one that his level opens.
        t.add(open("rookie-daily-city", "DailyCityPanel", "btn_ico_dailynews.png"));
        t.add(close("DailyCityPanel", CLOSE));
        return t;
    }

    /** An alliance's member: its own window, tab by tab, and a donation. */
    static List<Visit> member() {
        List<Visit> t = new ArrayList<>();
        t.add(open("alliance-info-tab", "AllianceDetailPanel", "btn_ico_union.png"));
        t.add(open("alliance-records", "AllianceLogPanel", "联盟日志"));
        t.add(close("AllianceLogPanel", CLOSE).inner());
        t.add(open("alliance-activities", "AllianceTaskPanel", "联盟活动"));
        t.add(close("AllianceTaskPanel", CLOSE).inner());
        t.add(open("alliance-members-tab", "AllianceDetailPanel", "成员"));
        t.add(open("alliance-ranking-tab", "AllianceDetailPanel", "排行"));
        t.add(open("alliance-knock-out-tab", "AllianceDetailPanel", "淘汰赛"));
        t.add(open("alliance-city-contest-tab", "AllianceDetailPanel", "争夺赛"));
        t.add(open("alliance-shop-tab", "AllianceDetailPanel", "商店"));
        t.add(open("alliance-donation-tab", "AllianceDetailPanel", "捐献"));
        // The page's second "捐献" button, the tokens' column (the tab says "捐献" too).
        t.add(open("alliance-donated", "AllianceDetailPanel", "捐献@2", "是").showing("剩余捐献次数：4")
                  .sends("CGAllianceMemberDonateReq", "CGAllianceMemberDonateRes"));
        t.add(close("AllianceDetailPanel", CLOSE));
        return t;
    }

    /**
     * The nth of m runs of the table, split after the close of a screen of
     * its own, so that each run starts from the station's HUD.
     */
    static List<Visit> part(List<Visit> table, int n, int m) {
        if (m <= 1) return table;
        List<Integer> ends = new ArrayList<>();   // where a run may end
        for (int i = 0; i < table.size(); ++i)
            if (table.get(i).kind == Visit.Kind.CLOSE && table.get(i).root && table.get(i).runMayEnd) ends.add(i + 1);
        int from = 0, to = table.size();
        for (int k = 1; k <= m; ++k) {
            // The place a run may end nearest to its share, past where the
            // run before it ended: no run is empty.
            int want = table.size() * k / m, end = table.size();
            if (k < m)
                for (int e : ends)
                    if (e > from && e < table.size() && (end == table.size() || Math.abs(e - want) < Math.abs(end - want)))
                        end = e;
            if (k == n) {
                to = end;
                break;
            }
            from = end;
        }
        return table.subList(Math.min(from, to), to);
    }

    /** Every screen the table visits, by panel class. */
    static List<String> screens(List<Visit> table) {
        List<String> out = new ArrayList<>();
        for (Visit v : table)
            if (v.screen != null && !out.contains(v.screen)) out.add(v.screen);
        return out;
    }
}
