#pragma once
// Per-class encode, fill and check functions of the test kit, generated from
// the catalogue data (defined in CatalogTestKitEncode.cpp and
// CatalogTestKitCheck.cpp).
#include "CatalogTestKit.h"

namespace msgtest {

#define CLASS_FUNCS_(P, Name)                               \
    void Encode_##P##Name(Bytes& b, Gen& g, int depth);     \
    void Fill_##P##Name(P##Name& m, Gen& g, int depth);     \
    void Check_##P##Name(P##Name& m, Gen& g, int depth);
#define MSG(P, Id, Const, Name, Kind) CLASS_FUNCS_(P, Name)
#define ELEM(P, Name) CLASS_FUNCS_(P, Name)
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#undef CLASS_FUNCS_


}  // namespace msgtest
