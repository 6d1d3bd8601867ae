// The id tables of the game catalogue and the calls that go through them.
#include "base/Log.h"
#include "zel/net/MsgBean.h"
#include "zel/net/msg/CGMsgReadWrite.h"

// Null doubles as the "not built" mark that the init calls and the lookups below test.
CGIRDMethod** __CGAryRDMethod = nullptr;
CGIWMethod** __CGAryWMethod = nullptr;

void CGInitNetMsgReaderAndDispatcher() {
    if (__CGAryRDMethod != nullptr) return;
    // The trailing () zeroes the array, so an id that gets no reader stays null and can be refused
    // at lookup. Ids index it directly, so entries 0 to 100 stay empty.
    CGIRDMethod** table = new CGIRDMethod*[CG_APP_MSG_DEFINE_END]();
#define IN_MSG(P, Id, Const, Name) table[Const] = new P##RDMethod##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    // Stored only after the fill, so a non-null pointer means a complete table.
    __CGAryRDMethod = table;
}

void CGInitNetMsgWriter() {
    if (__CGAryWMethod != nullptr) return;
    CGIWMethod** table = new CGIWMethod*[CG_APP_MSG_DEFINE_END]();
#define OUT_MSG(P, Id, Const, Name) table[Const] = new P##WMethod##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    __CGAryWMethod = table;
}

void CGReadAndDispatch(MsgInputStream& in, MsgBean& frame, CGIMsgDispatch& handlers) {
    int id = frame.GetID();
    if (__CGAryRDMethod == nullptr) {
        engine::log("CGReadAndDispatch : readers not built, frame id %d dropped", id);
        return;
    }
    // The range tests must come before the index: 650 is the last id looked up, 651 is already
    // outside. A request's id is in range but finds null.
    if (id < 0 || id >= CG_APP_MSG_DEFINE_END || __CGAryRDMethod[id] == nullptr) {
        engine::log("CGReadAndDispatch : no reader for id %d, frame dropped", id);
        return;
    }
    __CGAryRDMethod[id]->DoRD(in, frame, handlers);
}

int CGWrite(MsgOutputStream& out, MsgBean& msg) {
    int id = msg.GetID();
    if (__CGAryWMethod == nullptr) {
        engine::log("CGWrite : writers not built, message id %d not written", id);
        return 0;
    }
    // An incoming message's id passes the range test but has no writer: 101 finds null here and
    // returns 0.
    if (id < 0 || id >= CG_APP_MSG_DEFINE_END || __CGAryWMethod[id] == nullptr) {
        engine::log("CGWrite : no writer for id %d, not written", id);
        return 0;
    }
    return __CGAryWMethod[id]->DoW(out, msg);
}
