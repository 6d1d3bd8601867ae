"""The small world the local game server answers from: static tables read
from the generated static data files, two accounts, their players, stations,
trains and the goods waiting at stations.
"""

import hashlib
import hmac
import json
import logging
import math
import os
import random
import secrets
import time

log = logging.getLogger("world")

NET_INVALID_ID = 32767
BAG_TRAIN = 1
BAG_PART = 3
BAG_CAPTAIN = 4
FREE_REFRESHES = 1       # free forced goods lists a player starts with

# Built-in tables for a machine without generated data: positional rows in
# the same column layout as the data files.
FALLBACK_STATIONS = [
    [1, "北京", "", "", 4, 19350, 1630, 50, "", "", 0, 0, 1],
    [2, "天津", "", "", 3, 19760, 1850, 40, "", "", 0, 0, 2],
    [3, "上海", "", "", 4, 21520, 3330, 50, "", "", 0, 0, 9],
    [4, "南京", "", "", 3, 20830, 3170, 40, "", "", 0, 0, 10],
    [5, "武汉", "", "", 3, 19100, 3500, 40, "", "", 0, 0, 17],
    [6, "广州", "", "", 4, 18640, 4760, 50, "", "", 0, 0, 19],
]
FALLBACK_TRAINS = [
    [1, "蒸汽机车", "", 1, 1, 10, 800, 60, 100, 100, 4, 2],
    [2, "东风内燃机车", "", 2, 1, 20, 1200, 90, 150, 150, 6, 3],
]
FALLBACK_GOODS = [
    [1, "旅客", "", 0, 0, 0],
    [2, "商务旅客", "", 0, 0, 0],
    [3, "煤炭", "", 0, 1, 0],
    [4, "钢材", "", 0, 1, 0],
]


def _int(row, col):
    """An integer column the way the client reads it: numbers truncate
    toward zero, true is 1, anything else 0."""
    if col >= len(row):
        return 0
    v = row[col]
    if isinstance(v, bool):
        return 1 if v else 0
    if isinstance(v, (int, float)) and math.isfinite(v):
        return int(v)
    return 0


def _text(row, col):
    if col >= len(row):
        return ""
    v = row[col]
    return v if isinstance(v, str) else ""


def load_rows(data_dir, file_name, fallback):
    """The rows of one static data file, or the fallback when the file is
    missing or broken (logged)."""
    if not data_dir:
        return list(fallback), "built-in"
    path = os.path.join(data_dir, "static_data", file_name)
    try:
        with open(path, "rb") as f:
            doc = json.loads(f.read().decode("utf-8"))
    except FileNotFoundError:
        log.warning("static data %s not found, using the built-in table", path)
        return list(fallback), "built-in"
    except (OSError, ValueError) as e:
        log.error("static data %s unreadable (%s), using the built-in table", path, e)
        return list(fallback), "built-in"
    if not isinstance(doc, list):
        log.error("static data %s: top level is not an array, using the built-in table", path)
        return list(fallback), "built-in"
    rows = []
    for i, row in enumerate(doc):
        if isinstance(row, list):
            rows.append(row)
        else:
            log.error("static data %s: row %d is not an array, skipped", path, i)
    if not rows:
        log.error("static data %s has no rows, using the built-in table", path)
        return list(fallback), "built-in"
    return rows, path


class StationRow:
    def __init__(self, row):
        self.id = _int(row, 0)
        self.name = _text(row, 1)
        self.station_class = _int(row, 4)
        self.x = _int(row, 5)
        self.y = _int(row, 6)
        self.province = _int(row, 12)


class TrainRow:
    def __init__(self, row):
        self.id = _int(row, 0)
        self.name = _text(row, 1)
        self.range = _int(row, 6)
        self.speed = _int(row, 7)
        self.power = _int(row, 9)


class GoodsRow:
    def __init__(self, row):
        self.id = _int(row, 0)
        self.name = _text(row, 1)
        self.use_type = _int(row, 3)
        self.sub_type = _int(row, 4)


def _table(rows, cls, what):
    table = {}
    for row in rows:
        item = cls(row)
        if not 0 < item.id < 0x10000:
            log.error("%s row with id %d skipped", what, item.id)
            continue
        table[item.id] = item  # the last duplicate wins, as in the client
    return table


