# The tutorial of the local game server: the optional guide steps at login,
# the progress the client reports step by step, and the end of the forced
# part, after which the client rebuilds its state from the server's data.
#
# Per-player state (set lazily on the World's Player objects):
#   player.guide_synced   the step ids the client reported, in order
#   player.guide_done     the optional steps done (no longer listed)
import logging

from world import _int, load_rows

log = logging.getLogger("game.tutorial")

FORCE = 0
FIRST_FORCE_STEP = 1
# What a client in the forced tutorial sends the server: everything else is
# answered by its own simulation.
TUTORIAL_REQUESTS = {"CGLoginToGameReq", "CGItemListReq", "CGSynGuideReq", "CGPlayerHeadInfoListReq"}

_tables = {}


def _guide(world):
    """(forced chain in order, optional step ids) from the guide table."""
    key = id(world)
    if key not in _tables:
        rows, _ = load_rows(world.data_dir, "StaticGuide.js", [])
        steps = {_int(r, 0): (_int(r, 1), _int(r, 8)) for r in rows}
        chain, at = [], FIRST_FORCE_STEP
        while at in steps and steps[at][0] == FORCE and at not in chain:
            chain.append(at)
            at = steps[at][1]
        optional = sorted(i for i, (kind, _) in steps.items() if kind != FORCE)
        _tables[key] = (chain, optional)
    return _tables[key]


def _synced(player):
    if not hasattr(player, "guide_synced"):
        player.guide_synced = []
        player.guide_done = set()
    return player.guide_synced


def on_login(session):
    player = session.player
    _synced(player)
    _, optional = _guide(session.world)
    steps = [{"GuideID": i} for i in optional if i not in player.guide_done]
    session.send("CGGuideNotice", {"GuideList": steps})


def check_request(session, name):
    player = getattr(session, "player", None)  # the login server's sessions have none
    if player is not None and not player.passed_guide and name not in TUTORIAL_REQUESTS:
        session.conformance("%s sent during the forced tutorial (its simulation answers it)", name)


def on_CGSynGuideReq(session, v):
    if not session._need_player("CGSynGuideReq"):
        return
    player = session.player
    step = v["GuideID"]
    synced = _synced(player)
    synced.append(step)
    chain, optional = _guide(session.world)
    if step in optional:
        player.guide_done.add(step)
        session.log.info("%s guide step %d done", session.tag(), step)
        return
    if step not in chain:
        session.conformance("guide step %d is no step of the guide table", step)
        return
    if player.passed_guide:
        session.log.info("%s forced step %d again after the tutorial", session.tag(), step)
        return
    forced = [s for s in synced if s in chain]
    expected = chain[:len(forced)]
    session.log.info("%s forced guide step %d synced (%d of %d)", session.tag(), step,
                     len(forced), len(chain))
    if forced != expected and forced[:-1] != forced[1:]:
        session.conformance("forced guide steps %s out of order (the chain is %s)", forced, chain)
    if step == chain[-1]:
        # The client rebuilds itself from the login's notices and replays no
        # item list: the real fleet goes out now.
        player.passed_guide = True
        session.log.info("%s tutorial passed", session.tag())
        items, trains = player.item_lists()
        session.send("CGItemListRes", {"PacketType": 1, "ItemList": items, "ItmeListTrain": trains})
        session.send("CGItemListRes", {"PacketType": 3})
        session.send("CGItemListRes", {"PacketType": 4})
