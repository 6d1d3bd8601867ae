# The shops of the local game server: welfare (cards, sign-in, VIP level),
# the VIP, recharge and daily recharge gift shops with their gift logs, the
# task event's ranking, shop and gift shop with its logs, commodities paid in
# gems, the transport counters, the half-price counts at login and the
# recharge gift round. Prices are taken from the static commodity table when
# the data folder has one; gems are charged and the currency notices sent.
import logging

from world import load_rows

log = logging.getLogger("game.shops")

DAY_MS = 86400 * 1000
RES_NO_GEMS = 102
RES_FAIL = 1               # a gift pack bought before
RES_REFRESHED = 2          # recharge gifts: the round changed
RES_SELF = 1180            # task gifts cannot go to oneself
RES_NO_PLAYER = 1181
LOG_PAGE = 9               # received-log entries per page
TOKEN_PACKS = {101: 100, 102: 400, 103: 900, 104: 1600}
GOLD_PACKS = {1: 50000, 11: 200000, 12: 450000, 13: 800000}
CRYSTAL_PACKS = {219: 10, 220: 40, 221: 90, 222: 160}
# The gift packs: each bought once per event (first, second, limited bits).
GIFT_PACKS = {180: ("first_buy", 1), 181: ("second_buy", 1), 324: ("time_buy", 1), 325: ("time_buy", 2),
              326: ("time_buy", 4)}
RECHARGE_SCORE = 600
# The task shops without a data folder: id, name, award group, price,
# (shop: coupons added,) limit.
FALLBACK_TASK_SHOP = [[1, "任务商品1", 0, 100, 10, 5], [2, "任务商品2", 0, 200, 20, 5]]
FALLBACK_TASK_GIFTS = [[1, "兑换商品1", 0, 50, 3], [2, "兑换商品2", 0, 100, 3]]


def _prices(session):
    world = session.world
    if not hasattr(world, "commodity_prices"):
        rows, _ = load_rows(world.data_dir, "StaticCommodity.js", [])
        world.commodity_prices = {int(r[0]): int(r[3]) for r in rows if len(r) > 3}
    return world.commodity_prices


def _state(session):
    p = session.player
    if not hasattr(p, "gift_logs"):
        p.gift_logs = {k: {"give": [], "get": []} for k in ("vip", "recharge", "daily", "task")}
        p.vip_bought = {}
        p.recharge_bought = {}
        p.daily_bought = {}
        p.task_gift_bought = {}
        p.task_bought = {}
        p.recharge_round = 1
        p.task_score = 300
        p.task_giftscore = 200
    return p


def _charge(session, gems):
    p = session.player
    if p.rmb < gems:
        return False
    if gems:
        p.rmb -= gems
        session.send("CGGemChangeNotice", {"Gems": -gems})
    return True


def _gift(session, kind, goods, to_player):
    """Logs a gift (to_player 0 or the own id: bought for oneself)."""
    p = session.player
    now = float(session.world.now_ms())
    to = to_player if to_player not in (0, p.id) else p.id
    p.gift_logs[kind]["give"].append({"GoodsId": goods, "ToPlayer": to, "Dt": now})
    receiver = session.world.players.get(to)
    if receiver is not None and hasattr(receiver, "gift_logs"):
        receiver.gift_logs[kind]["get"].append({"GoodsId": goods, "FromPlayer": p.id, "Dt": now})
    elif to == p.id:
        p.gift_logs[kind]["get"].append({"GoodsId": goods, "FromPlayer": p.id, "Dt": now})


