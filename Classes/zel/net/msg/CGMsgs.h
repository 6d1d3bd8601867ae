#pragma once
// Every class of the game catalogue: 104 list elements and 550 messages
// (ids 101 to 650), expanded from the catalogue data; see
// MsgClassMacros.h for the shape and accessors of a class.
#include <string>

#include "zel/net/MsgBean.h"
#include "zel/net/msg/CGMsgIds.h"
#include "zel/net/msg/MsgFieldHolders.h"

template <class M>
struct MsgFields;

#define MSG(P, Id, Const, Name, Kind) class P##Name;
#define ELEM(P, Name) class P##Name;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"

#include "zel/net/msg/MsgClassMacros.h"
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#include "zel/net/msg/MsgClassMacrosEnd.h"
