"""The content service: resource update files over HTTP, with faults.

It serves the files under its root (GET /<relative path>) with a
Content-Length and closes each connection after its answer. Faults are
given per file as a list applied to that file's successive requests; once
the list is used up the file is served normally:

  "404"   answers 404 with an error page
  "drop"  announces the whole length, sends half the body and closes
  "long"  sends more body than its Content-Length announces
  "slow"  sends the body in ten pieces over slow_ms milliseconds

GET /__log answers the requests so far as JSON (path, fault, start and end
in ms of the service's clock); GET /__reset forgets them and restarts every
fault list. Listens on 127.0.0.1 only.
"""

import http.server
import json
import logging
import os
import struct
import threading
import time
import zlib
import plistlib

log = logging.getLogger("content")

FAULTS = ("404", "drop", "long", "slow", "ok")


class ContentState:
    def __init__(self, root, faults=None, slow_ms=3000):
        self.root = os.path.realpath(root)
        self.faults = {k: list(v) for k, v in (faults or {}).items()}
        for path, kinds in self.faults.items():
            for kind in kinds:
                if kind not in FAULTS:
                    raise ValueError("unknown fault %r for %s" % (kind, path))
        self.slow_ms = slow_ms
        self.lock = threading.Lock()
        self.counts = {}
        self.requests = []
        self.t0 = time.monotonic()

    def now_ms(self):
        return int((time.monotonic() - self.t0) * 1000)

    def next_fault(self, path):
        with self.lock:
            n = self.counts.get(path, 0)
            self.counts[path] = n + 1
            kinds = self.faults.get(path, [])
            return kinds[n] if n < len(kinds) else "ok"

    def record(self, entry):
        with self.lock:
            self.requests.append(entry)

    def reset(self):
        with self.lock:
            self.counts.clear()
            self.requests.clear()

    def file_for(self, path):
        """The file under the root for a request path, or None."""
        rel = path.lstrip("/")
        if not rel or "\\" in rel or "\0" in rel:
            return None
        parts = rel.split("/")
        if any(p in ("", ".", "..") for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        return full


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    state = None  # set by start_content

    def log_message(self, fmt, *args):  # noqa: N802 (http.server's name)
        log.debug("%s " + fmt, self.client_address[0], *args)

    def do_GET(self):  # noqa: N802
        st = self.state
        path = self.path.split("?", 1)[0]
        if path == "/__log":
            with st.lock:
                body = json.dumps(st.requests).encode()
            return self._answer(200, body, "application/json")
        if path == "/__reset":
            st.reset()
            return self._answer(200, b"ok", "text/plain")
        start = st.now_ms()
        full = st.file_for(path)
        if full is None:
            log.info("GET %s -> 404 (no such file)", path)
            st.record({"path": path, "fault": "missing", "start": start, "end": st.now_ms()})
            return self._answer(404, b"<html>no such file</html>", "text/html")
        with open(full, "rb") as f:
            body = f.read()
        fault = st.next_fault(path)
        log.info("GET %s -> %s (%d bytes)", path, fault, len(body))
        try:
            if fault == "404":
                self._answer(404, b"<html>not found</html>", "text/html")
            elif fault == "drop":
                self._head(200, len(body))
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
            elif fault == "long":
                self._head(200, len(body))
                self.wfile.write(body + b"<extra bytes beyond the announced length>")
            elif fault == "slow":
                self._head(200, len(body))
                pieces = 10
                step = max(1, (len(body) + pieces - 1) // pieces)
                for i in range(0, len(body), step):
                    self.wfile.write(body[i:i + step])
                    self.wfile.flush()
                    time.sleep(st.slow_ms / 1000.0 / pieces)
            else:
                self._head(200, len(body))
                self.wfile.write(body)
        except (ConnectionError, OSError) as e:
            log.info("GET %s: connection error %s", path, e)
        st.record({"path": path, "fault": fault, "start": start, "end": st.now_ms()})

    def _head(self, code, length, ctype="application/octet-stream"):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        self.end_headers()

    def _answer(self, code, body, ctype):
        self._head(code, len(body), ctype)
        self.wfile.write(body)


def start_content(port, state):
    handler = type("ContentHandler", (Handler,), {"state": state})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, name="content", daemon=True).start()
    return server


# The update the local login server announces ---------------------------------

UPDATE_VERSION = 10270
SHEET = "ui/update_01"


def _png(width, height, rgba):
    """A flat-coloured PNG picture."""
    raw = b"".join(b"\0" + bytes(rgba) * width for _ in range(height))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def build_update(data_dir, out_dir):
    """Writes the update's files under out_dir: a changed static table, the
    positions plist, and a sprite sheet with its picture. Returns the list
    of "/"-rooted paths."""
    files = []

    def put(rel, data):
        full = os.path.join(out_dir, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        files.append("/" + rel)

    provinces = []
    src = os.path.join(data_dir, "static_data", "StaticProvince.js") if data_dir else None
    if src and os.path.exists(src):
        with open(src, encoding="utf-8") as f:
            provinces = json.load(f)
    if not provinces:
        provinces = [[1, "黑龙江", 0, 0, 0, 0]]
    # The update renames the first province.
    provinces[0][1] = str(provinces[0][1]) + "（新）"
    put("static_data/StaticProvince.js", json.dumps(provinces, ensure_ascii=False).encode("utf-8"))
    positions = {}
    base = os.path.join(data_dir, "ui", "pos.plist") if data_dir else None
    if base and os.path.exists(base):
        with open(base, "rb") as f:
            positions = plistlib.load(f)
    positions["update"] = {"version": UPDATE_VERSION}
    put("ui/pos.plist", plistlib.dumps(positions, fmt=plistlib.FMT_XML))
    sheet = {
        "frames": {"update_badge.png": {"frame": "{{0,0},{32,32}}", "offset": "{0,0}",
                                        "rotated": False, "sourceSize": "{32,32}"}},
        "metadata": {"format": 2, "textureFileName": os.path.basename(SHEET) + ".png",
                     "size": "{32,32}"},
    }
    put(SHEET + ".plist", plistlib.dumps(sheet, fmt=plistlib.FMT_XML))
    put(SHEET + ".png", _png(32, 32, (40, 160, 90, 255)))
    return files


def update_manifest(root, version=UPDATE_VERSION):
    """Version, total bytes and paths of every file under root."""
    paths = []
    total = 0
    for base, _dirs, names in os.walk(root):
        for name in sorted(names):
            full = os.path.join(base, name)
            paths.append("/" + os.path.relpath(full, root).replace(os.sep, "/"))
            total += os.path.getsize(full)
    paths.sort()
    return {"version": version, "bytes": total, "files": paths}


if __name__ == "__main__":
    import argparse
    import sys

    ap = argparse.ArgumentParser(description="The content service alone.")
    ap.add_argument("root")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--faults", default="{}", help="JSON: {path: [fault, ...]}")
    ap.add_argument("--slow-ms", type=int, default=3000)
    a = ap.parse_args()
    logging.basicConfig(level=logging.INFO)
    srv = start_content(a.port, ContentState(a.root, json.loads(a.faults), a.slow_ms))
    print("READY content=%d" % srv.server_address[1], flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        sys.exit(0)
