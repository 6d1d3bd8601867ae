#!/usr/bin/env python3
"""Self-check of the local servers: their codec against known byte strings,
and the running gate, login and game servers spoken to over real sockets."""

import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

ROOT = os.environ.get("SOURCE_ROOT_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
SERVERS = os.path.join(ROOT, "tools", "servers")
sys.path.insert(0, SERVERS)

import wire  # noqa: E402

OFFSET_MS = 3600 * 1000
PREAMBLE = b"tgw_l7_forward\r\nHost: 127.0.0.1:%d\r\n\r\n<policy-file-succeed/>"


def u16(n):
    return struct.pack(">H", n)


def s16(text):
    data = text.encode("utf-8")
    return u16(len(data)) + data


class CodecTest(unittest.TestCase):
    def test_known_frames(self):
        cases = [
            (wire.LOGIN, "CLResourceVerReq", {"CurVerNumber": 300, "UrlTag": ""},
             bytes.fromhex("000A00680000012C0000")),
            (wire.GAME, "CGItemListReq", {"Pages": 3}, bytes.fromhex("0006008C0003")),
            (wire.GAME, "CGFGSignUpLadderMatchReq", {}, bytes.fromhex("0004011B")),
        ]
        for cat, name, values, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(wire.encode(cat, name, values), expected)

    def test_body_lengths(self):
        cases = [
            ("CGLoginToGameReq", {}, 22),
            ("CGPlayerInfoNotice", {}, 195),
            ("CGPlayerInfoNotice", {"Safecode": "1234"}, 199),
            ("CGItemListRes", {}, 10),
            ("CGAddItemTrainNotice", {}, 78),
            ("CGAddItemFixtrueNotice", {}, 14),
        ]
        for name, values, length in cases:
            with self.subTest(name=name):
                self.assertEqual(len(wire.encode(wire.GAME, name, values)) - 4, length)

    def test_scalars_are_big_endian(self):
        body = wire.encode(wire.GAME, "CGArrivalNotice",
                           {"StationIndex": 2, "TrainID": 40000, "Gold": 1.5, "Rmb": -2})[4:]
        self.assertEqual(body, bytes.fromhex("00029C40") + struct.pack(">d", 1.5)
                         + bytes.fromhex("FFFFFFFE"))

    def test_decode_round_trip_with_lists_and_text(self):
        values = {"TrainID": 7, "DestStationID": 0,
                  "WayStationIDList": [{"StationID": 3}, {"StationID": 5}],
                  "LoadedGoodsIDList": [{"GoodsID": 11}]}
        data = wire.encode(wire.GAME, "CGStartTrainsReq", values)
        name, back = wire.decode(wire.GAME, 110, data[4:])
        self.assertEqual((name, back), ("CGStartTrainsReq", values))
        data = wire.encode(wire.LOGIN, "CLUserLoginReq", {"ThirdUserID": "北京"})
        self.assertEqual(wire.decode(wire.LOGIN, 101, data[4:])[1]["ThirdUserID"], "北京")

    def test_decode_refuses_bad_bodies(self):
        cases = [
            (110, bytes.fromhex("0007000000"), "count"),          # list count cut short
            (110, bytes.fromhex("00070000000100"), "StationID"),  # element cut short
            (140, bytes.fromhex("0003FF"), "left after"),         # trailing byte
            (273, bytes.fromhex("00000001000100050000"), "Token"),  # string past the end
        ]
        for mid, body, words in cases:
            with self.subTest(mid=mid):
                with self.assertRaisesRegex(wire.Malformed, words):
                    wire.decode(wire.GAME, mid, body)

    def test_splitter_skips_preamble_and_cuts_frames(self):
        stream = PREAMBLE % 99 + bytes.fromhex("0004000A") + bytes.fromhex("0006008C0003")
        sp = wire.FrameSplitter()
        frames = []
        for i in range(len(stream)):           # one byte at a time
            frames += sp.feed(stream[i:i + 1])
        self.assertEqual(frames, [(10, b""), (140, b"\x00\x03")])
        self.assertEqual(sp.preamble_host, "127.0.0.1:99")

    def test_splitter_without_preamble_and_bad_header(self):
        sp = wire.FrameSplitter()
        self.assertEqual(sp.feed(bytes.fromhex("00040014")), [(20, b"")])
        self.assertEqual(sp.preamble_state, "missing")
        with self.assertRaisesRegex(wire.Malformed, "size 2"):
            wire.FrameSplitter(expect_preamble=False).feed(bytes.fromhex("0002000A"))
        with self.assertRaisesRegex(wire.Malformed, "without its end"):
            wire.FrameSplitter().feed(b"tgw_l7_forward\r\nHost: " + b"x" * 300)


class WorldTest(unittest.TestCase):
    def test_generated_static_data_is_read(self):
        gen = os.path.join(ROOT, "tools", "gen_static_data.py")
        if not os.path.exists(gen):
            self.skipTest("no static data generator")
        import world
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, gen, out], check=True, capture_output=True)
            w = world.World(out)
        self.assertGreater(len(w.stations), len(world.FALLBACK_STATIONS))
        self.assertGreater(len(w.train_types), len(world.FALLBACK_TRAINS))
        vet = w.account("veteran").player
        self.assertEqual(len(vet.stations), 3)
        self.assertEqual(len({w.stations[s].province for s in vet.stations}), 3)
        for t in vet.trains.values():
            self.assertIn(t.type_id, w.train_types)
            self.assertTrue(t.name)

    def test_run_time_follows_mileage_and_speed(self):
        import world
        w = world.World(None)
        # 1000 map units at speed 100: 1000 x 3600000 / 1.6 / 500 ms.
        self.assertEqual(w.run_ms(1000, 100), 4500000)
        self.assertEqual(w.run_ms(0, 100), 0)
        p = w.account("veteran").player
        train = p.trains[1]
        src, a, b = train.src, 2, 3
        self.assertEqual(w.start_train(p, 1, [a, b], []), 0)
        mil_a = w.distance(src, a)
        mil_b = mil_a + w.distance(a, b)
        speed = w.train_speed(train)
        self.assertEqual([(idx, sid) for _, idx, sid in train.legs], [(2, a), (3, b)])
        self.assertAlmostEqual(train.legs[0][0] - train.depart_tm, w.run_ms(mil_a, speed), delta=1)
        self.assertAlmostEqual(train.arrive_tm - train.depart_tm, w.run_ms(mil_b, speed), delta=1)
        self.assertEqual(w.start_train(p, 1, [a], []), 2)      # running already
        self.assertEqual(w.start_train(p, 9, [a], []), 1)      # no such train
        self.assertEqual(w.start_train(p, 2, [], []), 3)       # no route
        self.assertEqual(w.start_train(p, 2, [4], [12345]), 4)  # goods not at the station

    def test_broken_files_fall_back_to_the_built_in_tables(self):
        import world
        with tempfile.TemporaryDirectory() as out:
            os.mkdir(os.path.join(out, "static_data"))
            with open(os.path.join(out, "static_data", "StaticStation.js"), "w") as f:
                f.write("[[1, \"x\"], ")                      # cut short
            with open(os.path.join(out, "static_data", "StaticTrain.js"), "w") as f:
                f.write('{"not": "an array"}')
            with open(os.path.join(out, "static_data", "StaticGoods.js"), "w") as f:
                f.write('[7, [3.9, "煤", null, true, "x"], [0, "no id"]]')
            with self.assertLogs("world", "ERROR"):
                w = world.World(out)
        self.assertEqual(len(w.stations), len(world.FALLBACK_STATIONS))
        self.assertEqual(len(w.train_types), len(world.FALLBACK_TRAINS))
        self.assertEqual(list(w.goods_types), [3])
        self.assertEqual((w.goods_types[3].name, w.goods_types[3].use_type), ("煤", 1))


