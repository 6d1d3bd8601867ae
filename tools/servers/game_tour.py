"""Planted faults the screen tour's tests ask the game server for.

--refuse REQUEST (local_servers.py): every request of that name is refused
and left unanswered, as a server that cannot accept it does.
"""


def guard(session, name, v):
    if name in session.config.get("refuse", ()):
        session.log.error("%s refused %s as asked", session.tag(), name)
        return True
    return False
