# Captains of the local game server: the bag-4 item list, appointing and
# dismissing, work, routes, the stop of automatic departure, selling and
# renaming. A working captain with a route of two or more stations departs
# its train again whenever the train stands at an end of the route; the
# client gets the running train's record with IsCapSend 1.
#
# Per-player state (set lazily on the World's Player objects):
#   player.captains   captain id -> Captain
import logging

from world import NET_INVALID_ID, _int, load_rows
from purse import change_tokens

log = logging.getLogger("game.captains")

BAG_CAPTAIN = 4
# Codes of the error table (2 is the client's own "bad name" answer).
ERR_NO_CAPTAIN, ERR_NO_TRAIN, ERR_NOT_WORKING, ERR_BAD_ROUTE, ERR_NAME = 3801, 1001, 3802, 1005, 2
ERR_TOKEN, ERR_NO_POST = 101, 109
AUTO_SEND_SKILL = 1
WORK_MS = 7 * 24 * 3600 * 1000


class Captain:
    def __init__(self, cid, name, work_until):
        self.id = cid
        self.name = name
        self.train = NET_INVALID_ID
        self.work = 0
        self.work_until = work_until
        self.slots = [AUTO_SEND_SKILL, 0, 0, 0, 0]
        self.levels = [1, 0, 0, 0, 0]
        self.route = []
        self.send_dt = 0.0

    def element(self):
        e = {"CaptainTypeID": getattr(self, "kind", 1), "Dream": getattr(self, "dream", 0), "TokenUse": 0, "Workdt": float(self.work_until),
             "IsWork": self.work, "TrainID": self.train, "SendDt": self.send_dt, "Looks": 1,
             "Name": self.name}
        for k in range(5):
            e["Slot%d" % k] = self.slots[k]
            e["Levle%d" % k] = self.levels[k]
        return e


def captains(session):
    p = session.player
    if not hasattr(p, "captains"):
        now = session.world.now_ms()
        p.captains = {1: Captain(1, "老王", now + WORK_MS), 2: Captain(2, "小李", now + WORK_MS),
                      3: Captain(3, "老张", now + WORK_MS), 4: Captain(4, "小赵", now - 3600 * 1000)}
        # Two at work: one without a train, one on the running train whose
        # wage is a hour overdue.
        p.captains[3].work = p.captains[4].work = 1
        p.captains[3].kind, p.captains[3].slots[1], p.captains[3].levels[1] = 2, 2, 9
        running = p.trains.get(3)
        if running is not None and running.in_service:
            p.captains[4].train, running.captain_id = running.in_bag_id, 4
    return p.captains


def send_list(session):
    """The whole captain list again (bag 4), ahead of a reply that changed a captain."""
    session.send("CGItemListRes", dict(item_list(session, BAG_CAPTAIN), PacketType=BAG_CAPTAIN))


def item_list(session, packet_type):
    """The fields of the item list of that bag (the session asks every feature)."""
    if packet_type != BAG_CAPTAIN:
        return None
    caps = sorted(captains(session).values(), key=lambda c: c.id)
    return {"ItemList": [{"BagID": BAG_CAPTAIN, "InBagID": c.id, "ExpiredTm": 0.0, "Number": 1} for c in caps],
            "ItemListCaptain": [c.element() for c in caps]}


_wages = {}


def wage(world, kind):
    """The weekly wage in tokens of a driver class (column 4 of its captain row)."""
    key = id(world)
    if key not in _wages:
        rows, _ = load_rows(world.data_dir, "StaticCaptain.js", [])
        _wages[key] = {_int(r, 0): _int(r, 4) for r in rows}
    return max(0, _wages[key].get(kind, 0))


def _captain(session, cid):
    return captains(session).get(cid)


def _answer(session, name, res, what):
    if res:
        log.warning("%s %s denied with %d", session.tag(), what, res)
    session.send(name, {"Res": res})


def on_CGAppointCapReq(session, v):
    if not session._need_player("CGAppointCapReq"):
        return
    c, train = _captain(session, v["CaptainID"]), session.player.trains.get(v["TrainID"])
    res = ERR_NO_CAPTAIN if c is None else ERR_NO_TRAIN if train is None else 0
    if not res:
        for other in captains(session).values():
            if other.train == train.in_bag_id:
                other.train, other.route = NET_INVALID_ID, []
        c.train = train.in_bag_id
        train.captain_id = c.id
    _answer(session, "CGAppointCapRes", res, "appointing")


def on_CGDispointCapReq(session, v):
    if not session._need_player("CGDispointCapReq"):
        return
    c = _captain(session, v["CaptainID"])
    res = ERR_NO_CAPTAIN if c is None or c.train == NET_INVALID_ID else 0
    if not res:
        train = session.player.trains.get(c.train)
        if train is not None:
            train.captain_id = NET_INVALID_ID
        c.train, c.route = NET_INVALID_ID, []
    _answer(session, "CGDispointCapRes", res, "dismissing")


