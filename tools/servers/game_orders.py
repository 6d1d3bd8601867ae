# Platform payment orders of the local game server. NEW opens an order for
# a gem pack and answers its id; LIST answers the player's orders; a paid
# report (CSSUCCEED) is followed by the delivery push (Res 100) and the gems;
# a failed one (CSFAILD) marks the order failed. Order ids never repeat.
import logging

log = logging.getLogger("game.orders")

LIST, NEW, PAID, FAILED = 0, 1, 2, 3
DISPATCHED, WAIT, DISPATCHED_ERR = 0, 1, 2
PACK_GEMS = {138: 56, 139: 228, 140: 796, 141: 1348, 142: 2043, 143: 2899, 144: 4676, 145: 8725}
RES_BUSY = 1
DELIVERY_PUSH = 100


def _orders(session):
    p = session.player
    if not hasattr(p, "orders"):
        p.orders = []          # dicts in the order's wire form, oldest first
        p.next_order = 100001
    return p


def on_CGTaviOrderOptReq(session, v):
    if not session._need_player("CGTaviOrderOptReq"):
        return
    p = _orders(session)
    tag, data = v["OptTag"], int(v["OptData"])
    if tag == NEW:
        if data not in PACK_GEMS:
            session.send("CGTaviOrderOptRes", {"Res": RES_BUSY, "List": []})
            return
        order = {"OrderID": float(p.next_order), "Coid": data, "Added": float(session.world.now_ms()),
                 "Status": WAIT}
        p.next_order += 1
        p.orders.append(order)
        session.send("CGTaviOrderOptRes", {"Res": 0, "List": [order]})
    elif tag == LIST:
        session.send("CGTaviOrderOptRes", {"Res": 0, "List": list(reversed(p.orders))})
    elif tag in (PAID, FAILED):
        # No reply to a report; a paid order is delivered at once.
        order = next((o for o in p.orders if int(o["OrderID"]) == data), None)
        if order is None:
            log.warning("%s report %d for unknown order %d", session.tag(), tag, data)
            return
        if tag == FAILED:
            order["Status"] = DISPATCHED_ERR
            return
        order["Status"] = DISPATCHED
        gems = PACK_GEMS[order["Coid"]]
        p.rmb += gems
        session.send("CGTaviOrderOptRes", {"Res": DELIVERY_PUSH, "List": [order]})
        session.send("CGGemChangeNotice", {"Gems": gems})
    else:
        session.conformance("order operation %d is not one of 0..3", tag)
