// Game messages 243 to 298: classes, readers and writers.
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CGMsgReadWrite.h"

#define CATALOG_DEF "zel/net/msg/CGMsg243.def"
#include "zel/net/msg/CatalogImpl.inc"
