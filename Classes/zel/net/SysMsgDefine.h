#pragma once
// Frame layout and the system message ids that the connection itself
// handles (keep-alive and time synchronisation). Application message ids
// start after SYS_MSG_DEFINE_END.

// Frame header: u16 total length (header included), u16 message id.
const int MSG_HEAD_LEN = 4;
// Largest frame, header included.
const int MSG_MAX_FRAME_LEN = 65535;

const int SYS_MSG_DEFINE_BEGIN = 9;
const int SYS_KEEP_ALIVE_REQ = 10;  // client -> server, bare header
const int SYS_KEEP_ALIVE_RES = 11;  // server -> client, body ignored
const int SYS_SYNC_TIME_REQ = 20;   // client -> server, bare header
const int SYS_SYNC_TIME_RES = 21;   // server -> client, body: f64 server ms
const int SYS_MSG_DEFINE_END = 99;
