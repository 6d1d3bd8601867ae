// Undefines the helpers of MsgClassMacros.h. No include guard.
#undef CATALOG_CLASS_HEAD_
#undef CATALOG_SCALAR_
