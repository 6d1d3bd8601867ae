// Ids, names, counts, tables and handler slot order of both catalogues.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>

#include "CatalogTestKit.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CLMsgReadWrite.h"

using msgtest::ClassCase;
using msgtest::Kind;

namespace {

// The naming rule: drop the two-letter prefix, a new word at every capital,
// words in capitals joined by '_', and CG_/GC_ (game) or CL_/LC_ (login) in
// front for a request / a response or notice.
std::string ConstantFor(const std::string& cls) {
    std::string rest = cls.substr(2), out;
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        // Each capital after the first letter opens a new word, so "PostADReq" becomes
        // POST_A_D_REQ with A and D apart. The i > 0 test keeps '_' off the front.
        if (i > 0 && isupper(static_cast<unsigned char>(c))) out += '_';
        out += static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
    bool req = rest.size() > 3 && rest.compare(rest.size() - 3, 3, "Req") == 0;
    bool game = cls.compare(0, 2, "CG") == 0;
    return std::string(game ? (req ? "CG_" : "GC_") : (req ? "CL_" : "LC_")) + out;
}

Kind KindOf(const std::string& cls) {
    auto ends = [&](const char* s) {
        size_t n = strlen(s);
        // The length test has to come first: for a name shorter than the suffix, the unsigned
        // subtraction would wrap around.
        return cls.size() > n && cls.compare(cls.size() - n, n, s) == 0;
    };
    // A name with none of the three endings counts as an element.
    return ends("Req") ? Kind::Req : ends("Res") ? Kind::Res : ends("Notice") ? Kind::Notice : Kind::Elem;
}

}  // namespace

TEST(CatalogIds, ConstantNamesFollowTheRuleForAllMessages) {
    EXPECT_EQ(ConstantFor("CGPostADReq"), "CG_POST_A_D_REQ");
    EXPECT_EQ(ConstantFor("CLQQUserInfoNotice"), "LC_Q_Q_USER_INFO_NOTICE");
    int n = 0;
    for (auto* list : {&msgtest::GameMessages(), &msgtest::LoginMessages()}) {
        for (const ClassCase& c : *list) {
            EXPECT_EQ(c.constName, ConstantFor(c.cls)) << c.cls;
            EXPECT_EQ(c.kind, KindOf(c.cls)) << c.cls;
            ++n;
        }
    }
    // 550 game messages plus 10 login messages. Without the total, an empty table would pass the
    // loop above unnoticed.
    EXPECT_EQ(n, 560);
    EXPECT_EQ(GC_STATION_LIST_NOTICE, 101);
    EXPECT_EQ(CG_POST_A_D_REQ, 114);
    EXPECT_EQ(GC_F_G_USER_LADDER_MATCH_INFO_RES, msgtest::FindCase("CGFGUserLadderMatchInfoRes")->id);
    EXPECT_EQ(CG_LOGIN_TO_GAME_REQ, 273);
    EXPECT_EQ(GC_RECHARGE_DAILY_GIFT_GET_INFO_RES, 650);
    EXPECT_EQ(LC_Q_Q_USER_INFO_NOTICE, 103);
    EXPECT_EQ(CL_RESOURCE_VER_REQ, 104);
}

TEST(CatalogIds, IdsAreCountedWithoutGapsFromTheBegin) {
    // Both bounds lie outside the ids in use: the first message is BEGIN + 1 and the last is END -
    // 1. That gives 651 - 101 = 550 game ids and 111 - 101 = 10 login ids. The two ranges overlap,
    // so an id identifies a message only within its own catalogue.
    EXPECT_EQ(CG_APP_MSG_DEFINE_BEGIN, 100);
    EXPECT_EQ(CG_APP_MSG_DEFINE_END, 651);
    EXPECT_EQ(CL_APP_MSG_DEFINE_BEGIN, 100);
    EXPECT_EQ(CL_APP_MSG_DEFINE_END, 111);
    int expect = 101;
    for (const ClassCase& c : msgtest::GameMessages()) {
        // The running number is compared with three sources: the id in the catalogue data, the
        // value of the constant, and the id a default-constructed object reports. An inserted or
        // removed message shifts all the ids after it and shows up here.
        EXPECT_EQ(c.id, expect) << c.cls;
        EXPECT_EQ(c.idConst, expect) << c.cls;
        std::unique_ptr<MsgBean> m(c.create());
        EXPECT_EQ(m->GetID(), expect) << c.cls;
        ++expect;
    }
    expect = 101;
    for (const ClassCase& c : msgtest::LoginMessages()) {
        EXPECT_EQ(c.idConst, expect++) << c.cls;
    }
}

