# Ladder matches and the weekly toplists of the local game server.
#
# Per-player state: player.ladder = {"join", "join_next", "auto", "class"}.
# The toplists rank the world's players among 100 made-up companies.
import logging

log = logging.getLogger("game.ladder")

LADDER_EPOCH_MS = 1355846400000
DAY_MS = 86400000
TOPLIST_ROWS = 100
TOPLIST_PAGE = 10
OPPONENT = 20099
ROBOT = -1
NO_OPPONENT = -2
RES_FAIL = 1


def _ladder(player):
    if not hasattr(player, "ladder"):
        player.ladder = {"join": 0, "join_next": 0, "auto": 0, "class": 1}
    return player.ladder


def _round_at(ms):
    return int((ms - LADDER_EPOCH_MS) // DAY_MS) + 1


def _round(world):
    return _round_at(world.now_ms())


def rest_day_shift(ms):
    """How far a clock at ms moves on to leave the weekly rest day (every 7th round), when it is one."""
    return DAY_MS if _round_at(ms) % 7 == 0 else 0


def on_login(session):
    player = session.player
    session.send("CGTopListSelfNotice", {"CashRank": 50, "IncomeRank": 40, "IncomeSingleDepartRank": 30,
                                         "Income": 1000.0, "IncomeSingleDepart": 100.0, "Cash": player.gold,
                                         "IncomeTotal": 5000.0, "TptRound": 1, "TptRank": 0,
                                         "TptMinScores": 0.0})


def on_CGFGUserLadderMatchInfoReq(session, v):
    if not session._need_player("CGFGUserLadderMatchInfoReq"):
        return
    uid = v["CheckUserID"]
    own = uid == session.player.id
    state = _ladder(session.player) if own else {"join": 1, "join_next": 1, "auto": 0, "class": 3}
    session.send("CGFGUserLadderMatchInfoRes", {
        "CheckUserID": uid, "WinCount": 2, "LoseCount": 1, "DrawCount": 1, "Income": 1500.0,
        "MatchClass": state["class"], "IsJoin": state["join"], "IsAutoSign": state["auto"],
        "IsJoinNext": state["join_next"]})


def on_CGFGOppLadderMatchInfoReq(session, v):
    if session._need_player("CGFGOppLadderMatchInfoReq"):
        session.send("CGFGOppLadderMatchInfoRes", {
            "CheckUserID": OPPONENT, "WinCount": 1, "LoseCount": 2, "DrawCount": 0, "Income": 900.0,
            "MatchClass": 3, "IsJoin": 1, "IsJoinNext": 1})


def on_CGFGUserLadderMatchInfoLogReq(session, v):
    if not session._need_player("CGFGUserLadderMatchInfoLogReq"):
        return
    r = _round(session.world)
    pid = session.player.id
    rows = []
    # A round against a real company, one against a robot (-1), one without an opponent (-2).
    for back, (opp, mine, theirs) in enumerate([(OPPONENT, 1500.5, 900.0), (ROBOT, 800.0, 800.9),
                                                (NO_OPPONENT, 300.0, 0.0)], start=1):
        rows.append({"CheckUserID": pid, "Income": mine, "RoundID": r - back, "MatchClass": 3})
        rows.append({"CheckUserID": opp, "Income": theirs, "RoundID": r - back, "MatchClass": 3})
    rows.append({"CheckUserID": pid, "Income": 1234.0, "RoundID": r, "MatchClass": 3})
    rows.append({"CheckUserID": OPPONENT, "Income": 987.0, "RoundID": r, "MatchClass": 3})
    session.send("CGFGUserLadderMatchInfoLogRes", {"MatchInfoList": rows})


def on_CGFGSignUpLadderMatchReq(session, v):
    if not session._need_player("CGFGSignUpLadderMatchReq"):
        return
    state = _ladder(session.player)
    state["join"] = state["join_next"] = 1
    session.send("CGFGSignUpLadderMatchRes", {"Res": 0})


def on_CGAutoSignUpReq(session, v):
    if not session._need_player("CGAutoSignUpReq"):
        return
    state = _ladder(session.player)
    # Automatic sign-up needs a first sign-up by hand.
    if v["IsAutoSign"] == 1 and not state["join"]:
        session.send("CGAutoSignUpRes", {"Res": RES_FAIL})
        return
    state["auto"] = 1 if v["IsAutoSign"] == 1 else 0
    session.send("CGAutoSignUpRes", {"Res": 0})


def on_CGLadderClassUpgradeReq(session, v):
    if not session._need_player("CGLadderClassUpgradeReq"):
        return
    state = _ladder(session.player)
    top = 9 if v["CoinType"] == 0 else 6
    if v["CoinType"] not in (0, 1) or state["class"] >= top:
        session.send("CGLadderClassUpgradeRes", {"Res": RES_FAIL})
        return
    state["class"] += 1
    session.send("CGLadderClassUpgradeRes", {"Res": 0})


def toplist_company(pid):
    """True for the made-up companies the toplists rank around the player."""
    return 40000 < pid <= 40000 + TOPLIST_ROWS


def _toplist_rows(session, page, make):
    first = max(page, 0) * TOPLIST_PAGE
    rows = []
    for rank in range(first + 1, min(first + TOPLIST_PAGE, TOPLIST_ROWS) + 1):
        pid = session.player.id if rank == 50 else 40000 + rank
        rows.append(make(rank, pid, 1000000.0 / rank))
    return rows


def _income(rank, pid, value):
    return {"WeekRank": rank, "PlayerID": pid, "WeekIncome": value, "AllIncome": value * 3}


def _per_depart(rank, pid, value):
    return {"PlayerID": pid, "WeekRank": rank, "MaxIncomePerDepart": value / 10}


def _cash(rank, pid, value):
    return {"PlayerID": pid, "WeekRank": rank, "Gold": value * 2}


def _toplist(reply, field, make):
    def handler(session, v):
        if session._need_player(reply.replace("Res", "Req")):
            session.send(reply, {"AllNumber": TOPLIST_ROWS, field: _toplist_rows(session, v["Page"], make)})
    return handler


on_CGWeeklyIncomeToplistReq = _toplist("CGWeeklyIncomeToplistRes", "WeeklyIncomeToplist", _income)
on_CGWeeklyIncomePerDepartToplistReq = _toplist("CGWeeklyIncomePerDepartToplistRes",
                                                "WeeklyIncomePerDepartToplist", _per_depart)
on_CGWeeklyCashToplistReq = _toplist("CGWeeklyCashToplistRes", "WeeklyCashToplist", _cash)
on_CGWeeklyIncomeToplistBeginnerReq = _toplist("CGWeeklyIncomeToplistBeginnerRes", "WeeklyIncomeToplist",
                                               _income)
on_CGWeeklyIncomePerDepartToplistBeginnerReq = _toplist("CGWeeklyIncomePerDepartToplistBeginnerRes",
                                                        "WeeklyIncomePerDepartToplist", _per_depart)
on_CGWeeklyCashToplistBeginnerReq = _toplist("CGWeeklyCashToplistBeginnerRes", "WeeklyCashToplist", _cash)
