# The lottery of the local game server (the black market and the discount
# tickets live in game_blackmarket.py). Draws of 1, 10 or 100 packs are paid
# in points (3 a pack, so a new player's 300 points buy exactly a hundred)
# and land on the prize slots 1500..1517 in turn. The price goes as a points
# change, then the prize as a points change and gold, while the draw is
# pending on the client (which shows the draw before the prize moves the
# balances). The prize is the award group of the slot drawn, as the client's
# box names it: its gold and points rows at their least count (other kinds of
# goods are named in the log, not handed out); without an award table, 1,000
# gold and 5 points a pack.
import logging

import awards

log = logging.getLogger("game.lottery")

OPEN_TOKEN, COST = 1, 3
FIRST_GROUP, SLOTS = 1500, 18
DRAWS = (1, 10, 100)
RES_FAIL = 1
DAY_MS = 86400 * 1000


def prize_of(world, group, count):
    """The gold and points a draw of count packs landing on group pays."""
    if not awards.groups(world):
        return 1000.0 * count, 5 * count
    gold, token, _exp = awards.sums(world, group)
    return float(gold), token


def on_CGLotteryInfoReq(session, v):
    if not session._need_player("CGLotteryInfoReq"):
        return
    now = session.world.now_ms()
    session.send("CGLotteryInfoRes", {
        "OpenType": OPEN_TOKEN, "Cost": COST, "StartTm": float(now - DAY_MS), "EndTm": float(now + DAY_MS),
        "LastAwardGroupID": getattr(session.player, "lottery_last", -1),
        "JackpotList": [{"SysAnnTypeID": 100, "ParamList": [{"Param": "玩家%d" % i},
                                                            {"Param": "agid:%d" % (FIRST_GROUP + i)}]}
                        for i in range(1, 4)]})


def on_CGLotteryRunReq(session, v):
    if not session._need_player("CGLotteryRunReq"):
        return
    p = session.player
    count = v["Context"]
    price = COST * count
    if count not in DRAWS:
        session.conformance("a lottery draw of %d packs is not one of 1, 10, 100", count)
    if count <= 0 or p.token < price:
        session.send("CGLotteryRunRes", {"Context": count, "Res": RES_FAIL, "AwardGroupId": 0, "Fpokey": ""})
        return
    p.token -= price
    session.send("CGTokenChangeNotice", {"Token": -price})
    p.lottery_draws = getattr(p, "lottery_draws", 0) + 1
    p.lottery_last = FIRST_GROUP + p.lottery_draws % SLOTS
    gold, token = prize_of(session.world, p.lottery_last, count)
    if token:
        session.send("CGTokenChangeNotice", {"Token": token})
    if gold:
        session.send("CGGoldChangeNotice", {"Gold": gold})
    p.token += token
    p.gold += gold
    session.send("CGLotteryRunRes", {"Context": count, "Res": 0, "AwardGroupId": p.lottery_last, "Fpokey": ""})