def _get_page(entries, page):
    pages = max(1, (len(entries) + LOG_PAGE - 1) // LOG_PAGE)
    page = min(max(1, page), pages)
    newest = list(reversed(entries))
    return {"Page": page, "AllPage": pages, "List": newest[(page - 1) * LOG_PAGE:page * LOG_PAGE]}


def on_login(session):
    _state(session)
    session.send("CGHalfPriceNotice", {"AllNumber": 1, "List": [{"CoidHalf": 138, "Count": 0}]})


# ---- welfare ------------------------------------------------------------------------

def on_CGMonthAndWeekCardReq(session, v):
    if session._need_player("CGMonthAndWeekCardReq"):
        session.send("CGMonthAndWeekCardNotice", {"EndTm": 0.0, "GetTm": 0.0, "WEndTm": 0.0, "WGetTm": 0.0})


def on_CGGetMonthCardAwardReq(session, v):
    on_CGMonthAndWeekCardReq(session, v)


def on_CGSevenDaysReq(session, v):
    if session._need_player("CGSevenDaysReq"):
        session.send("CGSevenDaysNotice", {"Round": 1, "CurDay": 1, "SignNum": 0, "NotSignNum": 0})


def on_CGSevenDaysGetAwardReq(session, v):
    if session._need_player("CGSevenDaysGetAwardReq"):
        session.send("CGSevenDaysNotice", {"Round": 1, "CurDay": 1, "SignNum": 1, "NotSignNum": 0})


def on_CGTotalNumAndVipReq(session, v):
    if session._need_player("CGTotalNumAndVipReq"):
        session.send("CGTotalNumAndVipNotice", {"TotalNum": float(RECHARGE_SCORE), "WeekNum": 60, "VipLv": 2,
                                                "IsGetAward": 0})


# ---- VIP gifts ----------------------------------------------------------------------

def on_CGVipGiftNumReq(session, v):
    if not session._need_player("CGVipGiftNumReq"):
        return
    p = _state(session)
    session.send("CGVipGiftNumRes", {"Week": 1, "List": [{"GoodsId": g, "Num": n} for g, n in p.vip_bought.items()]})


def on_CGVipGiftBuyReq(session, v):
    if not session._need_player("CGVipGiftBuyReq"):
        return
    p = _state(session)
    goods = v["GoodsId"]
    if not _charge(session, 10 * goods):
        session.send("CGVipGiftBuyRes", {"Res": RES_NO_GEMS, "Week": 1})
        return
    p.vip_bought[goods] = p.vip_bought.get(goods, 0) + 1
    _gift(session, "vip", goods, v["ToPlayer"])
    session.send("CGVipGiftBuyRes", {"Res": 0, "Week": 1})


def on_CGVipGiftGiveInfoReq(session, v):
    if session._need_player("CGVipGiftGiveInfoReq"):
        session.send("CGVipGiftGiveInfoRes", {"List": list(_state(session).gift_logs["vip"]["give"])})


def on_CGVipGiftGetInfoReq(session, v):
    if session._need_player("CGVipGiftGetInfoReq"):
        session.send("CGVipGiftGetInfoRes", _get_page(_state(session).gift_logs["vip"]["get"], v["Page"]))


# ---- the recharge gift shop ------------------------------------------------------------

def _round_end(session):
    return float(session.world.now_ms() + 3 * DAY_MS)


def on_CGRechargeShopReq(session, v):
    if not session._need_player("CGRechargeShopReq"):
        return
    p = _state(session)
    session.send("CGRechargeShopRes", {
        "Score": RECHARGE_SCORE, "Round": p.recharge_round, "CurRoundEndTm": _round_end(session),
        "List": [{"GoodsId": g, "Num": n} for g, n in p.recharge_bought.items()]})


def on_CGRechargeGiftBuyReq(session, v):
    if not session._need_player("CGRechargeGiftBuyReq"):
        return
    p = _state(session)
    goods = v["GoodsId"]
    reply = {"Score": RECHARGE_SCORE, "Round": p.recharge_round, "CurRoundEndTm": _round_end(session)}
    if goods // 1000 != p.recharge_round:
        session.send("CGRechargeGiftBuyRes", dict(reply, Res=RES_REFRESHED))
        return
    p.recharge_bought[goods] = p.recharge_bought.get(goods, 0) + 1
    _gift(session, "recharge", goods, v["ToPlayer"])
    session.send("CGRechargeGiftBuyRes", dict(reply, Res=0))


def on_CGRechargeGiftGiveInfoReq(session, v):
    if session._need_player("CGRechargeGiftGiveInfoReq"):
        session.send("CGRechargeGiftGiveInfoRes", {"List": list(_state(session).gift_logs["recharge"]["give"])})


def on_CGRechargeGiftGetInfoReq(session, v):
    if session._need_player("CGRechargeGiftGetInfoReq"):
        session.send("CGRechargeGiftGetInfoRes", _get_page(_state(session).gift_logs["recharge"]["get"], v["Page"]))


# ---- daily recharge gifts -------------------------------------------------------------

def on_CGRechargeDailyBuyNumReq(session, v):
    if not session._need_player("CGRechargeDailyBuyNumReq"):
        return
    p = _state(session)
    session.send("CGRechargeDailyBuyNumRes", {
        "Score": 60, "BuyEndTm": float(session.world.now_ms() + DAY_MS), "Week": 1,
        "List": [{"GoodsId": g, "Num": n} for g, n in p.daily_bought.items()]})


def on_CGRechargeDailyGiftBuyReq(session, v):
    if not session._need_player("CGRechargeDailyGiftBuyReq"):
        return
    p = _state(session)
    goods = v["GoodsId"]
    p.daily_bought[goods] = p.daily_bought.get(goods, 0) + 1
    _gift(session, "daily", goods, v["ToPlayer"])
    session.send("CGRechargeDailyGiftBuyRes", {"Res": 0})


def on_CGRechargeDailyGiftGiveInfoReq(session, v):
    if session._need_player("CGRechargeDailyGiftGiveInfoReq"):
        session.send("CGRechargeDailyGiftGiveInfoRes", {"List": list(_state(session).gift_logs["daily"]["give"])})


def on_CGRechargeDailyGiftGetInfoReq(session, v):
    if session._need_player("CGRechargeDailyGiftGetInfoReq"):
        session.send("CGRechargeDailyGiftGetInfoRes", _get_page(_state(session).gift_logs["daily"]["get"], v["Page"]))


# ---- the task event ---------------------------------------------------------------------

def on_CGTaskTlsReq(session, v):
    if not session._need_player("CGTaskTlsReq"):
        return
    p = _state(session)
    now = session.world.now_ms()
    session.send("CGTaskTlsRes", {
        "Res": 0, "StartTm": float(now - DAY_MS), "EndTm": float(now + DAY_MS), "Num": 12,
        "Score": p.task_score, "Giftscore": p.task_giftscore, "Round": 1,
        "List": [{"Rank": 1, "PlayerID": p.id, "Num": 12}]})


def on_CGTaskBuyNumReq(session, v):
    if session._need_player("CGTaskBuyNumReq"):
        session.send("CGTaskBuyNumRes", {"Res": 0, "List": [{"Idx": g, "Num": n}
                                                   for g, n in _state(session).task_bought.items()]})


def _task_table(session, file_name, fallback, limit_column):
    """goods id -> (price, coupons the purchase adds, purchase limit) of a task shop table."""
    world = session.world
    if not hasattr(world, "task_tables"):
        world.task_tables = {}
    cache = world.task_tables
    if file_name not in cache:
        rows, _ = load_rows(world.data_dir, file_name, fallback)
        table = {}
        for r in rows:
            try:
                gift = int(r[4]) if limit_column == 5 else 0
                table[int(r[0])] = (int(r[3]), gift, int(r[limit_column]))
            except (IndexError, TypeError, ValueError):
                log.warning("task shop row %r of %s skipped", r, file_name)
        cache[file_name] = table
    return cache[file_name]


def _task_goods(session, request, file_name, fallback, limit_column, goods, have, bought):
    """The goods' row when the client may buy it, else None (flagged): the
    event screen offers only listed goods, and its buy buttons stay disabled
    while the currency is short or the limit is reached."""
    row = _task_table(session, file_name, fallback, limit_column).get(goods)
    if row is None:
        session.conformance("%s for goods %d, which the task shop does not list", request, goods)
    elif have < row[0]:
        session.conformance("%s for goods %d at %d with only %d to pay", request, goods, row[0], have)
    elif bought.get(goods, 0) >= row[2]:
        session.conformance("%s for goods %d past its limit of %d", request, goods, row[2])
    else:
        return row
    return None


def on_CGTaskBuyReq(session, v):
    if not session._need_player("CGTaskBuyReq"):
        return
    p = _state(session)
    goods = v["GoodsID"]
    row = _task_goods(session, "CGTaskBuyReq", "StaticTaskShop.js", FALLBACK_TASK_SHOP, 5, goods,
                      p.task_score, p.task_bought)
    if row is None:
        session.send("CGTaskBuyRes", {"Res": RES_FAIL})
        return
    p.task_score -= row[0]
    p.task_giftscore += row[1]
    p.task_bought[goods] = p.task_bought.get(goods, 0) + 1
    session.send("CGTaskBuyRes", {"Res": 0})


def on_CGTaskGiftBuyNumReq(session, v):
    if session._need_player("CGTaskGiftBuyNumReq"):
        session.send("CGTaskGiftBuyNumRes", {"List": [{"Idx": g, "Num": n}
                                                       for g, n in _state(session).task_gift_bought.items()]})


def on_CGTaskGiftBuyReq(session, v):
    if not session._need_player("CGTaskGiftBuyReq"):
        return
    p = _state(session)
    to = v["ToPlayer"]
    if to in (0, p.id):
        # The send pop-up refuses the own number for task gifts itself.
        session.conformance("CGTaskGiftBuyReq to the buyer himself (%d)", to)
        session.send("CGTaskGiftBuyRes", {"Res": RES_SELF})
        return
    goods = v["GoodsId"]
    row = _task_goods(session, "CGTaskGiftBuyReq", "StaticTaskGiftShop.js", FALLBACK_TASK_GIFTS, 4, goods,
                      p.task_giftscore, p.task_gift_bought)
    if row is None:
        session.send("CGTaskGiftBuyRes", {"Res": RES_FAIL})
        return
    if to not in session.world.players:
        # A company number the player typed: no such company is an answer, not a fault.
        session.send("CGTaskGiftBuyRes", {"Res": RES_NO_PLAYER})
        return
    p.task_giftscore -= row[0]
    p.task_gift_bought[goods] = p.task_gift_bought.get(goods, 0) + 1
    _gift(session, "task", goods, to)
    session.send("CGTaskGiftBuyRes", {"Res": 0})


def on_CGTaskGiftGiveInfoReq(session, v):
    if session._need_player("CGTaskGiftGiveInfoReq"):
        session.send("CGTaskGiftGiveInfoRes", {"List": list(_state(session).gift_logs["task"]["give"])})


def on_CGTaskGiftGetInfoReq(session, v):
    if session._need_player("CGTaskGiftGetInfoReq"):
        session.send("CGTaskGiftGetInfoRes", _get_page(_state(session).gift_logs["task"]["get"], v["Page"]))


def on_CGTransportNumReq(session, v):
    if session._need_player("CGTransportNumReq"):
        session.send("CGTransportNumRes", {"Res": 0, "Num1": 3, "Num2": 1})


# ---- commodities paid in gems --------------------------------------------------------------

def on_CGThirdBuyReq(session, v):
    if not session._need_player("CGThirdBuyReq"):
        return
    p = session.player
    coid, num = v["Coid"], max(1, v["Num"])
    if coid in GIFT_PACKS:
        num = 1
        field, bit = GIFT_PACKS[coid]
        if getattr(p, field, 0) & bit:
            session.send("CGThirdBuyRes", {"Res": RES_FAIL, "UrlParam": ""})
            return
    price = _prices(session).get(coid, 10) * num
    if not _charge(session, price):
        session.send("CGThirdBuyRes", {"Res": RES_NO_GEMS, "UrlParam": ""})
        return
    if coid in TOKEN_PACKS:
        p.token += TOKEN_PACKS[coid] * num
        session.send("CGTokenChangeNotice", {"Token": TOKEN_PACKS[coid] * num})
    elif coid in GOLD_PACKS:
        p.gold += GOLD_PACKS[coid] * num
        session.send("CGGoldChangeNotice", {"Gold": float(GOLD_PACKS[coid] * num)})
    elif coid in CRYSTAL_PACKS:
        p.crystal += CRYSTAL_PACKS[coid] * num
        session.send("CGRmbChangeNotice", {"Crystal": CRYSTAL_PACKS[coid] * num})
    elif coid in GIFT_PACKS:
        field, bit = GIFT_PACKS[coid]
        setattr(p, field, getattr(p, field, 0) | bit)
        session.send("CGUserConfigNotice", {"Cfg0": getattr(p, "first_buy", 0), "Cfg1": getattr(p, "second_buy", 0),
                                            "Cfg2": getattr(p, "time_buy", 0), "Cfg3": 0, "Cfg4": 0, "Cfg5": 0,
                                            "Cfg6": 0, "Cfg7": 0})
    log.info("%s bought commodity %d x%d for %d gems", session.tag(), coid, num, price)
    session.send("CGThirdBuyRes", {"Res": 0, "UrlParam": ""})
