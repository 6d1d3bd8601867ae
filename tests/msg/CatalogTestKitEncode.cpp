// The test kit's independent encoder and its filling through the setters.
#include "CatalogTestKitFuncs.h"

namespace msgtest {

// Encoder: plain bytes in the field order of the data.
#define HEAD_(P, Name)                                    \
    void Encode_##P##Name(Bytes& b, Gen& g, int depth) {  \
        (void)b;                                          \
        (void)g;                                          \
        (void)depth;
// Id and Kind are ignored, so the result is the body alone, without the four bytes of length and
// id that start a frame.
#define MSG(P, Id, Const, Name, Kind) HEAD_(P, Name)
#define ELEM(P, Name) HEAD_(P, Name)
#define END_MSG() }
#define END_ELEM() }
// Each scalar macro takes exactly one value from g. Fill and Check take theirs in the same order,
// which is what lets the three agree without sharing the values themselves.
#define F_U8(F) b.u8(g.u8());
#define F_U16(F) b.u16(g.u16());
#define F_I32(F) b.i32(g.i32());
#define F_F64(F) b.f64(g.f64());
#define F_STR(F) b.str(g.str());
#define F_LIST(F, E)                                            \
    {                                                           \
        int k = g.count(depth);                                 \
        b.u16(static_cast<unsigned>(k));                        \
        for (int i = 0; i < k; ++i) Encode_##E(b, g, depth + 1); \
    }
// Written in place, with neither a count nor a presence mark before it.
#define F_EMB(F, E) Encode_##E(b, g, depth + 1);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#undef HEAD_

// Filling through the setters.
#define HEAD_(P, Name)                                          \
    void Fill_##P##Name(P##Name& m, Gen& g, int depth) {        \
        (void)m;                                                \
        (void)g;                                                \
        (void)depth;
#define MSG(P, Id, Const, Name, Kind) HEAD_(P, Name)
#define ELEM(P, Name) HEAD_(P, Name)
#define END_MSG() }
#define END_ELEM() }
#define F_U8(F) m.Set##F(static_cast<unsigned char>(g.u8()));
// Narrows to the signed type of the setter; values above 32767 turn negative but keep their 16
// bits.
#define F_U16(F) m.Set##F(static_cast<short>(g.u16()));
#define F_I32(F) m.Set##F(g.i32());
#define F_F64(F) m.Set##F(g.f64());
#define F_STR(F)                   \
    {                              \
        std::string s = g.str();   \
        m.Set##F(s);               \
    }
// An empty list passes a null array, which Check accepts because it asks for a pointer only when k
// is above 0. The array and its length go through separate setters, so both calls are needed.
// Nothing here deletes the array or its elements after they are handed over.
#define F_LIST(F, E)                                    \
    {                                                   \
        int k = g.count(depth);                         \
        E** a = k > 0 ? new E*[k] : nullptr;            \
        for (int i = 0; i < k; ++i) {                   \
            a[i] = new E;                               \
            Fill_##E(*a[i], g, depth + 1);              \
        }                                               \
        m.SetP##F(a);                                   \
        m.Set##F##Len(k);                               \
    }
// The object is allocated every time, since Check treats a null embedded pointer as a mismatch.
#define F_EMB(F, E)                    \
    {                                  \
        E* e = new E;                  \
        Fill_##E(*e, g, depth + 1);    \
        m.SetP##F(e);                  \
    }
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#undef HEAD_

}  // namespace msgtest
