// Game messages 101 to 146: classes, readers and writers.
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CGMsgReadWrite.h"

#define CATALOG_DEF "zel/net/msg/CGMsg101.def"
#include "zel/net/msg/CatalogImpl.inc"
