// The login catalogue: classes, readers, writers and the global element
// reader and writer objects.
#include "zel/net/msg/CLIMsgDispatch.h"
#include "zel/net/msg/CLMsgFields.h"
#include "zel/net/msg/CLMsgReadWrite.h"

#define CATALOG_DEF "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogImpl.inc"
