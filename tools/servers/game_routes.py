# Saved routes and idle runs of the local game server.
#
# Per-player state (set lazily on the World's Player objects):
#   player.save_wp    route id -> list of station ids, the departure first
#   player.gj_end     the player's idle end time (ms)
import logging
from purse import change_gold, change_tokens

log = logging.getLogger("game.routes")

# Codes of the error table.
ERR_NO_TRAIN, ERR_NO_ROUTE, ERR_RUNNING, ERR_NO_TIME, ERR_BAD_ROUTE = 1001, 1005, 1002, 7002, 2001
ERR_NO_TOKEN = 101
GJ_PACKAGES = {1: (3600 * 1000, 10), 2: (8 * 3600 * 1000, 60)}  # type -> (ms, points)
GJ_GOLD_PER_STATION = 300


def routes(player):
    return player.__dict__.setdefault("save_wp", {})


def on_CGGetSaveWpReq(session, v):
    if not session._need_player("CGGetSaveWpReq"):
        return
    session.send("CGGetSaveWpRes", {"AllWpList": [
        {"Wpid": k, "WpList": [{"StationID": s} for s in r]}
        for k, r in sorted(routes(session.player).items())]})


def on_CGSetSaveWpReq(session, v):
    if not session._need_player("CGSetSaveWpReq"):
        return
    stops = [e["StationID"] for e in v["List"]]
    res = 0
    if len(stops) < 2 or any(s not in session.world.stations for s in stops):
        res = ERR_BAD_ROUTE
    if res:
        log.warning("%s saving route %d denied with %d", session.tag(), v["Wpid"], res)
    else:
        routes(session.player)[v["Wpid"]] = stops
    session.send("CGSetSaveWpRes", {"Res": res})


def _gj_end(session):
    return getattr(session.player, "gj_end", session.world.now_ms() + 3600 * 1000)


def _idle_start(session, train, route_id):
    route = routes(session.player).get(route_id)
    if train is None or not train.in_service:
        return ERR_NO_TRAIN, 0
    if train.running():
        return ERR_RUNNING, 0
    if not route or train.src not in (route[0], route[-1]):
        return ERR_NO_ROUTE, 0
    if _gj_end(session) <= session.world.now_ms():
        return ERR_NO_TIME, 0
    train.gj_station, train.gj_wp, train.gj_end = train.src, route_id, float(_gj_end(session))
    return 0, GJ_GOLD_PER_STATION * (len(route) - 1)


def on_CGGjStartReq(session, v):
    if not session._need_player("CGGjStartReq"):
        return
    res, gold = _idle_start(session, session.player.trains.get(v["TrainID"]), v["Wpid"])
    if res:
        log.warning("%s idle run of train %d denied with %d", session.tag(), v["TrainID"], res)
    else:
        change_gold(session, gold)
    session.send("CGGjStartRes", {"Res": res, "ChgGold": float(gold),
                                  "Power": getattr(session.player, "reserve", 0)})


def on_CGGjStartAllReq(session, v):
    if not session._need_player("CGGjStartAllReq"):
        return
    started, total = [], 0
    for e in v["List"]:
        train = session.player.trains.get(e["TrainID"])
        route_id = next((k for k, r in sorted(routes(session.player).items())
                         if train is not None and train.src in (r[0], r[-1])), None)
        if route_id is None:
            continue
        res, gold = _idle_start(session, train, route_id)
        if not res:
            started.append({"TrainID": e["TrainID"]})
            total += gold
    if total:
        change_gold(session, total)
    session.send("CGGjStartAllRes", {"Res": 0, "Power": getattr(session.player, "reserve", 0),
                                     "ChgGold": float(total), "List": started})


def on_CGGjTimeBuyReq(session, v):
    if not session._need_player("CGGjTimeBuyReq"):
        return
    package = GJ_PACKAGES.get(v["Type"])
    p = session.player
    if package is None or p.token < package[1]:
        res = ERR_NO_TOKEN if package else ERR_NO_ROUTE
        log.warning("%s idle time %d denied with %d", session.tag(), v["Type"], res)
        session.send("CGGjTimeBuyRes", {"Res": res, "GjEndTm": float(getattr(p, "gj_end", 0))})
        return
    change_tokens(session, -package[1])
    p.gj_end = max(getattr(p, "gj_end", 0), session.world.now_ms()) + package[0]
    session.send("CGGjTimeBuyRes", {"Res": 0, "GjEndTm": float(p.gj_end)})