class Train:
    """One owned train."""

    def __init__(self, in_bag_id, type_row, station_id):
        self.in_bag_id = in_bag_id
        self.type_id = type_row.id
        self.name = type_row.name
        self.src = station_id
        self.dest = 0
        self.depart_tm = 0.0
        self.arrive_tm = 0.0
        self.power = 100
        self.route = []          # way stations after the start, in order
        self.legs = []           # (arrival time ms, station index, station id)
        self.goods = []          # goods dicts on board
        self.in_service = 1
        self.levels = [1, 1, 1, 1]  # speed, range, weight, power (upgrade types 0..3)

    def running(self):
        return self.dest != 0

    def element(self):
        return {
            "TrainTypeID": self.type_id,
            "CaptainID": getattr(self, "captain_id", NET_INVALID_ID),
            "DepartTm": self.depart_tm, "ArriveTm": self.arrive_tm,
            "SrcStationID": self.src, "DestStationID": self.dest,
            "TrainName": self.name, "TrainPower": self.power, "InService": self.in_service,
            "RangeLevel": self.levels[1], "SpeedLevel": self.levels[0],
            "WeightLevel": self.levels[2], "PowerLevel": self.levels[3],
            "IsCapSend": getattr(self, "cap_send", 0),
            "IsAutoRecharge": getattr(self, "auto_recharge", 0),
            "GroupNum": getattr(self, "group", 0), "CarriageNum": 3,
            "TrainPlace": getattr(self, "place", 0),
            "GjStationId": getattr(self, "gj_station", 0), "GjWpId": getattr(self, "gj_wp", 0),
            "GjEndTm": getattr(self, "gj_end", 0.0),
            "JinHuaLv": getattr(self, "jinhua", 0),
            "GoodsList": [dict(g) for g in self.goods],
            # The train's whole route, its start station first (the client
            # counts the stops of the arrival notices on it).
            "WayStationIDList": [{"StationID": s} for s in ([self.src] + self.route if self.route else [])],
        }


class Player:
    def __init__(self, player_id, nickname, has_role, passed_guide):
        self.id = player_id
        self.nickname = nickname
        self.has_role = has_role
        self.passed_guide = passed_guide
        self.province = 0
        self.level = 12 if passed_guide else 1
        self.exp = 0.0
        self.gold = 158000.0 if passed_guide else 5000.0
        self.token = 300
        self.rmb = 50
        self.crystal = 5
        self.stations = {}       # station id -> level, in opening order
        self.trains = {}         # in-bag id -> Train
        self.station_goods = {}  # station id -> (slot, goods list)
        self.next_goods_id = 1
        self.account = None

    def info(self):
        return {
            "PlayerID": self.id, "Level": self.level, "Exp": self.exp,
            "Gold": self.gold, "Token": self.token, "Rmb": self.rmb,
            "Crystal": self.crystal, "DailyQuestAward": 0,
            "TrainMaxNum": getattr(self, "train_max", 6),
            "StationMaxNum": 10, "CapMaxNum": getattr(self, "cap_max", 3), "MaxOnceIncome": 0.0,
            "VipLevel": 0, "InvitedCounts": 0, "FlyGold": 0, "FlyToken": 0,
            "IsPassGuide": 1 if self.passed_guide else 0, "HasLock": 0 if getattr(self, "lock_code", None) is None else 1,
            "LotteryToday": 0, "LotteryCoupon": getattr(self, "market", {}).get("coupons", 0), "CouponStartTm": 0.0,
            "CouponEndTm": 0.0, "FameStoreFreshNum": 0, "FillPartTime": getattr(self, "fill_part_time", 0.0),
            "GemFillPartStartTm": 0.0, "GemFillPartEndTm": 0.0,
            "AllStationOpen": 0, "Speaker": 0, "TransportAndWord": 0,
            "Safecode": "", "GjEndTm": 0.0,
        }

    def station_list(self):
        come = getattr(self, "station_come", {})
        return [{"StationID": sid, "Level": lv, "IsOpenCome": come.get(sid, 1), "TransitNum": 0}
                for sid, lv in self.stations.items()]

    def item_lists(self):
        items, trains = [], []
        for t in self.trains.values():
            items.append({"BagID": BAG_TRAIN, "InBagID": t.in_bag_id,
                          "ExpiredTm": 0.0, "Number": 1})
            trains.append(t.element())
        return items, trains


