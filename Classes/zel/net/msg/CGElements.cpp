// List elements of the game catalogue: classes, readers, writers and their
// global reader and writer objects.
#include "zel/net/msg/CGIMsgDispatch.h"
#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CGMsgReadWrite.h"

#define CATALOG_DEF "zel/net/msg/CGElements.def"
#include "zel/net/msg/CatalogImpl.inc"
