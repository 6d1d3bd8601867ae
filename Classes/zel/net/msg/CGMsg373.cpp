// Game messages 373 to 419: classes, readers and writers.
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CGMsgReadWrite.h"

#define CATALOG_DEF "zel/net/msg/CGMsg373.def"
#include "zel/net/msg/CatalogImpl.inc"
