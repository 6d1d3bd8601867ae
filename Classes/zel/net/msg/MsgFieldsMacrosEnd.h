// Undefines the helpers of MsgFieldsMacros.h. No include guard.
#undef CATALOG_FIELDS_HEAD_
