"""The player's gold and points as the game server changes them: the
notices carry the change, which the client adds to what it holds."""


def change_gold(session, delta):
    session.player.gold += delta
    session.send("CGGoldChangeNotice", {"Gold": float(delta)})


def change_tokens(session, delta):
    session.player.token += delta
    session.send("CGTokenChangeNotice", {"Token": int(delta)})
