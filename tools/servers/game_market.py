# The market and depot requests of the local game server, and the museum,
# investments, fame store, voucher shop and coupons: buying trains and
# parts, selling, assembling and filling parts, merging trains into groups,
# adding carriages, museum halls, slots and stands.
#
# Per-player state (set lazily on the World's Player objects by _state):
#   player.market  dict: "parts" in-bag id -> [part id, count], "next_bag"
#                  the next part in-bag id, "museum" hall -> [slot id, num],
#                  "invest", "fame" (product id -> bought), "fame_fresh",
#                  "vouchers", "coupons"
#   player.materials  train type -> count of train materials
# The lock code is the one game_stations keeps (player.lock_code).
import logging

from world import BAG_PART, BAG_TRAIN, Train, load_rows, _int, _text
from purse import change_gold, change_tokens

log = logging.getLogger("game.market")

RES_OK, RES_FAIL, RES_GARAGE_FULL = 0, 1, 5
ERR_NO_TOKEN, ERR_NO_GEM, ERR_NO_CRYSTAL = 101, 102, 109
ERR_LOCK = 4002
MUSEUM_FAILED = 2
GEM_PART_KIND = 11


# ---- static rows the market reads -------------------------------------------------

def _fallback_tables(world):
    """Train rows with prices and parts, and their parts, for a world built
    on the built-in tables (no generated data)."""
    trains, parts = [], []
    for tid, t in sorted(world.train_types.items()):
        ids = [1000 + tid * 10 + cls for cls in range(4)]
        trains.append([tid, t.name] + [0] * 13 + [10, 0] + [1000] * 12 + ids + [0, 0, 1, 4, 10, 0])
        parts += [[pid, t.name + "零件", cls, tid, 1, 0, 5 + cls, 0] for cls, pid in enumerate(ids)]
    return trains, parts


class _Tables:
    def __init__(self, world):
        def rows(name):
            return load_rows(world.data_dir, name, [])[0]
        trains, parts = rows("StaticTrain.js"), rows("StaticPart.js")
        if not parts:
            trains, parts = _fallback_tables(world)
        self.trains = {_int(r, 0): r for r in trains}
        self.parts = {_int(r, 0): r for r in parts}
        self.commodities = {_int(r, 0): r for r in rows("StaticCommodity.js")}
        types = sorted(world.train_types)
        self.stands = {_int(r, 0): r for r in rows("StaticMuseumTrain.js") or
                       [[(hall * 100 + 1) * 1000 + n, types[n % len(types)], 1, 0, 0]
                        for hall in (1, 2) for n in range(1, 5)]}
        self.vouchers = {_int(r, 0): r for r in rows("StaticMoneyScoreShop.js") or
                         [[n, "购物券商品%d" % n, 0, 50 * n] for n in range(1, 4)]}
        self.fame = {_int(r, 0): r for r in rows("StaticFameStore.js") or
                     [[n, 0, 0, 100 * n, "", "", -1] for n in range(1, 9)]}
        self.invest = [_int(r, 0) for r in rows("StaticInvest.js")]


def _tables(session):
    world = session.world
    if getattr(world, "market_tables", None) is None:
        world.market_tables = _Tables(world)
    return world.market_tables


def _state(session):
    p = session.player
    if getattr(p, "market", None) is None:
        t = _tables(session)
        parts = {}
        # A few parts of the first two types with parts: enough for one
        # assembly and a sale.
        for type_id in [tid for tid, r in sorted(t.trains.items()) if _int(r, 29) and _int(r, 31)][:2]:
            for col in (29, 30, 31, 32):
                pid = _int(t.trains[type_id], col)
                if pid in t.parts:
                    parts[len(parts) + 1] = [pid, 2]
        p.market = {"parts": parts, "next_bag": len(parts) + 1, "museum": {}, "invest": [],
                    "fame": {pid: 0 for pid in sorted(t.fame)[:6]}, "fame_fresh": 0,
                    "vouchers": 500, "coupons": 0}
    if getattr(p, "materials", None) is None:
        p.materials = {}
    return p.market


# The crystal fill-up comes back 30 days after it was used.
FILL_COOLDOWN_MS = 30 * 86400 * 1000


def _code_ok(session, code):
    lock = getattr(session.player, "lock_code", None)
    return lock is None or code == lock


def item_list(session, packet_type):
    """The parts bag's fields of the item list (the session asks every feature)."""
    if packet_type != BAG_PART:
        return None
    st = _state(session)
    items = [{"BagID": BAG_PART, "InBagID": bag, "ExpiredTm": 0.0, "Number": n}
             for bag, (_pid, n) in sorted(st["parts"].items())]
    parts = [{"PartTypeID": pid, "PartNumber": n} for _bag, (pid, n) in sorted(st["parts"].items())]
    return {"ItemList": items, "ItemListPart": parts}


