# Alliances of the local game server: membership and management, the
# knock-out league, the city contest, the alliance shop, donations, the task
# event and the records.
#
# World state (set lazily): world.alliances, alliance id -> Alliance, with
# two alliances of bots at start. Per-player state on the Player objects:
#   player.alliance_id     the own alliance, 0 for none
#   player.applied         alliance ids applied to
# The leader runs the alliance; the deputy (mgr) may also handle
# applications, raise the member limit, invite, remove members and edit
# the texts. Paying the fee, recruiting, disbanding, the deputy, the
# hand-over and the awards are the leader's.
import logging

from world import load_rows

log = logging.getLogger("game.alliance")

PER_PAGE = 6
# The client refuses alliance requests while the league settles (00:00 to
# 00:30, Beijing time) and while the city contest settles (20:00 to 20:30).
BEIJING_MS = 8 * 3600 * 1000
SETTLEMENTS_MS = ((0, 1800 * 1000), (72000 * 1000, 73800 * 1000))
MONTH_MS = 2592000000.0
GAME_START_MS = 1356044520000
GAME_CYCLE_MS = 1209600000
DAY_MS = 86400000
NAME_MAX, DESC_MAX, ANN_MAX = 10, 30, 60
RES_NAME_BAD, RES_DESC_BAD = 32767, 32766
RES_FAIL, RES_NOT_MEMBER, RES_IN_ALLIANCE, RES_DONATE_LIMIT = 1, 2, 5, 4900
OWNER_CRYSTALS = 2000     # the price of a hand-over in red gems
DISBAND_MAX_MEMBERS = 10
DONATIONS_PER_DAY = 5


class Alliance:
    def __init__(self, aid, name, leader, members, max_members=20):
        self.id = aid
        self.name = name
        self.desc = "一起跑火车"
        self.ann = ""
        self.leader = leader
        self.mgr = 0
        self.members = list(members)
        self.max = max_members
        self.recruit = 0
        self.expired = 0.0
        self.applicants = []
        self.active = 0
        self.honor = 500
        self.award_num = [2, 1]
        self.stock = {g: 5 for g in range(1, 7)}   # the alliance shop's stock by good
        self.signed = []                            # contest indexes signed up for
        self.helpers = []                           # assisting alliance ids

    def element(self):
        return {"AlliedID": self.id, "AlliedName": self.name, "AlliedDesc": self.desc,
                "LeaderCustomerID": self.leader, "CurMember": len(self.members),
                "MaxMember": self.max, "WeekRank": self.id, "RecruitStatus": self.recruit,
                "Contributions": 100.0 * len(self.members)}

    def info(self, world):
        return {"AlliedID": self.id, "AlliedName": self.name, "AlliedDesc": self.desc,
                "AlliedAnn": self.ann, "LeaderCustomerID": self.leader, "MgrID": self.mgr,
                "CurMember": len(self.members), "MaxMember": self.max, "CurRank": self.id,
                "WeekRank": self.id, "BestRank": 1, "RecruitStatus": self.recruit,
                "MgrExpired": self.expired or world.now_ms() + MONTH_MS,
                "ApplicantNum": len(self.applicants), "StoreLv": 1, "BestPlayer": self.leader}


def _alliances(world):
    if not hasattr(world, "alliances"):
        world.alliances = {
            1: Alliance(1, "铁路联盟", 20001, [20001, 20002, 20003], 30),
            2: Alliance(2, "高铁之星", 20011, [20011 + i for i in range(9)], 10),
            3: Alliance(3, "不招新人", 20021, [20021, 20022], 20),
        }
        world.alliances[1].mgr = 20002
        world.alliances[1].applicants = [30011, 30012]
        world.alliances[3].recruit = 1
        world.next_alliance_id = 100
    return world.alliances


def _own(session):
    player = session.player
    if not hasattr(player, "alliance_id"):
        player.alliance_id = 0
        player.applied = []
    return _alliances(session.world).get(player.alliance_id)


def _applied(session):
    _own(session)
    return session.player.applied


def _page(items, page):
    page = max(page, 1)
    return items[(page - 1) * PER_PAGE:page * PER_PAGE]


def _send_info(session, alliance):
    player = session.player
    session.send("CGAlliedInfoNotice", alliance.info(session.world))
    # The rank inside the alliance counts from 0.
    rank = alliance.members.index(player.id) if player.id in alliance.members else 0
    session.send("CGAlliedMemberInfoNotice", {"PersionContributions": 10.0, "PersionRank": rank,
                                              "InvitedStatus": 0})


