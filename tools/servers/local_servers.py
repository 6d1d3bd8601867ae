#!/usr/bin/env python3
"""Local stand-ins for the gate, the login server, the game server and the
content service of resource updates.

Everything listens on 127.0.0.1 only. A port of 0 picks a free port; the
bound ports are printed as "READY gate=<p> login=<p> game=<p> content=<p>"
and, with --ready-file, written there as JSON once all accept connections.

The content service serves the files of --content-root (by default an
update built from the static data: a changed table, ui/pos.plist and a
sprite sheet with its picture), with the faults of --content-faults. With
--update the login server announces those files as resource version
--update-version to every client whose resources are older.
"""

import argparse
import asyncio
import collections
import json
import logging
import os
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
import game_alliance  # noqa: E402
import game_ladder  # noqa: E402
import gate  # noqa: E402
import sessions  # noqa: E402
from world import World  # noqa: E402


def parse_args(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--gate-port", type=int, default=0)
    ap.add_argument("--login-port", type=int, default=0)
    ap.add_argument("--game-port", type=int, default=0)
    ap.add_argument("--data-dir", help="directory holding static_data/Static*.js")
    ap.add_argument("--ready-file", help="write the bound ports here as JSON")
    ap.add_argument("--log-file", help="also log to this file")
    ap.add_argument("--clock-offset-ms", type=int, default=0,
                    help="the game server's clock runs this far ahead of the local clock")
    ap.add_argument("--leg-ms", type=int, help="fixed running time of every leg of a trip")
    ap.add_argument("--match-day", action="store_true",
                    help="on the ladder's weekly rest day the game server's clock runs a day ahead")
    ap.add_argument("--clear-of-settlements", action="store_true",
                    help="the game server's clock skips the alliance settlement windows for a run")
    ap.add_argument("--refuse-starts", action="store_true",
                    help="the game server refuses every departure")
    ap.add_argument("--stop-game-on", metavar="REQUEST",
                    help="the game server goes down when a client sends this request")
    ap.add_argument("--refuse", action="append", default=[], metavar="REQUEST",
                    help="refuse every request of this name (a planted fault)")
    ap.add_argument("--min-build", type=int, default=0,
                    help="clients with a lower build are told they are outdated")
    ap.add_argument("--gate-faults", default="",
                    help="comma-separated faults of the first gate requests (see gate.py)")
    ap.add_argument("--lifetime", type=float, default=600.0,
                    help="stop by itself after this many seconds")
    ap.add_argument("--content-port", type=int, default=0)
    ap.add_argument("--content-root", help="serve these files (default: the built update)")
    ap.add_argument("--content-faults", default="{}",
                    help='JSON {"/path": ["404"|"drop"|"long"|"slow"|"ok", ...]}, per request')
    ap.add_argument("--content-slow-ms", type=int, default=3000,
                    help="how long a slow file takes")
    ap.add_argument("--update", action="store_true",
                    help="the login server announces the content as a resource update")
    ap.add_argument("--update-version", type=int, default=content.UPDATE_VERSION)
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args(argv)
    try:
        args.content_faults = json.loads(args.content_faults)
        if not isinstance(args.content_faults, dict):
            raise ValueError("not an object")
    except ValueError as e:
        ap.error("--content-faults: %s" % e)
    for name in ("gate_port", "login_port", "game_port", "content_port"):
        if not 0 <= getattr(args, name) <= 65535:
            ap.error("%s out of range" % name.replace("_", "-"))
    return args


def setup_logging(args):
    fmt = logging.Formatter("%(asctime)s.%(msecs)03d %(name)s: %(message)s", "%H:%M:%S")
    root = logging.getLogger()
    root.setLevel(logging.DEBUG if args.verbose else logging.INFO)
    handlers = [logging.StreamHandler(sys.stderr)]
    if args.log_file:
        handlers.append(logging.FileHandler(args.log_file, encoding="utf-8"))
    for h in handlers:
        h.setFormatter(fmt)
        root.addHandler(h)


async def serve(args):
    log = logging.getLogger("servers")
    offset = args.clock_offset_ms
    if args.clear_of_settlements:
        offset += game_alliance.settlement_shift(time.time() * 1000.0 + offset)
    if args.match_day:
        offset += game_ladder.rest_day_shift(time.time() * 1000.0 + offset)
    world = World(args.data_dir, offset, args.leg_ms)
    config = {"min_build": args.min_build, "refuse_starts": args.refuse_starts,
              "stop_game_on": args.stop_game_on,
              "refuse": set(args.refuse)}

    root = args.content_root
    built = None   # the update folder made here, removed at the stop
    if not root:
        root = built = tempfile.mkdtemp(prefix="content-")
        content.build_update(args.data_dir, root)
    content_server = content.start_content(
        args.content_port, content.ContentState(root, args.content_faults, args.content_slow_ms))
    content_port = content_server.server_address[1]
    if args.update:
        manifest = content.update_manifest(root, args.update_version)
        manifest["base_url"] = "http://127.0.0.1:%d" % content_port
        config["update"] = manifest
        log.info("announcing update %d: %d files, %d bytes", manifest["version"],
                 len(manifest["files"]), manifest["bytes"])

    def factory(cls):
        async def on_client(reader, writer):
            await cls(world, reader, writer, config).run()
        return on_client

    game = await asyncio.start_server(factory(sessions.GameSession), "127.0.0.1", args.game_port)
    config["game_port"] = game.sockets[0].getsockname()[1]
    config["game_listener"] = game
    login = await asyncio.start_server(factory(sessions.LoginSession), "127.0.0.1",
                                       args.login_port)
    login_port = login.sockets[0].getsockname()[1]
    faults = collections.deque(f for f in args.gate_faults.split(",") if f)
    gate_server = gate.start_gate(args.gate_port, {"login_port": login_port, "faults": faults})
    ports = {"gate": gate_server.server_address[1], "login": login_port,
             "game": config["game_port"], "content": content_port}
    if args.ready_file:
        tmp = args.ready_file + ".tmp"
        with open(tmp, "w") as f:
            json.dump(ports, f)
        os.replace(tmp, args.ready_file)
    print("READY gate=%(gate)d login=%(login)d game=%(game)d content=%(content)d" % ports,
          flush=True)
    log.info("listening on 127.0.0.1: gate %(gate)d, login %(login)d, game %(game)d, "
             "content %(content)d", ports)

    stop = asyncio.Event()
    loop = asyncio.get_event_loop()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)
    try:
        await asyncio.wait_for(stop.wait(), args.lifetime)
        log.info("stopping")
    except asyncio.TimeoutError:
        log.warning("lifetime of %.0f s over, stopping", args.lifetime)
    gate_server.shutdown()
    gate_server.server_close()
    content_server.shutdown()
    content_server.server_close()
    for s in (login, game):
        s.close()
        await s.wait_closed()
    if built:
        shutil.rmtree(built, ignore_errors=True)


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    setup_logging(args)
    try:
        asyncio.run(serve(args))
    except OSError as e:
        logging.getLogger("servers").error("cannot listen: %s", e)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
