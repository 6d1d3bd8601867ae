# Missions, awards and achievements of the local game server.
#
# A mission whose target is reached stays in progress until the player
# claims it; the claim marks it complete. A company past the tutorial holds
# one such mission on each tab (a main-line one and a daily one), so the
# quest screen has an award to hand out.
#
# Per-player state (set lazily on the World's Player objects):
#   player.missions       mission type id -> {"progress": float, "state": int, "claimed": bool}
#   player.quest_legs     train in-bag id -> legs left at the last tick
#   player.achieve        train type id -> {"Lv": int, "IsAttention": int}
#   player.quest_triggers the mission triggers the client reported
import logging

from world import FALLBACK_TRAINS, _int, load_rows
import awards
from purse import change_gold, change_tokens

log = logging.getLogger("game.quests")

PROCESSING, COMPLETE = 2, 3
BUY_STATION_QUEST = 4      # normal: own 5 stations
DAILY_CARGO_QUEST = 1001   # daily: carry coal twice, one step per arrival
BOSS_QUEST = 6001          # the Beijing boss
FINISHED_MAIN_QUEST = 102  # main line: its target reached, not yet claimed
FINISHED_DAILY_QUEST = 1002
SPEED_EFFECT = 5
SPEED_BONUS = 20
AWARD_SOURCE_MISSION, AWARD_SOURCE_LEVEL_UP = 2, 7

_quest_targets = {}
_quest_groups = {}
_train_series = {}


def _targets(world):
    """Mission type id -> target (column 5 of the quest rows)."""
    key = id(world)
    if key not in _quest_targets:
        rows, _ = load_rows(world.data_dir, "StaticQuest.js", [])
        _quest_targets[key] = {_int(r, 0): _int(r, 5) for r in rows}
    return _quest_targets[key]


def _award_group(world, mid):
    """The award group of a mission type (column 16 of its quest row)."""
    key = id(world)
    if key not in _quest_groups:
        rows, _ = load_rows(world.data_dir, "StaticQuest.js", [])
        _quest_groups[key] = {_int(r, 0): _int(r, 16) for r in rows}
    return _quest_groups[key].get(mid, 0)


def _series(world, type_id):
    """The achievement series of a train type (column 3 of the train row)."""
    key = id(world)
    if key not in _train_series:
        rows, _ = load_rows(world.data_dir, "StaticTrain.js", FALLBACK_TRAINS)
        _train_series[key] = {_int(r, 0): _int(r, 3) for r in rows}
    return _train_series[key].get(type_id, 0)


def _missions(session):
    player = session.player
    if not hasattr(player, "missions"):
        player.missions = {
            BUY_STATION_QUEST: {"progress": float(len(player.stations)), "state": PROCESSING},
            DAILY_CARGO_QUEST: {"progress": 0.0, "state": PROCESSING},
            BOSS_QUEST: {"progress": 0.0, "state": PROCESSING},
        }
        if player.passed_guide:
            targets = _targets(session.world)
            for mid in (FINISHED_MAIN_QUEST, FINISHED_DAILY_QUEST):
                if targets.get(mid, 0) > 0:
                    player.missions[mid] = {"progress": float(targets[mid]), "state": PROCESSING}
    return player.missions


def _achieve(player):
    if not hasattr(player, "achieve"):
        player.achieve = {}
    return player.achieve


def on_login(session):
    player = session.player
    missions = _missions(session)
    session.send("CGMissionListNotice", {"MissionList": [
        {"MissionTypeID": mid, "Progress": m["progress"], "State": m["state"]}
        for mid, m in sorted(missions.items())]})
    series = sorted({_series(session.world, t.type_id) for t in player.trains.values()})
    if series:
        session.send("CGAchieveEffNotice", {"List": [
            {"EffId": SPEED_EFFECT, "Type": s, "Value": SPEED_BONUS} for s in series]})
    player.quest_legs = {t.in_bag_id: len(t.legs) for t in player.trains.values()}


def tick(session):
    """Each arrival (a leg done) is a step of the daily cargo quest."""
    player = session.player
    if player is None or not hasattr(player, "quest_legs"):
        return
    arrivals = 0
    for train in player.trains.values():
        before = player.quest_legs.get(train.in_bag_id, 0)
        now = len(train.legs)
        if now < before:
            arrivals += before - now
        player.quest_legs[train.in_bag_id] = now
    mission = _missions(session)[DAILY_CARGO_QUEST]
    if arrivals == 0 or mission["state"] != PROCESSING:
        return
    target = _targets(session.world).get(DAILY_CARGO_QUEST, 2) or 2
    mission["progress"] = min(float(target), mission["progress"] + arrivals)
    if mission["progress"] >= target:
        mission["state"] = COMPLETE
    session.send("CGMissionNotice", {"MissionTypeID": DAILY_CARGO_QUEST,
                                     "Progress": mission["progress"], "State": mission["state"]})


