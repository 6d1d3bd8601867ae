# Train upgrades and conversions of the local game server: attribute levels
# up and down, renaming, the half price, overload (levels, switches, all at
# once), evolution, trains to material and back, selling material, places,
# automatic recharge and recharging from the power reserve.
#
# Per-player state (set lazily on the World's Player objects):
#   player.chaozai    train id -> overload dict (Lv1..Lv4, EndDt, AutoMax, Auto1..Auto4)
#   player.materials  train type id -> count
#   player.reserve    the power reserve
# Per train (on the World's Train objects): levels, place, jinhua, auto_recharge.
import logging

from world import BAG_TRAIN, Train
from purse import change_gold

log = logging.getLogger("game.upgrades")

# Codes of the error table (2 is the client's own "bad name" answer).
ERR_NO_TRAIN, ERR_RUNNING, ERR_MAX_LEVEL, ERR_MIN_LEVEL, ERR_NAME_USED = 1001, 1002, 1302, 1301, 1010
ERR_BAD_NAME, ERR_NO_MATERIAL, ERR_NOT_OWNED, ERR_BAD_KIND = 2, 3004, 2002, 1303
ERR_NO_GOLD = 100
UPGRADE_GOLD = 5000
MAX_LEVEL = 100
CHAOZAI_GOLD = 10000
CHAOZAI_MS = 24 * 3600 * 1000
MATERIAL_GOLD = 8000
HALF_PRICE_STATUS = 13  # used, carriage discount 3


def _train(session, train_id):
    return session.player.trains.get(train_id)


def _deny(session, what, res, answer, extra=None):
    log.warning("%s %s denied with %d", session.tag(), what, res)
    values = {"Res": res}
    values.update(extra or {})
    session.send(answer, values)


def on_CGTrainUpgradeReq(session, v):
    if not session._need_player("CGTrainUpgradeReq"):
        return
    train, kind = _train(session, v["TrainID"]), v["UpgradeType"]
    p = session.player
    if train is None or not 0 <= kind <= 3:
        return _deny(session, "upgrade", ERR_NO_TRAIN, "CGTrainUpgradeRes")
    if train.levels[kind] >= MAX_LEVEL:
        return _deny(session, "upgrade", ERR_MAX_LEVEL, "CGTrainUpgradeRes")
    if p.gold < UPGRADE_GOLD:
        return _deny(session, "upgrade", ERR_NO_GOLD, "CGTrainUpgradeRes")
    change_gold(session, -UPGRADE_GOLD)
    train.levels[kind] += 1
    session.send("CGTrainUpgradeRes", {"Res": 0})


def on_CGTrainLevelDownReq(session, v):
    if not session._need_player("CGTrainLevelDownReq"):
        return
    train, kind = _train(session, v["TrainID"]), v["LevelType"]
    if train is None or not 0 <= kind <= 3:
        return _deny(session, "level-down", ERR_NO_TRAIN, "CGTrainLevelDownRes")
    if train.levels[kind] <= 1:
        return _deny(session, "level-down", ERR_MIN_LEVEL, "CGTrainLevelDownRes")
    train.levels[kind] -= 1
    session.send("CGTrainLevelDownRes", {"Res": 0})


def on_CGTrainRenameReq(session, v):
    if not session._need_player("CGTrainRenameReq"):
        return
    train, name = _train(session, v["TrainID"]), v["NewName"]
    if train is None:
        return _deny(session, "rename", ERR_NO_TRAIN, "CGTrainRenameRes")
    if not name or len(name) > 8 or any(c in name for c in "<>&%\"'\\"):
        return _deny(session, "rename", ERR_BAD_NAME, "CGTrainRenameRes")
    if any(t.name == name for t in session.player.trains.values()):
        return _deny(session, "rename", ERR_NAME_USED, "CGTrainRenameRes")
    train.name = name
    session.send("CGTrainRenameRes", {"Res": 0})


def on_CGGetTrainUpgradeHalfPriceReq(session, v):
    if session._need_player("CGGetTrainUpgradeHalfPriceReq"):
        session.send("CGGetTrainUpgradeHalfPriceRes", {"Status": HALF_PRICE_STATUS})


def _chaozai(session, train_id):
    table = session.player.__dict__.setdefault("chaozai", {})
    return table.setdefault(train_id, {"TrainID": train_id, "Lv1": 0, "Lv2": 0, "Lv3": 0, "Lv4": 0,
                                       "EndDt": 0.0, "AutoMax": 0, "Auto1": 0, "Auto2": 0,
                                       "Auto3": 0, "Auto4": 0})


