# The joint-transport counts of the local game server: how many runs of the
# event the player has made and how many it may still make today.
#
# Per-player state: player.transport = {"done", "left"}.
import logging

log = logging.getLogger("game.transport")

RUNS_A_DAY = 3


def _transport(player):
    if not hasattr(player, "transport"):
        player.transport = {"done": 0, "left": RUNS_A_DAY}
    return player.transport


def on_CGTransportNumReq(session, v):
    if not session._need_player("CGTransportNumReq"):
        return
    t = _transport(session.player)
    session.send("CGTransportNumRes", {"Res": 0, "Num1": t["done"], "Num2": t["left"]})
