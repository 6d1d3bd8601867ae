#pragma once
// The handlers of the game server's messages: one virtual onMsg<Name> per
// incoming message CG<Name>, in ascending order of the message ids, from
// onMsgStationListNotice (101) to onMsgRechargeDailyGiftGetInfoRes (650);
// 304 slots. Each default body does nothing.
//
// A handler receives the message by reference. It may keep it by setting its
// deleteAfterDispatch to false; it then owns it and deletes it later.
// Otherwise the reader deletes the message when the handler returns.
//
// The slots are generated from CGCatalog.def; an implementation can list its
// overrides the same way:
//   #define IN_MSG(P, Id, Const, Name) void onMsg##Name(P##Name& msg) override;
//   #include "zel/net/msg/CatalogBegin.h"
//   #include "zel/net/msg/CGCatalog.def"
//   #include "zel/net/msg/CatalogEnd.h"

#define IN_MSG(P, Id, Const, Name) class P##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

class CGIMsgDispatch {
public:
    virtual ~CGIMsgDispatch();

#define IN_MSG(P, Id, Const, Name) \
    virtual void onMsg##Name(P##Name&) {}
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
};
