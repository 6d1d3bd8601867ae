# Fight groups of the local game server: the season clock, the own group,
# invitations, the ranking and hall of fame, opponents and the honour shop.
#
# World state (set lazily): world.fight_groups, group id -> dict. Per-player
# state: player.fight_group (group id, 0 for none), player.fg_bought
# (good id -> count).
import logging

log = logging.getLogger("game.fightgroup")

PER_PAGE = 3
DAY_MS = 86400000
RES_FAIL, RES_IN_GROUP = 1, 2
GOOD_PRICE = 30


def _groups(world):
    if not hasattr(world, "fight_groups"):
        world.fight_groups = {
            1: {"id": 1, "name": "先锋队", "leader": 20001, "members": [20001, 20002, 0], "score": 40},
            2: {"id": 2, "name": "闪电队", "leader": 20011, "members": [20011, 0, 0], "score": 25},
        }
        world.next_fight_group = 100
    return world.fight_groups


def _own(session):
    player = session.player
    if not hasattr(player, "fight_group"):
        player.fight_group = 0
        player.fg_bought = {}
        player.fg_score = 100
    return _groups(session.world).get(player.fight_group)


def _notice(session, group):
    m = group["members"]
    return {"Fid": float(group["id"]), "LeaderID": group["leader"], "Fname": group["name"],
            "FgScore": group["score"], "MyScore": session.player.fg_score, "Rank": float(group["id"]),
            "Num": 0.0, "NumAll": 0.0, "Win": 1, "Lose": 0, "CurRoundLose": 0,
            "PlayerID1": m[0], "PlayerID2": m[1], "PlayerID3": m[2]}


