// Undefines the helpers of CatalogReadWriteMacros.h. No include guard.
#undef CATALOG_READER_
#undef CATALOG_WRITER_
