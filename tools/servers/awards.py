"""The award groups of the static data (StaticAward.js) as the local game
server pays them: what a screen shows as a quest's, a draw's or an event's
award is the group's rows, so the server pays those rows and no other sum.

A row is (group, bag type, item type, ..., least count at column 6); the
server pays the least count. Gold, points and experience move the player's
balances; other kinds of goods are named in the log, not handed out."""
import logging

from world import load_rows
from purse import change_gold, change_tokens

log = logging.getLogger("game.awards")

BAG_GOLD, BAG_TOKEN, BAG_EXP = 7, 8, 9


def groups(world):
    """Group id -> [(bag type, item type, least count)], read once per world."""
    if not hasattr(world, "award_groups"):
        rows, _ = load_rows(world.data_dir, "StaticAward.js", [])
        out = {}
        for r in rows:
            if isinstance(r, list) and len(r) > 6 and all(isinstance(r[k], int) for k in (0, 1, 2, 6)):
                out.setdefault(r[0], []).append((r[1], r[2], r[6]))
        world.award_groups = out
    return world.award_groups


def rows_of(world, group):
    return list(groups(world).get(group, []))


def sums(world, group):
    """(gold, points, experience) the group pays."""
    gold, token, exp = 0, 0, 0
    for bag, item, least in rows_of(world, group):
        if bag == BAG_GOLD:
            gold += least
        elif bag == BAG_TOKEN:
            token += least
        elif bag == BAG_EXP:
            exp += least
        else:
            log.info("award group %d: %d of item %d of bag %d not handed out here", group, least, item, bag)
    return gold, token, exp


def pay(session, group, source, src_ext):
    """Pays the group's rows to the player: the award notice lists each row as
    the screen does, then the balances move. Returns (gold, points, exp)."""
    rows = rows_of(session.world, group)
    if not rows:
        log.warning("%s award group %d has no rows: nothing paid", session.tag(), group)
        return 0, 0, 0
    session.send("CGAwardGettedNotice", {"AwardGettedList": [
        {"BagId": bag, "ItemTypeId": item, "GetNumber": least, "Source": source, "SrcExt": src_ext}
        for bag, item, least in rows]})
    gold, token, exp = sums(session.world, group)
    if exp:
        session.player.exp += exp
    if gold:
        change_gold(session, gold)
    if token:
        change_tokens(session, token)
    log.info("%s award group %d paid: %d gold, %d points, %d experience", session.tag(), group, gold, token, exp)
    return gold, token, exp
