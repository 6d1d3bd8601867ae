// Closes an expansion opened by CatalogBegin.h: undefines every catalogue
// macro. No include guard.
#undef MSG
#undef OUT_MSG
#undef IN_MSG
#undef CATALOG_KIND_REQ
#undef CATALOG_KIND_RES
#undef CATALOG_KIND_NOTICE
#undef END_MSG
#undef ELEM
#undef END_ELEM
#undef F_U8
#undef F_U16
#undef F_I32
#undef F_F64
#undef F_STR
#undef F_LIST
#undef F_EMB