# The level buttons' step kinds: up to the maximum, 1, 10, 100, 1000 levels.
CHAOZAI_MAX_LEVEL = 1000
CHAOZAI_STEPS = {0: CHAOZAI_MAX_LEVEL, 1: 1, 2: 10, 3: 100, 4: 1000}


def on_CGTrainChaoZaiLvUpReq(session, v):
    # Type is the step kind; the kinds raised are those chosen for the train,
    # one level at a time while the gold lasts.
    if not session._need_player("CGTrainChaoZaiLvUpReq"):
        return
    train, step = _train(session, v["TrainID"]), v["Type"]
    p = session.player
    res = 0
    c = _chaozai(session, train.in_bag_id) if train is not None else None
    if train is None:
        res = ERR_NO_TRAIN
    elif step not in CHAOZAI_STEPS or not any(c["Auto%d" % k] for k in range(1, 5)):
        res = ERR_BAD_KIND
    elif p.gold < CHAOZAI_GOLD:
        res = ERR_NO_GOLD
    if res:
        return _deny(session, "overload level-up", res, "CGTrainChaoZaiLvUpRes")
    if c["EndDt"] <= session.world.now_ms():
        for k in range(1, 5):
            c["Lv%d" % k] = 0
    spent = 0
    for k in range(1, 5):
        if not c["Auto%d" % k]:
            continue
        top = min(c["Lv%d" % k] + CHAOZAI_STEPS[step], CHAOZAI_MAX_LEVEL)
        while c["Lv%d" % k] < top and p.gold - spent >= CHAOZAI_GOLD:
            c["Lv%d" % k] += 1
            spent += CHAOZAI_GOLD
    change_gold(session, -spent)
    c["EndDt"] = session.world.now_ms() + CHAOZAI_MS
    session.send("CGTrainChaoZaiLvUpRes", {"Res": 0, "Gold": float(spent),
                                           **{k: c[k] for k in ("Lv1", "Lv2", "Lv3", "Lv4", "EndDt")}})


def on_CGTrainChaoZaiSetReq(session, v):
    if not session._need_player("CGTrainChaoZaiSetReq"):
        return
    train, kind = _train(session, v["TrainID"]), v["Type"]
    if train is None or not 0 <= kind <= 4:
        return _deny(session, "overload switch", ERR_NO_TRAIN, "CGTrainChaoZaiSetRes")
    c = _chaozai(session, train.in_bag_id)
    c["AutoMax" if kind == 0 else "Auto%d" % kind] = 1 if v["IsAuto"] else 0
    session.send("CGTrainChaoZaiSetRes", {"Res": 0})


def on_CGTrainChaoZaiAllReq(session, v):
    if not session._need_player("CGTrainChaoZaiAllReq"):
        return
    p = session.player
    done, gold = [], 0
    for e in v["List"]:
        train = _train(session, e["TrainID"])
        if train is None or p.gold < gold + CHAOZAI_GOLD:
            continue
        c = _chaozai(session, train.in_bag_id)
        for kind in range(1, 5):
            if c["Auto%d" % kind]:
                c["Lv%d" % kind] += 1
        c["EndDt"] = session.world.now_ms() + CHAOZAI_MS
        gold += CHAOZAI_GOLD
        done.append({k: c[k] for k in ("TrainID", "Lv1", "Lv2", "Lv3", "Lv4", "EndDt")})
    if gold:
        change_gold(session, -gold)
    session.send("CGTrainChaoZaiAllRes", {"Gold": float(gold), "List": done})


def on_CGTrainJinHuaLvUpReq(session, v):
    if not session._need_player("CGTrainJinHuaLvUpReq"):
        return
    train = _train(session, v["TrainID"])
    if train is None:
        return _deny(session, "evolution", ERR_NO_TRAIN, "CGTrainJinHuaLvUpRes")
    train.jinhua = getattr(train, "jinhua", 0) + 1
    session.send("CGTrainJinHuaLvUpRes", {"Res": 0, "Lv": train.jinhua})


def _materials(session):
    return session.player.__dict__.setdefault("materials", {})


def _material_notice(session, type_id):
    session.send("CGTrainMaterialNotice", {
        "List": [{"TrainTypeId": type_id, "Num": _materials(session).get(type_id, 0)}]})


def _to_material(session, train):
    p = session.player
    del p.trains[train.in_bag_id]
    m = _materials(session)
    m[train.type_id] = m.get(train.type_id, 0) + 1
    _material_notice(session, train.type_id)


