# The joint-transport counters of the local game server: the notice board
# asks for them after login; this world runs no joint transport, so both
# counts are 0.
import logging

log = logging.getLogger("game.transport")


def on_CGTransportNumReq(session, v):
    if not session._need_player("CGTransportNumReq"):
        return
    session.send("CGTransportNumRes", {"Res": 0, "Num1": 0, "Num2": 0})
