# The daily city and the world celebrations of the local game server.
#
# Per-player state: player.daily = {"award1", "award2"} (stages claimed),
# player.cele = {"score", "world_points", "round"} and their bought counts.
#
# The daily city's teams and counts are fixed: at home the player and one
# teammate, whose scores (by the static score steps) reach the first award
# stage; abroad the player alone, short of any stage. A stage is claimed
# when the team's points reach it, one at a time.
#
# The celebration shops sell their static rows: a ladder-points good for its
# points, with the ladder class it needs; a performance good for its price
# (a factor of the base score, or a fixed price in units of 10,000); each up
# to its limit. A request for a good the client could not offer (no such
# row, short of points or class, sold out) is a conformance fault; a wrong
# lock code is refused.
import logging

from world import load_rows

log = logging.getLogger("game.daily")

RES_FAIL = 1
HOME_STATION, AWAY_STATIONS = 101, (201, 301)     # capitals with a daily-city row of their kind
FAME = 1234.5
HOME_TEAM = [(None, 2000), (20001, 700)]     # (player id, transported); None: the player
ABROAD_TEAM = [(None, 50)]
AWARD_STAGES = 5
CELE_BASE_SCORE = 10000000.0
CELE_SCORE = 5000.0
WORLD_POINTS = 300.0
LADDER_CLASS = 3
PRICE_CAP = 4.0e13
CELE_BEGIN_MS, CELE_PERIOD_MS = 1526918400000, 2592000000   # period 0 and the length of one
# The built-in tables, as the generated static data has them.
FALLBACK_SCORE = [[k, 500 * s * s, 10 * s] for k in range(1, 4) for s in range(1, 9)]
FALLBACK_AWARD = [[k, 20 * s * k, 0] for k in range(1, 4) for s in range(1, 6)]
FALLBACK_CELE_SHOP = [[i, i if i % 2 else 0, 0 if i % 2 else 50 * i, 0, 1, "", "庆典商品%d" % i]
                      for i in range(1, 13)]
