# An outage of the game server on demand (--stop-game-on REQUEST): when a
# client sends that request the game server stops listening and drops every
# connection, unanswered, while the gate and the login server stay up. A
# client then counts down to its reconnections, which fail.
import logging

log = logging.getLogger("game.outage")


def guard(session, name, v):
    config = session.config
    trigger = config.get("stop_game_on")
    if not trigger or session.kind != "game":
        return False
    live = config.setdefault("game_sessions", set())
    live.add(session)
    if name != trigger:
        return False
    log.warning("%s game server going down on %s, as asked", session.tag(), name)
    listener = config.get("game_listener")
    if listener is not None:
        listener.close()
    for s in list(live):
        s.closed = True
        try:
            s.writer.close()
        except (ConnectionError, OSError):
            pass
    live.clear()
    return True
