// The id tables of the login catalogue and the calls that go through them.
#include "base/Log.h"
#include "zel/net/MsgBean.h"
#include "zel/net/msg/CLMsgReadWrite.h"

// Separate from the game tables because the ids overlap: 101 to 110 mean different messages in
// each catalogue.
CLIRDMethod** __CLAryRDMethod = nullptr;
CLIWMethod** __CLAryWMethod = nullptr;

void CLInitNetMsgReaderAndDispatcher() {
    if (__CLAryRDMethod != nullptr) return;
    CLIRDMethod** table = new CLIRDMethod*[CL_APP_MSG_DEFINE_END]();
#define IN_MSG(P, Id, Const, Name) table[Const] = new P##RDMethod##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    __CLAryRDMethod = table;
}

void CLInitNetMsgWriter() {
    if (__CLAryWMethod != nullptr) return;
    // Zeroed by the trailing (), so the ids of incoming messages keep a null writer, which CLWrite
    // tests for.
    CLIWMethod** table = new CLIWMethod*[CL_APP_MSG_DEFINE_END]();
#define OUT_MSG(P, Id, Const, Name) table[Const] = new P##WMethod##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    __CLAryWMethod = table;
}

void CLReadAndDispatch(MsgInputStream& in, MsgBean& frame, CLIMsgDispatch& handlers) {
    int id = frame.GetID();
    if (__CLAryRDMethod == nullptr) {
        engine::log("CLReadAndDispatch : readers not built, frame id %d dropped", id);
        return;
    }
    // Short-circuit order keeps a bad id from indexing the table. Id 101 is in range but is a
    // request, so its reader is null; a game id such as 650 fails the range test.
    if (id < 0 || id >= CL_APP_MSG_DEFINE_END || __CLAryRDMethod[id] == nullptr) {
        engine::log("CLReadAndDispatch : no reader for id %d, frame dropped", id);
        return;
    }
    // The returned pointer is ignored because a message reader hands its message to the handler
    // and returns null.
    __CLAryRDMethod[id]->DoRD(in, frame, handlers);
}

int CLWrite(MsgOutputStream& out, MsgBean& msg) {
    int id = msg.GetID();
    if (__CLAryWMethod == nullptr) {
        engine::log("CLWrite : writers not built, message id %d not written", id);
        return 0;
    }
    if (id < 0 || id >= CL_APP_MSG_DEFINE_END || __CLAryWMethod[id] == nullptr) {
        engine::log("CLWrite : no writer for id %d, not written", id);
        return 0;
    }
    return __CLAryWMethod[id]->DoW(out, msg);
}
