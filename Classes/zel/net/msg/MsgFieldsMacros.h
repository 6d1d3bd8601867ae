// Catalogue pass that defines MsgFields<class>::Visit for every class: the
// one walk over a class's fields in wire order that sizing, reading, writing
// and the tests share. Include after the classes, before CatalogBegin.h and a
// .def file. No include guard.
//
// A visitor has u8(unsigned char&), u16(short&), i32(int&), f64(double&),
// str(std::string&), list(MsgList<E>&) and emb(MsgPtr<E>&).
#define CATALOG_FIELDS_HEAD_(P, Name)          \
    template <>                                \
    struct MsgFields<P##Name> {                \
        template <class V>                     \
        static void Visit(P##Name& m, V& v) {  \
            (void)m;                           \
            (void)v;
#define MSG(P, Id, Const, Name, Kind) CATALOG_FIELDS_HEAD_(P, Name)
#define ELEM(P, Name) CATALOG_FIELDS_HEAD_(P, Name)
#define END_MSG() \
    }             \
    }             \
    ;
#define END_ELEM() END_MSG()
#define F_U8(F) v.u8(m.m_##F);
#define F_U16(F) v.u16(m.m_##F);
#define F_I32(F) v.i32(m.m_##F);
#define F_F64(F) v.f64(m.m_##F);
#define F_STR(F) v.str(m.m_##F);
#define F_LIST(F, E) v.list(m.m_##F);
#define F_EMB(F, E) v.emb(m.m_##F);