def _season(world):
    now = int(world.now_ms())
    start = now - now % (16 * DAY_MS)
    return float(start - 7200000), (now // (16 * DAY_MS)) % 100 * 100 + (now % (16 * DAY_MS)) // DAY_MS


def on_CGFightGroupInfoReq(session, v):
    if not session._need_player("CGFightGroupInfoReq"):
        return
    own = _own(session)
    start, sr = _season(session.world)
    if own is not None:
        session.send("CGFightGroupInfoNotice", _notice(session, own))
    session.send("CGFightGroupInfoRes", {"Res": 0 if own is not None else RES_FAIL, "StartTm": start,
                                         "SrData": sr})


def on_CGFightGroupCreateReq(session, v):
    if not session._need_player("CGFightGroupCreateReq"):
        return
    name = v["Fname"]
    if _own(session) is not None:
        session.send("CGFightGroupCreateRes", {"Res": RES_IN_GROUP})
        return
    if not name or len(name) > 6:
        session.send("CGFightGroupCreateRes", {"Res": RES_FAIL})
        return
    world = session.world
    gid = world.next_fight_group
    world.next_fight_group += 1
    group = {"id": gid, "name": name, "leader": session.player.id,
             "members": [session.player.id, 0, 0], "score": 0}
    _groups(world)[gid] = group
    session.player.fight_group = gid
    session.send("CGFightGroupInfoNotice", _notice(session, group))
    session.send("CGFightGroupCreateRes", {"Res": 0})


def _page_of(items, page):
    page = max(page, 1)
    return items[(page - 1) * PER_PAGE:page * PER_PAGE]


def on_CGFightGroupGetListReq(session, v):
    if not session._need_player("CGFightGroupGetListReq"):
        return
    groups = sorted(_groups(session.world).values(), key=lambda g: -g["score"])
    rows = [{"Fid": float(g["id"]), "Fname": g["name"], "Score": g["score"], "NumAll": 0.0,
             "Rank": float(i + 1), "PlayerID1": g["members"][0], "PlayerID2": g["members"][1],
             "PlayerID3": g["members"][2]} for i, g in enumerate(groups)]
    session.send("CGFightGroupGetListRes", {"AllNumber": len(rows), "List": _page_of(rows, v["Page"])})


def on_CGFightGroupWinListReq(session, v):
    if not session._need_player("CGFightGroupWinListReq"):
        return
    rows = [{"Sid": 1, "Fname": "先锋队", "Score": 90, "NumAll": 0.0, "PlayerID1": 20001,
             "PlayerID2": 20002, "PlayerID3": 0}]
    session.send("CGFightGroupWinListRes", {"AllNumber": len(rows), "List": _page_of(rows, v["Page"])})


def on_CGFightGroupInviteReq(session, v):
    if not session._need_player("CGFightGroupInviteReq"):
        return
    own = _own(session)
    pid = v["BeInvitePlayer"]
    ok = (own is not None and own["leader"] == session.player.id and 0 in own["members"]
          and pid > 0 and pid not in own["members"])
    session.send("CGFightGroupInviteRes", {"Res": 0 if ok else RES_FAIL})
    if ok:
        # The invited company accepts at once: the team grows by one.
        own["members"][own["members"].index(0)] = pid
        session.send("CGFightGroupJoinNotice", {"JoinPlayer": pid})


def on_CGFightGroupAnswerReq(session, v):
    if not session._need_player("CGFightGroupAnswerReq"):
        return
    if v["IsJoin"] == 0:
        session.send("CGFightGroupAnswerRes", {"Res": 0})
        return
    group = next((g for g in _groups(session.world).values() if g["leader"] == v["WhoInvite"]), None)
    if _own(session) is not None or group is None or 0 not in group["members"]:
        session.send("CGFightGroupAnswerRes", {"Res": RES_FAIL})
        return
    group["members"][group["members"].index(0)] = session.player.id
    session.player.fight_group = group["id"]
    session.send("CGFightGroupInfoNotice", _notice(session, group))
    session.send("CGFightGroupAnswerRes", {"Res": 0})


def _leave(session, group, pid):
    members = [m for m in group["members"] if m not in (0, pid)]
    group["members"] = (members + [0, 0, 0])[:3]
    session.send("CGFightGroupLeaveNotice", {"LeavePlayer": pid})


def on_CGFightGroupKickReq(session, v):
    if not session._need_player("CGFightGroupKickReq"):
        return
    own = _own(session)
    pid = v["KickPlayer"]
    if own is None or own["leader"] != session.player.id or pid not in own["members"] or pid == session.player.id:
        session.send("CGFightGroupKickRes", {"Res": RES_FAIL})
        return
    session.send("CGFightGroupKickRes", {"Res": 0})
    _leave(session, own, pid)


def on_CGFightGroupLeaveReq(session, v):
    if not session._need_player("CGFightGroupLeaveReq"):
        return
    own = _own(session)
    if own is None:
        session.send("CGFightGroupLeaveRes", {"Res": RES_FAIL})
        return
    session.send("CGFightGroupLeaveRes", {"Res": 0})
    session.player.fight_group = 0
    if own["leader"] == session.player.id:
        del _groups(session.world)[own["id"]]
        session.send("CGFightGroupDismissNotice", {})
    else:
        _leave(session, own, session.player.id)


def on_CGFightGroupOppReq(session, v):
    if not session._need_player("CGFightGroupOppReq"):
        return
    own = _own(session)
    if own is None:
        session.send("CGFightGroupOppRes", {"Res": RES_FAIL})
        return
    session.send("CGFightGroupOppRes", {
        "Res": 0, "AllNumber": 2, "Round": max(v["Page"], 1) - 1, "Result": 1, "Num": 1200.0,
        "NumOpp": 900.0, "Score": 3, "ScoreOpp": 0, "OppFid": 2.0, "OppFname": "闪电队",
        "MyList": [{"PlayerID": m, "Num": 400.0} for m in own["members"] if m],
        "OppList": [{"PlayerID": 20011, "Num": 900.0}]})


def on_CGFightGroupBuyLogReq(session, v):
    if not session._need_player("CGFightGroupBuyLogReq"):
        return
    _own(session)
    session.send("CGFightGroupBuyLogRes", {"Res": 0, "List": [
        {"GoodsID": g, "Num": n} for g, n in sorted(session.player.fg_bought.items())]})


def on_CGFightGroupBuyReq(session, v):
    if not session._need_player("CGFightGroupBuyReq"):
        return
    own = _own(session)
    player = session.player
    if own is None or player.fg_score < GOOD_PRICE:
        session.send("CGFightGroupBuyRes", {"Res": RES_FAIL})
        return
    player.fg_score -= GOOD_PRICE
    player.fg_bought[v["GoodID"]] = player.fg_bought.get(v["GoodID"], 0) + 1
    session.send("CGFightGroupBuyRes", {"Res": 0})
