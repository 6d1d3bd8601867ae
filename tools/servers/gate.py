"""The gate service: GET .../gate.jsp?tm=&ver=&build=&platform= answers the
list of login servers as JSON."""

import http.server
import json
import logging
import threading
import urllib.parse

log = logging.getLogger("gate")

REQUIRED_KEYS = ("tm", "ver", "build", "platform")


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
        cfg = self.server.gate_config
        log.info("gate request ver=%s build=%s platform=%s", query["ver"][0],
                 query["build"][0], query["platform"][0])
        answer = {
            "svrs": [{
                "name": "本地测试服",
                "domain": "127.0.0.1",
                "status": "流畅",
                "port": cfg["login_port"],
                "isProtect": 1 if cfg.get("maintenance") else 0,
                "ptDate": cfg.get("maintenance_text", ""),
            }],
            "showQQ": 1,
            "showSafeCode": 0,
        }
        self._reply(200, json.dumps(answer, ensure_ascii=False))


def start_gate(port, config):
    """Starts the gate on 127.0.0.1:port in a thread of its own; returns the
    server (its server_address holds the bound port)."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), GateHandler)
    server.daemon_threads = True
    server.gate_config = config
    thread = threading.Thread(target=server.serve_forever, name="gate", daemon=True)
    thread.start()
    return server
