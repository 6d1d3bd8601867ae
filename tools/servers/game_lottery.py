# The lottery of the local game server (the black market and the discount
# tickets live in game_blackmarket.py). Draws of 1, 10 or 100 packs are paid
# in points (3 a pack, so a new player's 300 points buy exactly a hundred)
# and land on the prize slots 1500..1517 in turn. The price goes as a points
# change, then the prize as a points change and gold, while the draw is
# pending on the client (which shows the draw before the prize moves the
# balances).
import logging

log = logging.getLogger("game.lottery")

OPEN_TOKEN, COST = 1, 3
FIRST_GROUP, SLOTS = 1500, 18
DRAWS = (1, 10, 100)
RES_FAIL = 1
DAY_MS = 86400 * 1000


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
    session.send("CGTokenChangeNotice", {"Token": 5 * count})
    session.send("CGGoldChangeNotice", {"Gold": 1000.0 * count})
    p.token += 5 * count
    p.gold += 1000.0 * count
    p.lottery_draws = getattr(p, "lottery_draws", 0) + 1
    p.lottery_last = FIRST_GROUP + p.lottery_draws % SLOTS
    session.send("CGLotteryRunRes", {"Context": count, "Res": 0, "AwardGroupId": p.lottery_last, "Fpokey": ""})