class Account:
    def __init__(self, user_id, key, player):
        self.user_id = user_id
        self.key = key
        self.player = player
        player.account = self


# The map distance within which the veteran's stations lie of each other
# (below the range of every train type at level 1).
VETERAN_REACH = 450


class World:
    def __init__(self, data_dir=None, clock_offset_ms=0, leg_ms=None, seed=None):
        self.data_dir = data_dir
        self.clock_offset_ms = int(clock_offset_ms)
        self.leg_ms = leg_ms
        self.secret = secrets.token_bytes(16)
        self.rng = random.Random(seed)
        rows, src = load_rows(data_dir, "StaticStation.js", FALLBACK_STATIONS)
        self.stations = _table(rows, StationRow, "station")
        log.info("stations: %d from %s", len(self.stations), src)
        rows, src = load_rows(data_dir, "StaticTrain.js", FALLBACK_TRAINS)
        self.train_types = _table(rows, TrainRow, "train type")
        log.info("train types: %d from %s", len(self.train_types), src)
        rows, src = load_rows(data_dir, "StaticGoods.js", FALLBACK_GOODS)
        self.goods_types = _table(rows, GoodsRow, "goods")
        log.info("goods types: %d from %s", len(self.goods_types), src)
        rows, src = load_rows(data_dir, "StaticTrainLevel.js", [[1, 1000, 1000, 1000, 1000]])
        self.speed_factors = {_int(r, 0): _int(r, 2) for r in rows}
        if not self.stations:
            self.stations = _table(FALLBACK_STATIONS, StationRow, "station")
        if not self.train_types:
            self.train_types = _table(FALLBACK_TRAINS, TrainRow, "train type")
        if not self.goods_types:
            self.goods_types = _table(FALLBACK_GOODS, GoodsRow, "goods")
        self.accounts = {}
        self.players = {}
        self.tickets = {}        # login token -> (player id, check, user status)
        self.next_player_id = 10001
        self._make_veteran()
        self._make_newbie()
        self._make_rookie()
        self._make_member()

    # clock ---------------------------------------------------------------
    def now_ms(self):
        return time.time() * 1000.0 + self.clock_offset_ms

    # accounts ------------------------------------------------------------
    def _new_player(self, nickname, has_role, passed_guide):
        p = Player(self.next_player_id, nickname, has_role, passed_guide)
        self.next_player_id += 1
        self.players[p.id] = p
        return p

    def _make_veteran(self):
        p = self._new_player("老司机", True, True)
        # Three stations in three provinces, so that trips between them go
        # somewhere; each within reach of the others where the map has such,
        # so that every train can run between any two of them.
        station_ids, provinces = [], set()
        for s in self.stations.values():
            if s.province in provinces:
                continue
            if station_ids and any(self.distance(s.id, o) > VETERAN_REACH for o in station_ids):
                continue
            provinces.add(s.province)
            station_ids.append(s.id)
            if len(station_ids) == 3:
                break
        if len(station_ids) < 3:
            # No such three: the first stations of three provinces.
            station_ids, provinces = [], set()
            for s in self.stations.values():
                if s.province not in provinces:
                    provinces.add(s.province)
                    station_ids.append(s.id)
                if len(station_ids) == 3:
                    break
        for s in self.stations:
            if len(station_ids) == 3:
                break
            if s not in station_ids:
                station_ids.append(s)
        for i, sid in enumerate(station_ids):
            p.stations[sid] = 1 + (i == 0)
        p.province = self.stations[station_ids[0]].province
        for i, type_id in enumerate(list(self.train_types)[:2]):
            sid = station_ids[i % len(station_ids)]
            p.trains[i + 1] = Train(i + 1, self.train_types[type_id], sid)
        # A train on its way home with goods for both stops, and one out of
        # service.
        types = list(self.train_types)
        running = Train(3, self.train_types[types[2 % len(types)]], station_ids[1])
        way = [station_ids[2], station_ids[0]]
        running.goods = [self._goods(p, station_ids[1], sid) for sid in way]
        self._set_off(running, way, self.now_ms())
        p.trains[3] = running
        spare = Train(4, self.train_types[types[3 % len(types)]], station_ids[0])
        spare.in_service = 0
        p.trains[4] = spare
        self.accounts["veteran"] = Account("veteran", "veteran-key", p)

    def _goods(self, player, begin, end):
        types = [g.id for g in self.goods_types.values() if g.use_type == 0] \
            or list(self.goods_types)
        g = {"GoodsID": player.next_goods_id, "GoodsTypeID": self.rng.choice(types),
             "BeginStationID": begin, "EndStationID": end}
        player.next_goods_id += 1
        return g

    def _make_newbie(self):
        p = self._new_player("新手", False, False)
        self.accounts["newbie"] = Account("newbie", "newbie-key", p)

    def _make_rookie(self):
        """A company past the tutorial but below the level of the locked menus."""
        p = self._new_player("小站长", True, True)
        p.level = 4
        sid = next(iter(self.stations))
        p.stations[sid] = 1
        p.province = self.stations[sid].province
        type_id = next(iter(self.train_types))
        p.trains[1] = Train(1, self.train_types[type_id], sid)
        self.accounts["rookie"] = Account("rookie", "rookie-key", p)

    def _make_member(self):
        """A company past the tutorial that belongs to the first alliance."""
        p = self._new_player("联盟成员", True, True)
        sid = next(iter(self.stations))
        p.stations[sid] = 1
        p.province = self.stations[sid].province
        type_id = next(iter(self.train_types))
        p.trains[1] = Train(1, self.train_types[type_id], sid)
        p.alliance_id = 1   # the alliance module puts him on its member list
        p.applied = []
        self.accounts["member"] = Account("member", "member-key", p)

    def account(self, user_id):
        return self.accounts.get(user_id)

    def check(self, player_id, token):
        msg = ("%d:%s" % (player_id, token)).encode("utf-8")
        return hmac.new(self.secret, msg, hashlib.md5).hexdigest()

    def issue_ticket(self, player):
        token = secrets.token_hex(16)
        status = 1 if player.has_role else 0
        self.tickets[token] = (player.id, self.check(player.id, token), status)
        return token, self.tickets[token][1], status

    def ticket_player(self, player_id, token, check, status):
        """The player of a valid login ticket, or None."""
        entry = self.tickets.get(token)
        if entry is None:
            return None
        if entry[0] != player_id or not hmac.compare_digest(entry[1], check) \
                or entry[2] != status:
            return None
        return self.players.get(player_id)

    def use_ticket(self, token):
        self.tickets.pop(token, None)

    def create_role(self, player, province_id):
        """Gives a new player a home station in the chosen province and a
        first train; False when the province has no station."""
        home = [s for s in self.stations.values() if s.province == province_id]
        if not home:
            return False
        # The province's first three cities (columns 2 to 4 of its row), in
        # order: the forced tutorial plays on them.
        rows, _ = load_rows(self.data_dir, "StaticProvince.js", [])
        cities = []
        for row in rows:
            if _int(row, 0) == province_id:
                cities = [_int(row, c) for c in (2, 3, 4) if _int(row, c) in self.stations]
                break
        if len(cities) < 3:
            cities = [s.id for s in home[:3]]
        player.province = province_id
        player.stations = {sid: 1 for sid in cities}
        first_type = self.train_types[next(iter(self.train_types))]
        player.trains = {1: Train(1, first_type, cities[0])}
        player.has_role = True
        return True

    # goods -----------------------------------------------------------------
    def goods_list(self, player, station_id, force, keep_ids):
        """The goods waiting at one of the player's stations. A normal request
        within the same half hour gets the same list; a forced one a new one.
        Goods the player has already loaded (keep_ids) stay."""
        slot = int(self.now_ms() // 1800000)
        current = player.station_goods.get(station_id)
        if current and current[0] == slot and not force:
            return current[1]
        # Goods kept aboard a train and goods left here by a train on its
        # way (transit) stay.
        kept = [g for g in (current[1] if current else [])
                if g["GoodsID"] in keep_ids or g["BeginStationID"] != station_id]
        # Destinations among the player's stations first, so trips pay.
        others = [s for s in player.stations if s != station_id] \
            or [s for s in self.stations if s != station_id]
        fresh = [self._goods(player, station_id, self.rng.choice(others) if others else station_id)
                 for _ in range(max(0, 8 - len(kept)))]
        goods = kept + fresh
        player.station_goods[station_id] = (slot, goods)
        return goods

    def pay_forced_goods(self, player):
        """A forced goods list costs one free refresh or 2 points; False
        when the player has neither."""
        free = getattr(player, "free_refreshes", FREE_REFRESHES)
        if free > 0:
            player.free_refreshes = free - 1
            return True
        if player.token >= 2:
            player.token -= 2
            return True
        return False

    # trains ------------------------------------------------------------------
    def distance(self, a, b):
        """Map distance of two stations, truncated, as the client measures it."""
        sa, sb = self.stations[a], self.stations[b]
        return int(math.sqrt((sa.y - sb.y) ** 2 + (sa.x - sb.x) ** 2))

    def train_speed(self, train):
        """Speed at level 1 without bonuses: base speed x level factor / 1000."""
        row = self.train_types.get(train.type_id)
        base = row.speed if row else 0
        factor = self.speed_factors.get(1, 1000)
        return max(1, base * factor // 1000)

    def run_ms(self, mileage, speed):
        """Running time in ms of a route of that mileage, the way the client
        computes the arrival time (no driver bonus)."""
        p = float(mileage * 3600000 * 100)
        return int(p / 100.0 / 1.6 / float(speed * 5))

    def start_train(self, player, train_id, way, loaded_ids):
        """Starts a train; returns a result code (0 = started)."""
        train = player.trains.get(train_id)
        if train is None:
            return 1
        if train.running():
            return 2
        if not train.in_service:
            return 5
        if not way or any(s not in self.stations for s in way) or way[0] == train.src:
            return 3
        waiting = player.station_goods.get(train.src, (0, []))[1]
        by_id = {g["GoodsID"]: g for g in waiting}
        if any(g not in by_id for g in loaded_ids):
            return 4
        now = self.now_ms()
        train.route = list(way)
        train.goods = [by_id[g] for g in loaded_ids]
        if train.src in player.station_goods:
            slot = player.station_goods[train.src][0]
            player.station_goods[train.src] = (
                slot, [g for g in waiting if g["GoodsID"] not in loaded_ids])
        self._set_off(train, way, now)
        return 0

    def _set_off(self, train, way, now):
        """Departs a train on its way stations: one leg per stop."""
        train.route = list(way)
        speed = self.train_speed(train)
        mileage, prev, train.legs, t = 0, train.src, [], now
        for i, sid in enumerate(way):
            mileage = int(mileage + self.distance(prev, sid))
            if self.leg_ms is not None:
                t = now + self.leg_ms * (i + 1)
            else:
                t = now + self.run_ms(mileage, speed)
            train.legs.append((t, i + 2, sid))
            prev = sid
        train.dest = way[-1]
        train.depart_tm = now
        train.arrive_tm = t

    def direct_arrival(self, player, train_id):
        train = player.trains.get(train_id)
        if train is None or not train.running():
            return 1
        now = self.now_ms()
        train.legs = [(min(at, now), idx, sid) for at, idx, sid in train.legs]
        train.arrive_tm = now
        return 0

    def due_arrivals(self, player):
        """Applies every arrival that is due and returns its notices."""
        now = self.now_ms()
        notices = []
        for train in player.trains.values():
            while train.legs and train.legs[0][0] <= now:
                _, index, sid = train.legs.pop(0)
                delivered = [g for g in train.goods if g["EndStationID"] == sid]
                train.goods = [g for g in train.goods if g["EndStationID"] != sid]
                gold = 120.0 * len(delivered)
                player.gold += gold
                notices.append({"StationIndex": index, "TrainID": train.in_bag_id,
                                "Gold": gold, "Rmb": 0})
                if not train.legs:
                    # Goods for further stations wait here, still aboard.
                    if train.goods and sid in player.stations:
                        slot, waiting = player.station_goods.get(sid, (int(now // 1800000), []))
                        ids = {g["GoodsID"] for g in waiting}
                        waiting = waiting + [g for g in train.goods if g["GoodsID"] not in ids]
                        player.station_goods[sid] = (slot, waiting)
                    train.src, train.dest = sid, 0
                    train.route, train.goods = [], []
                    train.depart_tm = train.arrive_tm = 0.0
        return notices