class InvestTest(unittest.TestCase):
    """The investment plans and the museum's lock check through the game
    server's feature modules."""

    class Session:
        def __init__(self, world, player):
            self.world, self.player, self.sent = world, player, []

        def send(self, name, values):
            self.sent.append((name, values))

        def tag(self):
            return "test"

    def setUp(self):
        import world
        w = world.World(None)
        self.player = w.account("veteran").player
        self.session = self.Session(w, self.player)

    def buy(self, coid):
        import game_invest
        self.session.sent = []
        answered = game_invest.guard(self.session, "CGThirdBuyReq", {"Coid": coid, "Num": 1, "Coext": 0})
        return answered, self.session.sent

    def test_a_plan_is_filed_once_and_its_notice_sent_before_the_reply(self):
        self.player.rmb = 2000
        answered, sent = self.buy(227)
        self.assertTrue(answered)
        self.assertEqual([n for n, _ in sent], ["CGGemChangeNotice", "CGInvestNotice", "CGThirdBuyRes"])
        self.assertEqual([e["InvestID"] for e in sent[1][1]["InvestList"]], [200])
        self.assertEqual(sent[2][1]["Res"], 0)
        self.assertEqual(self.player.rmb, 1500)
        _, sent = self.buy(226)
        self.assertEqual([e["InvestID"] for e in sent[1][1]["InvestList"]], [100, 200])
        _, sent = self.buy(227)
        self.assertEqual(sent, [("CGThirdBuyRes", {"Res": 1, "UrlParam": ""})], "bought once")
        self.assertEqual(self.player.rmb, 1000)

    def test_the_museum_put_passes_the_lock_with_its_own_field_name(self):
        import game_stations
        self.player.lock_code = 12
        put = {"Msoid": 101001, "Keycode": 12}
        self.assertFalse(game_stations.guard(self.session, "CGMuseumPutReq", put))
        self.assertEqual(self.session.sent, [])
        self.assertTrue(game_stations.guard(self.session, "CGMuseumPutReq", dict(put, Keycode=13)))
        self.assertEqual(self.session.sent[0][0], "CGMuseumPutRes")

    def test_short_of_gems_and_other_commodities(self):
        self.player.rmb = 10
        _, sent = self.buy(263)
        self.assertEqual(sent, [("CGThirdBuyRes", {"Res": 102, "UrlParam": ""})])
        self.assertEqual(self.player.rmb, 10)
        answered, sent = self.buy(101)
        self.assertFalse(answered, "the shops answer other commodities")
        self.assertEqual(sent, [])


class DailyAndCelebrationTest(unittest.TestCase):
    """The daily city's award stages and the celebration shops: what the
    client offers is answered, what it could not offer is flagged."""

    class Session(InvestTest.Session):
        def __init__(self, world, player):
            super().__init__(world, player)
            self.flags = []

        def _need_player(self, name):
            return True

        def conformance(self, fmt, *args):
            self.flags.append(fmt % args)

    def setUp(self):
        import world
        w = world.World(None)
        self.player = w.account("veteran").player
        self.session = self.Session(w, self.player)

    def ask(self, handler, values):
        import game_daily
        self.session.sent, self.session.flags = [], []
        getattr(game_daily, "on_" + handler)(self.session, values)
        self.assertEqual(len(self.session.sent), 1)
        return self.session.sent[0][1]

    def test_award_stages_are_claimed_while_the_team_reaches_them(self):
        # Home: own 2000 transported (score 20) and a teammate's 700 (10): 30 points, the first stage (20).
        self.assertEqual(self.ask("CGGetDailyCityAwardReq", {"Dctype": 1}), {"Res": 0, "Awardnum": 1})
        self.assertEqual(self.session.flags, [])
        with self.assertLogs("game.daily", "WARNING") as said:
            self.assertEqual(self.ask("CGGetDailyCityAwardReq", {"Dctype": 1})["Res"], 1, "stage 2 needs 40")
        self.assertEqual(self.session.flags, [], "the client cannot tell which stage a claim takes")
        # Denied, not refused: the monkey and the roads fail on a refusal.
        self.assertNotIn("refused", " ".join(said.output))
        # Abroad the player alone scores nothing: no claim button to tap.
        self.assertEqual(self.ask("CGGetDailyCityAwardReq", {"Dctype": 2})["Res"], 1)
        self.assertEqual(len(self.session.flags), 1)
        self.assertEqual(self.ask("CGGetDailyCityAwardReq", {"Dctype": 3})["Res"], 1)
        self.assertIn("is not 1 or 2", self.session.flags[0])

    def test_an_invitation_goes_to_another_company_of_the_world(self):
        other = max(self.session.world.players)
        self.assertEqual(self.ask("CGDailyCityInviteReq", {"PlayerID": other, "Dctype": 2}), {"Res": 0})
        with self.assertLogs("game.daily", "WARNING"):
            self.assertEqual(self.ask("CGDailyCityInviteReq", {"PlayerID": other + 1000, "Dctype": 1}), {"Res": 1})
        self.assertEqual(self.session.flags, [], "a mistyped number is the player's slip")
        for pid, kind in [(self.player.id, 1), (0, 1), (other, 0)]:
            self.assertEqual(self.ask("CGDailyCityInviteReq", {"PlayerID": pid, "Dctype": kind}), {"Res": 1})
            self.assertEqual(len(self.session.flags), 1, (pid, kind))

    def test_the_ladder_points_shop_sells_its_rows_for_their_points_and_class(self):
        code = {"KeyCode": 0}
        got = self.ask("CGBuyWorldCeleGoodsReq", dict(code, GoodsId=2))
        self.assertEqual((got["Res"], got["Data0"], got["Num"]), (0, 100.0, 1))
        self.assertEqual(got["Round"], int((time.time() * 1000 - 1526918400000) // 2592000000), "this period")
        for goods, why in [(2, "sold out: its limit is 1"), (3, "300 points, 100 left"), (99, "no such good")]:
            self.assertEqual(self.ask("CGBuyWorldCeleGoodsReq", dict(code, GoodsId=goods))["Res"], 1, why)
            self.assertEqual(len(self.session.flags), 1, why)
        self.assertEqual(self.ask("CGWorldCeleNumReq", {})["Data0"], 100.0)

    def test_the_performance_shop_prices_its_rows_against_the_base_score(self):
        # Good 1: a factor of 1 per 10,000 of the base score 10,000,000: 1000. Good 2: 100 x 10,000.
        self.assertEqual(self.ask("CGBuyCeleGoodsReq", {"GoodsId": 1, "KeyCode": 0}), {"Res": 0, "Score": 4000.0})
        self.assertEqual(self.ask("CGBuyCeleGoodsReq", {"GoodsId": 2, "KeyCode": 0})["Res"], 1)
        self.assertIn("price 1000000", self.session.flags[0])
        self.player.lock_code = 7
        with self.assertLogs("game.daily", "WARNING"):
            self.assertEqual(self.ask("CGBuyCeleGoodsReq", {"GoodsId": 3, "KeyCode": 8}),
                             {"Res": 1, "Score": 4000.0})
        self.assertEqual(self.session.flags, [], "a wrong lock code is the player's slip")
        # 3 / 10,000 of the base score in double precision, as the card prices it: 2999.
        self.assertEqual(self.ask("CGBuyCeleGoodsReq", {"GoodsId": 3, "KeyCode": 7})["Score"], 1001.0)


class LotteryPrizeTest(unittest.TestCase):
    """A draw pays the award group of the slot it lands on, as the client's
    box names it, not a fixed sum."""

    def setUp(self):
        gen = os.path.join(ROOT, "tools", "gen_static_data.py")
        if not os.path.exists(gen):
            self.skipTest("no static data generator")
        import world
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, gen, out], check=True, capture_output=True)
            self.world = world.World(out)
            import game_lottery
            import awards
            awards.groups(self.world)  # read while the files are there

    def test_the_slot_drawn_pays_its_groups_gold_and_points(self):
        import awards
        import game_lottery
        rows = self.world.award_groups
        for group in range(game_lottery.FIRST_GROUP, game_lottery.FIRST_GROUP + game_lottery.SLOTS):
            want_gold = sum(n for bag, _item, n in rows.get(group, []) if bag == awards.BAG_GOLD)
            want_token = sum(n for bag, _item, n in rows.get(group, []) if bag == awards.BAG_TOKEN)
            self.assertEqual(game_lottery.prize_of(self.world, group, 10), (want_gold, want_token), group)
        # The first draw lands on slot 1501: 20,000 gold, as its box says.
        session = InvestTest.Session(self.world, self.world.account("veteran").player)
        session._need_player = lambda name: True
        player = session.player
        gold, token = player.gold, player.token
        game_lottery.on_CGLotteryRunReq(session, {"Context": 1})
        self.assertEqual(session.sent[-1], ("CGLotteryRunRes", {"Context": 1, "Res": 0, "AwardGroupId": 1501,
                                                                "Fpokey": ""}))
        paid = game_lottery.prize_of(self.world, 1501, 1)
        self.assertEqual(player.gold - gold, paid[0])
        self.assertEqual(player.token - token, paid[1] - game_lottery.COST)
        self.assertIn(("CGGoldChangeNotice", {"Gold": paid[0]}), session.sent)

    def test_without_an_award_table_a_pack_pays_the_fixed_prize(self):
        import game_lottery
        import world
        self.assertEqual(game_lottery.prize_of(world.World(None), 1501, 10), (10000.0, 50))


class LadderDayTest(unittest.TestCase):
    def test_only_the_rest_day_moves_on_to_the_next_match_day(self):
        import game_ladder
        first = game_ladder.LADDER_EPOCH_MS         # round 1 starts here
        day = game_ladder.DAY_MS
        for rnd, shift in [(1, 0), (6, 0), (7, day), (8, 0), (14, day), (5124, day)]:
            for at in (0, day - 1):
                self.assertEqual(game_ladder.rest_day_shift(first + (rnd - 1) * day + at), shift, (rnd, at))



