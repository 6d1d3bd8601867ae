# The fleet requests of the local game server: the free goods refreshes,
# putting trains into and out of service, garage places and other players'
# garages. (Goods lists, departures and arrivals are the session's own.)
#
# Per-player state (set lazily on the World's Player objects):
#   player.free_refreshes  free forced goods lists left (world.FREE_REFRESHES)
#   player.train_max       garage places (6 at first, as the player info says)
import logging

import game_ladder
from world import FREE_REFRESHES
from purse import change_gold, change_tokens

log = logging.getLogger("game.trains")

GARAGE_GOLD, GARAGE_TOKEN = 100000, 50
ERR_NO_GOLD, ERR_NO_TOKEN = 100, 101
ERR_NO_TRAIN, ERR_RUNNING, ERR_NOT_OWNED, ERR_NO_PLAYER = 1, 2, 3, 4


def on_CGGoodsRefreshTimesReq(session, v):
    if not session._need_player("CGGoodsRefreshTimesReq"):
        return
    times = getattr(session.player, "free_refreshes", FREE_REFRESHES)
    session.send("CGGoodsRefreshTimesRes", {"Times": max(0, min(255, times))})


def _train(session, in_bag_id):
    return session.player.trains.get(in_bag_id)


def on_CGEnableTrainReq(session, v):
    if not session._need_player("CGEnableTrainReq"):
        return
    train = _train(session, v["InBagID"])
    res = 0
    if train is None or train.in_service:
        res = ERR_NO_TRAIN
    elif v["StationID"] not in session.player.stations:
        res = ERR_NOT_OWNED
    else:
        train.in_service = 1
        train.src = v["StationID"]
    if res:
        log.warning("%s enabling train %d denied with %d", session.tag(), v["InBagID"], res)
    session.send("CGEnableTrainRes", {"Res": res})


def on_CGDisableTrainReq(session, v):
    if not session._need_player("CGDisableTrainReq"):
        return
    train = _train(session, v["InBagID"])
    res = 0
    if train is None or not train.in_service:
        res = ERR_NO_TRAIN
    elif train.running():
        res = ERR_RUNNING
    else:
        train.in_service = 0
        train.goods = []
    if res:
        log.warning("%s disabling train %d denied with %d", session.tag(), v["InBagID"], res)
    session.send("CGDisableTrainRes", {"Res": res})


def on_CGGarageUpgradeReq(session, v):
    if not session._need_player("CGGarageUpgradeReq"):
        return
    p = session.player
    res = 0
    if v["ReqType"] == 1:
        if p.token < GARAGE_TOKEN:
            res = ERR_NO_TOKEN
        else:
            change_tokens(session, -GARAGE_TOKEN)
    elif p.gold < GARAGE_GOLD:
        res = ERR_NO_GOLD
    else:
        change_gold(session, -GARAGE_GOLD)
    if not res:
        p.train_max = getattr(p, "train_max", 6) + 1
    session.send("CGGarageUpgradeRes", {"Res": res})


def on_CGPlayerTrainListReq(session, v):
    if not session._need_player("CGPlayerTrainListReq"):
        return
    other = session.world.players.get(v["PlayerID"])
    if other is None and game_ladder.toplist_company(v["PlayerID"]):
        # A company of the toplists shows a garage of the first train types.
        trains = [{"TrainTypeID": t, "CarriageAndGroup": 3, "JinhuaLv": 0}
                  for t in list(session.world.train_types)[:3]]
        session.send("CGPlayerTrainListRes", {
            "Res": 0, "PlayerID": v["PlayerID"], "PlayerStationNum": 5,
            "AchieveList": [], "PlayerTrainList": trains})
        return
    if other is None:
        session.send("CGPlayerTrainListRes", {"Res": ERR_NO_PLAYER, "PlayerID": v["PlayerID"]})
        return
    trains = [{"TrainTypeID": t.type_id, "CarriageAndGroup": 3, "JinhuaLv": 0}
              for t in other.trains.values() if t.in_service]
    session.send("CGPlayerTrainListRes", {
        "Res": 0, "PlayerID": other.id, "PlayerStationNum": len(other.stations),
        "AchieveList": [], "PlayerTrainList": trains})
