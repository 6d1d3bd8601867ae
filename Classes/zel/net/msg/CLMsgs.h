#pragma once
// Every class of the login catalogue: 2 list elements and 10 messages
// (ids 101 to 110), expanded from the catalogue data; see
// MsgClassMacros.h for the shape and accessors of a class.
#include <string>

#include "zel/net/MsgBean.h"
#include "zel/net/msg/CLMsgIds.h"
#include "zel/net/msg/MsgFieldHolders.h"

template <class M>
struct MsgFields;

#define MSG(P, Id, Const, Name, Kind) class P##Name;
#define ELEM(P, Name) class P##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

#include "zel/net/msg/MsgClassMacros.h"
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#include "zel/net/msg/MsgClassMacrosEnd.h"
