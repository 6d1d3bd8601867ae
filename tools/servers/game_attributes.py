# The player's attributes on the local game server: the buy states at login,
# and the gold, experience and level an arrival brings.
#
# Per-player state (set lazily on the World's Player objects):
#   player.attr_legs   train in-bag id -> legs left at the last tick
#   player.attr_gold   the gold counted at the last tick
import logging

log = logging.getLogger("game.attributes")

EXP_PER_STOP = 400


def level_exp(level):
    """The experience that belongs to a level, as the client counts it."""
    x = level * level
    # The client counts in single precision; the levels used here agree.
    return int((x * level * 0.1 + x * x * 0.012 + 3 * x + 400) / 0.3)


def on_login(session):
    player = session.player
    session.send("CGUserConfigNotice", {"Cfg0": getattr(player, "first_buy", 0),
                                        "Cfg1": getattr(player, "second_buy", 0),
                                        "Cfg2": getattr(player, "time_buy", 0),
                                        "Cfg3": 0, "Cfg4": 0, "Cfg5": 0, "Cfg6": 0, "Cfg7": 0})
    player.attr_legs = {t.in_bag_id: len(t.legs) for t in player.trains.values()}
    player.attr_gold = player.gold


def tick(session):
    player = session.player
    if player is None or not hasattr(player, "attr_legs"):
        return
    stops = 0
    for train in player.trains.values():
        before = player.attr_legs.get(train.in_bag_id, 0)
        if len(train.legs) < before:
            stops += before - len(train.legs)
        player.attr_legs[train.in_bag_id] = len(train.legs)
    if stops == 0:
        return
    gained = player.gold - player.attr_gold
    player.attr_gold = player.gold
    if gained > 0:
        session.send("CGGoldChangeNotice", {"Gold": gained})
    player.exp += EXP_PER_STOP * stops
    while player.exp >= level_exp(player.level + 1):
        player.exp -= level_exp(player.level + 1)
        player.level += 1
        session.send("CGLevelChangeNotice", {"Level": player.level})
    session.send("CGExpChangeNotice", {"ExpModify": float(EXP_PER_STOP * stops), "Exp": player.exp})