TEST(CatalogIds, CountsOfEachKind) {
    struct Row {
        const std::vector<ClassCase>* list;
        int req, res, notice, elem;
    } rows[] = {
        {&msgtest::GameMessages(), 246, 228, 76, 0},
        {&msgtest::GameElements(), 0, 0, 0, 104},
        {&msgtest::LoginMessages(), 5, 4, 1, 0},
        {&msgtest::LoginElements(), 0, 0, 0, 2},
    };
    for (const Row& r : rows) {
        // Indexed by the numeric value of Kind, so the slots follow the enum's order: Req, Res,
        // Notice, Elem. Reordering the enum would mix up the columns.
        int n[4] = {0, 0, 0, 0};
        std::set<std::string> names;
        for (const ClassCase& c : *r.list) {
            ++n[static_cast<int>(c.kind)];
            // insert() reports false for a name already in the set. The set is new for each row,
            // so this finds duplicates within one table.
            EXPECT_TRUE(names.insert(c.cls).second) << "twice: " << c.cls;
        }
        EXPECT_EQ(n[0], r.req);
        EXPECT_EQ(n[1], r.res);
        EXPECT_EQ(n[2], r.notice);
        EXPECT_EQ(n[3], r.elem);
    }
}

TEST(CatalogIds, TablesHoldOneReaderPerIncomingAndOneWriterPerRequest) {
    CGInitNetMsgReaderAndDispatcher();
    CGInitNetMsgWriter();
    CLInitNetMsgReaderAndDispatcher();
    CLInitNetMsgWriter();
    // Both tables are indexed below, so a null pointer has to end the test here.
    ASSERT_NE(__CGAryRDMethod, nullptr);
    ASSERT_NE(__CGAryWMethod, nullptr);
    int readers = 0, writers = 0;
    // Starting at 0 also counts entries below the first message id. The totals catch a stray entry
    // there, and the loop over the messages then proves that the entries sit at the right ids.
    for (int id = 0; id < CG_APP_MSG_DEFINE_END; ++id) {
        readers += __CGAryRDMethod[id] != nullptr;
        writers += __CGAryWMethod[id] != nullptr;
    }
    // 228 responses plus 76 notices; the 246 writers match the requests.
    EXPECT_EQ(readers, 304);
    EXPECT_EQ(writers, 246);
    for (const ClassCase& c : msgtest::GameMessages()) {
        bool in = c.kind != Kind::Req;
        EXPECT_EQ(__CGAryRDMethod[c.id] != nullptr, in) << c.cls;
        EXPECT_EQ(__CGAryWMethod[c.id] != nullptr, !in) << c.cls;
    }
    std::vector<int> rd, wr;
    for (int id = 0; id < CL_APP_MSG_DEFINE_END; ++id) {
        if (__CLAryRDMethod[id]) rd.push_back(id);
        if (__CLAryWMethod[id]) wr.push_back(id);
    }
    // Together the two lists cover 101 to 110 once each, so a login message has either a reader or
    // a writer.
    EXPECT_EQ(rd, (std::vector<int>{102, 103, 105, 108, 110}));
    EXPECT_EQ(wr, (std::vector<int>{101, 104, 106, 107, 109}));
    // The system ids have no reader: the connection handles them itself.
    for (int id : {10, 11, 20, 21}) EXPECT_EQ(__CGAryRDMethod[id], nullptr);
}

TEST(CatalogIds, BuildingTheTablesTwiceKeepsThem) {
    CGInitNetMsgReaderAndDispatcher();
    CGInitNetMsgWriter();
    CLInitNetMsgReaderAndDispatcher();
    CLInitNetMsgWriter();
    CGIRDMethod** rd = __CGAryRDMethod;
    // Id 101 is a notice, so it has a reader. Keeping this entry as well as the array address also
    // detects a second call that fills the same array with new reader objects.
    CGIRDMethod* first = rd[101];
    CGIWMethod** wr = __CGAryWMethod;
    CLIRDMethod** lrd = __CLAryRDMethod;
    CGInitNetMsgReaderAndDispatcher();
    CGInitNetMsgWriter();
    CLInitNetMsgReaderAndDispatcher();
    EXPECT_EQ(__CGAryRDMethod, rd);
    EXPECT_EQ(__CGAryRDMethod[101], first);
    EXPECT_EQ(__CGAryWMethod, wr);
    EXPECT_EQ(__CLAryRDMethod, lrd);
}

