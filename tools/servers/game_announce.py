# System announcements of the local game server: after the login an ordinary
# announcement, a lottery jackpot (type 100) and a system-channel message
# (type 200), each shown a few times a minute apart until an hour from now.
import logging

log = logging.getLogger("game.announce")

HOUR_MS = 3600 * 1000
# The award named by the announcements: a lucky-pack prize group of the
# generated data (20000 gold).
AWARD_PARAM = "agid:1501"


def _ann(session, annid, type_id, params, times=3):
    return {"Annid": annid, "SysAnnTypeID": type_id, "Dailytimes": times, "Interval": 1,
            "Enddt": float(session.world.now_ms() + HOUR_MS), "ParamList": [{"Param": p} for p in params]}


def on_login(session):
    name = session.player.nickname
    session.send("CGSystemAnnounceNotice", _ann(session, 1, 1, [name, AWARD_PARAM]))
    session.send("CGSystemAnnounceNotice", _ann(session, 2, 100, [name, AWARD_PARAM]))
    session.send("CGSystemAnnounceNotice", _ann(session, 3, 200, ["今晚"]))