class SettlementShiftTest(unittest.TestCase):
    def test_a_run_starts_clear_of_both_settlement_windows(self):
        import game_alliance
        day, minute = game_alliance.DAY_MS, 60 * 1000
        midnight = 20 * day - game_alliance.BEIJING_MS   # 00:00 in Beijing
        # Beijing time -> where the clock moves to (None: it stays).
        for hm, to in [("14:00", None), ("23:40", None), ("23:50", "00:31"), ("00:00", "00:31"),
                       ("00:29", "00:31"), ("00:31", None), ("19:40", None), ("19:50", "20:31"),
                       ("20:10", "20:31"), ("20:31", None)]:
            h, m = map(int, hm.split(":"))
            at = midnight + (h * 60 + m) * minute
            moved = at + game_alliance.settlement_shift(at)
            got = (moved - midnight) % day // minute
            self.assertEqual("%02d:%02d" % divmod(got, 60), to or hm, hm)

class PlayerActionsTest(unittest.TestCase):
    """The depot's "上岗", the station's passenger flow and the quests'
    claims through the game server's feature modules, on the generated
    static data: what a correct client sends is answered, what it never
    sends is flagged."""

    class Session:
        def __init__(self, world, player):
            self.world, self.player, self.sent, self.flagged = world, player, [], []

        def send(self, name, values):
            self.sent.append((name, values))

        def tag(self):
            return "test"

        def _need_player(self, name):
            return True

        def conformance(self, fmt, *args):
            self.flagged.append(fmt % args)

        def answer(self, name):
            return [v for n, v in self.sent if n == name]

    @classmethod
    def setUpClass(cls):
        gen = os.path.join(ROOT, "tools", "gen_static_data.py")
        if not os.path.exists(gen):
            raise unittest.SkipTest("no static data generator")
        cls.data = tempfile.TemporaryDirectory()
        subprocess.run([sys.executable, gen, cls.data.name], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        cls.data.cleanup()

    def setUp(self):
        import world
        w = world.World(self.data.name)
        self.player = w.account("veteran").player
        self.session = self.Session(w, self.player)

    def test_a_finished_quest_is_claimed_once_and_an_unfinished_one_is_flagged(self):
        import game_quests as q
        q.on_login(self.session)
        listed = {m["MissionTypeID"]: m for m in self.session.answer("CGMissionListNotice")[0]["MissionList"]}
        targets = q._targets(self.session.world)
        for mid in (q.FINISHED_MAIN_QUEST, q.FINISHED_DAILY_QUEST):
            self.assertEqual((listed[mid]["Progress"], listed[mid]["State"]), (float(targets[mid]), 2), mid)
        cases = [  # mission, answer, flagged, the notice of its new state
            (q.BUY_STATION_QUEST, 1, "claim of mission 4 at 3 of 5", None),
            (q.FINISHED_MAIN_QUEST, 0, None, 3),
            (q.FINISHED_MAIN_QUEST, 1, None, None),   # claimed already: denied, not flagged
            (q.FINISHED_DAILY_QUEST, 0, None, 3),
            (999, 1, "claim of mission 999, which the player does not hold", None),
        ]
        import awards
        for mid, res, flag, state in cases:
            self.session.sent, self.session.flagged = [], []
            q.on_CGMissionCompleteReq(self.session, {"MissionTypeID": mid})
            self.assertEqual(self.session.answer("CGMissionCompleteRes"), [{"Res": res}], mid)
            self.assertEqual(self.session.flagged, [flag] if flag else [], mid)
            # A claim pays the rows of the quest's award group, as its screen lists them.
            paid = [[(e["BagId"], e["ItemTypeId"], e["GetNumber"]) for e in n["AwardGettedList"]]
                    for n in self.session.answer("CGAwardGettedNotice")]
            group = awards.rows_of(self.session.world, q._award_group(self.session.world, mid))
            self.assertEqual(paid, [group] if res == 0 else [], mid)
            notices = self.session.answer("CGMissionNotice")
            self.assertEqual([n["State"] for n in notices], [state] if state else [], mid)

    def test_a_claim_moves_the_balances_by_its_award_groups_gold_points_and_experience(self):
        import awards
        w = self.session.world
        w.award_groups = {77: [(awards.BAG_GOLD, 0, 500), (awards.BAG_TOKEN, 0, 5), (awards.BAG_EXP, 0, 100),
                               (3, 1272, 1)]}
        gold, token, exp = self.player.gold, self.player.token, self.player.exp
        self.assertEqual(awards.pay(self.session, 77, 2, 4), (500, 5, 100))
        self.assertEqual((self.player.gold - gold, self.player.token - token, self.player.exp - exp), (500, 5, 100))
        self.assertEqual(self.session.answer("CGGoldChangeNotice"), [{"Gold": 500.0}])
        self.assertEqual(self.session.answer("CGTokenChangeNotice"), [{"Token": 5}])
        self.assertEqual(len(self.session.answer("CGAwardGettedNotice")[0]["AwardGettedList"]), 4)
        # A group without rows pays nothing and sends no notice.
        self.session.sent = []
        self.assertEqual(awards.pay(self.session, 78, 2, 4), (0, 0, 0))
        self.assertEqual(self.session.answer("CGAwardGettedNotice"), [])

    def test_a_standby_driver_takes_a_free_post_for_his_wage(self):
        import game_captains as caps
        caps.captains(self.session)
        tokens = self.player.token
        cases = [  # captain, IsWork, answer, flagged
            (1, 1, 0, None),                      # the one free post of three
            (2, 1, 109, None),                    # no post left
            (1, 1, 3801, "captain 1 to work 1: already so"),
            (2, 2, 2, "captain 2 to work 2: not 0 or 1"),
            (4, 0, 3801, "captain 4 off his post while on train 3"),
            (9, 1, 3801, "captain 9 to work 1: no such captain"),
            (1, 0, 0, None),                      # back on standby
        ]
        for cid, work, res, flag in cases:
            self.session.sent, self.session.flagged = [], []
            caps.on_CGCapSetWorkReq(self.session, {"CaptainID": cid, "IsWork": work})
            self.assertEqual(self.session.answer("CGCapSetWorkRes"), [{"Res": res}], (cid, work))
            self.assertEqual(self.session.flagged, [flag] if flag else [], (cid, work))
        # The week's wage of a plain driver, paid once.
        self.assertEqual(self.player.token, tokens - caps.wage(self.session.world, 1))
        self.assertEqual(caps.wage(self.session.world, 1), 10)

    def test_the_passenger_flow_switch_is_kept_and_a_bad_value_flagged(self):
        import game_stations as st
        home = next(iter(self.player.stations))
        for value, res, flagged in [(0, 0, False), (2, 2, True)]:
            self.session.sent, self.session.flagged = [], []
            st.on_CGSetStationComeReq(self.session, {"StationID": home, "IsOpenCome": value})
            self.assertEqual(self.session.answer("CGSetStationComeRes"), [{"Res": res}])
            self.assertEqual(bool(self.session.flagged), flagged)
        listed = {e["StationID"]: e["IsOpenCome"] for e in self.player.station_list()}
        self.assertEqual(listed[home], 0)


class Client:
    """A raw-socket client of the login or game server."""

    def __init__(self, port, cat, preamble=True):
        self.cat = cat
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=20)
        self.buf = b""
        self.passed = []  # notices read passes over, in order
        if preamble:
            self.sock.sendall(PREAMBLE % port)

    def close(self):
        self.sock.close()

    def send_raw(self, data):
        self.sock.sendall(data)

    def send(self, name, values=None):
        self.sock.sendall(wire.encode(self.cat, name, values or {}))

    def read_frame(self):
        while True:
            if len(self.buf) >= 4:
                size, mid = struct.unpack(">HH", self.buf[:4])
                if len(self.buf) >= size:
                    body, self.buf = self.buf[4:size], self.buf[size:]
                    return mid, body
            data = self.sock.recv(65536)
            if not data:
                raise EOFError("server closed the connection")
            self.buf += data

    def read(self, expected):
        """The next message, which must be the expected one; notices of
        other kinds on the way (the feature modules send their own at
        login and on ticks) are passed over."""
        while True:
            mid, body = self.read_frame()
            name, values = wire.decode(self.cat, mid, body)
            if name == expected:
                return values
            if not name.endswith("Notice"):
                raise AssertionError("expected %s, got %s %r" % (expected, name, values))
            self.passed.append((name, values))

    def closed_by_peer(self):
        try:
            return self.sock.recv(1) == b""
        except ConnectionResetError:
            return True


class ServersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        ready = os.path.join(cls.tmp.name, "ready.json")
        cls.log_path = os.path.join(cls.tmp.name, "servers.log")
        cls.proc = subprocess.Popen(
            [sys.executable, os.path.join(SERVERS, "local_servers.py"), "--ready-file", ready,
             "--log-file", cls.log_path, "--clock-offset-ms", str(OFFSET_MS),
             "--leg-ms", "200", "--lifetime", "600"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 60
        while not os.path.exists(ready):
            if cls.proc.poll() is not None or time.time() > deadline:
                cls.proc.kill()
                raise RuntimeError("the servers did not start")
            time.sleep(0.05)
        with open(ready) as f:
            cls.ports = json.load(f)

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        try:
            cls.proc.wait(10)
        except subprocess.TimeoutExpired:
            cls.proc.kill()
        cls.tmp.cleanup()

    def wait_log(self, text, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            with open(self.log_path, encoding="utf-8") as f:
                if text in f.read():
                    return
            time.sleep(0.05)
        self.fail("no log line with %r" % text)

    def login(self, user, key):
        c = Client(self.ports["login"], wire.LOGIN)
        c.send("CLResourceVerReq", {"CurVerNumber": 100000 * 12 + 34, "UrlTag": "local"})
        res = c.read("CLResourceVerRes")
        self.assertEqual((res["Bytes"], res["FileList"]), (0, []))
        c.send("CLUserLoginReq", {"ThirdUserID": user, "ThirdKey": key})
        return c

    def game_connect(self, probes=3):
        g = Client(self.ports["game"], wire.GAME)
        for _ in range(probes):
            g.send_raw(bytes.fromhex("00040014"))
            mid, body = g.read_frame()
            self.assertEqual((mid, len(body)), (21, 8))
        return g, struct.unpack(">d", body)[0] if probes else None

    def enter_game(self, user, key, province=0):
        c = self.login(user, key)
        c.read("CLQQUserInfoNotice")
        res = c.read("CLUserLoginRes")
        c.close()
        g, _ = self.game_connect()
        g.send("CGLoginToGameReq", {"PlayerID": res["PlayerID"], "UserStatus": res["UserStatus"],
                                    "Token": res["Token"], "Md5chk": res["Md5chk"],
                                    "ProvinceID": province})
        return g, res

    def test_listens_on_loopback_only(self):
        wanted = {self.ports[k] for k in ("gate", "login", "game")}
        seen = {}
        for table in ("/proc/net/tcp", "/proc/net/tcp6"):
            if not os.path.exists(table):
                continue
            with open(table) as f:
                for line in f.readlines()[1:]:
                    local, state = line.split()[1], line.split()[3]
                    addr, port = local.rsplit(":", 1)
                    if state == "0A" and int(port, 16) in wanted:
                        seen[int(port, 16)] = addr
        self.assertEqual(set(seen), wanted)
        self.assertTrue(all(a == "0100007F" for a in seen.values()), seen)

    def test_gate_lists_the_login_server(self):
        url = ("http://127.0.0.1:%d/wztaviweb/gate.jsp?tm=%d&ver=1.0.0&build=12&platform=local"
               % (self.ports["gate"], int(time.time() * 1000)))
        with urllib.request.urlopen(url, timeout=5) as r:
            answer = json.loads(r.read().decode("utf-8"))
        self.assertEqual(answer["showQQ"], 1)
        self.assertEqual(answer["showSafeCode"], 0)
        self.assertEqual(len(answer["svrs"]), 1)
        svr = answer["svrs"][0]
        self.assertEqual(set(svr), {"name", "domain", "status", "port", "isProtect", "ptDate"})
        self.assertEqual((svr["domain"], svr["port"], svr["isProtect"]),
                         ("127.0.0.1", self.ports["login"], 0))

    def test_gate_refuses_a_request_without_its_keys(self):
        url = "http://127.0.0.1:%d/wztaviweb/gate.jsp?tm=1&ver=1" % self.ports["gate"]
        with self.assertRaises(urllib.error.HTTPError) as ctx:
            urllib.request.urlopen(url, timeout=5)
        self.assertEqual(ctx.exception.code, 400)
        self.wait_log("refused gate request without build,platform")

    def test_login_keep_alive_and_reply(self):
        c = self.login("veteran", "veteran-key")
        notice = c.read("CLQQUserInfoNotice")
        self.assertEqual(notice["Nickname"], "老司机")
        res = c.read("CLUserLoginRes")
        self.assertEqual((res["ErrorCode"], res["UserStatus"], res["Ip"], res["Port"]),
                         (0, 1, "127.0.0.1", self.ports["game"]))
        self.assertTrue(res["Token"] and res["Md5chk"])
        c.send_raw(bytes.fromhex("0004000A"))
        self.assertEqual(c.read_frame(), (11, b""))
        c.close()

    def test_keys_and_tickets_stay_out_of_the_log(self):
        c = self.login("veteran", "veteran-key")
        c.read("CLQQUserInfoNotice")
        res = c.read("CLUserLoginRes")
        c.close()
        self.wait_log("CLUserLoginRes PlayerID=%d" % res["PlayerID"])
        with open(self.log_path, encoding="utf-8") as f:
            text = f.read()
        self.assertNotIn("veteran-key", text)
        self.assertNotIn(res["Token"], text)
        self.assertNotIn(res["Md5chk"], text)

    def test_login_refuses_a_wrong_key(self):
        c = self.login("veteran", "guess")
        res = c.read("CLUserLoginRes")
        self.assertEqual((res["ErrorCode"], res["Token"]), (100, ""))
        c.close()

    def test_login_connection_does_not_sync_time(self):
        c = Client(self.ports["login"], wire.LOGIN)
        c.send_raw(bytes.fromhex("00040014") + bytes.fromhex("0004000A"))
        self.assertEqual(c.read_frame(), (11, b""))
        c.close()
        self.wait_log("conformance: time sync probe on a connection that does not synchronise")

    def test_time_sync_reports_the_server_clock(self):
        g, server_ms = self.game_connect(probes=1)
        self.assertLess(abs(server_ms - (time.time() * 1000 + OFFSET_MS)), 2000)
        g.close()

    def test_existing_player_enters_the_game(self):
        g, res = self.enter_game("veteran", "veteran-key")
        self.assertEqual(g.read("CGLoginToGameRes")["ErrorCode"], 0)
        info = g.read("CGPlayerInfoNotice")
        self.assertEqual((info["PlayerID"], info["IsPassGuide"]), (res["PlayerID"], 1))
        stations = g.read("CGStationListNotice")["StationList"]
        self.assertEqual(len(stations), 3)
        g.send("CGItemListReq", {"Pages": 3})
        bags = [g.read("CGItemListRes") for _ in range(3)]
        self.assertEqual([b["PacketType"] for b in bags], [1, 3, 4])
        # The first sending of the trains is over: the client shows its screens.
        self.assertEqual(g.read_frame(), (571, b""))
        trains = bags[0]["ItmeListTrain"]
        self.assertEqual(len(trains), 4)
        self.assertEqual(len(bags[0]["ItemList"]), 4)
        own = {s["StationID"] for s in stations}
        for item, train in zip(bags[0]["ItemList"], trains):
            self.assertEqual(item["BagID"], 1)
            self.assertIn(train["SrcStationID"], own)
            # The running train has driver 4; the others none.
            self.assertEqual(train["CaptainID"], 4 if item["InBagID"] == 3 else 32767)
        # Two standing trains, one running home with goods for both of its
        # stops, one out of service.
        self.assertEqual([t["DestStationID"] for t in trains[:2]], [0, 0])
        running = trains[2]
        route = [w["StationID"] for w in running["WayStationIDList"]]
        if not route:
            # Its legs are this class's short ones: when an earlier test's
            # session of the veteran lived past them, it is home already,
            # with its goods delivered.
            self.assertEqual(running["DestStationID"], 0)
            self.assertIn(running["SrcStationID"], own)
            self.assertEqual(running["GoodsList"], [])
        else:
            # Its route from its start station on.
            self.assertEqual(len(route), 3)
            self.assertEqual(route[0], running["SrcStationID"])
            way = route[1:]
            self.assertEqual(running["DestStationID"], way[-1])
            # Goods for its stops; on a slow machine the first stop may
            # already have been passed and its goods taken off.
            ends = [x["EndStationID"] for x in running["GoodsList"]]
            self.assertTrue(ends)
            self.assertTrue(set(ends) <= set(way), (ends, way))
            self.assertTrue(all(x["BeginStationID"] == running["SrcStationID"] for x in running["GoodsList"]))
        self.assertEqual([t["InService"] for t in trains], [1, 1, 1, 0])
        g.send_raw(bytes.fromhex("0004000A"))
        self.assertEqual(g.read_frame(), (11, b""))
        g.close()

    def test_a_ticket_is_good_for_one_login(self):
        c = self.login("veteran", "veteran-key")
        c.read("CLQQUserInfoNotice")
        res = c.read("CLUserLoginRes")
        c.close()
        req = {"PlayerID": res["PlayerID"], "UserStatus": 1, "Token": res["Token"],
               "Md5chk": res["Md5chk"]}
        g1, _ = self.game_connect()
        g1.send("CGLoginToGameReq", req)
        self.assertEqual(g1.read("CGLoginToGameRes")["ErrorCode"], 0)
        g2, _ = self.game_connect()
        g2.send("CGLoginToGameReq", req)
        self.assertEqual(g2.read("CGLoginToGameRes")["ErrorCode"], 1)
        g3, _ = self.game_connect()
        g3.send("CGLoginToGameReq", dict(req, Token="forged"))
        self.assertEqual(g3.read("CGLoginToGameRes")["ErrorCode"], 1)
        for g in (g1, g2, g3):
            g.close()

    def test_new_player_picks_a_province_first(self):
        c = self.login("newbie", "newbie-key")
        c.read("CLQQUserInfoNotice")
        res = c.read("CLUserLoginRes")
        c.close()
        self.assertEqual(res["UserStatus"], 0)
        g, _ = self.game_connect()
        req = {"PlayerID": res["PlayerID"], "UserStatus": 0, "Token": res["Token"],
               "Md5chk": res["Md5chk"]}
        g.send("CGLoginToGameReq", dict(req, ProvinceID=0))
        self.assertEqual(g.read("CGLoginToGameRes")["ErrorCode"], 2)
        g.send("CGLoginToGameReq", dict(req, ProvinceID=1))
        self.assertEqual(g.read("CGLoginToGameRes")["ErrorCode"], 0)
        self.assertEqual(g.read("CGPlayerInfoNotice")["IsPassGuide"], 0)
        self.assertEqual(len(g.read("CGStationListNotice")["StationList"]), 1)
        self.assertEqual(g.read("CGGuideNotice")["GuideList"], [])
        g.close()

    def test_goods_start_train_and_arrival(self):
        g, _ = self.enter_game("veteran", "veteran-key")
        g.read("CGLoginToGameRes")
        g.read("CGPlayerInfoNotice")
        stations = [s["StationID"] for s in g.read("CGStationListNotice")["StationList"]]
        g.send("CGItemListReq", {"Pages": 3})
        bags = [g.read("CGItemListRes") for _ in range(3)]
        item, train = bags[0]["ItemList"][0], bags[0]["ItmeListTrain"][0]
        src = train["SrcStationID"]
        g.send("CGGoodsListReq", {"StationID": src, "ReqType": 0})
        res = g.read("CGGoodsListRes")
        self.assertEqual(res["RefreshStatus"], 1)
        goods = res["GoodsList"]
        self.assertTrue(goods and all(x["BeginStationID"] == src for x in goods))
        g.send("CGGoodsListReq", {"StationID": src, "ReqType": 0})
        self.assertEqual(g.read("CGGoodsListRes")["GoodsList"], goods)
        dest = goods[0]["EndStationID"]
        way = [s for s in stations if s not in (src, dest)][:1] + [dest]
        g.send("CGStartTrainsReq", {"TrainID": item["InBagID"],
                                    "WayStationIDList": [{"StationID": s} for s in way],
                                    "LoadedGoodsIDList": [{"GoodsID": goods[0]["GoodsID"]}]})
        self.assertEqual(g.read("CGStartTrainsRes"), {"TrainID": item["InBagID"], "Res": 0})
        g.send("CGStartTrainsReq", {"TrainID": item["InBagID"],
                                    "WayStationIDList": [{"StationID": dest}]})
        self.assertEqual(g.read("CGStartTrainsRes")["Res"], 2)   # already running
        arrivals = []
        while len(arrivals) < 2:
            notice = g.read("CGArrivalNotice")
            if notice["TrainID"] == item["InBagID"]:
                arrivals.append(notice)
        first, last = arrivals
        self.assertEqual((first["StationIndex"], first["TrainID"], first["Gold"]),
                         (2, item["InBagID"], 0.0))
        self.assertEqual((last["StationIndex"], last["TrainID"]), (len(way) + 1, item["InBagID"]))
        self.assertGreater(last["Gold"], 0)
        g.close()

    def test_fleet_requests(self):
        g, _ = self.enter_game("veteran", "veteran-key")
        g.read("CGLoginToGameRes")
        info = g.read("CGPlayerInfoNotice")
        stations = [s["StationID"] for s in g.read("CGStationListNotice")["StationList"]]
        g.send("CGItemListReq", {"Pages": 3})
        bags = [g.read("CGItemListRes") for _ in range(3)]
        ids = [i["InBagID"] for i in bags[0]["ItemList"]]
        # One free forced list, then 2 points each.
        g.send("CGGoodsRefreshTimesReq", {"Stationid": stations[0]})
        self.assertEqual(g.read("CGGoodsRefreshTimesRes"), {"Times": 1})
        for _ in range(2):
            g.send("CGGoodsListReq", {"StationID": stations[0], "ReqType": 1})
            self.assertEqual(g.read("CGGoodsListRes")["RefreshStatus"], 1)
        g.send("CGGoodsRefreshTimesReq", {"Stationid": stations[0]})
        self.assertEqual(g.read("CGGoodsRefreshTimesRes"), {"Times": 0})
        # Out of service and back; a running train stays in service.
        g.send("CGDisableTrainReq", {"InBagID": ids[0], "KeyCode": 20000})
        self.assertEqual(g.read("CGDisableTrainRes")["Res"], 0)
        g.send("CGDisableTrainReq", {"InBagID": ids[0], "KeyCode": 20000})
        self.assertNotEqual(g.read("CGDisableTrainRes")["Res"], 0)
        g.send("CGEnableTrainReq", {"InBagID": ids[0], "StationID": stations[1]})
        self.assertEqual(g.read("CGEnableTrainRes")["Res"], 0)
        g.send("CGEnableTrainReq", {"InBagID": ids[3], "StationID": 0})
        self.assertNotEqual(g.read("CGEnableTrainRes")["Res"], 0)
        # A garage place for points (the notice carries the change); another player's garage.
        g.send("CGGarageUpgradeReq", {"ReqType": 1})
        self.assertEqual(g.read("CGTokenChangeNotice")["Token"], -50)
        self.assertEqual(g.read("CGGarageUpgradeRes")["Res"], 0)
        g.send("CGPlayerTrainListReq", {"PlayerID": info["PlayerID"]})
        garage = g.read("CGPlayerTrainListRes")
        self.assertEqual((garage["Res"], garage["PlayerStationNum"]), (0, 3))
        self.assertEqual(len(garage["PlayerTrainList"]), 3)
        g.send("CGPlayerTrainListReq", {"PlayerID": 1})
        self.assertNotEqual(g.read("CGPlayerTrainListRes")["Res"], 0)
        # Loading goods that wait elsewhere is flagged.
        g.send("CGStartTrainsReq", {"TrainID": ids[1], "WayStationIDList": [{"StationID": stations[0]}],
                                    "LoadedGoodsIDList": [{"GoodsID": 999999}]})
        self.assertEqual(g.read("CGStartTrainsRes")["Res"], 4)
        self.wait_log("conformance: train %d loaded goods [999999] that are not at its station" % ids[1])
        g.close()

    def test_driver_requests(self):
        g, _ = self.enter_game("veteran", "veteran-key")
        g.read("CGLoginToGameRes")
        g.send("CGItemListReq", {"Pages": 3})
        bags = [g.read("CGItemListRes") for _ in range(3)]
        drivers = {i["InBagID"]: c for i, c in zip(bags[2]["ItemList"], bags[2]["ItemListCaptain"])}
        self.assertEqual(sorted(drivers), [1, 2, 3, 4])
        self.assertEqual([drivers[i]["IsWork"] for i in (1, 2, 3, 4)], [0, 0, 1, 1])
        self.assertEqual((drivers[3]["TrainID"], drivers[4]["TrainID"]), (32767, 3))

        def changed(name, values, reply, res=0):
            g.send(name, values)
            if not res:
                listed = g.read("CGItemListRes")
                self.assertEqual(listed["PacketType"], 4)
            self.assertEqual(g.read(reply)["Res"], res, name)
            return {i["InBagID"]: c for i, c in zip(listed["ItemList"], listed["ItemListCaptain"])} if not res else None

        now = changed("CGCapSkillUpgradeReq", {"CapID": 3, "SlotID": 1}, "CGCapSkillUpgradeRes")
        self.assertEqual(now[3]["Levle1"], drivers[3]["Levle1"] + 1)
        changed("CGCapSkillUpgradeReq", {"CapID": 4, "SlotID": 0}, "CGCapSkillUpgradeRes", 3801)
        changed("CGCapSkillUpgradeReq", {"CapID": 1, "SlotID": 0}, "CGCapSkillUpgradeRes", 3815)
        now = changed("CGCapAddSkillSlotReq", {"CapID": 1}, "CGCapAddSkillSlotRes")
        self.assertNotEqual(now[1]["Slot1"], 0)
        lacked = next(s for s in range(1, 8) if s not in [now[1]["Slot%d" % k] for k in range(5)])
        now = changed("CGCapRandomSkillReq", {"CaptainID": 1, "SlotID": 1, "SkillID": lacked}, "CGCapRandomSkillRes")
        self.assertEqual((now[1]["Slot1"], now[1]["Levle1"]), (lacked, 1))
        changed("CGCapRandomSkillReq", {"CaptainID": 1, "SlotID": 1, "SkillID": 1}, "CGCapRandomSkillRes", 3801)
        changed("CGCapCurTrainDreamReq", {"CaptainID": 1}, "CGCapCurTrainDreamRes", 1)
        changed("CGCapCurTrainDreamReq", {"CaptainID": 4}, "CGCapCurTrainDreamRes", 103)
        now = changed("CGCapCashReq", {"CaptainID": 4}, "CGCapCashRes")
        self.assertGreater(now[4]["Workdt"], drivers[4]["Workdt"])
        changed("CGCapCashAllReq", {}, "CGCapCashAllRes")
        g.send("CGAddCapSlotReq", {})
        self.assertEqual(g.read("CGAddCapSlotRes")["Res"], 0)
        for name, values, reply in [
                ("CGCapSetWorkReq", {"CaptainID": 1, "IsWork": 1}, "CGCapSetWorkRes"),
                ("CGAppointCapReq", {"CaptainID": 1, "TrainID": 1}, "CGAppointCapRes"),
                ("CGDispointCapReq", {"CaptainID": 4}, "CGDispointCapRes"),
                ("CGCaptainRenameReq", {"CapID": 2, "NewName": "阿二"}, "CGCaptainRenameRes"),
                ("CGCapSoldReq", {"CapID": 2, "KeyCode": 20000}, "CGCapSoldRes"),
                # The world's trains as they were, for the other tests.
                ("CGDispointCapReq", {"CaptainID": 1}, "CGDispointCapRes"),
                ("CGCapSetWorkReq", {"CaptainID": 1, "IsWork": 0}, "CGCapSetWorkRes"),
                ("CGAppointCapReq", {"CaptainID": 4, "TrainID": 3}, "CGAppointCapRes")]:
            g.send(name, values)
            self.assertEqual(g.read(reply)["Res"], 0, name)
        g.close()

    def test_missions_awards_and_achievements(self):
        g, _ = self.enter_game("veteran", "veteran-key")
        g.read("CGLoginToGameRes")
        g.read("CGStationListNotice")
        g.send("CGItemListReq", {"Pages": 3})
        bags = [g.read("CGItemListRes") for _ in range(3)]
        seen = dict(g.passed)
        missions = {m["MissionTypeID"]: m for m in seen["CGMissionListNotice"]["MissionList"]}
        self.assertEqual(missions[4]["State"], 2)
        self.assertIn(1001, missions)
        self.assertIn(6001, missions)
        self.assertTrue(all(e["EffId"] == 5 and e["Value"] > 0 for e in seen["CGAchieveEffNotice"]["List"]))
        # Trips until the daily cargo mission is complete, one step per arrival.
        item, train = bags[0]["ItemList"][0], bags[0]["ItmeListTrain"][0]
        state = missions[1001]["State"]
        src = train["SrcStationID"]
        while state != 3:
            stations = [st for st in self.world_stations(g, src)]
            g.send("CGStartTrainsReq", {"TrainID": item["InBagID"],
                                        "WayStationIDList": [{"StationID": stations[0]}]})
            self.assertEqual(g.read("CGStartTrainsRes")["Res"], 0)
            g.read("CGArrivalNotice")
            notice = g.read("CGMissionNotice")
            self.assertEqual(notice["MissionTypeID"], 1001)
            state, src = notice["State"], stations[0]
        g.send("CGMissionCompleteReq", {"MissionTypeID": 1001})
        self.assertEqual(g.read("CGMissionCompleteRes")["Res"], 0)
        lines = g.read("CGAwardGettedNotice")["AwardGettedList"]
        self.assertEqual({x["Source"] for x in lines}, {2, 7})
        g.read("CGGoldChangeNotice")
        g.read("CGTokenChangeNotice")
        g.send("CGMissionCompleteReq", {"MissionTypeID": 1001})
        self.assertNotEqual(g.read("CGMissionCompleteRes")["Res"], 0)  # already claimed
        g.send("CGDailyFinalRewardReq")
        g.read("CGDailyFinalRewardRes")
        g.send("CGMissionTriggerReq", {"TriggerID": 13})
        g.send("CGAchieveLvUpReq", {"TrainTypeId": train["TrainTypeID"]})
        self.assertEqual(g.read("CGAchieveLvUpRes")["Res"], 0)
        g.send("CGAchieveAttentionReq", {"TrainTypeId": train["TrainTypeID"]})
        self.assertEqual(g.read("CGAchieveAttentionRes")["Res"], 0)
        g.send("CGAchieveInfoReq")
        entry = [e for e in g.read("CGAchieveInfoRes")["List"] if e["TrainTypeId"] == train["TrainTypeID"]]
        self.assertEqual(len(entry), 1)
        self.assertGreaterEqual(entry[0]["Lv"], 1)
        g.close()
        self.wait_log("mission trigger 13 recorded")

    def test_welfare_and_event_screens_are_answered(self):
        """Every request the quest, welfare and event screens send."""
        g, _ = self.enter_game("veteran", "veteran-key")
        g.read("CGLoginToGameRes")
        asked = [("CGSevenDaysReq", {}, "CGSevenDaysNotice"),
                 ("CGSevenDaysGetAwardReq", {"Type": 0}, "CGSevenDaysNotice"),
                 ("CGTotalNumAndVipReq", {}, "CGTotalNumAndVipNotice"),
                 ("CGVipGiftNumReq", {}, "CGVipGiftNumRes"),
                 ("CGRechargeDailyBuyNumReq", {}, "CGRechargeDailyBuyNumRes"),
                 ("CGMonthAndWeekCardReq", {}, "CGMonthAndWeekCardNotice"),
                 ("CGGetMonthCardAwardReq", {"Type": 0}, "CGMonthAndWeekCardNotice"),
                 ("CGTaskTlsReq", {"Round": -100}, "CGTaskTlsRes"),
                 ("CGTaskBuyNumReq", {}, "CGTaskBuyNumRes"),
                 ("CGTaskBuyReq", {"KeyCode": 0, "GoodsID": 1}, "CGTaskBuyRes"),
                 ("CGTaskGiftBuyNumReq", {}, "CGTaskGiftBuyNumRes"),
                 ("CGDailyFinalRewardReq", {}, "CGDailyFinalRewardRes"),
                 ("CGAchieveInfoReq", {}, "CGAchieveInfoRes")]
        for name, values, answer in asked:
            with self.subTest(name):
                g.send(name, values)
                g.read(answer)
        g.close()

    def world_stations(self, g, src):
        """The player's other stations, asked for through a goods list."""
        g.send("CGGoodsListReq", {"StationID": src, "ReqType": 0})
        goods = g.read("CGGoodsListRes")["GoodsList"]
        return [goods[0]["EndStationID"]]

    def test_malformed_header_is_refused_and_logged(self):
        g = Client(self.ports["game"], wire.GAME)
        g.send_raw(bytes.fromhex("0002000A"))
        self.assertTrue(g.closed_by_peer())
        g.close()
        self.wait_log("refused malformed stream: frame header with size 2")

    def test_malformed_bodies_are_refused_and_logged(self):
        g = Client(self.ports["game"], wire.GAME)
        g.send_raw(bytes.fromhex("0005008C00"))              # item list request cut short
        g.send_raw(bytes.fromhex("000402BC"))                # id 700: no such message
        g.send_raw(bytes.fromhex("000601120000"))            # a response id from the client
        g.send_raw(bytes.fromhex("0005000A00"))              # keep-alive with a body
        g.send_raw(bytes.fromhex("0004008C"))                # no Pages field at all
        g.send_raw(bytes.fromhex("0004000A"))
        self.assertEqual(g.read_frame(), (11, b""))          # the connection is still up
        g.close()
        self.wait_log("refused malformed frame id 140: CGItemListReq.Pages needs 2 bytes")
        self.wait_log("refused frame id 700 (unknown id)")
        self.wait_log("refused frame id 274 (CGLoginToGameRes)")
        self.wait_log("refused keep-alive with a 1-byte body")

    def test_request_before_login_is_refused(self):
        g = Client(self.ports["game"], wire.GAME)
        g.send("CGGoodsListReq", {"StationID": 1})
        g.send_raw(bytes.fromhex("0004000A"))
        self.assertEqual(g.read_frame(), (11, b""))
        g.close()
        self.wait_log("refused CGGoodsListReq before the login to the game")

    def test_keep_alives_faster_than_every_5_s_are_logged(self):
        c = Client(self.ports["game"], wire.GAME)
        c.send_raw(bytes.fromhex("0004000A") * 2)
        self.assertEqual(c.read_frame(), (11, b""))
        self.assertEqual(c.read_frame(), (11, b""))
        c.close()
        self.wait_log("conformance: keep-alives 0.0 s apart")

    def test_preamble_naming_another_server_is_logged(self):
        c = Client(self.ports["game"], wire.GAME, preamble=False)
        c.send_raw(PREAMBLE % 1 + bytes.fromhex("0004000A"))
        self.assertEqual(c.read_frame(), (11, b""))
        c.close()
        self.wait_log("conformance: preamble names 127.0.0.1:1, the server is 127.0.0.1:%d"
                      % self.ports["game"])

    def test_missing_preamble_is_logged(self):
        g = Client(self.ports["login"], wire.LOGIN, preamble=False)
        g.send_raw(bytes.fromhex("0004000A"))
        self.assertEqual(g.read_frame(), (11, b""))
        g.close()
        self.wait_log("conformance: no connection preamble")

    # ---- alliances, fight groups, ladder, toplists, daily city, celebrations ----

    def test_market_depot_museum_and_shops_requests(self):
        g, _ = self.enter_game("veteran", "veteran-key")
        g.read("CGLoginToGameRes")
        info = g.read("CGPlayerInfoNotice")
        g.read("CGStationListNotice")
        g.send("CGItemListReq", {"Pages": 3})
        bags = [g.read("CGItemListRes") for _ in range(3)]
        self.assertEqual([b["PacketType"] for b in bags], [1, 3, 4])
        parts = bags[1]
        self.assertEqual(len(parts["ItemList"]), len(parts["ItemListPart"]))
        self.assertGreaterEqual(len(parts["ItemList"]), 4, "a bag to assemble from")
        notices = {n for n, _ in g.passed}
        for notice in ("CGInvestNotice", "CGFameStoreNotice", "CGCouponNotice"):
            self.assertIn(notice, notices)
        fame = [v for n, v in g.passed if n == "CGFameStoreNotice"][-1]["FameList"]
        first = parts["ItemList"][0]
        # Selling one part pays gold (the notice carries what it pays); more
        # than held sells what is held.
        g.send("CGSalePartReq", {"PartInBagID": first["InBagID"], "Num": 1, "KeyCode": 20000})
        paid = g.read("CGGoldChangeNotice")["Gold"]
        self.assertTrue(0 < paid < info["Gold"], paid)
        self.assertEqual(g.read("CGSalePartRes")["Res"], 0)
        g.send("CGSalePartReq", {"PartInBagID": 999, "Num": 1, "KeyCode": 20000})
        self.assertNotEqual(g.read("CGSalePartRes")["Res"], 0)
        # Buying a part: its notice, then the purchase reply.
        part_type = parts["ItemListPart"][0]["PartTypeID"]
        g.send("CGBuyPartReq", {"PartTypeID": part_type, "Coid": 0, "Num": 2})
        added = g.read("CGAddItemPartNotice")
        self.assertEqual(added["ItemPart"]["PartTypeID"], part_type)
        self.assertEqual(added["ItemElement"]["Number"], first["Number"] - 1 + 2)
        self.assertEqual(g.read("CGBuyItemRes")["Res"], 0)
        # Assembling one train of the first type: a material.
        g.send("CGTrainInstallReq", {"TrainTypeID": 0, "Num": 1})
        self.assertNotEqual(g.read("CGTrainInstallRes")["Res"], 0)
        asked = [
            ("CGTrainFillPartReq", {"TrainTypeID": 1}, "CGTrainFillPartRes"),
            ("CGTrainGroupComposeReq", {"TrainID0": 1, "TrainID1": 2, "IsTrain": 0}, "CGTrainGroupComposeRes"),
            ("CGAddCarriageReq", {"TrainID0": 1, "TrainID1": 0, "IsTrain": 0}, "CGAddCarriageRes"),
            ("CGAddCarriageReq", {"TrainID0": 1, "TrainID1": 1, "IsTrain": 1}, "CGAddCarriageRes"),
            ("CGMuseumReq", {}, "CGMuseumRes"),
            ("CGMuseumOpenReq", {"Msoid": 101001, "MoneyType": 0}, "CGMuseumOpenRes"),
            ("CGMuseumPutReq", {"Msoid": 101001, "Keycode": 20000}, "CGMuseumPutRes"),
            ("CGBuyFameProductReq", {"ProductID": fame[0]["ProductID"]}, "CGBuyFameProductRes"),
            ("CGBuyFameProductReq", {"ProductID": fame[0]["ProductID"]}, "CGBuyFameProductRes"),
            ("CGRandomFameProductReq", {}, "CGRandomFameProductRes"),
            ("CGMoneyScoreReq", {}, "CGMoneyScoreRes"),
            ("CGMoneyScoreBuyReq", {"Idx": 1}, "CGMoneyScoreBuyRes"),
            ("CGMoneyScoreBuyReq", {"Idx": 9999}, "CGMoneyScoreBuyRes"),
        ]
        got = {}
        for name, values, reply in asked:
            g.send(name, values)
            got.setdefault(reply, []).append(g.read(reply))
        self.assertEqual(got["CGTrainGroupComposeRes"][0]["Res"], 0)
        self.assertEqual([r["Res"] for r in got["CGAddCarriageRes"]], [0, 1], "a train cannot take itself")
        self.assertEqual(got["CGMuseumOpenRes"][0]["Res"], 0)
        self.assertEqual(got["CGMuseumPutRes"][0]["Res"], 2, "no material of the stand's type")
        self.assertEqual([r["Res"] for r in got["CGBuyFameProductRes"]], [0, 1], "bought once")
        self.assertEqual(got["CGRandomFameProductRes"][0]["Res"], 0)
        self.assertEqual([r["Res"] for r in got["CGMoneyScoreBuyRes"]], [0, 1])
        g.send("CGMuseumReq", {})
        self.assertEqual([e["Msoid"] for e in g.read("CGMuseumRes")["Mle"]], [101001])
        # Trains fill the garage; one more goes to the materials (result 5).
        room = info["TrainMaxNum"] - len(bags[0]["ItemList"])
        results = []
        for _ in range(max(room, 0) + 1):
            g.send("CGBuyTrainReq", {"TrainTypeID": 1, "StationID": 0, "Num": 1, "IsMaterial": 0})
            results.append(g.read("CGBuyItemRes")["Res"])
        self.assertEqual(results[-1], 5)
        self.assertIn("CGTrainMaterialNotice", {n for n, _ in g.passed})
        g.send("CGBuyTrainReq", {"TrainTypeID": 1, "StationID": 0, "Num": 65, "IsMaterial": 1})
        self.assertNotEqual(g.read("CGBuyItemRes")["Res"], 0, "at most 64 at once")
        g.close()

    def test_every_social_request_is_answered(self):
        g, res = self.enter_game("veteran", "veteran-key")
        pid = res["PlayerID"]
        self.assertEqual(g.read("CGLoginToGameRes")["ErrorCode"], 0)
        asked = [
            ("CGAlliedInfoReq", {"PlayerId": pid}, "CGAlliedInfoRes"),
            ("CGAlliedListReq", {"Page": 1}, "CGAlliedListRes"),
            ("CGAlliedJoinReq", {"AlliedID": 1}, "CGAlliedJoinRes"),
            ("CGAlliedListReq", {"Page": 0}, "CGAlliedListRes"),
            ("CGCancelJoinReq", {"AlliedID": 1}, "CGCancelJoinRes"),
            ("CGGetAllianceMatchLogReq", {"SeasonClient": -1, "RoundClient": -1}, "CGGetAllianceMatchLogRes"),
            ("CGFightGroupInfoReq", {}, "CGFightGroupInfoRes"),
            ("CGFightGroupGetListReq", {"Page": 1}, "CGFightGroupGetListRes"),
            ("CGFightGroupWinListReq", {"Page": 1}, "CGFightGroupWinListRes"),
            ("CGFightGroupBuyLogReq", {}, "CGFightGroupBuyLogRes"),
            ("CGFGUserLadderMatchInfoReq", {"CheckUserID": pid}, "CGFGUserLadderMatchInfoRes"),
            ("CGFGOppLadderMatchInfoReq", {}, "CGFGOppLadderMatchInfoRes"),
            ("CGFGUserLadderMatchInfoLogReq", {}, "CGFGUserLadderMatchInfoLogRes"),
            ("CGAutoSignUpReq", {"IsAutoSign": 1}, "CGAutoSignUpRes"),
            ("CGFGSignUpLadderMatchReq", {}, "CGFGSignUpLadderMatchRes"),
            ("CGAutoSignUpReq", {"IsAutoSign": 1}, "CGAutoSignUpRes"),
            ("CGLadderClassUpgradeReq", {"CoinType": 1}, "CGLadderClassUpgradeRes"),
            ("CGWeeklyIncomeToplistReq", {"Page": 0}, "CGWeeklyIncomeToplistRes"),
            ("CGWeeklyIncomePerDepartToplistReq", {"Page": 1}, "CGWeeklyIncomePerDepartToplistRes"),
            ("CGWeeklyCashToplistReq", {"Page": 9}, "CGWeeklyCashToplistRes"),
            ("CGWeeklyIncomeToplistBeginnerReq", {"Page": 0}, "CGWeeklyIncomeToplistBeginnerRes"),
            ("CGWeeklyIncomePerDepartToplistBeginnerReq", {"Page": 0},
             "CGWeeklyIncomePerDepartToplistBeginnerRes"),
            ("CGWeeklyCashToplistBeginnerReq", {"Page": 0}, "CGWeeklyCashToplistBeginnerRes"),
            ("CGDailyCityInviteReq", {"PlayerID": 20001, "Dctype": 1}, "CGDailyCityInviteRes"),
            ("CGGetDailyCityAwardReq", {"Dctype": 1}, "CGGetDailyCityAwardRes"),
            ("CGGetWorldCelebrationPointReq", {}, "CGGetWorldCelebrationPointRes"),
            ("CGCeleScoreReq", {}, "CGCeleScoreRes"),
            ("CGWorldCeleNumReq", {}, "CGWorldCeleNumRes"),
            ("CGBuyCeleGoodsReq", {"GoodsId": 1, "KeyCode": 20000}, "CGBuyCeleGoodsRes"),
            ("CGBuyWorldCeleGoodsReq", {"GoodsId": 1, "KeyCode": 20000}, "CGBuyWorldCeleGoodsRes"),
        ]
        got = {}
        for name, values, reply in asked:
            g.send(name, values)
            got.setdefault(reply, []).append(g.read(reply))
        notices = {n for n, _ in g.passed}
        for notice in ("CGAlliedInviteToJoinNotice", "CGTopListSelfNotice", "CGDailyCityNotice",
                       "CGCelebrationPointNotice", "CGAllianceStationFightWinLastNotice"):
            self.assertIn(notice, notices)
        self.assertEqual([r["Res"] for r in got["CGAutoSignUpRes"]], [1, 0],
                         "automatic sign-up is refused before a sign-up by hand")
        self.assertEqual(got["CGAlliedListRes"][1]["AllNumber"], 1, "one alliance applied to")
        self.assertEqual(got["CGFightGroupInfoRes"][0]["Res"], 1, "no fight group yet")
        cash = got["CGWeeklyCashToplistRes"][0]
        self.assertEqual([e["WeekRank"] for e in cash["WeeklyCashToplist"]], list(range(91, 101)))

        # An alliance of one's own: created, its members paged, disbanded.
        g.send("CGCreateAlliedReq", {"PlayerId": pid, "AlliedName": "自检联盟", "AlliedDesc": "d",
                                     "MaxMembers": 20})
        info = g.read("CGAlliedInfoNotice")
        self.assertEqual((info["LeaderCustomerID"], info["MaxMember"]), (pid, 20))
        self.assertEqual(g.read("CGCreateAlliedRes")["Res"], 0)
        g.send("CGAlliedMemberListReq", {"Page": 1})
        members = g.read("CGAlliedMemberListRes")
        self.assertEqual([m["PlayerID"] for m in members["MemberList"]], [pid])
        g.send("CGAlliedApplicantListReq", {"Page": 1})
        self.assertEqual(g.read("CGAlliedApplicantListRes")["AllNumber"], 3)
        g.send("CGRefusedApplicantReq", {"ApplicantID": 0})
        self.assertEqual(g.read("CGRefusedApplicantRes")["Res"], 0)
        g.send("CGAlliedRemoveMemberReq", {"MemberID": pid})
        self.assertEqual(g.read("CGAlliedRemoveMemberRes")["Res"], 1, "the leader cannot just leave")
        for name, values, reply in [
                ("CGGetMyAllianceMatchReq", {}, "CGGetMyAllianceMatchRes"),
                ("CGAllianceStationFightMyInfoReq", {}, "CGAllianceStationFightMyInfoRes"),
                ("CGAllianceStoreGoodsReq", {}, "CGAllianceStoreGoodsRes"),
                ("CGAllianceDonateReq", {}, "CGAllianceDonateRes"),
                ("CGAllianceTaskInfoReq", {}, "CGAllianceTaskInfoRes"),
                ("CGAllianceStationFightAwardReq", {}, "CGAllianceStationFightAwardRes"),
                ("CGGetAllianceAwardReq", {}, "CGGetAllianceAwardRes")]:
            g.send(name, values)
            self.assertEqual(g.read(reply)["Res"], 0, name)
        for _ in range(5):
            g.send("CGAllianceMemberDonateReq", {"Type": 1})
            self.assertEqual(g.read("CGAllianceMemberDonateRes")["Res"], 0)
        g.send("CGAllianceMemberDonateReq", {"Type": 1})
        self.assertEqual(g.read("CGAllianceMemberDonateRes")["Res"], 4900)
        g.send("CGAllianceDonateReq", {})
        self.assertEqual(g.read("CGAllianceDonateRes")["AllCount"], 500, "gold donations count in the hundreds")
        # The leader signs up for a contested city once; a good bought leaves the stock.
        g.send("CGAllianceStationFightAwardReq", {})
        first = g.read("CGAllianceStationFightAwardRes")["List"][0]["Idx"]
        for res in (0, 1):
            g.send("CGAllianceMemberStationFightSignReq", {"Idx": first})
            self.assertEqual(g.read("CGAllianceMemberStationFightSignRes")["Res"], res)
        g.send("CGAllianceStationFightMyInfoReq", {})
        self.assertEqual(len(g.read("CGAllianceStationFightMyInfoRes")["SignStationList"]), 1)
        g.send("CGAllianceStoreBuyGoodReq", {"GoodsID": 1})
        self.assertEqual(g.read("CGAllianceStoreBuyGoodRes")["Res"], 0)
        g.send("CGAllianceStoreGoodsReq", {})
        stock = {e["GoodsID"]: e["GoodsNum"] for e in g.read("CGAllianceStoreGoodsRes")["List"]}
        self.assertEqual(stock[1], 4)
        # Running it: applicants, limit, recruiting, fee, texts, invitations,
        # the deputy, awards and a hand-over the red gems do not cover.
        for name, values, reply, res in [
                ("CGAlliedApprovalReq", {"ApplicantID": 30002}, "CGAlliedApprovalRes", 0),
                ("CGRefusedApplicantReq", {"ApplicantID": 30003}, "CGRefusedApplicantRes", 0),
                ("CGRefusedApplicantReq", {"ApplicantID": 30003}, "CGRefusedApplicantRes", 1),
                ("CGImproveAlliedReq", {"Members": 30}, "CGImproveAlliedRes", 0),
                ("CGImproveAlliedReq", {"Members": 30}, "CGImproveAlliedRes", 1),
                ("CGAlliedUpdateRecruitStatusReq", {"RecruitStatus": 1}, "CGAlliedUpdateRecruitStatusRes", 0),
                ("CGAlliedPayMgrFeeReq", {"Amount": 1}, "CGAlliedPayMgrFeeRes", 0),
                ("CGAlliedUpdateDescReq", {"NewDesc": "新介绍"}, "CGAlliedUpdateDescRes", 0),
                ("CGAlliedUpdateAnnReq", {"NewAnn": "新公告"}, "CGAlliedUpdateAnnRes", 0),
                ("CGAlliedInviteToJoinReq", {"InvitedPID": 99999, "PlayerID": pid}, "CGAlliedInviteToJoinRes", 3),
                ("CGSetAllianceMgrReq", {"MgrID": 77}, "CGSetAllianceMgrRes", 2),
                ("CGSetAllianceMgrReq", {"MgrID": 30002}, "CGSetAllianceMgrRes", 0),
                ("CGGiveAwardToSomeoneReq", {"GivePlayerID": 30002, "Type": 1}, "CGGiveAwardToSomeoneRes", 0),
                ("CGChgAllianceOwnerReq", {"NewOwnerID": 30002}, "CGChgAllianceOwnerRes", 1)]:
            g.send(name, values)
            self.assertEqual(g.read(reply)["Res"], res, name)
        g.send("CGAlliedInfoReq", {"PlayerId": pid})
        info = g.read("CGAlliedInfoNotice")
        self.assertEqual((info["MgrID"], info["MaxMember"], info["RecruitStatus"], info["CurMember"],
                          info["ApplicantNum"], info["AlliedDesc"], info["AlliedAnn"]),
                         (30002, 30, 1, 2, 0, "新介绍", "新公告"))
        g.read("CGAlliedMemberInfoNotice")
        self.assertEqual(g.read("CGAlliedInfoRes")["Res"], 0)
        g.send("CGAlliedDisbandReq", {"KeyCode": 20000})
        self.assertEqual(g.read("CGAlliedDisbandRes")["Res"], 0)
        g.send("CGAlliedInfoReq", {"PlayerId": pid})
        self.assertEqual(g.read("CGAlliedInfoRes")["Res"], 0)
        g.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
