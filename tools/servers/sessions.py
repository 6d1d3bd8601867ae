"""One connection to the login server or the game server.

Each session reads the client's stream, skips the one-time connection
preamble, cuts frames, answers keep-alives (and, on the game server, time
sync probes), decodes every request against the catalogue and hands it to its
handler. Anything that breaks the protocol is logged with "refused" and either
dropped (a bad body: the frame length keeps the stream in step) or ends the
connection (a bad header or preamble). Well-formed traffic that a correct
client would not send (wrong timing, missing steps, mismatched account data)
is logged with "conformance:". Requests the game rules turn down are "denied".
"""

import asyncio
import glob
import importlib
import logging
import os
import struct
import time

import wire

IDLE_SECONDS = 60.0
KEEP_ALIVE_MIN_S = 4.5   # the client sends one every 5 s
MAX_PROBES = 11          # a synchronisation takes 3 to 11 probes


# Fields whose values stay out of the log: keys, tickets and lock codes.
SECRET_FIELDS = {"ThirdKey", "ThirdExtKey", "Token", "Md5chk", "Safecode", "KeyCode",
                 "OldPass", "NewPass"}


def summary(values, limit=240):
    text = " ".join("%s=%s" % (k, "<hidden>" if k in SECRET_FIELDS else repr(v))
                    for k, v in values.items())
    return text if len(text) <= limit else text[:limit] + "..."


class Session:
    kind = "?"
    catalogue = None

    def __init__(self, world, reader, writer, config):
        self.world = world
        self.reader = reader
        self.writer = writer
        self.config = config
        peer = writer.get_extra_info("peername") or ("?", 0)
        self.peer = "%s:%s" % (peer[0], peer[1])
        local = writer.get_extra_info("sockname") or ("?", 0)
        self.local = "%s:%s" % (local[0], local[1])
        self.last_keep_alive = None
        self.log = logging.getLogger(self.kind)
        self.closed = False

    def tag(self):
        return self.peer

    async def run(self):
        self.log.info("%s connected", self.tag())
        splitter = wire.FrameSplitter()
        try:
            while not self.closed:
                try:
                    data = await asyncio.wait_for(self.reader.read(65536), IDLE_SECONDS)
                except asyncio.TimeoutError:
                    self.log.warning("%s idle for %.0f s, closing", self.tag(), IDLE_SECONDS)
                    break
                if not data:
                    break
                try:
                    frames = splitter.feed(data)
                except wire.Malformed as e:
                    self.log.error("%s refused malformed stream: %s; closing", self.tag(), e)
                    break
                if splitter.preamble_state == "missing":
                    self.conformance("no connection preamble before the first frame")
                    splitter.preamble_state = "none"
                elif splitter.preamble_state == "seen":
                    self.log.info("%s preamble Host: %s", self.tag(), splitter.preamble_host)
                    if splitter.preamble_host != self.local:
                        self.conformance("preamble names %s, the server is %s",
                                         splitter.preamble_host, self.local)
                    splitter.preamble_state = "done"
                for mid, body in frames:
                    self.handle_frame(mid, body)
                await self.writer.drain()
        except (ConnectionError, OSError) as e:
            self.log.info("%s connection error: %s", self.tag(), e)
        finally:
            if splitter.pending_bytes():
                self.log.warning("%s closed with %d bytes of an unfinished frame",
                                 self.tag(), splitter.pending_bytes())
            self.closed = True
            self.on_close()
            try:
                self.writer.close()
            except (ConnectionError, OSError):
                pass
            self.log.info("%s disconnected", self.tag())

    def on_close(self):
        pass

    # frames -----------------------------------------------------------------
    def handle_frame(self, mid, body):
        if mid == wire.SYS_KEEP_ALIVE_REQ:
            if body:
                self.log.error("%s refused keep-alive with a %d-byte body", self.tag(), len(body))
                return
            self.on_keep_alive()
            self.write(wire.frame(wire.SYS_KEEP_ALIVE_RES))
            return
        if mid == wire.SYS_SYNC_TIME_REQ:
            if body:
                self.log.error("%s refused time sync probe with a %d-byte body",
                               self.tag(), len(body))
                return
            self.on_sync_time()
            return
        if not self.catalogue.is_request(mid):
            name = self.catalogue.name(mid)
            self.log.error("%s refused frame id %d (%s): not a request of this server",
                           self.tag(), mid, name or "unknown id")
            return
        try:
            name, values = wire.decode(self.catalogue, mid, body)
        except wire.Malformed as e:
            self.log.error("%s refused malformed frame id %d: %s", self.tag(), mid, e)
            return
        self.log.info("%s <- %s %s", self.tag(), name, summary(values))
        for check in REQUEST_HOOKS:
            check(self, name)
        if any(guard(self, name, values) for guard in GUARDS):
            return
        handler = getattr(self, "on_" + name, None)
        if handler is None:
            self.log.warning("%s unhandled request %s", self.tag(), name)
            return
        handler(values)

    def conformance(self, fmt, *args):
        """The client did something the protocol does not expect of it."""
        self.log.warning("%s conformance: " + fmt, self.tag(), *args)

    def on_keep_alive(self):
        now = time.monotonic()
        if self.last_keep_alive is not None and now - self.last_keep_alive < KEEP_ALIVE_MIN_S:
            self.conformance("keep-alives %.1f s apart (every 5 s expected)",
                             now - self.last_keep_alive)
        self.last_keep_alive = now

    def on_sync_time(self):
        self.conformance("time sync probe on a connection that does not synchronise")

    def write(self, data):
        if not self.closed:
            self.writer.write(data)

    def send(self, name, values=None):
        values = values or {}
        self.write(wire.encode(self.catalogue, name, values))
        self.log.info("%s -> %s %s", self.tag(), name, summary(values))


