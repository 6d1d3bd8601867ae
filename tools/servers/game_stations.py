# Station operations and the lock code of the local game server: opening,
# upgrading (with the upgrade event and its speed-up), advertising, selling,
# visitors, the province list and the waiting province; the lock code and
# the check of every guarded request's KeyCode.
#
# Per-player state (set lazily on the World's Player objects):
#   player.lock_code       the lock code, None while none is set (never logged)
#   player.provinces       province id -> status (0 waiting, 1 open)
#   player.station_come    station id -> visitors open flag
#   player.upgrades        station id -> end time (ms) of its running upgrade
#   player.next_event_id   ids of the station events
import logging
from purse import change_gold, change_tokens

log = logging.getLogger("game.stations")

NO_CODE = 20000
ERR_NO_GOLD, ERR_NO_TOKEN = 100, 101
# Codes of the error table.
ERR_NO_STATION, ERR_NOT_OWNED, ERR_OWNED, ERR_NO_PROVINCE, ERR_UPGRADING = 2001, 2002, 2003, 2004, 2005
ERR_LAST_STATION, ERR_TRAINS_THERE, ERR_NOT_UPGRADING = 2006, 1002, 2005
# Lock code errors: a wrong code, a malformed one.
ERR_WRONG_CODE, ERR_BAD_CODE = 8001, 8003
STATION_GOLD = 50000
UPGRADE_GOLD = 20000
UPGRADE_MS = 5 * 60 * 1000
SPEED_UP_TOKEN = 5
AD_GOLD = 1000
AD_MS = 30 * 60 * 1000
LOCK_GOLD = 100000
# Event types of the static event table: advertising, upgrade, target ad.
EVENT_AD, EVENT_UPGRADE, EVENT_TARGET_AD = 1, 2, 5

# The guarded requests and the answer each refusal goes out as.
GUARDED = {
    "CGCloseStationReq": "CGCloseStationRes", "CGDisableTrainReq": "CGDisableTrainRes",
    "CGAlliedDisbandReq": "CGAlliedDisbandRes", "CGSalePartReq": "CGSalePartRes",
    "CGCapSoldReq": "CGCapSoldRes", "CGMuseumPutReq": "CGMuseumPutRes",
    "CGTaskBuyReq": "CGTaskBuyRes", "CGTaskGiftBuyReq": "CGTaskGiftBuyRes",
    "CGTrainToMaterialReq": "CGTrainToMaterialRes", "CGTrainToMaterialAllReq": "CGTrainToMaterialAllRes",
    "CGMaterialToTrainReq": "CGMaterialToTrainRes", "CGSellMaterialReq": "CGSellMaterialRes",
    "CGBuyCeleGoodsReq": "CGBuyCeleGoodsRes", "CGBuyWorldCeleGoodsReq": "CGBuyWorldCeleGoodsRes",
    "CGVipGiftBuyReq": "CGVipGiftBuyRes", "CGRechargeGiftBuyReq": "CGRechargeGiftBuyRes",
    "CGRechargeDailyGiftBuyReq": "CGRechargeDailyGiftBuyRes",
}


def lock_code(player):
    return getattr(player, "lock_code", None)


def guard(session, name, v):
    """True (after refusing it) when a guarded request carries a wrong code."""
    if name not in GUARDED or getattr(session, "player", None) is None:
        return False
    code = lock_code(session.player)
    # The museum's request spells its field "Keycode".
    if code is None or v.get("KeyCode", v.get("Keycode")) == code:
        return False
    log.warning("%s %s denied: wrong lock code", session.tag(), name)
    session.send(GUARDED[name], {"Res": ERR_WRONG_CODE})
    return True


def on_CGSetSecurePassReq(session, v):
    if not session._need_player("CGSetSecurePassReq"):
        return
    p = session.player
    old, new = v["OldPass"], v["NewPass"]
    res = 0
    if not 0 <= new <= 9999:
        res = ERR_BAD_CODE
    elif lock_code(p) is None:
        if old != NO_CODE:
            res = ERR_WRONG_CODE
        elif p.gold < LOCK_GOLD:
            res = ERR_NO_GOLD
        else:
            change_gold(session, -LOCK_GOLD)
    elif old != lock_code(p):
        res = ERR_WRONG_CODE
    if res:
        log.warning("%s lock code change denied with %d", session.tag(), res)
    else:
        p.lock_code = new
        log.info("%s lock code set", session.tag())
    session.send("CGSetSecurePassRes", {"Res": res})


# stations ----------------------------------------------------------------
def _provinces(session):
    p = session.player
    if not hasattr(p, "provinces"):
        p.provinces = {}
        for sid in p.stations:
            row = session.world.stations.get(sid)
            if row is not None:
                p.provinces[row.province] = 1
    return p.provinces


def _event(session, type_id, station_id, end_ms):
    p = session.player
    p.next_event_id = getattr(p, "next_event_id", 0) + 1
    session.send("CGEventNotice", {"EventID": p.next_event_id, "EventTypeID": type_id,
                                   "StationID": station_id, "EndTime": float(end_ms)})


def _pay_gold(session, amount):
    p = session.player
    if p.gold < amount:
        return False
    change_gold(session, -amount)
    return True


def _pay_token(session, amount):
    p = session.player
    if p.token < amount:
        return False
    change_tokens(session, -amount)
    return True