def on_CGMissionCompleteReq(session, v):
    if not session._need_player("CGMissionCompleteReq"):
        return
    player = session.player
    mid = v["MissionTypeID"]
    mission = _missions(session).get(mid)
    target = _targets(session.world).get(mid)
    # The client offers a claim only for a mission it holds whose target is
    # reached and that is not claimed yet.
    refused = True
    if mission is None:
        session.conformance("claim of mission %d, which the player does not hold", mid)
    elif mission.get("claimed"):
        log.warning("%s mission %d denied: already claimed", session.tag(), mid)
    elif mission["state"] != COMPLETE and (target is None or mission["progress"] < target):
        session.conformance("claim of mission %d at %g of %s", mid, mission["progress"], target)
    else:
        refused = False
    if refused:
        session.send("CGMissionCompleteRes", {"Res": 1})
        return
    mission["claimed"] = True
    log.info("%s mission %d claimed", session.tag(), mid)
    session.send("CGMissionCompleteRes", {"Res": 0})
    if awards.groups(session.world):
        # The award the quest screen shows: the rows of the quest's award group.
        awards.pay(session, _award_group(session.world, mid), AWARD_SOURCE_MISSION, mid)
    else:
        # Without an award table (the built-in tables), a fixed award.
        gold, token, exp = 500, 5, 20
        player.exp += exp
        session.send("CGAwardGettedNotice", {"AwardGettedList": [
            {"BagId": awards.BAG_GOLD, "GetNumber": gold, "Source": AWARD_SOURCE_MISSION, "SrcExt": mid},
            {"BagId": awards.BAG_TOKEN, "GetNumber": token, "Source": AWARD_SOURCE_MISSION, "SrcExt": mid},
            {"BagId": awards.BAG_EXP, "GetNumber": exp, "Source": AWARD_SOURCE_LEVEL_UP, "SrcExt": 0},
        ]})
        change_gold(session, gold)
        change_tokens(session, token)
    if mission["state"] != COMPLETE:
        # Claimed: the client's lists follow the mission's new state.
        mission["state"] = COMPLETE
        session.send("CGMissionNotice", {"MissionTypeID": mid, "Progress": mission["progress"], "State": COMPLETE})


def on_CGMissionTriggerReq(session, v):
    if not session._need_player("CGMissionTriggerReq"):
        return
    player = session.player
    if not hasattr(player, "quest_triggers"):
        player.quest_triggers = []
    player.quest_triggers.append(v["TriggerID"])
    log.info("%s mission trigger %d recorded", session.tag(), v["TriggerID"])


def on_CGDailyFinalRewardReq(session, v):
    if not session._need_player("CGDailyFinalRewardReq"):
        return
    done = sum(1 for mid, m in _missions(session).items()
               if mid == DAILY_CARGO_QUEST and m["state"] == COMPLETE)
    session.send("CGDailyFinalRewardRes", {"Res": 0 if done else 1})


def on_CGGetAwardReq(session, v):
    if not session._need_player("CGGetAwardReq"):
        return
    session.send("CGGetAwardRes", {"Res": 0})


def on_CGAchieveInfoReq(session, v):
    if not session._need_player("CGAchieveInfoReq"):
        return
    achieve = _achieve(session.player)
    session.send("CGAchieveInfoRes", {"List": [
        {"TrainTypeId": tid, "Lv": a["Lv"], "IsAttention": a["IsAttention"]}
        for tid, a in sorted(achieve.items())]})


def on_CGAchieveLvUpReq(session, v):
    if not session._need_player("CGAchieveLvUpReq"):
        return
    tid = v["TrainTypeId"]
    entry = _achieve(session.player).setdefault(tid, {"Lv": 0, "IsAttention": 0})
    entry["Lv"] = min(255, entry["Lv"] + 1)
    session.send("CGAchieveLvUpRes", {"Res": 0})


def on_CGAchieveAttentionReq(session, v):
    if not session._need_player("CGAchieveAttentionReq"):
        return
    tid = v["TrainTypeId"]
    entry = _achieve(session.player).setdefault(tid, {"Lv": 0, "IsAttention": 0})
    entry["IsAttention"] = 0 if entry["IsAttention"] == 1 else 1
    session.send("CGAchieveAttentionRes", {"Res": 0})