// Under the Itanium C++ ABI a pointer to a virtual member function holds 1 +
// the byte offset of its vtable slot.
template <class F>
long SlotOf(F f) {
    static_assert(sizeof(F) >= sizeof(long), "unexpected member pointer size");
    long v;
    // Copies just the first word of the member pointer, which is where the slot value described
    // above is stored. memcpy reads it without an invalid pointer cast.
    memcpy(&v, &f, sizeof(v));
    return v;
}

TEST(CatalogIds, HandlerSlotsComeInIdOrder) {
    std::vector<long> slots;
    std::vector<int> ids;
// Expands once per incoming message, in catalogue order, so slots[i] and ids[i] describe the same
// handler.
#define IN_MSG(P, Id, Const, Name)                                 \
    slots.push_back(SlotOf(&CGIMsgDispatch::onMsg##Name));         \
    ids.push_back(Const);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    ASSERT_EQ(slots.size(), 304u);
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i] & 1, 1) << "not virtual: " << i;
    // Ids may jump where requests lie between incoming messages, but slots may not. With 8-byte
    // pointers the values run 17, 25, 33 and so on, up to 17 + 303 * 8 = 2441. A handler declared
    // out of order, or another virtual function between two handlers, breaks the step.
    for (size_t i = 1; i < slots.size(); ++i) {
        EXPECT_LT(ids[i - 1], ids[i]);
        EXPECT_EQ(slots[i] - slots[i - 1], static_cast<long>(sizeof(void*))) << "slot " << i;
    }
    // The first handler slot follows the two destructor slots.
    EXPECT_EQ(slots.front(), 1 + 2 * static_cast<long>(sizeof(void*)));
    EXPECT_EQ(SlotOf(&CGIMsgDispatch::onMsgStationListNotice), slots.front());
    EXPECT_EQ(SlotOf(&CGIMsgDispatch::onMsgRechargeDailyGiftGetInfoRes), slots.back());

    // Listed in the expected slot order. With 8-byte pointers the values are 17, 25, 33, 41 and
    // 49.
    long login[] = {SlotOf(&CLIMsgDispatch::onMsgUserLoginRes), SlotOf(&CLIMsgDispatch::onMsgQQUserInfoNotice),
                    SlotOf(&CLIMsgDispatch::onMsgResourceVerRes), SlotOf(&CLIMsgDispatch::onMsgBindWXToOldRes),
                    SlotOf(&CLIMsgDispatch::onMsgCheckWXHaveOldRes)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(login[i], 1 + (2 + i) * static_cast<long>(sizeof(void*))) << i;
}

TEST(CatalogIds, EveryElementHasItsGlobalReaderAndWriter) {
    int n = 0;
// The names are pasted together from prefix and element, so an element without its reader or
// writer object already stops the build. The casts also require each object to derive from its
// catalogue's reader or writer interface.
#define ELEM(P, Name)                                                       \
    EXPECT_NE(dynamic_cast<P##IRDMethod*>(&__##P##RDMethod##Name), nullptr); \
    EXPECT_NE(dynamic_cast<P##IWMethod*>(&__##P##WMethod##Name), nullptr);  \
    ++n;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CatalogEnd.h"
    EXPECT_EQ(n, 104);
    EXPECT_NE(&__CLRDMethodResourceFileListElement, nullptr);
    EXPECT_NE(&__CLRDMethodBindingListElement, nullptr);
    EXPECT_NE(&__CLWMethodResourceFileListElement, nullptr);
    EXPECT_NE(&__CLWMethodBindingListElement, nullptr);
}

TEST(CatalogIds, EveryElementIsCarriedBySomeClass) {
    std::set<std::string> used;
// Both element and message definitions are read with these macros, so an element nested only in
// another element counts as used too. #E records the class name as text, the form that
// ClassCase::cls has.
#define F_LIST(F, E) used.insert(#E);
#define F_EMB(F, E) used.insert(#E);
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    for (const ClassCase& c : msgtest::GameElements()) EXPECT_EQ(used.count(c.cls), 1u) << c.cls;
    // With the loop above, this makes the two sets equal: a field that names a class outside the
    // element table would raise the size beyond 104.
    EXPECT_EQ(used.size(), 104u);
}
