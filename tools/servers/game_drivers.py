# Drivers of the local game server: posts, the dream train and the skills
# (extra slots, upgrades, re-rolls). Each change sends the captain list again
# ahead of its reply, so the client shows the driver as it now is.
#
# Per-player state (set lazily on the World's Player objects):
#   player.cap_max    posts owned (3 at first)
import logging

import game_captains as caps

log = logging.getLogger("game.drivers")

ERR_GOLD, ERR_TOKEN, ERR_CRYSTAL = 100, 101, 103
ERR_NO_CAPTAIN, ERR_SLOT, ERR_UPGRADE, ERR_MAX_LEVEL = 3801, 3814, 3815, 3816
DREAM_CRYSTALS = 1000
MAX_LEVEL = 20
SLOTS = 5
SKILLS = range(1, 8)   # the skill table's ids


def on_login(session):
    """Files the drivers before the fleet is listed, so a train shows the driver it has."""
    if session.player is not None:
        caps.captains(session)


def _post_price(n):
    return int((n ** 4 - 16 * n ** 3 + 96 * n ** 2 - 216 * n + 156) * 50)


def _answer(session, name, res, what):
    if res:
        log.warning("%s %s denied with %d", session.tag(), what, res)
    session.send(name, {"Res": res})


def _changed(session, name, what):
    caps.send_list(session)
    _answer(session, name, 0, what)


def on_CGAddCapSlotReq(session, v):
    if not session._need_player("CGAddCapSlotReq"):
        return
    p = session.player
    n = getattr(p, "cap_max", 3)
    price = _post_price(n)
    if p.gold < price:
        _answer(session, "CGAddCapSlotRes", ERR_GOLD, "buying post %d for %d gold" % (n + 1, price))
        return
    p.gold -= price
    p.cap_max = n + 1
    log.info("%s post %d bought for %d gold", session.tag(), p.cap_max, price)
    _answer(session, "CGAddCapSlotRes", 0, "buying a post")


def on_CGCapCurTrainDreamReq(session, v):
    if not session._need_player("CGCapCurTrainDreamReq"):
        return
    c = caps.captains(session).get(v["CaptainID"])
    train = session.player.trains.get(c.train) if c is not None else None
    if c is None:
        res = ERR_NO_CAPTAIN
    elif train is None:
        res = 1   # the client's own "only a driver on a train" answer
    elif session.player.crystal < DREAM_CRYSTALS:
        res = ERR_CRYSTAL
    else:
        res = 0
    if res:
        _answer(session, "CGCapCurTrainDreamRes", res, "a dream train")
        return
    session.player.crystal -= DREAM_CRYSTALS
    c.dream = train.type_id
    _changed(session, "CGCapCurTrainDreamRes", "a dream train")


def _skill_captain(session, name, cid):
    """The captain of a skill request, or None after refusing it (a driver on a train changes no skill)."""
    c = caps.captains(session).get(cid) if session._need_player(name) else None
    if session.player is None:
        return None
    if c is None or c.train != caps.NET_INVALID_ID:
        _answer(session, name.replace("Req", "Res"), ERR_NO_CAPTAIN, "a skill of captain %d" % cid)
        return None
    return c


def on_CGCapAddSkillSlotReq(session, v):
    c = _skill_captain(session, "CGCapAddSkillSlotReq", v["CapID"])
    if c is None:
        return
    free = [k for k in range(SLOTS) if not c.slots[k]]
    lacking = [s for s in SKILLS if s not in c.slots]
    if not free or not lacking:
        _answer(session, "CGCapAddSkillSlotRes", ERR_SLOT, "a skill slot")
        return
    c.slots[free[0]] = session.world.rng.choice(lacking)
    c.levels[free[0]] = 1
    _changed(session, "CGCapAddSkillSlotRes", "a skill slot")


def on_CGCapSkillUpgradeReq(session, v):
    c = _skill_captain(session, "CGCapSkillUpgradeReq", v["CapID"])
    if c is None:
        return
    k = v["SlotID"]
    if k >= SLOTS or not c.slots[k] or c.slots[k] == caps.AUTO_SEND_SKILL:
        _answer(session, "CGCapSkillUpgradeRes", ERR_UPGRADE, "a skill upgrade")
        return
    if c.levels[k] >= MAX_LEVEL:
        _answer(session, "CGCapSkillUpgradeRes", ERR_MAX_LEVEL, "a skill upgrade")
        return
    c.levels[k] += 1
    _changed(session, "CGCapSkillUpgradeRes", "a skill upgrade")


def on_CGCapRandomSkillReq(session, v):
    c = _skill_captain(session, "CGCapRandomSkillReq", v["CaptainID"])
    if c is None:
        return
    k, skill = v["SlotID"], v["SkillID"]
    if k >= SLOTS or not c.slots[k] or skill not in SKILLS or skill in c.slots:
        _answer(session, "CGCapRandomSkillRes", ERR_NO_CAPTAIN, "a skill re-roll")
        return
    c.slots[k], c.levels[k] = skill, 1
    _changed(session, "CGCapRandomSkillRes", "a skill re-roll")
