// The test kit's checks through the getters.
#include <string>

#include "CatalogTestKitFuncs.h"

namespace msgtest {

// Checking through the getters: a mismatch is recorded in Mismatches().
static void Mismatch(const char* cls, const char* field) { Mismatches().push_back(std::string(cls) + "::" + field); }
// The expansion reads a local named cls, which HEAD_ declares. A mismatch is only recorded and the
// function runs on, so the later fields still draw their values from g in the right order.
#define EXPECT_FIELD_(ok, F) \
    if (!(ok)) Mismatch(cls, #F);
// Opens a function body that END_MSG or END_ELEM closes; the field macros between them expand to
// its statements. The casts to void keep classes without fields free of unused-name warnings.
#define HEAD_(P, Name)                                          \
    void Check_##P##Name(P##Name& m, Gen& g, int depth) {       \
        (void)m;                                                \
        (void)g;                                                \
        (void)depth;                                            \
        const char* cls = #P #Name;                             \
        (void)cls;
#define MSG(P, Id, Const, Name, Kind) HEAD_(P, Name)
#define ELEM(P, Name) HEAD_(P, Name)
#define END_MSG() }
#define END_ELEM() }
#define F_U8(F) EXPECT_FIELD_(m.Get##F() == static_cast<unsigned char>(g.u8()), F)
// Compares after the same cast that Fill applies, so a drawn 40000 is expected back as -25536.
#define F_U16(F) EXPECT_FIELD_(m.Get##F() == static_cast<short>(g.u16()), F)
#define F_I32(F) EXPECT_FIELD_(m.Get##F() == g.i32(), F)
#define F_F64(F) EXPECT_FIELD_(m.Get##F() == g.f64(), F)
#define F_STR(F) EXPECT_FIELD_(m.Get##F() == g.str(), F)
// The count must be drawn at the same depth as in Encode and Fill, or the sequences part. The null
// and length checks come before the first dereference. An early return leaves the remaining draws
// unused, so entries recorded after it by an enclosing check may be mere consequences of the
// first.
#define F_LIST(F, E)                                                        \
    {                                                                       \
        int k = g.count(depth);                                             \
        if (m.Get##F##Len() != k || (k > 0 && m.GetP##F() == nullptr)) {    \
            Mismatch(cls, #F);                                              \
            return;                                                         \
        }                                                                   \
        for (int i = 0; i < k; ++i) {                                       \
            if (m.GetP##F()[i] == nullptr) {                                \
                Mismatch(cls, #F);                                          \
                return;                                                     \
            }                                                               \
            Check_##E(*m.GetP##F()[i], g, depth + 1);                       \
        }                                                                   \
    }
// An embedded object has no count, so a null pointer is always a mismatch here.
#define F_EMB(F, E)                        \
    if (m.GetP##F() == nullptr) {          \
        Mismatch(cls, #F);                 \
        return;                            \
    }                                      \
    Check_##E(*m.GetP##F(), g, depth + 1);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
#undef HEAD_
#undef EXPECT_FIELD_

}  // namespace msgtest
