"""Frames and fields of the login and game protocols.

A frame is a big-endian u16 total length (header included, at least 4), a
big-endian u16 message id, then the body. Body fields are u8, u16, i32, f64
(all big-endian), str (u16 byte count then the bytes), a list (u16 count then
the elements back to back) or an embedded element (its fields inline).

Decoded messages are plain dicts keyed by field name; lists are Python lists
of dicts, embedded elements dicts.
"""

import struct

from catalogue import ELEMENTS, GAME_MESSAGES, LOGIN_MESSAGES

HEAD_LEN = 4
MAX_FRAME = 65535

SYS_KEEP_ALIVE_REQ = 10
SYS_KEEP_ALIVE_RES = 11
SYS_SYNC_TIME_REQ = 20
SYS_SYNC_TIME_RES = 21

PREAMBLE_HEAD = b"tgw_l7_forward\r\nHost: "
PREAMBLE_TAIL = b"\r\n\r\n<policy-file-succeed/>"
PREAMBLE_MAX = 256

_SCALAR = {
    "u8": struct.Struct(">B"),
    "u16": struct.Struct(">H"),
    "i32": struct.Struct(">i"),
    "f64": struct.Struct(">d"),
}


class Malformed(Exception):
    """A frame or body that does not follow the wire format."""


class Catalogue:
    """One protocol's messages by id and by name."""

    def __init__(self, prefix, messages):
        self.prefix = prefix
        self.by_id = messages
        self.by_name = {name: (mid, fields) for mid, (name, fields) in messages.items()}

    def name(self, mid):
        entry = self.by_id.get(mid)
        return entry[0] if entry else None

    def is_request(self, mid):
        name = self.name(mid)
        return name is not None and name.endswith("Req")

    def id_of(self, name):
        return self.by_name[name][0]


LOGIN = Catalogue("CL", LOGIN_MESSAGES)
GAME = Catalogue("CG", GAME_MESSAGES)


def _default(ftype):
    if isinstance(ftype, tuple):
        return [] if ftype[0] == "list" else {}
    return "" if ftype == "str" else (0.0 if ftype == "f64" else 0)


def _encode_fields(out, fields, values, where):
    for fname, ftype in fields:
        value = values.get(fname, _default(ftype))
        if isinstance(ftype, tuple):
            kind, elem = ftype
            efields = ELEMENTS[elem]
            if kind == "list":
                if len(value) > 0xFFFF:
                    raise ValueError("%s.%s: list too long" % (where, fname))
                out += _SCALAR["u16"].pack(len(value))
                for item in value:
                    _encode_fields(out, efields, item, elem)
            else:
                _encode_fields(out, efields, value, elem)
        elif ftype == "str":
            data = value.encode("utf-8") if isinstance(value, str) else bytes(value)
            if len(data) > 0xFFFF:
                raise ValueError("%s.%s: string too long" % (where, fname))
            out += _SCALAR["u16"].pack(len(data))
            out += data
        elif ftype == "u16":
            out += _SCALAR["u16"].pack(int(value) & 0xFFFF)
        elif ftype == "u8":
            out += _SCALAR["u8"].pack(int(value) & 0xFF)
        elif ftype == "i32":
            out += _SCALAR["i32"].pack(int(value))
        else:
            out += _SCALAR["f64"].pack(float(value))


def encode_body(fields, values, where="message"):
    out = bytearray()
    _encode_fields(out, fields, values, where)
    return bytes(out)


def frame(mid, body=b""):
    total = HEAD_LEN + len(body)
    if total > MAX_FRAME:
        raise ValueError("frame of id %d too long: %d bytes" % (mid, total))
    return struct.pack(">HH", total, mid) + body


def encode(catalogue, name, values=None):
    """The whole frame of message `name` with the given field values."""
    mid, fields = catalogue.by_name[name]
    return frame(mid, encode_body(fields, values or {}, name))


class _Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n, what):
        if self.pos + n > len(self.data):
            raise Malformed("%s needs %d bytes at offset %d, body has %d"
                            % (what, n, self.pos, len(self.data)))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def scalar(self, ftype, what):
        st = _SCALAR[ftype]
        return st.unpack(self.take(st.size, what))[0]


def _decode_fields(rd, fields, where):
    values = {}
    for fname, ftype in fields:
        what = "%s.%s" % (where, fname)
        if isinstance(ftype, tuple):
            kind, elem = ftype
            efields = ELEMENTS[elem]
            if kind == "list":
                count = rd.scalar("u16", what + " count")
                values[fname] = [_decode_fields(rd, efields, "%s[%d]" % (what, i))
                                 for i in range(count)]
            else:
                values[fname] = _decode_fields(rd, efields, what)
        elif ftype == "str":
            n = rd.scalar("u16", what + " length")
            raw = rd.take(n, what)
            try:
                values[fname] = raw.decode("utf-8")
            except UnicodeDecodeError:
                raise Malformed("%s is not UTF-8 text" % what)
        else:
            values[fname] = rd.scalar(ftype, what)
    return values


def decode_body(fields, body, where="message", exact=True):
    """Decodes a body; with `exact`, bytes left over are malformed too."""
    rd = _Reader(body)
    values = _decode_fields(rd, fields, where)
    if exact and rd.pos != len(body):
        raise Malformed("%s: %d bytes left after the last field"
                        % (where, len(body) - rd.pos))
    return values


def decode(catalogue, mid, body, exact=True):
    name, fields = catalogue.by_id[mid]
    return name, decode_body(fields, body, name, exact)


class FrameSplitter:
    """Cuts a received byte stream into frames, after skipping the client's
    one-time connection preamble.

    feed() returns the list of (id, body) frames completed by the new bytes;
    it raises Malformed for a bad preamble or a header whose size is below 4,
    after which the stream cannot be trusted any more.
    """

    def __init__(self, expect_preamble=True):
        self.buf = bytearray()
        self.preamble_state = "pending" if expect_preamble else "none"
        self.preamble_host = None

    def _skip_preamble(self):
        head = bytes(self.buf[:len(PREAMBLE_HEAD)])
        if not PREAMBLE_HEAD.startswith(head):
            # No preamble at all: the stream starts with a frame.
            self.preamble_state = "missing"
            return True
        end = self.buf.find(PREAMBLE_TAIL)
        if end < 0:
            if len(self.buf) > PREAMBLE_MAX:
                raise Malformed("connection preamble without its end")
            return False
        host = bytes(self.buf[len(PREAMBLE_HEAD):end])
        if b"\r" in host or b"\n" in host:
            raise Malformed("connection preamble with a broken Host line")
        self.preamble_host = host.decode("ascii", "replace")
        del self.buf[:end + len(PREAMBLE_TAIL)]
        self.preamble_state = "seen"
        return True

    def feed(self, data):
        self.buf += data
        frames = []
        if self.preamble_state == "pending" and not self._skip_preamble():
            return frames
        while len(self.buf) >= HEAD_LEN:
            size, mid = struct.unpack_from(">HH", self.buf, 0)
            if size < HEAD_LEN:
                raise Malformed("frame header with size %d (id %d)" % (size, mid))
            if len(self.buf) < size:
                break
            frames.append((mid, bytes(self.buf[HEAD_LEN:size])))
            del self.buf[:size]
        return frames

    def pending_bytes(self):
        return len(self.buf)