class LoginSession(Session):
    kind = "login"
    catalogue = wire.LOGIN

    def __init__(self, *args):
        super().__init__(*args)
        self.version_checked = False

    def on_CLResourceVerReq(self, v):
        self.version_checked = True
        cur = v["CurVerNumber"]
        build, res_version = cur // 100000, cur % 100000
        min_build = self.config.get("min_build", 0)
        if build < min_build:
            self.log.info("%s build %d is below %d: outdated", self.tag(), build, min_build)
            self.send("CLResourceVerRes", {"BaseUrl": self.config.get("full_client_url", ""),
                                           "Version": res_version, "Bytes": -1})
            return
        update = self.config.get("update")
        if update and res_version < update["version"]:
            self.log.info("%s resources %d, announcing update %d", self.tag(), res_version,
                          update["version"])
            self.send("CLResourceVerRes", {
                "BaseUrl": update["base_url"], "Version": update["version"],
                "Bytes": update["bytes"],
                "FileList": [{"FilePath": p} for p in update["files"]]})
            return
        self.send("CLResourceVerRes", {"BaseUrl": "", "Version": res_version, "Bytes": 0,
                                       "FileList": []})

    def on_CLUserLoginReq(self, v):
        if not self.version_checked:
            self.conformance("login before the resource version check")
        account = self.world.account(v["ThirdUserID"])
        if account is None or not v["ThirdKey"] or v["ThirdKey"] != account.key:
            self.log.warning("%s login denied for account %r", self.tag(), v["ThirdUserID"])
            self.send("CLUserLoginRes", {"ErrorCode": 100, "ThirdMsg": "bad account or key"})
            return
        player = account.player
        token, check, status = self.world.issue_ticket(player)
        # The profile goes first: the client closes this connection as soon as
        # it has the login reply.
        self.send("CLQQUserInfoNotice", {"Nickname": player.nickname, "Gender": "男",
                                         "Country": "中国", "Province": "", "City": "",
                                         "Figureurl": ""})
        self.send("CLUserLoginRes", {
            "PlayerID": player.id, "UserStatus": status, "Ip": "127.0.0.1",
            "Port": self.config["game_port"], "Token": token, "Md5chk": check,
            "ErrorCode": 0, "ThirdCode": 0, "ThirdMsg": ""})


