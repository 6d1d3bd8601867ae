# The daily city and the world celebrations of the local game server.
#
# Per-player state: player.daily = {"award1", "award2"} (stages claimed),
# player.cele = {"score", "world_points", "round"} and their bought counts.
import logging

log = logging.getLogger("game.daily")

RES_FAIL = 1
HOME_STATION, AWAY_STATIONS = 1, (2, 3)
FAME = 1234.5


def _daily(player):
    if not hasattr(player, "daily"):
        player.daily = {"award1": 0, "award2": 0}
    return player.daily


def _cele(player):
    if not hasattr(player, "cele"):
        player.cele = {"score": 500.0, "world_points": 300.0, "round": 1, "bought": {}, "world_bought": {}}
    return player.cele


def on_login(session):
    player = session.player
    daily = _daily(player)
    session.send("CGDailyCityNotice", {
        "Dctype": 0, "StationID": HOME_STATION, "StationID21": AWAY_STATIONS[0],
        "StationID22": AWAY_STATIONS[1], "Awardnum1": daily["award1"], "Awardnum2": daily["award2"],
        "List": [{"PlayerID": player.id, "Num": 300}, {"PlayerID": 20001, "Num": 700}],
        "List2": [{"PlayerID": player.id, "Num": 50}]})
    session.send("CGCelebrationPointNotice", {"CurPoint": FAME, "Index": 4})
    session.send("CGWordNumNotice", {"Num0": 1, "Num1": 2})


def on_CGDailyCityInviteReq(session, v):
    if not session._need_player("CGDailyCityInviteReq"):
        return
    ok = v["Dctype"] in (1, 2) and v["PlayerID"] != session.player.id and v["PlayerID"] > 0
    session.send("CGDailyCityInviteRes", {"Res": 0 if ok else RES_FAIL})


def on_CGAnswerDailyCityReq(session, v):
    if not session._need_player("CGAnswerDailyCityReq"):
        return
    session.send("CGAnswerDailyCityRes", {"Res": 0 if v["Dctype"] in (1, 2) else RES_FAIL})


def on_CGGetDailyCityAwardReq(session, v):
    if not session._need_player("CGGetDailyCityAwardReq"):
        return
    kind = v["Dctype"]
    daily = _daily(session.player)
    key = "award%d" % kind
    if kind not in (1, 2) or daily[key] >= 5:
        session.send("CGGetDailyCityAwardRes", {"Res": RES_FAIL})
        return
    daily[key] += 1
    session.send("CGGetDailyCityAwardRes", {"Res": 0, "Awardnum": daily[key]})


def on_CGGetWorldCelebrationPointReq(session, v):
    if session._need_player("CGGetWorldCelebrationPointReq"):
        session.send("CGGetWorldCelebrationPointRes", {"Point0": 10.0, "Point1": 20.0, "Point2": 30.0,
                                                       "Point3": 40.0, "Point4": FAME})


def on_CGCeleScoreReq(session, v):
    if not session._need_player("CGCeleScoreReq"):
        return
    cele = _cele(session.player)
    session.send("CGCeleScoreRes", {"BaseScore": 100.0, "Score": cele["score"],
                                    "List": [{"GoodsId": g, "Num": n} for g, n in sorted(cele["bought"].items())]})


def on_CGWorldCeleNumReq(session, v):
    if not session._need_player("CGWorldCeleNumReq"):
        return
    cele = _cele(session.player)
    session.send("CGWorldCeleNumRes", {"Round": cele["round"], "Data0": cele["world_points"], "LadderClass": 3,
                                       "List": [{"GoodsId": g, "Num": n}
                                                for g, n in sorted(cele["world_bought"].items())]})


def _code_ok(session, v):
    code = getattr(session.player, "lock_code", None)
    return code is None or v["KeyCode"] == code


def on_CGBuyCeleGoodsReq(session, v):
    if not session._need_player("CGBuyCeleGoodsReq"):
        return
    cele = _cele(session.player)
    if not _code_ok(session, v) or cele["score"] < 100:
        session.send("CGBuyCeleGoodsRes", {"Res": RES_FAIL, "Score": cele["score"]})
        return
    cele["score"] -= 100
    cele["bought"][v["GoodsId"]] = cele["bought"].get(v["GoodsId"], 0) + 1
    session.send("CGBuyCeleGoodsRes", {"Res": 0, "Score": cele["score"]})


def on_CGBuyWorldCeleGoodsReq(session, v):
    if not session._need_player("CGBuyWorldCeleGoodsReq"):
        return
    cele = _cele(session.player)
    if not _code_ok(session, v) or cele["world_points"] < 100:
        session.send("CGBuyWorldCeleGoodsRes", {"Res": RES_FAIL})
        return
    cele["world_points"] -= 100
    n = cele["world_bought"].get(v["GoodsId"], 0) + 1
    cele["world_bought"][v["GoodsId"]] = n
    session.send("CGBuyWorldCeleGoodsRes", {"Res": 0, "Round": cele["round"], "Data0": cele["world_points"],
                                            "Num": n})