FALLBACK_WORLD_SHOP = [[i, 100 * i, (i - 1) // 3 + 1, 0, 1, "", "世界庆典商品%d" % i] for i in range(1, 13)]


def _rows(session, name, fallback):
    world = session.world
    cache = world.__dict__.setdefault("daily_rows", {})
    if name not in cache:
        rows, _ = load_rows(world.data_dir, name, fallback)
        cache[name] = [r for r in rows if len(r) >= 3 and all(isinstance(c, (int, float)) for c in r[:3])]
    return cache[name]


def _score(session, kind, count):
    """A member's score for a count: the last step whose threshold it reaches."""
    score = 0
    for r in _rows(session, "StaticDailyCityScore.js", FALLBACK_SCORE):
        if int(r[0]) != kind:
            continue
        if count < r[1]:
            break
        score = int(r[2])
    return score


def _team(player, kind):
    return [(player.id if pid is None else pid, n) for pid, n in (HOME_TEAM if kind == 1 else ABROAD_TEAM)]


def _stages(session, kind):
    return [int(r[1]) for r in _rows(session, "StaticDailyCityAward.js", FALLBACK_AWARD) if int(r[0]) == kind]


def _daily(player):
    if not hasattr(player, "daily"):
        player.daily = {"award1": 0, "award2": 0}
    return player.daily


def _cele(player):
    if not hasattr(player, "cele"):
        player.cele = {"score": CELE_SCORE, "world_points": WORLD_POINTS, "round": None, "bought": {},
                       "world_bought": {}}
    return player.cele


def on_login(session):
    player = session.player
    daily = _daily(player)
    session.send("CGDailyCityNotice", {
        "Dctype": 0, "StationID": HOME_STATION, "StationID21": AWAY_STATIONS[0],
        "StationID22": AWAY_STATIONS[1], "Awardnum1": daily["award1"], "Awardnum2": daily["award2"],
        "List": [{"PlayerID": pid, "Num": n} for pid, n in _team(player, 1)],
        "List2": [{"PlayerID": pid, "Num": n} for pid, n in _team(player, 2)]})
    session.send("CGCelebrationPointNotice", {"CurPoint": FAME, "Index": 4})
    session.send("CGWordNumNotice", {"Num0": 1, "Num1": 2})


def on_CGDailyCityInviteReq(session, v):
    if not session._need_player("CGDailyCityInviteReq"):
        return
    kind, pid = v["Dctype"], v["PlayerID"]
    # The invite page sends no empty number, nor the player's own.
    if kind not in (1, 2) or pid <= 0 or pid == session.player.id:
        session.conformance("daily city invitation of company %d to kind %d", pid, kind)
        session.send("CGDailyCityInviteRes", {"Res": RES_FAIL})
        return
    if pid not in session.world.players:
        log.warning("%s daily city invitation denied: no company %d", session.tag(), pid)
        session.send("CGDailyCityInviteRes", {"Res": RES_FAIL})
        return
    session.send("CGDailyCityInviteRes", {"Res": 0})


def on_CGAnswerDailyCityReq(session, v):
    if not session._need_player("CGAnswerDailyCityReq"):
        return
    session.send("CGAnswerDailyCityRes", {"Res": 0 if v["Dctype"] in (1, 2) else RES_FAIL})


def on_CGGetDailyCityAwardReq(session, v):
    if not session._need_player("CGGetDailyCityAwardReq"):
        return
    kind = v["Dctype"]
    if kind not in (1, 2):
        session.conformance("daily city kind %d is not 1 or 2", kind)
        session.send("CGGetDailyCityAwardRes", {"Res": RES_FAIL, "Awardnum": 0})
        return
    daily = _daily(session.player)
    key = "award%d" % kind
    team = _team(session.player, kind)
    own = _score(session, kind, team[0][1])
    points = sum(_score(session, kind, n) for _, n in team)
    stages = _stages(session, kind)
    # The claim button stands enabled only for a scoring member of a team
    # that reached the first stage.
    if own <= 0 or not stages or points < stages[0]:
        session.conformance("daily city award %d claimed without a claim (own score %d, team %d of %s)",
                            kind, own, points, stages[:1])
        session.send("CGGetDailyCityAwardRes", {"Res": RES_FAIL, "Awardnum": daily[key]})
        return
    taken = daily[key]
    if taken >= min(AWARD_STAGES, len(stages)) or points < stages[taken]:
        log.warning("%s daily city award %d stage %d denied: the team has %d points", session.tag(), kind,
                    taken + 1, points)
        session.send("CGGetDailyCityAwardRes", {"Res": RES_FAIL, "Awardnum": taken})
        return
    daily[key] = taken + 1
    session.send("CGGetDailyCityAwardRes", {"Res": 0, "Awardnum": daily[key]})


def on_CGGetWorldCelebrationPointReq(session, v):
    if session._need_player("CGGetWorldCelebrationPointReq"):
        session.send("CGGetWorldCelebrationPointRes", {"Point0": 10.0, "Point1": 20.0, "Point2": 30.0,
                                                       "Point3": 40.0, "Point4": FAME})


def on_CGCeleScoreReq(session, v):
    if not session._need_player("CGCeleScoreReq"):
        return
    cele = _cele(session.player)
    session.send("CGCeleScoreRes", {"BaseScore": CELE_BASE_SCORE, "Score": cele["score"],
                                    "List": [{"GoodsId": g, "Num": n} for g, n in sorted(cele["bought"].items())]})


def _period(session, cele):
    """The ladder-points contest's current period; its points and purchases start anew in each."""
    now = max(0, int((session.world.now_ms() - CELE_BEGIN_MS) // CELE_PERIOD_MS))
    if cele["round"] != now:
        if cele["round"] is not None:
            cele["world_points"], cele["world_bought"] = WORLD_POINTS, {}
        cele["round"] = now
    return now


def on_CGWorldCeleNumReq(session, v):
    if not session._need_player("CGWorldCeleNumReq"):
        return
    cele = _cele(session.player)
    _period(session, cele)
    session.send("CGWorldCeleNumRes", {"Round": cele["round"], "Data0": cele["world_points"],
                                       "LadderClass": LADDER_CLASS,
                                       "List": [{"GoodsId": g, "Num": n}
                                                for g, n in sorted(cele["world_bought"].items())]})


def _code_ok(session, v):
    code = getattr(session.player, "lock_code", None)
    return code is None or v["KeyCode"] == code


def _shop_row(session, name, fallback, goods_id):
    world = session.world
    cache = world.__dict__.setdefault("daily_rows", {})
    if name not in cache:
        rows, _ = load_rows(world.data_dir, name, fallback)
        cache[name] = {int(r[0]): r for r in rows
                       if len(r) >= 5 and all(isinstance(c, (int, float)) for c in r[:5])}
    return cache[name].get(goods_id)


def cele_price(row, base_score):
    """A performance good's price: a factor per 10,000 of the base score, or a fixed price in units of 10,000."""
    price = row[1] / 10000.0 * base_score if row[1] > 0 else row[2] * 10000.0
    return int(max(0.0, min(price, PRICE_CAP)))


def on_CGBuyCeleGoodsReq(session, v):
    if not session._need_player("CGBuyCeleGoodsReq"):
        return
    cele = _cele(session.player)
    gid = v["GoodsId"]
    row = _shop_row(session, "StaticCelebrationShop.js", FALLBACK_CELE_SHOP, gid)
    bought = cele["bought"].get(gid, 0)
    fail = {"Res": RES_FAIL, "Score": cele["score"]}
    if row is None:
        session.conformance("performance good %d is no row of the shop", gid)
        session.send("CGBuyCeleGoodsRes", fail)
        return
    price = cele_price(row, CELE_BASE_SCORE)
    if bought >= int(row[4]) or cele["score"] < price or session.player.gold < price:
        session.conformance("performance good %d offered to nobody: %d of %d bought, price %d, score %d, gold %d",
                            gid, bought, int(row[4]), price, cele["score"], session.player.gold)
        session.send("CGBuyCeleGoodsRes", fail)
        return
    if not _code_ok(session, v):
        log.warning("%s performance good %d denied: wrong lock code", session.tag(), gid)
        session.send("CGBuyCeleGoodsRes", fail)
        return
    cele["score"] -= price
    cele["bought"][gid] = bought + 1
    session.send("CGBuyCeleGoodsRes", {"Res": 0, "Score": cele["score"]})


def on_CGBuyWorldCeleGoodsReq(session, v):
    if not session._need_player("CGBuyWorldCeleGoodsReq"):
        return
    cele = _cele(session.player)
    _period(session, cele)
    gid = v["GoodsId"]
    row = _shop_row(session, "StaticWorldCelebrationShop.js", FALLBACK_WORLD_SHOP, gid)
    bought = cele["world_bought"].get(gid, 0)
    if row is None:
        session.conformance("ladder-points good %d is no row of the shop", gid)
        session.send("CGBuyWorldCeleGoodsRes", {"Res": RES_FAIL})
        return
    points, need_class, limit = int(row[1]), int(row[2]), int(row[4])
    if bought >= limit or cele["world_points"] < points or LADDER_CLASS < need_class:
        session.conformance("ladder-points good %d offered to nobody: %d of %d bought, %d points of %.0f, class %d",
                            gid, bought, limit, points, cele["world_points"], need_class)
        session.send("CGBuyWorldCeleGoodsRes", {"Res": RES_FAIL})
        return
    if not _code_ok(session, v):
        log.warning("%s ladder-points good %d denied: wrong lock code", session.tag(), gid)
        session.send("CGBuyWorldCeleGoodsRes", {"Res": RES_FAIL})
        return
    cele["world_points"] -= points
    cele["world_bought"][gid] = bought + 1
    session.send("CGBuyWorldCeleGoodsRes", {"Res": 0, "Round": cele["round"], "Data0": cele["world_points"],
                                            "Num": bought + 1})
