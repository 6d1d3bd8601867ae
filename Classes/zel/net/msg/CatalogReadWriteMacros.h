// Catalogue pass that declares the reader and writer classes:
// <P>RDMethod<Name> for every incoming message and element, <P>WMethod<Name>
// for every request and element, and the global reader and writer object
// of every element, __<P>RDMethod<Name> and __<P>WMethod<Name>. Include
// before CatalogBegin.h and a .def file. No include guard.
#define CATALOG_READER_(P, Name)                                                   \
    class P##RDMethod##Name : public P##IRDMethod {                                \
    public:                                                                        \
        MsgBean* DoRD(MsgInputStream& in, MsgBean& frame, P##IMsgDispatch& handlers) override; \
    };
#define CATALOG_WRITER_(P, Name)                               \
    class P##WMethod##Name : public P##IWMethod {              \
    public:                                                    \
        int DoW(MsgOutputStream& out, MsgBean& msg) override;  \
    };
#define IN_MSG(P, Id, Const, Name) CATALOG_READER_(P, Name)
#define OUT_MSG(P, Id, Const, Name) CATALOG_WRITER_(P, Name)
#define ELEM(P, Name)                                   \
    CATALOG_READER_(P, Name)                            \
    CATALOG_WRITER_(P, Name)                            \
    extern P##RDMethod##Name __##P##RDMethod##Name;     \
    extern P##WMethod##Name __##P##WMethod##Name;
