// Game messages 542 to 571: classes, readers and writers.
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CGMsgReadWrite.h"

#define CATALOG_DEF "zel/net/msg/CGMsg542.def"
#include "zel/net/msg/CatalogImpl.inc"