def _join(session, alliance):
    player = session.player
    player.alliance_id = alliance.id
    player.applied = []
    if player.id not in alliance.members:
        alliance.members.append(player.id)
    for other in _alliances(session.world).values():
        if player.id in other.applicants:
            other.applicants.remove(player.id)


def _ready(session, name):
    return session._need_player(name)


def on_login(session):
    own = _own(session)
    player = session.player
    if own is not None and player.id not in own.members:
        own.members.append(player.id)
    if own is None:  # the first alliance asks everybody without one, at each login
        inviter = _alliances(session.world)[1]
        session.send("CGAlliedInviteToJoinNotice", {"AlliedID": inviter.id, "GuestID": player.id,
                                                    "AlliedName": inviter.name})
    session.send("CGAllianceStationFightWinLastNotice", {"List": [
        {"StationID": 1, "LeaderID": 20001, "RaName": "铁路联盟"}]})


# ---- membership ------------------------------------------------------------

def on_CGAlliedInfoReq(session, v):
    if not _ready(session, "CGAlliedInfoReq"):
        return
    own = _own(session)
    if own is not None and v["PlayerId"] == session.player.id:
        _send_info(session, own)
    session.send("CGAlliedInfoRes", {"PlayerId": v["PlayerId"], "Res": 0})


def on_CGAlliedListReq(session, v):
    if not _ready(session, "CGAlliedListReq"):
        return
    alliances = _alliances(session.world)
    if v["Page"] == 0:
        shown = [alliances[a] for a in _applied(session) if a in alliances]
        session.send("CGAlliedListRes", {"AllNumber": len(shown),
                                         "AlliedList": [a.element() for a in shown]})
        return
    every = [alliances[k] for k in sorted(alliances)]
    session.send("CGAlliedListRes", {"AllNumber": len(every),
                                     "AlliedList": [a.element() for a in _page(every, v["Page"])]})


def on_CGAlliedFindReq(session, v):
    if not _ready(session, "CGAlliedFindReq"):
        return
    text = v["InputName"]
    found = [a for a in _alliances(session.world).values() if text and text in a.name]
    session.send("CGAlliedListRes", {"AllNumber": len(found), "AlliedList": [a.element() for a in found]})
    session.send("CGAlliedFindRes", {"Res": 0 if found else RES_FAIL})


