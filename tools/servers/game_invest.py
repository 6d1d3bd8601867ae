# The investment plans of the local game server: a plan's commodity bought
# for gems (CGThirdBuyReq of commodities 226, 227, 261, 262, 263) files the
# plan under its id (100 ... 500) and sends the investment notice again.
# A plan is bought once; a second purchase is refused.
#
# The plans held are the list the market module sends at login
# (player.market["invest"]), so a new login shows them too.
import logging

import game_market
import game_shops

log = logging.getLogger("game.invest")

PLANS = {226: 100, 227: 200, 261: 300, 262: 400, 263: 500}
RES_ALREADY = 1


def _notice(session, held):
    session.send("CGInvestNotice", {"InvestList": [{"InvestID": i, "HasGet": 0} for i in sorted(held)]})


def guard(session, name, v):
    """Answers the purchase of a plan's commodity; other commodities go on
    to the shops."""
    if name != "CGThirdBuyReq" or v.get("Coid") not in PLANS or session.player is None:
        return False
    held = game_market._state(session)["invest"]
    plan = PLANS[v["Coid"]]
    if plan in held:
        log.warning("%s plan %d bought twice", session.tag(), plan)
        session.send("CGThirdBuyRes", {"Res": RES_ALREADY, "UrlParam": ""})
        return True
    price = game_shops._prices(session).get(v["Coid"], 500)
    if not game_shops._charge(session, price):
        session.send("CGThirdBuyRes", {"Res": game_shops.RES_NO_GEMS, "UrlParam": ""})
        return True
    held.append(plan)
    log.info("%s invested in plan %d for %d gems", session.tag(), plan, price)
    _notice(session, held)
    session.send("CGThirdBuyRes", {"Res": 0, "UrlParam": ""})
    return True
