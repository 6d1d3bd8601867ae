# The black market and the discount event of the local game server.
#
# The week's offer comes from the static black market rows of week 3: trains
# and parts sold for points (market 0) or crystals (market 1) in a small
# stock, one of them sold out. The discount event sells tickets of types 1-5
# for gems; the discount shop's goods (commodities in the discount goods
# table) are bought through the commodity purchase at their full price, or
# as their discounted commodity with one ticket of that type.
#
# Per-player state (set lazily on the World's Player objects):
#   player.blackmarket      [train type, price, stock, market] per offer
#   player.tickets          ticket type -> count held
#   player.ticket_stock     ticket type -> count the shop has left
#   player.discount_bought  discount goods -> count bought
import logging

from world import load_rows

log = logging.getLogger("game.blackmarket")

WEEK = 3
RES_FAIL = 1
RES_NO_GEMS = 102
DAY_MS = 86400 * 1000
TICKET_COMMODITY = 332          # ticket type N is commodity 332 + N
FALLBACK_MARKET = [[WEEK, 10, 0, 0, 0, 0], [WEEK, 11, 1, 0, 0, 0]]
PRICES = {0: 200, 1: 3}         # points, crystals


def _rows(session, name, fallback=()):
    world = session.world
    cache = world.__dict__.setdefault("blackmarket_rows", {})
    if name not in cache:
        cache[name], _ = load_rows(world.data_dir, name, list(fallback))
    return cache[name]


def _commodity_price(session, coid):
    for r in _rows(session, "StaticCommodity.js"):
        if len(r) > 3 and int(r[0]) == coid:
            return int(r[3])
    return 10


def _discount_goods(session):
    """Discount goods -> limit per player."""
    return {int(r[0]): int(r[1]) for r in _rows(session, "StaticDiscountGoods.js") if len(r) > 1}


def _discounted(session):
    """Discounted commodity -> (discount goods, ticket type)."""
    return {int(r[2]): (int(r[0]), int(r[1])) for r in _rows(session, "StaticDiscountCoid.js") if len(r) > 2}


def _state(session):
    p = session.player
    if not hasattr(p, "blackmarket"):
        week = [r for r in _rows(session, "StaticBlackmarket.js", FALLBACK_MARKET) if len(r) > 2 and int(r[0]) == WEEK]
        p.blackmarket = [[int(r[1]), PRICES.get(int(r[2]), 200), (2, 1, 0)[i % 3], int(r[2])]
                         for i, r in enumerate(week)]
        p.tickets = {t: 0 for t in range(1, 6)}
        p.ticket_stock = {t: 5 for t in range(1, 6)}
        p.ticket_stock[2] = 0
        p.discount_bought = {}
    return p


def _charge_gems(session, gems):
    p = session.player
    if p.rmb < gems:
        return False
    if gems:
        p.rmb -= gems
        session.send("CGGemChangeNotice", {"Gems": -gems})
    return True


# ---- the black market -----------------------------------------------------------------------

def on_CGBlackmarketReq(session, v):
    if not session._need_player("CGBlackmarketReq"):
        return
    p = _state(session)
    session.send("CGBlackmarketRes", {"Week": WEEK, "List": [
        {"TrainTypeID": t, "Price": price, "Num": num} for t, price, num, _ in p.blackmarket]})


def on_CGBlackmarketBuyReq(session, v):
    if not session._need_player("CGBlackmarketBuyReq"):
        return
    p = _state(session)
    row = next((r for r in p.blackmarket if r[0] == v["TrainTypeID"]), None)
    if row is None:
        session.conformance("black market offer %d was not offered", v["TrainTypeID"])
        session.send("CGBlackmarketBuyRes", {"Res": RES_FAIL})
        return
    price, market = row[1], row[3]
    held = p.crystal if market == 1 else p.token
    if row[2] <= 0 or held < price:
        session.send("CGBlackmarketBuyRes", {"Res": RES_FAIL})
        return
    row[2] -= 1
    if market == 1:
        p.crystal -= price
        session.send("CGRmbChangeNotice", {"Crystal": -price})
    else:
        p.token -= price
        session.send("CGTokenChangeNotice", {"Token": -price})
    log.info("%s bought black market offer %d for %d", session.tag(), row[0], price)
    session.send("CGBlackmarketBuyRes", {"Res": 0})


# ---- the discount event -----------------------------------------------------------------------

def on_CGDiscountInfoReq(session, v):
    if not session._need_player("CGDiscountInfoReq"):
        return
    p = _state(session)
    now = session.world.now_ms()
    session.send("CGDiscountInfoRes", {
        "Res": 0, "Round": 1, "StartTm": float(now - DAY_MS), "EndTm": float(now + DAY_MS),
        "TicketMyList": [{"Dtype": t, "Num": n} for t, n in sorted(p.tickets.items())],
        "TicketShopList": [{"Dtype": t, "Num": n} for t, n in sorted(p.ticket_stock.items())],
        "BuyNumList": [{"Coid": c, "BuyNum": n} for c, n in sorted(p.discount_bought.items())]})


def on_CGDiscountTicketBuyReq(session, v):
    if not session._need_player("CGDiscountTicketBuyReq"):
        return
    p = _state(session)
    kind = v["Dtype"]
    if kind not in p.tickets:
        session.conformance("discount ticket type %d is not one of 1..5", kind)
        session.send("CGDiscountTicketBuyRes", {"Res": RES_FAIL})
        return
    if p.ticket_stock[kind] <= 0:
        session.send("CGDiscountTicketBuyRes", {"Res": RES_FAIL})
        return
    if not _charge_gems(session, _commodity_price(session, TICKET_COMMODITY + kind)):
        session.send("CGDiscountTicketBuyRes", {"Res": RES_NO_GEMS})
        return
    p.tickets[kind] += 1
    p.ticket_stock[kind] -= 1
    session.send("CGDiscountTicketShopNotice", {"Dtype": kind, "Num": p.ticket_stock[kind]})
    session.send("CGDiscountTicketMyNotice", {"Dtype": kind, "Num": p.tickets[kind]})
    session.send("CGDiscountTicketBuyRes", {"Res": 0})


def guard(session, name, v):
    """The discount shop's goods, bought through the commodity purchase."""
    if name != "CGThirdBuyReq" or session.player is None:
        return False
    coid = v["Coid"]
    goods, ticket = coid, 0
    discounted = _discounted(session)
    if coid in discounted:
        goods, ticket = discounted[coid]
    limits = _discount_goods(session)
    if goods not in limits:
        return False
    p = _state(session)
    bought = p.discount_bought.get(goods, 0)
    if bought >= limits[goods] or (ticket and p.tickets.get(ticket, 0) <= 0):
        session.send("CGThirdBuyRes", {"Res": RES_FAIL, "UrlParam": ""})
        return True
    if not _charge_gems(session, _commodity_price(session, coid)):
        session.send("CGThirdBuyRes", {"Res": RES_NO_GEMS, "UrlParam": ""})
        return True
    if ticket:
        p.tickets[ticket] -= 1
        session.send("CGDiscountTicketMyNotice", {"Dtype": ticket, "Num": p.tickets[ticket]})
    p.discount_bought[goods] = bought + 1
    session.send("CGDiscountGoodsBuyNumNotice", {"Coid": goods, "BuyNum": bought + 1})
    log.info("%s bought discount goods %d (commodity %d)", session.tag(), goods, coid)
    session.send("CGThirdBuyRes", {"Res": 0, "UrlParam": ""})
    return True
