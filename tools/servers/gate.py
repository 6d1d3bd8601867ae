"""The gate service: GET .../gate.jsp?tm=&ver=&build=&platform= answers the
list of login servers as JSON.

Each request is logged with the Host header it came with and its decoded
query. Faults for the next requests can be queued (config["faults"], or
--faults when run alone), one per request, in order:
  reset         the connection is closed without an answer
  500           HTTP 500
  nonjson       a body that is not JSON
  nosvrs        JSON without "svrs"
  emptysvrs     "svrs" present but empty
  two           two servers, the local login server first
  protect_first two servers, the first flagged as under maintenance
  protect_last  two servers, the last flagged as under maintenance
  ok            the normal answer
  {...}         (a JSON object) this body as it is

Run alone (tests): gate.py --login-port P [--port 0] [--faults a,b,c]
  [--faults-file F (a JSON array of the above)] [--ready-file F] [--log-file L]
"""

import argparse
import collections
import http.server
import json
import logging
import os
import socket
import sys
import threading
import urllib.parse

log = logging.getLogger("gate")

REQUIRED_KEYS = ("tm", "ver", "build", "platform")
MAINTENANCE_TEXT = "维护至今日18:00"


def answer_for(cfg, fault):
    first = {
        "name": "本地测试服",
        "domain": "127.0.0.1",
        "status": "流畅",
        "port": cfg["login_port"],
        "isProtect": 1 if cfg.get("maintenance") else 0,
        "ptDate": cfg.get("maintenance_text", ""),
    }
    second = {"name": "本地二服", "domain": "127.0.0.1", "status": "繁忙",
              "port": cfg["login_port"], "isProtect": 0, "ptDate": ""}
    if fault == "nosvrs":
        return {"showQQ": 1, "showSafeCode": 0}
    if fault == "emptysvrs":
        return {"svrs": [], "showQQ": 1, "showSafeCode": 0}
    if fault in ("two", "protect_first", "protect_last"):
        if fault == "protect_first":
            first = dict(first, isProtect=1, ptDate=MAINTENANCE_TEXT)
        if fault == "protect_last":
            second = dict(second, isProtect=1, ptDate=MAINTENANCE_TEXT)
        return {"svrs": [first, second], "showQQ": 0, "showSafeCode": 1}
    return {"svrs": [first], "showQQ": 1, "showSafeCode": 0}


class GateHandler(http.server.BaseHTTPRequestHandler):
    server_version = "LocalGate/1"

    def log_message(self, fmt, *args):
        log.debug("%s %s", self.address_string(), fmt % args)

    def _reply(self, code, body, ctype="application/json; charset=utf-8"):
        data = body.encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def _next_fault(self):
        cfg = self.server.gate_config
        with self.server.gate_lock:
            faults = cfg.setdefault("faults", collections.deque())
            return faults.popleft() if faults else "ok"

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if not url.path.endswith("/gate.jsp"):
            log.warning("refused GET %s: unknown path", url.path)
            self._reply(404, "not found\n", "text/plain; charset=utf-8")
            return
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        missing = [k for k in REQUIRED_KEYS if k not in query]
        if missing:
            log.error("refused gate request without %s: %s", ",".join(missing), self.path)
            self._reply(400, "missing query keys\n", "text/plain; charset=utf-8")
            return
        try:
            int(query["tm"][0])
        except ValueError:
            log.warning("gate request with a tm that is not a number: %r", query["tm"][0])
        fault = self._next_fault()
        log.info("gate request host=%s ver=%s build=%s platform=%s fault=%s",
                 self.headers.get("Host", ""), json.dumps(query["ver"][0], ensure_ascii=False),
                 json.dumps(query["build"][0], ensure_ascii=False),
                 json.dumps(query["platform"][0], ensure_ascii=False),
                 fault if isinstance(fault, str) else "body")
        if fault == "reset":
            self.close_connection = True
            try:
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                           b"\x01\x00\x00\x00\x00\x00\x00\x00")
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        if fault == "500":
            self._reply(500, "internal error\n", "text/plain; charset=utf-8")
            return
        if fault == "nonjson":
            self._reply(200, "<html>not json</html>", "text/html; charset=utf-8")
            return
        if isinstance(fault, dict):
            self._reply(200, json.dumps(fault, ensure_ascii=False))
            return
        self._reply(200, json.dumps(answer_for(self.server.gate_config, fault), ensure_ascii=False))


def start_gate(port, config):
    """Starts the gate on 127.0.0.1:port in a thread of its own; returns the
    server (its server_address holds the bound port)."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), GateHandler)
    server.daemon_threads = True
    server.gate_config = config
    server.gate_lock = threading.Lock()
    thread = threading.Thread(target=server.serve_forever, name="gate", daemon=True)
    thread.start()
    return server


def main(argv=None):
    ap = argparse.ArgumentParser(description="The local gate alone.")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--login-port", type=int, default=0)
    ap.add_argument("--faults", default="", help="comma-separated faults of the first requests")
    ap.add_argument("--faults-file", help="a JSON array of faults, after those of --faults")
    ap.add_argument("--ready-file")
    ap.add_argument("--log-file")
    args = ap.parse_args(argv)
    handlers = [logging.StreamHandler(sys.stderr)]
    if args.log_file:
        handlers.append(logging.FileHandler(args.log_file, encoding="utf-8"))
    logging.basicConfig(level=logging.INFO, handlers=handlers,
                        format="%(asctime)s.%(msecs)03d %(name)s: %(message)s", datefmt="%H:%M:%S")
    faults = collections.deque(f for f in args.faults.split(",") if f)
    if args.faults_file:
        with open(args.faults_file, encoding="utf-8") as f:
            faults.extend(json.load(f))
    server = start_gate(args.port, {"login_port": args.login_port, "faults": faults})
    port = server.server_address[1]
    if args.ready_file:
        tmp = args.ready_file + ".tmp"
        with open(tmp, "w") as f:
            json.dump({"gate": port}, f)
        os.replace(tmp, args.ready_file)
    print("READY gate=%d" % port, flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
