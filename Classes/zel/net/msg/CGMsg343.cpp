// Game messages 343 to 372: classes, readers and writers.
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CGMsgReadWrite.h"

#define CATALOG_DEF "zel/net/msg/CGMsg343.def"
#include "zel/net/msg/CatalogImpl.inc"