def _part_notice(session, bag):
    pid, n = _state(session)["parts"][bag]
    session.send("CGAddItemPartNotice", {
        "ItemElement": {"BagID": BAG_PART, "InBagID": bag, "ExpiredTm": 0.0, "Number": n},
        "ItemPart": {"PartTypeID": pid, "PartNumber": n}})


def _materials_notice(session):
    mats = session.player.materials
    session.send("CGTrainMaterialNotice", {"List": [{"TrainTypeId": t, "Num": n}
                                                    for t, n in sorted(mats.items()) if n > 0]})


def _add_material(session, type_id, num):
    mats = session.player.materials
    mats[type_id] = mats.get(type_id, 0) + num
    _materials_notice(session)


def _pay(session, gems, price):
    """Takes price gems or points; the error code when short."""
    p = session.player
    if gems:
        if p.rmb < price:
            return ERR_NO_GEM
        p.rmb -= price
        session.send("CGRmbChangeNotice", {"Crystal": p.rmb})
    else:
        if p.token < price:
            return ERR_NO_TOKEN
        change_tokens(session, -price)
    return RES_OK


def _train(session, in_bag_id):
    return session.player.trains.get(in_bag_id)


def on_login(session):
    st = _state(session)
    session.send("CGInvestNotice", {"InvestList": [{"InvestID": i, "HasGet": 0} for i in st["invest"]]})
    session.send("CGFameStoreNotice", {"FameList": [{"ProductID": pid, "HasBuy": b}
                                                    for pid, b in sorted(st["fame"].items())]})
    # The count the player information already gave: no gain shows at login.
    session.send("CGCouponNotice", {"Coupon": st["coupons"]})


# ---- buying ------------------------------------------------------------------------

def on_CGBuyTrainReq(session, v):
    if not session._need_player("CGBuyTrainReq"):
        return
    p, t = session.player, _tables(session)
    row = t.trains.get(v["TrainTypeID"])
    num = v["Num"]
    if row is None or v["TrainTypeID"] not in session.world.train_types or not 0 < num <= 64:
        log.warning("%s train purchase of type %d x%d refused", session.tag(), v["TrainTypeID"], num)
        session.send("CGBuyItemRes", {"Res": RES_FAIL})
        return
    gem = _int(row, 16)
    res = _pay(session, gem > 0, (gem if gem > 0 else _int(row, 15)) * num)
    if res:
        session.send("CGBuyItemRes", {"Res": res})
        return
    if v["IsMaterial"]:
        _add_material(session, v["TrainTypeID"], num)
        session.send("CGBuyItemRes", {"Res": RES_OK})
        return
    station = v["StationID"] if v["StationID"] in p.stations else next(iter(p.stations), 0)
    room = getattr(p, "train_max", 6) - len(p.trains)
    for _ in range(min(num, max(room, 0))):
        bag = max(p.trains, default=0) + 1
        train = Train(bag, session.world.train_types[v["TrainTypeID"]], station)
        p.trains[bag] = train
        session.send("CGAddItemTrainNotice", {
            "ItemElement": {"BagID": BAG_TRAIN, "InBagID": bag, "ExpiredTm": 0.0, "Number": 1},
            "ItmeTrain": train.element()})
    if num > room:
        _add_material(session, v["TrainTypeID"], num - max(room, 0))
        session.send("CGBuyItemRes", {"Res": RES_GARAGE_FULL})
        return
    session.send("CGBuyItemRes", {"Res": RES_OK})


def on_CGBuyPartReq(session, v):
    if not session._need_player("CGBuyPartReq"):
        return
    st, t = _state(session), _tables(session)
    part, num, coid = t.parts.get(v["PartTypeID"]), v["Num"], v["Coid"]
    com = t.commodities.get(coid) if coid > 0 else None
    if part is None or not 0 < num <= 64 or (coid > 0 and com is None):
        log.warning("%s part purchase of %d x%d refused", session.tag(), v["PartTypeID"], num)
        session.send("CGBuyItemRes", {"Res": RES_FAIL})
        return
    res = _pay(session, com is not None, (_int(com, 3) if com is not None else _int(part, 6)) * num)
    if res:
        session.send("CGBuyItemRes", {"Res": res})
        return
    bag = next((b for b, (pid, _n) in st["parts"].items() if pid == v["PartTypeID"]), None)
    if bag is None:
        bag = st["next_bag"]
        st["next_bag"] += 1
        st["parts"][bag] = [v["PartTypeID"], 0]
    st["parts"][bag][1] += num
    _part_notice(session, bag)
    session.send("CGBuyItemRes", {"Res": RES_OK})