def on_CGCapSetWorkReq(session, v):
    """A driver put on a post (paying a week's wage in tokens) or back on standby."""
    if not session._need_player("CGCapSetWorkReq"):
        return
    p, cid, work = session.player, v["CaptainID"], v["IsWork"]
    c = _captain(session, cid)
    # The depot offers "上岗" on standby drivers only and "待岗" on working
    # drivers without a train.
    res = 0
    if c is None:
        session.conformance("captain %d to work %d: no such captain", cid, work)
        res = ERR_NO_CAPTAIN
    elif work not in (0, 1):
        session.conformance("captain %d to work %d: not 0 or 1", cid, work)
        res = ERR_NAME
    elif work == c.work:
        session.conformance("captain %d to work %d: already so", cid, work)
        res = ERR_NO_CAPTAIN
    elif not work and c.train != NET_INVALID_ID:
        session.conformance("captain %d off his post while on train %d", cid, c.train)
        res = ERR_NO_CAPTAIN
    elif work and sum(1 for o in captains(session).values() if o.work) >= getattr(p, "cap_max", 3):
        res = ERR_NO_POST
    elif work and p.token < wage(session.world, getattr(c, "kind", 1)):
        res = ERR_TOKEN
    if not res:
        c.work = work
        if work:
            pay = wage(session.world, getattr(c, "kind", 1))
            c.work_until = session.world.now_ms() + WORK_MS
            log.info("%s captain %d on a post for %d tokens", session.tag(), cid, pay)
            change_tokens(session, -pay)
    _answer(session, "CGCapSetWorkRes", res, "captain work")


def on_CGCapSetWPReq(session, v):
    if not session._need_player("CGCapSetWPReq"):
        return
    c = _captain(session, v["CaptainID"])
    stops = [e["StationID"] for e in v["List"]]
    train = session.player.trains.get(c.train) if c is not None else None
    res = 0
    if c is None or train is None:
        res = ERR_NO_CAPTAIN
    elif not c.work:
        res = ERR_NOT_WORKING
    elif not stops or any(s not in session.world.stations for s in stops) or train.running():
        res = ERR_BAD_ROUTE
    if not res:
        c.route = [train.src] + stops
        train.goods = []
        c.send_dt = session.world.now_ms()
    _answer(session, "CGCapSetWPRes", res, "captain route")
    if not res:
        session.send("CGCapWpNotice", {"CapList": [
            {"CaptainID": c.id, "WayStationIDList": [{"StationID": s} for s in c.route]}]})


def on_CGCapStopAutoSendReq(session, v):
    if not session._need_player("CGCapStopAutoSendReq"):
        return
    c = _captain(session, v["CapID"])
    if c is not None:
        c.stop = True
    _answer(session, "CGCapStopAutoSendRes", ERR_NO_CAPTAIN if c is None else 0, "stopping auto departure")


def on_CGCapSoldReq(session, v):
    if not session._need_player("CGCapSoldReq"):
        return
    c = _captain(session, v["CapID"])
    res = ERR_NO_CAPTAIN if c is None or c.train != NET_INVALID_ID else 0
    if not res:
        del captains(session)[c.id]
    _answer(session, "CGCapSoldRes", res, "selling a captain")


def on_CGCaptainRenameReq(session, v):
    if not session._need_player("CGCaptainRenameReq"):
        return
    c, name = _captain(session, v["CapID"]), v["NewName"]
    res = ERR_NO_CAPTAIN if c is None else 0
    if not res and (not name or len(name) > 8 or any(ch in name for ch in "<>&%\"'\\")):
        res = ERR_NAME
    if not res:
        c.name = name
    _answer(session, "CGCaptainRenameRes", res, "renaming a captain")


def on_CGGetCaptainHalfPriceReq(session, v):
    if session._need_player("CGGetCaptainHalfPriceReq"):
        session.send("CGGetCaptainHalfPriceRes", {"Status": 0})


def on_CGCapCashReq(session, v):
    c = _captain(session, v["CaptainID"]) if session._need_player("CGCapCashReq") else None
    if c is not None:
        c.work_until = max(c.work_until, session.world.now_ms()) + WORK_MS
    if c is not None:
        send_list(session)
    if session.player is not None:
        _answer(session, "CGCapCashRes", ERR_NO_CAPTAIN if c is None else 0, "paying a captain")


def on_CGCapCashAllReq(session, v):
    if not session._need_player("CGCapCashAllReq"):
        return
    for c in captains(session).values():
        if c.work:
            c.work_until = max(c.work_until, session.world.now_ms()) + WORK_MS
    send_list(session)
    session.send("CGCapCashAllRes", {"Res": 0})


def tick(session):
    """Departs the trains of working captains that stand at an end of their route."""
    p, world = session.player, session.world
    for c in captains(session).values():
        train = p.trains.get(c.train)
        if (train is None or not c.work or len(c.route) < 2 or train.running()
                or world.now_ms() > c.work_until):
            continue
        if getattr(c, "stop", False):
            c.route, c.stop = [], False
            session.send("CGCapStopAutoSendNotice", {"CapID": c.id, "Res": 0})
            continue
        if train.src == c.route[0]:
            way = c.route[1:]
        elif train.src == c.route[-1]:
            way = list(reversed(c.route[:-1]))
        else:
            continue
        train.goods = []
        world._set_off(train, way, world.now_ms())
        train.cap_send = 1
        log.info("%s captain %d departs train %d", session.tag(), c.id, train.in_bag_id)
        session.send("CGAddItemTrainNotice", {
            "ItemElement": {"BagID": 1, "InBagID": train.in_bag_id, "ExpiredTm": 0.0, "Number": 1},
            "ItmeTrain": train.element()})
