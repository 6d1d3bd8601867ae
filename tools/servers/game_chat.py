# Chat of the local game server: the chat record after the login, world
# lines echoed to the sender as CGChatNotice (a loudspeaker spent each),
# alliance lines refused while the player has no alliance, loudspeakers
# bought for 5 points each.
import logging

log = logging.getLogger("game.chat")

WORLD, ALLI = 0, 1
RES_NO_SPEAKER = 5200
RES_NO_ALLIANCE = 1
RES_FAIL = 1
OTHER_PLAYER = 20001


def _speakers(player):
    if not hasattr(player, "speakers"):
        player.speakers = 3
    return player.speakers


def on_login(session):
    # The count the player starts with, as an attribute change after the
    # player's information (which knows no loudspeakers).
    session.send("CGAttrChgNotice", {"Flag": 1, "Value": _speakers(session.player)})
    session.send("CGChatRecordNotice", {
        "World": [{"Sender": OTHER_PLAYER, "Channel": WORLD, "Content": "欢迎新站长:07"}],
        "Alli": []})


def on_CGSendChatReq(session, v):
    if not session._need_player("CGSendChatReq"):
        return
    p = session.player
    channel, text = v["Channel"], v["Content"]
    if not text:
        session.conformance("an empty chat line was sent")
    if channel == ALLI:
        session.send("CGSendChatRes", {"ErrCode": RES_NO_ALLIANCE})
        return
    if channel != WORLD:
        session.conformance("chat channel %d is not 0 or 1", channel)
        session.send("CGSendChatRes", {"ErrCode": RES_FAIL})
        return
    if _speakers(p) < 1:
        session.send("CGSendChatRes", {"ErrCode": RES_NO_SPEAKER})
        return
    p.speakers -= 1
    session.send("CGSendChatRes", {"ErrCode": 0})
    session.send("CGAttrChgNotice", {"Flag": 1, "Value": p.speakers})
    session.send("CGChatNotice", {"Sender": p.id, "Channel": WORLD, "Content": text})


def on_CGBuySpeakerReq(session, v):
    if not session._need_player("CGBuySpeakerReq"):
        return
    p = session.player
    count = v["Count"]
    if count not in (1, 10) or p.token < 5 * count:
        session.send("CGBuySpeakerRes", {"ErrCode": RES_FAIL})
        return
    p.token -= 5 * count
    p.speakers = _speakers(p) + count
    session.send("CGTokenChangeNotice", {"Token": -5 * count})
    session.send("CGAttrChgNotice", {"Flag": 1, "Value": p.speakers})
    session.send("CGBuySpeakerRes", {"ErrCode": 0})
