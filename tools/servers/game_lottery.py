# The lottery, the black market and the discount tickets of the local game
# server. Draws of 1, 10 or 100 packs are paid in points (3 a pack, so a
# new player's 300 points buy exactly a hundred) and land on the prize
# slots 1500..1517 in turn. The price goes as a points change, then the
# prize as a points change and gold, while the draw is pending on the
# client (which shows the draw before the prize moves the balances).
import logging

log = logging.getLogger("game.lottery")

OPEN_TOKEN, COST = 1, 3
FIRST_GROUP, SLOTS = 1500, 18
DRAWS = (1, 10, 100)
RES_FAIL = 1
DAY_MS = 86400 * 1000
MARKET = [(10, 50000, 2), (11, 80000, 1), (10, 45000, 1)]


def _shops(session):
    p = session.player
    if not hasattr(p, "blackmarket"):
        p.blackmarket = [list(row) for row in MARKET]
        p.tickets = {t: 0 for t in range(1, 6)}
    return p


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


def on_CGBlackmarketReq(session, v):
    if not session._need_player("CGBlackmarketReq"):
        return
    p = _shops(session)
    session.send("CGBlackmarketRes", {"Week": 3, "List": [
        {"TrainTypeID": t, "Price": price, "Num": num} for t, price, num in p.blackmarket]})


def on_CGBlackmarketBuyReq(session, v):
    if not session._need_player("CGBlackmarketBuyReq"):
        return
    p = _shops(session)
    row = next((r for r in p.blackmarket if r[0] == v["TrainTypeID"] and r[2] > 0), None)
    if row is None or p.gold < row[1]:
        session.send("CGBlackmarketBuyRes", {"Res": RES_FAIL})
        return
    row[2] -= 1
    p.gold -= row[1]
    session.send("CGGoldChangeNotice", {"Gold": -float(row[1])})
    session.send("CGBlackmarketBuyRes", {"Res": 0})


def on_CGDiscountInfoReq(session, v):
    if not session._need_player("CGDiscountInfoReq"):
        return
    p = _shops(session)
    now = session.world.now_ms()
    session.send("CGDiscountInfoRes", {
        "Res": 0, "Round": 1, "StartTm": float(now - DAY_MS), "EndTm": float(now + DAY_MS),
        "TicketMyList": [{"Dtype": t, "Num": n} for t, n in sorted(p.tickets.items())],
        "TicketShopList": [{"Dtype": t, "Num": 10} for t in range(1, 6)],
        "BuyNumList": []})


def on_CGDiscountTicketBuyReq(session, v):
    if not session._need_player("CGDiscountTicketBuyReq"):
        return
    p = _shops(session)
    kind = v["Dtype"]
    if kind not in p.tickets:
        session.conformance("discount ticket type %d is not one of 1..5", kind)
        session.send("CGDiscountTicketBuyRes", {"Res": RES_FAIL})
        return
    p.tickets[kind] += 1
    session.send("CGDiscountTicketMyNotice", {"Dtype": kind, "Num": p.tickets[kind]})
    session.send("CGDiscountTicketBuyRes", {"Res": 0})
