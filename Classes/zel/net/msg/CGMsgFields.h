#pragma once
// MsgFields<class>::Visit for every class of the game catalogue: the walk over
// its fields in wire order (see MsgFieldsMacros.h). Used by the codec.
#include "zel/net/msg/CGMsgs.h"

#include "zel/net/msg/MsgFieldsMacros.h"
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#include "zel/net/msg/MsgFieldsMacrosEnd.h"