class GameSession(Session):
    kind = "game"
    catalogue = wire.GAME

    def __init__(self, *args):
        super().__init__(*args)
        self.player = None
        self.probes = 0
        self.ticker = None

    def tag(self):
        if self.player is not None:
            return "%s player %d" % (self.peer, self.player.id)
        return self.peer

    def on_sync_time(self):
        self.probes += 1
        if self.probes > MAX_PROBES:
            self.conformance("time sync probe %d (at most %d expected)", self.probes, MAX_PROBES)
        elif self.player is not None:
            self.conformance("time sync probe after the login to the game")
        self.write(wire.frame(wire.SYS_SYNC_TIME_RES, struct.pack(">d", self.world.now_ms())))

    def on_close(self):
        if self.ticker is not None:
            self.ticker.cancel()

    def _need_player(self, name):
        if self.player is None:
            self.log.error("%s refused %s before the login to the game", self.tag(), name)
            return False
        return True

    def on_CGLoginToGameReq(self, v):
        if self.player is not None:
            self.log.error("%s refused a second login to the game", self.tag())
            return
        if self.probes < 3:
            self.conformance("login to the game after %d time sync probes (3 expected)",
                             self.probes)
        player = self.world.ticket_player(v["PlayerID"], v["Token"], v["Md5chk"],
                                          v["UserStatus"])
        if player is None:
            self.log.warning("%s login to the game denied: bad ticket", self.tag())
            self.send("CGLoginToGameRes", {"ErrorCode": 1})
            return
        if not player.has_role:
            if not self.world.create_role(player, v["ProvinceID"]):
                self.log.warning("%s new role denied: province %d has no station",
                                 self.tag(), v["ProvinceID"])
                self.send("CGLoginToGameRes", {"ErrorCode": 2})
                return
        account = player.account
        if account is not None and v["ThirdID"] != account.user_id:
            self.conformance("login to the game with ThirdID %r, the login was for %r",
                             v["ThirdID"], account.user_id)
        if v["ThirdNickName"] != player.nickname:
            self.conformance("login to the game with ThirdNickName %r, the profile says %r",
                             v["ThirdNickName"], player.nickname)
        self.world.use_ticket(v["Token"])
        self.player = player
        self.send("CGLoginToGameRes", {"ErrorCode": 0})
        self.send("CGPlayerInfoNotice", player.info())
        self.send("CGStationListNotice", {"StationList": player.station_list()})
        for hook in LOGIN_HOOKS:
            hook(self)
        self.ticker = asyncio.get_event_loop().create_task(self._tick())

    async def _tick(self):
        while not self.closed:
            for notice in self.world.due_arrivals(self.player):
                self.send("CGArrivalNotice", notice)
            for hook in TICK_HOOKS:
                hook(self)
            await asyncio.sleep(0.1)

    def on_CGItemListReq(self, v):
        if not self._need_player("CGItemListReq"):
            return
        # A player in the forced tutorial plays on the client's own fleet;
        # the real one goes out when the tutorial ends (game_tutorial.py).
        items, trains = self.player.item_lists() if self.player.passed_guide else ([], [])
        self.send("CGItemListRes", {"PacketType": 1, "ItemList": items,
                                    "ItmeListTrain": trains})
        for packet_type in (3, 4):
            fields = {"PacketType": packet_type}
            for hook in ITEM_LIST_HOOKS:
                fields.update(hook(self, packet_type) or {})
            self.send("CGItemListRes", fields)
        # The first sending of a company's trains is over: the client shows
        # its game screens (a player in the tutorial is shown them by the
        # guide notice).
        if self.player.passed_guide and not getattr(self, "trains_sent", False):
            self.trains_sent = True
            self.send("CGTrainDataFirstSendFinishNotice")

    def on_CGGoodsListReq(self, v):
        if not self._need_player("CGGoodsListReq"):
            return
        sid = v["StationID"]
        if sid not in self.player.stations:
            self.log.warning("%s goods list of station %d, not the player's", self.tag(), sid)
            self.send("CGGoodsListRes", {"RefreshStatus": 0})
            return
        keep = {g["GoodsID"] for g in v["UnfreshGoodsList"]}
        force = v["ReqType"] == 1
        if force and not self.world.pay_forced_goods(self.player):
            self.log.warning("%s forced goods list denied: no free refresh, %d points",
                             self.tag(), self.player.token)
            self.send("CGGoodsListRes", {"RefreshStatus": 0})
            return
        goods = self.world.goods_list(self.player, sid, force, keep)
        self.send("CGGoodsListRes", {"RefreshStatus": 1, "GoodsList": goods})

    def on_CGStartTrainsReq(self, v):
        if not self._need_player("CGStartTrainsReq"):
            return
        way = [e["StationID"] for e in v["WayStationIDList"]]
        loaded = [e["GoodsID"] for e in v["LoadedGoodsIDList"]]
        if self.config.get("refuse_starts"):
            # Told to refuse: the train is said to be on its way already.
            self.log.warning("%s start of train %d refused as asked", self.tag(), v["TrainID"])
            self.send("CGStartTrainsRes", {"TrainID": v["TrainID"], "Res": 2})
            return
        res = self.world.start_train(self.player, v["TrainID"], way, loaded)
        if res == 4:
            train = self.player.trains.get(v["TrainID"])
            self.conformance("train %d loaded goods %s that are not at its station %d",
                             v["TrainID"], loaded, train.src if train else 0)
        if res:
            self.log.warning("%s start of train %d denied with %d", self.tag(), v["TrainID"], res)
        self.send("CGStartTrainsRes", {"TrainID": v["TrainID"], "Res": res})

    def on_CGDirectArrivalReq(self, v):
        if not self._need_player("CGDirectArrivalReq"):
            return
        self.send("CGDirectArrivalRes", {"Res": self.world.direct_arrival(self.player, v["TrainID"])})