def on_CGOpenNewStationReq(session, v):
    if not session._need_player("CGOpenNewStationReq"):
        return
    p, sid = session.player, v["StationID"]
    row = session.world.stations.get(sid)
    res = 0
    if row is None:
        res = ERR_NO_STATION
    elif sid in p.stations:
        res = ERR_OWNED
    elif _provinces(session).get(row.province, 0) == 0 and p.stations:
        res = ERR_NO_PROVINCE
    elif v["ReqType"] == 1:
        if not _pay_token(session, STATION_GOLD // 500):
            res = ERR_NO_TOKEN
    elif not _pay_gold(session, STATION_GOLD):
        res = ERR_NO_GOLD
    if res:
        log.warning("%s opening station %d denied with %d", session.tag(), sid, res)
    else:
        p.stations[sid] = 1
    session.send("CGOpenNewStationRes", {"Res": res})


def on_CGStationUpgradeReq(session, v):
    if not session._need_player("CGStationUpgradeReq"):
        return
    p, sid = session.player, v["StationID"]
    upgrades = p.__dict__.setdefault("upgrades", {})
    res = 0
    if sid not in p.stations:
        res = ERR_NOT_OWNED
    elif upgrades.get(sid, 0) > session.world.now_ms():
        res = ERR_UPGRADING
    elif not _pay_gold(session, UPGRADE_GOLD):
        res = ERR_NO_GOLD
    if res:
        log.warning("%s upgrading station %d denied with %d", session.tag(), sid, res)
        session.send("CGStationUpgradeRes", {"Res": res})
        return
    p.stations[sid] += 1
    upgrades[sid] = session.world.now_ms() + UPGRADE_MS
    session.send("CGStationUpgradeRes", {"Res": 0})
    _event(session, EVENT_UPGRADE, sid, upgrades[sid])


def on_CGDirectStationUpgradeReq(session, v):
    if not session._need_player("CGDirectStationUpgradeReq"):
        return
    p, sid = session.player, v["StationID"]
    upgrades = p.__dict__.setdefault("upgrades", {})
    res = 0
    if sid not in p.stations:
        res = ERR_NOT_OWNED
    elif upgrades.get(sid, 0) <= session.world.now_ms():
        res = ERR_NOT_UPGRADING
    elif not _pay_token(session, SPEED_UP_TOKEN):
        res = ERR_NO_TOKEN
    if res:
        log.warning("%s speeding up station %d denied with %d", session.tag(), sid, res)
    else:
        upgrades[sid] = session.world.now_ms()
    session.send("CGDirectStationUpgradeRes", {"Res": res})


def _advert(session, v, name, type_id):
    if not session._need_player(name + "Req"):
        return
    sid = v["StationID"]
    res = 0
    if sid not in session.player.stations:
        res = ERR_NOT_OWNED
    elif not _pay_gold(session, AD_GOLD):
        res = ERR_NO_GOLD
    if res:
        log.warning("%s advert at station %d denied with %d", session.tag(), sid, res)
    session.send(name + "Res", {"Res": res})
    if not res:
        _event(session, type_id, sid, session.world.now_ms() + AD_MS)


def on_CGPostADReq(session, v):
    _advert(session, v, "CGPostAD", EVENT_AD)


def on_CGPostDirectADReq(session, v):
    _advert(session, v, "CGPostDirectAD", EVENT_TARGET_AD)


def on_CGCloseStationReq(session, v):
    if not session._need_player("CGCloseStationReq"):
        return
    p, sid = session.player, v["StationID"]
    res = 0
    if sid not in p.stations:
        res = ERR_NOT_OWNED
    elif len(p.stations) < 2:
        res = ERR_LAST_STATION
    elif any(t.src == sid or t.dest == sid for t in p.trains.values() if t.in_service):
        res = ERR_TRAINS_THERE
    if res:
        log.warning("%s selling station %d denied with %d", session.tag(), sid, res)
    else:
        del p.stations[sid]
        change_gold(session, STATION_GOLD // 2)
    session.send("CGCloseStationRes", {"Res": res})


def on_CGSetStationComeReq(session, v):
    if not session._need_player("CGSetStationComeReq"):
        return
    p, sid = session.player, v["StationID"]
    res = 0 if sid in p.stations else ERR_NOT_OWNED
    if v["IsOpenCome"] not in (0, 1):
        # The check box sends 0 (closed) or 1 (open) only.
        session.conformance("visitors of station %d set to %d, not 0 or 1", sid, v["IsOpenCome"])
        res = 2
    if res:
        log.warning("%s visitors of station %d denied with %d", session.tag(), sid, res)
    else:
        p.__dict__.setdefault("station_come", {})[sid] = v["IsOpenCome"]
    session.send("CGSetStationComeRes", {"Res": res})


def on_CGSetWaitOpenProvinceReq(session, v):
    if not session._need_player("CGSetWaitOpenProvinceReq"):
        return
    provinces = _provinces(session)
    pid = v["PorvinceID"]
    known = {s.province for s in session.world.stations.values()}
    res = 0
    if pid not in known:
        res = ERR_NO_PROVINCE
    elif provinces.get(pid) == 1:
        res = ERR_OWNED
    if res:
        log.warning("%s waiting province %d denied with %d", session.tag(), pid, res)
    else:
        for k in [k for k, s in provinces.items() if s == 0]:
            del provinces[k]
        provinces[pid] = 0
    session.send("CGSetWaitOpenProvinceRes", {"Res": res})


def on_login(session):
    provinces = _provinces(session)
    session.send("CGProvinceOpenListNotice", {
        "List": [{"ProvinceID": k, "Status": s} for k, s in sorted(provinces.items())]})
