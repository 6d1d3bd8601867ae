#pragma once
// Readers, writers and id tables of the login catalogue.
//
// __CLAryRDMethod and __CLAryWMethod hold CL_APP_MSG_DEFINE_END entries,
// indexed by message id: a reader at the id of each of the 5 incoming
// messages, a writer at the id of each of the 5 requests, null elsewhere.
// They are null until CLInitNetMsgReaderAndDispatcher() and
// CLInitNetMsgWriter() build them (the first call builds, later calls do
// nothing); they then live, shared by every connection, until the program
// ends. Everything here runs on the main thread.
#include "zel/net/msg/CLIRDMethod.h"
#include "zel/net/msg/CLIWMethod.h"
#include "zel/net/msg/CLMsgIds.h"

class MsgBean;
class MsgInputStream;
class MsgOutputStream;
class CLIMsgDispatch;

#include "zel/net/msg/CatalogReadWriteMacros.h"
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#include "zel/net/msg/CatalogReadWriteMacrosEnd.h"

extern CLIRDMethod** __CLAryRDMethod;
extern CLIWMethod** __CLAryWMethod;

void CLInitNetMsgReaderAndDispatcher();
void CLInitNetMsgWriter();

// Decodes the frame that `in` points at (its id and total length in
// `frame`) with the reader registered for its id, which calls the matching
// handler of `handlers`. A frame with an id outside the table or without a
// reader, or whose fields run past its body, is logged and dropped.
void CLReadAndDispatch(MsgInputStream& in, MsgBean& frame, CLIMsgDispatch& handlers);

// Appends the frame of `msg` to `out` with the writer registered for its
// id; returns the bytes written. A message without a writer, or one that
// cannot be encoded (see MsgCodec.h), writes nothing and returns 0.
int CLWrite(MsgOutputStream& out, MsgBean& msg);