def on_CGTrainToMaterialReq(session, v):
    if not session._need_player("CGTrainToMaterialReq"):
        return
    train = _train(session, v["TrainID"])
    if train is None:
        return _deny(session, "train to material", ERR_NO_TRAIN, "CGTrainToMaterialRes")
    if train.running():
        return _deny(session, "train to material", ERR_RUNNING, "CGTrainToMaterialRes")
    _to_material(session, train)
    session.send("CGTrainToMaterialRes", {"Res": 0})


def on_CGTrainToMaterialAllReq(session, v):
    if not session._need_player("CGTrainToMaterialAllReq"):
        return
    # Every train out of service.
    chosen = [t for t in session.player.trains.values() if not t.in_service]
    for t in chosen:
        _to_material(session, t)
    session.send("CGTrainToMaterialAllRes", {"Res": 0, "List": [{"TrainID": t.in_bag_id} for t in chosen]})


def on_CGMaterialToTrainReq(session, v):
    if not session._need_player("CGMaterialToTrainReq"):
        return
    p, type_id, sid = session.player, v["TrainTypeID"], v["StationID"]
    m = _materials(session)
    row = session.world.train_types.get(type_id)
    res = 0
    if row is None or m.get(type_id, 0) < 1:
        res = ERR_NO_MATERIAL
    elif sid not in p.stations:
        res = ERR_NOT_OWNED
    elif p.gold < MATERIAL_GOLD:
        res = ERR_NO_GOLD
    if res:
        return _deny(session, "material to train", res, "CGMaterialToTrainRes")
    change_gold(session, -MATERIAL_GOLD)
    m[type_id] -= 1
    _material_notice(session, type_id)
    in_bag_id = max(p.trains, default=0) + 1
    train = Train(in_bag_id, row, sid)
    p.trains[in_bag_id] = train
    # The train first, then the answer that switches to it.
    session.send("CGAddItemTrainNotice", {
        "ItemElement": {"BagID": BAG_TRAIN, "InBagID": in_bag_id, "ExpiredTm": 0.0, "Number": 1},
        "ItmeTrain": train.element()})
    session.send("CGMaterialToTrainRes", {"Res": 0})


def on_CGSellMaterialReq(session, v):
    if not session._need_player("CGSellMaterialReq"):
        return
    type_id, num = v["TrainTypeID"], v["Num"]
    m = _materials(session)
    if num < 1 or m.get(type_id, 0) < num:
        return _deny(session, "selling material", ERR_NO_MATERIAL, "CGSellMaterialRes", {"Gold": 0.0})
    m[type_id] -= num
    p = session.player
    change_gold(session, 1000 * num)
    _material_notice(session, type_id)
    session.send("CGSellMaterialRes", {"Res": 0, "Gold": float(1000 * num)})


def on_CGPutTrainPlaceReq(session, v):
    if not session._need_player("CGPutTrainPlaceReq"):
        return
    train = _train(session, v["TrainID"])
    if train is None or v["Type"] not in (0, 1):
        return _deny(session, "train place", ERR_NO_TRAIN, "CGPutTrainPlaceRes")
    train.place = v["Type"]
    session.send("CGPutTrainPlaceRes", {"Res": 0})


def on_CGTrainAutoRechangeReq(session, v):
    if not session._need_player("CGTrainAutoRechangeReq"):
        return
    train = _train(session, v["TrainID"])
    if train is None:
        return _deny(session, "auto recharge", ERR_NO_TRAIN, "CGTrainAutoRechangeRes")
    train.auto_recharge = 1 if v["IsAuto"] else 0
    session.send("CGTrainAutoRechangeRes", {"Res": 0})


def on_CGRechargePowerByStorageReq(session, v):
    if not session._need_player("CGRechargePowerByStorageReq"):
        return
    p = session.player
    train = _train(session, v.get("TrainID", 0))
    reserve = getattr(p, "reserve", 0)
    if train is None or reserve <= 0:
        return _deny(session, "recharge from the reserve", ERR_NO_TRAIN, "CGRechargePowerByStorageRes")
    take = min(reserve, 100 - train.power)
    train.power += take
    p.reserve = reserve - take
    session.send("CGPowerChangeNotice", {"TrainID": train.in_bag_id, "Power": train.power})
    session.send("CGPowerStorageNotice", {"Power": p.reserve})
    session.send("CGRechargePowerByStorageRes", {"Res": 0})


def on_login(session):
    p = session.player
    if getattr(p, "chaozai", None):
        session.send("CGTrainChaoZaiNotice", {"List": list(p.chaozai.values())})
    if getattr(p, "materials", None):
        session.send("CGTrainMaterialNotice", {
            "List": [{"TrainTypeId": k, "Num": n} for k, n in p.materials.items()]})
    session.send("CGPowerStorageNotice", {"Power": getattr(p, "reserve", 0)})