# Feature modules ------------------------------------------------------------
# Each game feature keeps its requests in a module of its own,
# tools/servers/game_<feature>.py. Its functions named on_<Request>(session, v)
# become GameSession handlers; on_login(session) runs after the login notices,
# tick(session) every 100 ms of a logged-in session, guard(session, name, v)
# before every request (true: it answered the request itself), item_list(session,
# packet_type) the fields it adds to that item list. Per-player state lives on
# the World's Player objects (set lazily by the module that owns it).
# check_request(session, name) sees every decoded request before its handler.
LOGIN_HOOKS = []
TICK_HOOKS = []
REQUEST_HOOKS = []
GUARDS = []
ITEM_LIST_HOOKS = []


def _load_features():
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "game_*.py"))):
        module = importlib.import_module(os.path.splitext(os.path.basename(path))[0])
        for name, fn in vars(module).items():
            if not callable(fn) or getattr(fn, "__module__", None) != module.__name__:
                continue
            if name == "on_login":
                LOGIN_HOOKS.append(fn)
            elif name == "tick":
                TICK_HOOKS.append(fn)
            elif name == "check_request":
                REQUEST_HOOKS.append(fn)
            elif name == "guard":
                GUARDS.append(fn)
            elif name == "item_list":
                ITEM_LIST_HOOKS.append(fn)
            elif name.startswith("on_"):
                if hasattr(GameSession, name):
                    raise RuntimeError("%s: %s is handled twice" % (module.__name__, name))
                setattr(GameSession, name, fn)


_load_features()
