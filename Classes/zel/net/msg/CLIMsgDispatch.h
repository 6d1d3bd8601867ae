#pragma once
// The handlers of the login server's messages: one virtual onMsg<Name> per
// incoming message CL<Name>, in ascending order of the message ids, from
// onMsgUserLoginRes (102) to onMsgCheckWXHaveOldRes (110); 5 slots. Each
// default body does nothing.
//
// A handler receives the message by reference. It may keep it by setting its
// deleteAfterDispatch to false; it then owns it and deletes it later.
// Otherwise the reader deletes the message when the handler returns.
//
// The slots are generated from CLCatalog.def; an implementation can list its
// overrides the same way:
//   #define IN_MSG(P, Id, Const, Name) void onMsg##Name(P##Name& msg) override;
//   #include "zel/net/msg/CatalogBegin.h"
//   #include "zel/net/msg/CLCatalog.def"
//   #include "zel/net/msg/CatalogEnd.h"

#define IN_MSG(P, Id, Const, Name) class P##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

class CLIMsgDispatch {
public:
    virtual ~CLIMsgDispatch();

#define IN_MSG(P, Id, Const, Name) \
    virtual void onMsg##Name(P##Name&) {}
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
};