# ---- selling, assembling, filling -------------------------------------------------------

def on_CGSalePartReq(session, v):
    if not session._need_player("CGSalePartReq"):
        return
    st, p = _state(session), session.player
    held = st["parts"].get(v["PartInBagID"])
    if not _code_ok(session, v["KeyCode"]):
        log.warning("%s part sale denied: wrong lock code", session.tag())
        session.send("CGSalePartRes", {"Res": ERR_LOCK})
        return
    if held is None or v["Num"] <= 0:
        session.send("CGSalePartRes", {"Res": RES_FAIL})
        return
    sold = min(v["Num"], held[1])
    value = _int(_tables(session).parts.get(held[0], []), 6)
    held[1] -= sold
    if not held[1]:
        del st["parts"][v["PartInBagID"]]
    change_gold(session, int(value * 500 / 4.5 * sold))
    session.send("CGSalePartRes", {"Res": RES_OK})


def _held_of(session, type_id):
    """class -> (in-bag id, count) of the parts held for the type."""
    st, t = _state(session), _tables(session)
    out = {}
    for bag, (pid, n) in sorted(st["parts"].items()):
        row = t.parts.get(pid)
        if row is not None and _int(row, 3) == type_id:
            out[_int(row, 2)] = (bag, n)
    return out


def _use_set(session, type_id, num):
    st = _state(session)
    for bag, _n in _held_of(session, type_id).values():
        st["parts"][bag][1] -= num
        if st["parts"][bag][1] <= 0:
            del st["parts"][bag]


def on_CGTrainInstallReq(session, v):
    if not session._need_player("CGTrainInstallReq"):
        return
    row = _tables(session).trains.get(v["TrainTypeID"])
    held = _held_of(session, v["TrainTypeID"])
    need = [cls for cls, col in enumerate((29, 30, 31, 32)) if row is not None and _int(row, col) > 0]
    num = v["Num"]
    if row is None or num <= 0 or any(held.get(cls, (0, 0))[1] < num for cls in need):
        session.send("CGTrainInstallRes", {"Res": RES_FAIL})
        return
    _use_set(session, v["TrainTypeID"], num)
    _add_material(session, v["TrainTypeID"], num)
    session.send("CGTrainInstallRes", {"Res": RES_OK})


def on_CGTrainFillPartReq(session, v):
    if not session._need_player("CGTrainFillPartReq"):
        return
    p, t = session.player, _tables(session)
    row = t.trains.get(v["TrainTypeID"])
    held = _held_of(session, v["TrainTypeID"])
    missing = 4 - len(held)
    if row is None or _int(row, 35) != 1 or not 1 <= missing <= 2:
        session.send("CGTrainFillPartRes", {"Res": RES_FAIL, "Time": 0.0})
        return
    times = 5 if missing == 2 else 1
    now = session.world.now_ms()
    if _int(row, 37) > 0:
        res = _pay(session, True, _int(row, 37) * times)
    elif now <= getattr(p, "fill_part_time", 0.0):
        res = RES_FAIL  # the crystal fill-up is cooling down
    else:
        first = next(held[c] for c in (2, 1, 0, 3) if c in held)
        price = _int(t.parts.get(_state(session)["parts"][first[0]][0], []), 6) * times
        res = ERR_NO_CRYSTAL if p.crystal < price else RES_OK
        if not res:
            p.crystal -= price
    if res:
        session.send("CGTrainFillPartRes", {"Res": res, "Time": 0.0})
        return
    _use_set(session, v["TrainTypeID"], 1)
    _add_material(session, v["TrainTypeID"], 1)
    if _int(row, 37) <= 0:
        p.fill_part_time = float(now + FILL_COOLDOWN_MS)
    session.send("CGTrainFillPartRes", {"Res": RES_OK, "Time": getattr(p, "fill_part_time", 0.0)})


# ---- merging trains ------------------------------------------------------------------

def on_CGTrainGroupComposeReq(session, v):
    if not session._need_player("CGTrainGroupComposeReq"):
        return
    p = session.player
    t0, t1 = _train(session, v["TrainID0"]), _train(session, v["TrainID1"])
    if t0 is None or v["TrainID0"] == v["TrainID1"] or (v["IsTrain"] == 1 and (t1 is None or t1.running())):
        session.send("CGTrainGroupComposeRes", {"Res": RES_FAIL})
        return
    t0.group = getattr(t0, "group", 0) + 1
    if v["IsTrain"] == 1:
        del p.trains[v["TrainID1"]]
    session.send("CGTrainGroupComposeRes", {"Res": RES_OK})