def on_CGCreateAlliedReq(session, v):
    if not _ready(session, "CGCreateAlliedReq"):
        return
    if v["PlayerId"] != session.player.id:
        session.conformance("alliance created for player %d, the session is %d",
                            v["PlayerId"], session.player.id)
    if _own(session) is not None:
        session.send("CGCreateAlliedRes", {"Res": RES_IN_ALLIANCE})
        return
    name, desc = v["AlliedName"], v["AlliedDesc"]
    if not name or len(name) > NAME_MAX or any(a.name == name for a in _alliances(session.world).values()):
        session.send("CGCreateAlliedRes", {"Res": RES_NAME_BAD})
        return
    if len(desc) > DESC_MAX:
        session.send("CGCreateAlliedRes", {"Res": RES_DESC_BAD})
        return
    world = session.world
    aid = world.next_alliance_id
    world.next_alliance_id += 1
    alliance = Alliance(aid, name, session.player.id, [], max(10, min(100, v["MaxMembers"] // 10 * 10)))
    alliance.desc = desc
    # A few bots apply at once, so the applicant page has something to show.
    alliance.applicants = [30001, 30002, 30003]
    _alliances(world)[aid] = alliance
    _join(session, alliance)
    log.info("%s created alliance %d %s", session.tag(), aid, name)
    _send_info(session, alliance)
    session.send("CGCreateAlliedRes", {"Res": 0})


def on_CGAlliedJoinReq(session, v):
    if not _ready(session, "CGAlliedJoinReq"):
        return
    alliance = _alliances(session.world).get(v["AlliedID"])
    applied = _applied(session)
    if (alliance is None or _own(session) is not None or alliance.recruit == 1
            or len(alliance.members) >= alliance.max or len(applied) >= 5):
        session.send("CGAlliedJoinRes", {"Res": RES_FAIL})
        return
    if alliance.id not in applied:
        applied.append(alliance.id)
        alliance.applicants.append(session.player.id)
    session.send("CGAlliedJoinRes", {"Res": 0})


def on_CGCancelJoinReq(session, v):
    if not _ready(session, "CGCancelJoinReq"):
        return
    applied = _applied(session)
    aid = v["AlliedID"]
    if aid not in applied:
        session.send("CGCancelJoinRes", {"Res": RES_FAIL})
        return
    applied.remove(aid)
    alliance = _alliances(session.world).get(aid)
    if alliance is not None and session.player.id in alliance.applicants:
        alliance.applicants.remove(session.player.id)
    session.send("CGCancelJoinRes", {"Res": 0})


def on_CGAlliedApplicantListReq(session, v):
    if not _ready(session, "CGAlliedApplicantListReq"):
        return
    own = _own(session)
    ids = own.applicants if own is not None else []
    now = session.world.now_ms()
    session.send("CGAlliedApplicantListRes", {"AllNumber": len(ids), "AlliedApplicantList": [
        {"ApplicantID": pid, "ApplicantDate": now, "Level": 10, "StarLevel": 1}
        for pid in _page(ids, v["Page"])]})


def _leader_only(session, name):
    own = _own(session)
    if own is None or own.leader != session.player.id:
        log.warning("%s %s by a player who leads no alliance", session.tag(), name)
        return None
    return own


def _manager_only(session, name):
    own = _own(session)
    if own is None or session.player.id not in (own.leader, own.mgr):
        log.warning("%s %s by a player who manages no alliance", session.tag(), name)
        return None
    return own


def on_CGAlliedApprovalReq(session, v):
    if not _ready(session, "CGAlliedApprovalReq"):
        return
    own = _manager_only(session, "approval")
    pid = v["ApplicantID"]
    if own is None or pid not in own.applicants or len(own.members) >= own.max:
        session.send("CGAlliedApprovalRes", {"Res": RES_FAIL})
        return
    own.applicants.remove(pid)
    own.members.append(pid)
    session.send("CGAlliedApprovalRes", {"Res": 0})


def on_CGRefusedApplicantReq(session, v):
    if not _ready(session, "CGRefusedApplicantReq"):
        return
    own = _manager_only(session, "refusal")
    pid = v["ApplicantID"]
    if own is None or not own.applicants or (pid != 0 and pid not in own.applicants):
        session.send("CGRefusedApplicantRes", {"Res": RES_FAIL})
        return
    own.applicants.remove(pid if pid != 0 else own.applicants[0])
    session.send("CGRefusedApplicantRes", {"Res": 0})


def on_CGImproveAlliedReq(session, v):
    if not _ready(session, "CGImproveAlliedReq"):
        return
    own = _manager_only(session, "enlarging")
    members = v["Members"]
    if own is None or members <= own.max or members > 100 or members % 10:
        session.send("CGImproveAlliedRes", {"Res": RES_FAIL})
        return
    own.max = members
    session.send("CGImproveAlliedRes", {"Res": 0})


def on_CGAlliedPayMgrFeeReq(session, v):
    if not _ready(session, "CGAlliedPayMgrFeeReq"):
        return
    own = _leader_only(session, "the management fee")
    if own is None or v["Amount"] < 1:
        session.send("CGAlliedPayMgrFeeRes", {"Res": RES_FAIL})
        return
    own.expired = (own.expired or session.world.now_ms()) + MONTH_MS * v["Amount"]
    session.send("CGAlliedPayMgrFeeRes", {"Res": 0})


def on_CGAlliedUpdateRecruitStatusReq(session, v):
    if not _ready(session, "CGAlliedUpdateRecruitStatusReq"):
        return
    own = _leader_only(session, "the recruiting switch")
    if own is None:
        session.send("CGAlliedUpdateRecruitStatusRes", {"Res": RES_FAIL})
        return
    own.recruit = v["RecruitStatus"]
    session.send("CGAlliedUpdateRecruitStatusRes", {"Res": 0})


def on_CGAlliedRemoveMemberReq(session, v):
    if not _ready(session, "CGAlliedRemoveMemberReq"):
        return
    own = _own(session)
    player = session.player
    mid = v["MemberID"]
    if own is None or mid not in own.members:
        session.send("CGAlliedRemoveMemberRes", {"Res": RES_FAIL})
        return
    if mid == player.id:
        if own.leader == player.id:  # the leader hands over or disbands instead
            session.send("CGAlliedRemoveMemberRes", {"Res": RES_FAIL})
            return
        player.alliance_id = 0
    elif own.leader != player.id and own.mgr != player.id:
        session.send("CGAlliedRemoveMemberRes", {"Res": RES_FAIL})
        return
    own.members.remove(mid)
    session.send("CGAlliedRemoveMemberRes", {"Res": 0})


def on_CGAlliedDisbandReq(session, v):
    if not _ready(session, "CGAlliedDisbandReq"):
        return
    own = _leader_only(session, "disbanding")
    code = getattr(session.player, "lock_code", None)
    if own is None or (code is not None and v["KeyCode"] != code):
        if own is not None:
            log.warning("%s disband denied: wrong lock code", session.tag())
        session.send("CGAlliedDisbandRes", {"Res": RES_FAIL})
        return
    if len(own.members) > DISBAND_MAX_MEMBERS:
        session.send("CGAlliedDisbandRes", {"Res": RES_FAIL})
        return
    del _alliances(session.world)[own.id]
    session.player.alliance_id = 0
    if own.mgr == session.player.id:
        own.mgr = 0
    session.send("CGAlliedDisbandRes", {"Res": 0})


def _text_update(session, v, field, limit, reply, attr):
    if not _ready(session, reply):
        return
    own = _manager_only(session, attr)
    if own is None:
        session.send(reply, {"Res": RES_FAIL})
    elif len(v[field]) > limit:
        session.send(reply, {"Res": RES_NAME_BAD})
    else:
        setattr(own, attr, v[field])
        session.send(reply, {"Res": 0})


def on_CGAlliedUpdateAnnReq(session, v):
    _text_update(session, v, "NewAnn", ANN_MAX, "CGAlliedUpdateAnnRes", "ann")


def on_CGAlliedUpdateDescReq(session, v):
    _text_update(session, v, "NewDesc", DESC_MAX, "CGAlliedUpdateDescRes", "desc")


def on_CGAlliedInviteToJoinReq(session, v):
    if not _ready(session, "CGAlliedInviteToJoinReq"):
        return
    if v["PlayerID"] != session.player.id:
        session.conformance("invitation sent as player %d", v["PlayerID"])
    own = _manager_only(session, "an invitation")
    known = v["InvitedPID"] in session.world.players
    if own is None:
        session.send("CGAlliedInviteToJoinRes", {"Res": RES_FAIL})
    elif not known:
        session.send("CGAlliedInviteToJoinRes", {"Res": 3})  # resting today
    else:
        session.send("CGAlliedInviteToJoinRes", {"Res": 0})


def on_CGAlliedInviteAcceptReq(session, v):
    if not _ready(session, "CGAlliedInviteAcceptReq"):
        return
    alliance = _alliances(session.world).get(v["AlliedID"])
    if _own(session) is not None:
        session.send("CGAlliedInviteAcceptRes", {"Res": RES_IN_ALLIANCE})
        return
    if alliance is None or len(alliance.members) >= alliance.max:
        session.send("CGAlliedInviteAcceptRes", {"Res": RES_FAIL})
        return
    _join(session, alliance)
    session.send("CGAlliedInviteAcceptRes", {"Res": 0})


def on_CGAlliedInviteRefusedReq(session, v):
    if _ready(session, "CGAlliedInviteRefusedReq"):
        session.send("CGAlliedInviteRefusedRes", {"Res": 0})


def on_CGAlliedMemberListReq(session, v):
    if not _ready(session, "CGAlliedMemberListReq"):
        return
    own = _own(session)
    ids = own.members if own is not None else []
    now = session.world.now_ms()
    session.send("CGAlliedMemberListRes", {"AllNumber": len(ids), "MemberList": [
        {"PlayerID": pid, "Contributions": 10.0, "Level": 12, "LoginDt": now}
        for pid in _page(ids, v["Page"])]})


def _member_target(session, pid, reply, name):
    """The own alliance when the player leads it and pid is a member; else
    the refusal goes out and None comes back."""
    if not _ready(session, reply.replace("Res", "Req")):
        return None
    own = _leader_only(session, name)
    if own is None:
        session.send(reply, {"Res": RES_FAIL})
        return None
    if pid not in own.members:
        session.send(reply, {"Res": RES_NOT_MEMBER})
        return None
    return own


def on_CGSetAllianceMgrReq(session, v):
    own = _member_target(session, v["MgrID"], "CGSetAllianceMgrRes", "the deputy")
    if own is not None and v["MgrID"] == own.leader:
        session.send("CGSetAllianceMgrRes", {"Res": RES_FAIL})
    elif own is not None:
        own.mgr = v["MgrID"]
        session.send("CGSetAllianceMgrRes", {"Res": 0})


def on_CGChgAllianceOwnerReq(session, v):
    own = _member_target(session, v["NewOwnerID"], "CGChgAllianceOwnerRes", "the hand-over")
    if own is None:
        return
    player = session.player
    if v["NewOwnerID"] == player.id or player.crystal < OWNER_CRYSTALS:
        session.send("CGChgAllianceOwnerRes", {"Res": RES_FAIL})
        return
    player.crystal -= OWNER_CRYSTALS
    own.leader = v["NewOwnerID"]
    if own.mgr == own.leader:
        own.mgr = 0
    session.send("CGChgAllianceOwnerRes", {"Res": 0})


def on_CGGiveAwardToSomeoneReq(session, v):
    own = _member_target(session, v["GivePlayerID"], "CGGiveAwardToSomeoneRes", "an award")
    if own is None:
        return
    kind = v["Type"]
    if kind not in (1, 2) or own.award_num[kind - 1] <= 0:
        session.send("CGGiveAwardToSomeoneRes", {"Res": RES_FAIL})
        return
    own.award_num[kind - 1] -= 1
    session.send("CGGiveAwardToSomeoneRes", {"Res": 0})


def on_CGGetAllianceAwardReq(session, v):
    if not _ready(session, "CGGetAllianceAwardReq"):
        return
    own = _own(session)
    if own is None:
        session.send("CGGetAllianceAwardRes", {"Res": RES_NOT_MEMBER})
        return
    session.send("CGGetAllianceAwardRes", {"Res": 0, "Season": _season(session)[0],
                                           "Num1": own.award_num[0], "Num2": own.award_num[1],
                                           "AwardEndDt": session.world.now_ms() + DAY_MS})


# ---- the knock-out league ------------------------------------------------------

def _season(session):
    """(season index, round) at the server's clock."""
    d = int(session.world.now_ms()) - GAME_START_MS
    return d // GAME_CYCLE_MS, (d % GAME_CYCLE_MS) // DAY_MS


def on_CGGetAllianceMatchLogReq(session, v):
    if not _ready(session, "CGGetAllianceMatchLogReq"):
        return
    season, rnd = _season(session)
    own = _own(session)
    elems = []
    if own is not None and (v["SeasonClient"] != season or v["RoundClient"] != rnd):
        opp = _alliances(session.world)[1 if own.id != 1 else 2]
        for r in (1, 2):
            elems.append({"AlliedID": own.id, "OppID": opp.id, "Round": r, "Leader": own.leader,
                          "AlliedName": own.name, "IsLeft": 1, "Result": 2})
            elems.append({"AlliedID": opp.id, "OppID": own.id, "Round": r, "Leader": opp.leader,
                          "AlliedName": opp.name, "IsLeft": 0, "Result": 0})
    session.send("CGGetAllianceMatchLogRes", {"Season": season, "Round": rnd,
                                              "IsHaveMatch": 1 if own is not None else 0,
                                              "IsInMatch": 1 if own is not None else 0,
                                              "Res": 0, "AllList": elems})


def on_CGGetMyAllianceMatchReq(session, v):
    if not _ready(session, "CGGetMyAllianceMatchReq"):
        return
    own = _own(session)
    if own is None:
        session.send("CGGetMyAllianceMatchRes", {"Res": RES_NOT_MEMBER})
        return
    season, rnd = _season(session)
    opp = _alliances(session.world)[1 if own.id != 1 else 2]
    session.send("CGGetMyAllianceMatchRes", {
        "Res": 0, "Season": season, "Round": rnd, "AlliedID": own.id, "OppID": opp.id,
        "Leader": own.leader, "OPPLeader": opp.leader, "AlliedName": own.name,
        "AlliedNameOpp": opp.name, "BetsMy": 0.0, "BetsOpp": 100.0,
        "CurContribution": 1000.0, "CurContributionOpp": 800.0})


def on_CGSetAllianceMatchBetsReq(session, v):
    if not _ready(session, "CGSetAllianceMatchBetsReq"):
        return
    season, rnd = _season(session)
    ok = _leader_only(session, "a bet") is not None and v["Bets"] > 0
    session.send("CGSetAllianceMatchBetsRes", {"Res": 0 if ok else RES_FAIL, "Season": season, "Round": rnd})


# ---- the city contest ---------------------------------------------------------------

def _need_alliance(session, name, reply, extra=None):
    if not _ready(session, name):
        return None
    own = _own(session)
    if own is None:
        values = {"Res": RES_NOT_MEMBER}
        values.update(extra or {})
        session.send(reply, values)
    return own


def _contest(world):
    """The contested cities: (contest index, station id) in table order."""
    if not hasattr(world, "alliance_contest"):
        first = sorted(world.stations)[:3] or [1]
        fallback = [[i + 1, sid, 0, 0, 0, 0] for i, sid in enumerate(first)]
        rows, _ = load_rows(world.data_dir, "StaticAllianceStationFightAward.js", fallback)
        world.alliance_contest = [(r[0], r[1]) for r in rows
                                  if len(r) > 1 and isinstance(r[0], int) and isinstance(r[1], int)]
    return world.alliance_contest


def _station_of(world, idx):
    return next((sid for i, sid in _contest(world) if i == idx), 0)


def on_CGAllianceStationFightMemberInfoReq(session, v):
    own = _need_alliance(session, "CGAllianceStationFightMemberInfoReq", "CGAllianceStationFightMemberInfoRes")
    if own is not None:
        session.send("CGAllianceStationFightMemberInfoRes", {
            "Page": v["Page"], "PageAll": 1, "Res": 0,
            "List": [{"PlayerID": pid, "Score": 10.0 * (i + 1)} for i, pid in enumerate(own.members)]})


def on_CGAllianceStationFightMyInfoReq(session, v):
    own = _need_alliance(session, "CGAllianceStationFightMyInfoReq", "CGAllianceStationFightMyInfoRes")
    if own is not None:
        signed = [_station_of(session.world, i) for i in own.signed]
        session.send("CGAllianceStationFightMyInfoRes", {
            "Res": 0, "ChgEndTm": session.world.now_ms() + DAY_MS, "AlliedId": own.id, "MainAlliedId": own.id,
            "MyScoreList": [{"StationID": sid, "Score": 120.0} for sid in signed],
            "SignStationList": [{"StationID": sid} for sid in signed],
            "MainStationList": [{"StationID": sid} for sid in signed],
            "StationScoreList": [{"StationID": sid, "Score": 1000.0 * (k + 1)} for k, sid in enumerate(signed)]})


def _asf_list(session, v, name, reply, rows):
    if _ready(session, name):
        session.send(reply, {"Page": v["Page"], "PageAll": 1, "Res": 0, "List": rows})


def on_CGAllianceStationFightMainTlsReq(session, v):
    rows = [{"AlliedName": a.name, "AlliedId": a.id, "Score": 100.0 / a.id, "LeaderID": a.leader,
             "Rank": i + 1} for i, a in enumerate(sorted(_alliances(session.world).values(), key=lambda a: a.id))]
    _asf_list(session, v, "CGAllianceStationFightMainTlsReq", "CGAllianceStationFightMainTlsRes", rows)


def on_CGAllianceStationFightHelpTlsReq(session, v):
    rows = [{"AlliedName": "高铁之星", "MainAlliedName": "铁路联盟", "Score": 50.0, "LeaderID": 20011, "Rank": 1}]
    _asf_list(session, v, "CGAllianceStationFightHelpTlsReq", "CGAllianceStationFightHelpTlsRes", rows)


def on_CGAllianceStationFightAllPlayerReq(session, v):
    rows = [{"Rank": 1, "PlayerID": 20001, "RaName": "铁路联盟", "Score": 30.0}]
    if _ready(session, "CGAllianceStationFightAllPlayerReq"):
        session.send("CGAllianceStationFightAllPlayerRes", {"Res": 0, "Page": v["Page"], "PageAll": 1,
                                                            "List": rows})


def _plain(session, name, reply, ok=True):
    if _ready(session, name):
        session.send(reply, {"Res": 0 if ok else RES_FAIL})


def on_CGAllianceMemberStationFightSignReq(session, v):
    own = _own(session)
    ok = (own is not None and own.leader == session.player.id and len(own.signed) < 3
          and v["Idx"] not in own.signed and _station_of(session.world, v["Idx"]) != 0)
    if ok:
        own.signed.append(v["Idx"])
    _plain(session, "CGAllianceMemberStationFightSignReq", "CGAllianceMemberStationFightSignRes", ok)


def on_CGAllianceStationFightGroupReq(session, v):
    own = _need_alliance(session, "CGAllianceStationFightGroupReq", "CGAllianceStationFightGroupRes")
    if own is not None:
        world = session.world
        team = [own] + [a for a in _alliances(world).values() if a.id in own.helpers]
        cities = [_station_of(world, i) for i in own.signed]
        session.send("CGAllianceStationFightGroupRes", {
            "Res": 0, "MainAlliedId": own.id, "MainStationList": [{"StationID": sid} for sid in cities],
            "AList": [{"AlliedName": a.name, "AlliedId": a.id, "LeaderID": a.leader} for a in team],
            "AssList": [{"AlliedId": a.id, "StationId": sid, "Score": 100.0 * (k + 1)}
                        for a in team for k, sid in enumerate(cities)]})


def on_CGAllianceStationFightInviteReq(session, v):
    own = _leader_only(session, "an assistance request")
    # The company number names the leader of the alliance asked to assist.
    other = next((a for a in _alliances(session.world).values()
                  if a.leader == v["BeInviteLeader"] and own is not None and a.id != own.id), None)
    if other is not None and other.id not in own.helpers:
        own.helpers.append(other.id)  # the bots agree at once
    _plain(session, "CGAllianceStationFightInviteReq", "CGAllianceStationFightInviteRes", other is not None)


def on_CGAllianceStationFightAnswerReq(session, v):
    _plain(session, "CGAllianceStationFightAnswerReq", "CGAllianceStationFightAnswerRes")


def on_CGAllianceStationFightQuitHelpReq(session, v):
    _plain(session, "CGAllianceStationFightQuitHelpReq", "CGAllianceStationFightQuitHelpRes",
           _own(session) is not None)


def on_CGAllianceStationFightKickHelpReq(session, v):
    own = _leader_only(session, "kicking a helper")
    ok = own is not None and v["AlliedId"] in own.helpers
    if ok:
        own.helpers.remove(v["AlliedId"])
    _plain(session, "CGAllianceStationFightKickHelpReq", "CGAllianceStationFightKickHelpRes", ok)


def on_CGAllianceStationFightAwardReq(session, v):
    own = _need_alliance(session, "CGAllianceStationFightAwardReq", "CGAllianceStationFightAwardRes")
    if own is not None:
        leader = own.leader == session.player.id
        first = _contest(session.world)[0][0] if _contest(session.world) else 1
        session.send("CGAllianceStationFightAwardRes", {
            "Res": 0, "IsLeader": 1 if leader else 0,
            "List": [{"Idx": first, "AwardID": 1, "Num": own.award_num[0]}]})


def on_CGAllianceStationFightSendAwardReq(session, v):
    own = _leader_only(session, "a city award")
    ok = own is not None and v["PlayerID"] > 0 and own.award_num[0] > 0
    if ok:
        own.award_num[0] -= 1
    if _ready(session, "CGAllianceStationFightSendAwardReq"):
        session.send("CGAllianceStationFightSendAwardRes", {"Res": 0 if ok else 2})


# ---- the alliance shop and donations --------------------------------------------------

def _store_awards(world):
    """The award group of each good of the alliance shop (column 3)."""
    if not hasattr(world, "alliance_store_awards"):
        rows, _ = load_rows(world.data_dir, "StaticAllianceStationFightStore.js", [])
        world.alliance_store_awards = {r[0]: r[3] for r in rows
                                       if len(r) > 3 and isinstance(r[0], int) and isinstance(r[3], int)}
    return world.alliance_store_awards


def on_CGAllianceStoreGoodsReq(session, v):
    own = _need_alliance(session, "CGAllianceStoreGoodsReq", "CGAllianceStoreGoodsRes")
    if own is not None:
        session.send("CGAllianceStoreGoodsRes", {"Res": 0, "HonorNum": own.honor, "StoreLv": 1,
                                                 "List": [{"GoodsID": g, "GoodsNum": n}
                                                          for g, n in sorted(own.stock.items())]})


def on_CGAllianceStoreBuyGoodReq(session, v):
    own = _own(session)
    ok = own is not None and own.stock.get(v["GoodsID"], 0) > 0
    if ok:
        own.stock[v["GoodsID"]] -= 1
        own.honor = max(0, own.honor - 100 * v["GoodsID"])
        if not hasattr(own, "buy_log"):
            own.buy_log = []
        own.buy_log.insert(0, {"Playerid": session.player.id, "Dt": session.world.now_ms(),
                               "Awardid": _store_awards(session.world).get(v["GoodsID"], 0)})
    _plain(session, "CGAllianceStoreBuyGoodReq", "CGAllianceStoreBuyGoodRes", ok)


def _donations(session):
    """Today's donations per kind (gold, points, red gems)."""
    player = session.player
    if not hasattr(player, "alliance_donations"):
        player.alliance_donations = [0, 0, 0]
    return player.alliance_donations


def _packed(counts):
    # Hundreds gold, tens points, units red gems.
    return counts[0] * 100 + counts[1] * 10 + counts[2]


def on_CGAllianceDonateReq(session, v):
    own = _need_alliance(session, "CGAllianceDonateReq", "CGAllianceDonateRes")
    if own is not None:
        session.send("CGAllianceDonateRes", {"Res": 0, "Active": own.active, "AllCount": _packed(_donations(session))})


def on_CGAllianceMemberDonateReq(session, v):
    own = _need_alliance(session, "CGAllianceMemberDonateReq", "CGAllianceMemberDonateRes")
    if own is None:
        return
    done = _donations(session)
    if sum(done) >= DONATIONS_PER_DAY or v["Type"] not in (1, 2, 3):
        session.send("CGAllianceMemberDonateRes", {"Res": RES_DONATE_LIMIT, "Active": own.active,
                                                   "AllCount": _packed(done)})
        return
    done[v["Type"] - 1] += 1
    own.active += 10
    session.send("CGAllianceMemberDonateRes", {"Res": 0, "Active": own.active, "AllCount": _packed(done)})


# ---- the task event and the records ----------------------------------------------------

def on_CGAllianceTaskInfoReq(session, v):
    if _ready(session, "CGAllianceTaskInfoReq"):
        open_st = 111 if _own(session) is not None else 0
        session.send("CGAllianceTaskInfoRes", {
            "Res": 0 if open_st else RES_FAIL, "OpenSt": open_st, "TrainSt": 0x3,
            "AtbList": [{"Groupid": 8, "Score": 1200.0}, {"Groupid": 16, "Score": 30.0}],
            "AttList": [{"Lineid": line, "Score": 1000.0 * line} for line in (1, 2, 3, 4, 5)],
            "AtpbList": [{"Groupid": 8, "St": 0x1}, {"Groupid": 16, "St": 0x0}]})


def on_CGAllianceTaskTopListReq(session, v):
    if not _ready(session, "CGAllianceTaskTopListReq"):
        return
    rows = [{"Rank": i + 1, "Alliedid": a.id, "Raname": a.name, "Leaderid": a.leader, "Score": 100.0 - i}
            for i, a in enumerate(sorted(_alliances(session.world).values(), key=lambda a: a.id))]
    mine = next((r["Rank"] for r in rows if r["Alliedid"] == v["MyAlliedID"]), 0)
    session.send("CGAllianceTaskTopListRes", {"MyRank": mine, "Allnum": len(rows), "List": rows})


def on_CGAllianceSendAwardLogReq(session, v):
    if _ready(session, "CGAllianceSendAwardLogReq"):
        session.send("CGAllianceSendAwardLogRes", {"List": [
            {"Playerid": 20002, "Dt": session.world.now_ms() - DAY_MS, "Type": 1}]})


def on_CGAllianceStoreBuyLogReq(session, v):
    if _ready(session, "CGAllianceStoreBuyLogReq"):
        own = _own(session)
        entries = [{"Playerid": 20003, "Dt": session.world.now_ms() - DAY_MS, "Awardid": 1}]
        entries = (getattr(own, "buy_log", []) if own is not None else []) + entries
        page = max(v["Page"], 1)
        session.send("CGAllianceStoreBuyLogRes", {"AllNum": len(entries),
                                                  "List": entries[(page - 1) * 9:page * 9]})


def settlement_shift(ms, run_ms=15 * 60 * 1000):
    """How far a clock at ms moves on so that a run of run_ms from it meets
    no settlement window: to a minute after the window's end, or 0."""
    day = (ms + BEIJING_MS) % DAY_MS
    for start, end in SETTLEMENTS_MS:
        for base in (0, DAY_MS):  # and the next day's, seen from before midnight
            if base + start - run_ms < day < base + end:
                return base + end + 60 * 1000 - day
    return 0
