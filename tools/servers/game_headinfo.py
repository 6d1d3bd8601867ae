# Other players' head info of the local game server: every asked id gets an
# element, and one id nobody asked for comes along (the client drops it).
import logging

log = logging.getLogger("game.headinfo")

UNASKED_ID = 999999


def head_element(player_id):
    return {"PlayerID": player_id, "NickName": "玩家%d" % player_id, "HeadURL": "",
            "ThirdVipTag": 0, "ThirdVipClass": 0, "ThirdVipLevel": 0, "ThirdId": ""}


def on_CGPlayerHeadInfoListReq(session, v):
    ids = [e["PlayerID"] for e in v["PlayerIdList"]]
    if not ids:
        session.conformance("head info asked for no player")
    if len(set(ids)) != len(ids):
        session.conformance("head info asked twice in one request: %s", ids)
    elements = [head_element(i) for i in ids] + [head_element(UNASKED_ID)]
    session.send("CGPlayerHeadInfoListRes", {"PlayerHeadInfoList": elements})