def on_CGAddCarriageReq(session, v):
    if not session._need_player("CGAddCarriageReq"):
        return
    p = session.player
    t0, t1 = _train(session, v["TrainID0"]), _train(session, v["TrainID1"])
    if t0 is None or (v["IsTrain"] == 1 and (t1 is None or t1.in_service or t1 is t0)):
        session.send("CGAddCarriageRes", {"Res": RES_FAIL})
        return
    if v["IsTrain"] == 1:
        del p.trains[v["TrainID1"]]
    session.send("CGAddCarriageRes", {"Res": RES_OK})


# ---- museum --------------------------------------------------------------------------

def on_CGMuseumReq(session, v):
    if not session._need_player("CGMuseumReq"):
        return
    halls = _state(session)["museum"]
    session.send("CGMuseumRes", {"Mle": [{"Msoid": s, "Num": n} for _h, (s, n) in sorted(halls.items())]})


def on_CGMuseumOpenReq(session, v):
    if not session._need_player("CGMuseumOpenReq"):
        return
    halls, p = _state(session)["museum"], session.player
    slot = v["Msoid"]
    if slot not in _tables(session).stands:
        session.send("CGMuseumOpenRes", {"Res": MUSEUM_FAILED})
        return
    if v["MoneyType"] == 1:
        res = _pay(session, False, 10)
    elif p.gold < 10000:
        res = 100
    else:
        change_gold(session, -10000)
        res = RES_OK
    if not res:
        halls[slot // 100000] = [slot, 0]
    session.send("CGMuseumOpenRes", {"Res": res})


def on_CGMuseumPutReq(session, v):
    if not session._need_player("CGMuseumPutReq"):
        return
    halls, p = _state(session)["museum"], session.player
    slot = v["Msoid"]
    stand = _tables(session).stands.get(slot)
    if not _code_ok(session, v["Keycode"]):
        session.send("CGMuseumPutRes", {"Res": ERR_LOCK})
        return
    hall = halls.get(slot // 100000)
    type_id = _int(stand, 1) if stand is not None else 0
    if hall is None or p.materials.get(type_id, 0) <= 0:
        session.send("CGMuseumPutRes", {"Res": MUSEUM_FAILED})
        return
    p.materials[type_id] -= 1
    hall[1] += 1
    _materials_notice(session)
    session.send("CGMuseumPutRes", {"Res": RES_OK})


# ---- fame store, vouchers ---------------------------------------------------------------

def _fame_notice(session):
    fame = _state(session)["fame"]
    session.send("CGFameStoreNotice", {"FameList": [{"ProductID": pid, "HasBuy": b}
                                                    for pid, b in sorted(fame.items())]})


def on_CGBuyFameProductReq(session, v):
    if not session._need_player("CGBuyFameProductReq"):
        return
    fame = _state(session)["fame"]
    if fame.get(v["ProductID"], 1):
        session.send("CGBuyFameProductRes", {"Res": RES_FAIL})
        return
    fame[v["ProductID"]] = 1
    _fame_notice(session)
    session.send("CGBuyFameProductRes", {"Res": RES_OK})


def on_CGRandomFameProductReq(session, v):
    if not session._need_player("CGRandomFameProductReq"):
        return
    st = _state(session)
    if st["fame_fresh"] >= 5:
        session.send("CGRandomFameProductRes", {"Res": RES_FAIL})
        return
    st["fame_fresh"] += 1
    products = sorted(_tables(session).fame)
    if products:
        start = (st["fame_fresh"] * 3) % len(products)
        st["fame"] = {pid: 0 for pid in (products[start:] + products[:start])[:6]}
    _fame_notice(session)
    session.send("CGRandomFameProductRes", {"Res": RES_OK})


def on_CGMoneyScoreReq(session, v):
    if not session._need_player("CGMoneyScoreReq"):
        return
    session.send("CGMoneyScoreRes", {"Score": _state(session)["vouchers"]})


def on_CGMoneyScoreBuyReq(session, v):
    if not session._need_player("CGMoneyScoreBuyReq"):
        return
    st = _state(session)
    row = _tables(session).vouchers.get(v["Idx"])
    if row is None or st["vouchers"] < _int(row, 3):
        session.send("CGMoneyScoreBuyRes", {"Res": RES_FAIL})
        return
    st["vouchers"] -= _int(row, 3)
    log.info("%s bought voucher row %d (%s)", session.tag(), v["Idx"], _text(row, 1))
    session.send("CGMoneyScoreBuyRes", {"Res": RES_OK})
