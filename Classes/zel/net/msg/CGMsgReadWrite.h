#pragma once
// Readers, writers and id tables of the game catalogue.
//
// __CGAryRDMethod and __CGAryWMethod hold CG_APP_MSG_DEFINE_END entries,
// indexed by message id: a reader at the id of each of the 304 incoming
// messages, a writer at the id of each of the 246 requests, null elsewhere.
// They are null until CGInitNetMsgReaderAndDispatcher() and
// CGInitNetMsgWriter() build them (the first call builds, later calls do
// nothing); they then live, shared by every connection, until the program
// ends. Everything here runs on the main thread.
#include "zel/net/msg/CGIRDMethod.h"
#include "zel/net/msg/CGIWMethod.h"
#include "zel/net/msg/CGMsgIds.h"

class MsgBean;
class MsgInputStream;
class MsgOutputStream;
class CGIMsgDispatch;

#include "zel/net/msg/CatalogReadWriteMacros.h"
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#include "zel/net/msg/CatalogReadWriteMacrosEnd.h"

extern CGIRDMethod** __CGAryRDMethod;
extern CGIWMethod** __CGAryWMethod;

void CGInitNetMsgReaderAndDispatcher();
void CGInitNetMsgWriter();

// Decodes the frame that `in` points at (its id and total length in
// `frame`) with the reader registered for its id, which calls the matching
// handler of `handlers`. A frame with an id outside the table or without a
// reader, or whose fields run past its body, is logged and dropped.
void CGReadAndDispatch(MsgInputStream& in, MsgBean& frame, CGIMsgDispatch& handlers);

// Appends the frame of `msg` to `out` with the writer registered for its
// id; returns the bytes written. A message without a writer, or one that
// cannot be encoded (see MsgCodec.h), writes nothing and returns 0.
int CGWrite(MsgOutputStream& out, MsgBean& msg);
