// Every class of both catalogues against the test kit's independent
// encoder: incoming messages decode from its frames and reach their handler,
// every truncated frame is dropped, requests and elements encode to the same
// bytes, copies are deep.
#include <gtest/gtest.h>

#include <memory>

#include "CatalogTestKit.h"
#include "base/Log.h"
#include "zel/net/MsgInputStream.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/MisPkg_t.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CLMsgReadWrite.h"

using msgtest::Bytes;
using msgtest::ClassCase;
using msgtest::Gen;
using msgtest::Kind;

namespace {

// The seed decides list lengths and string contents as well as numbers, so several seeds give one
// class bodies of different shapes.
const uint32_t kSeeds[] = {1, 2, 3, 4, 5, 6};

// Encoding, filling and checking each start from a new Gen with the same seed. They agree only if
// they draw the values in the same order, so a changed field order in one of them shows up as a
// difference.
std::vector<unsigned char> Body(const ClassCase& c, uint32_t seed) {
    Gen g(seed);
    Bytes b;
    c.encode(b, g);
    return b.b;
}

struct Catalog {
    const char* name;
    const std::vector<ClassCase>* messages;
    bool game;
};
// The table functions are called during static initialisation. This does not depend on the order
// of the source files, because each table is a function-local static built on its first call.
const Catalog kCatalogs[] = {{"game", &msgtest::GameMessages(), true},
                             {"login", &msgtest::LoginMessages(), false}};

// Dispatches the frame on the catalogue's reader; returns the handler calls
// and runs `seen` on the message inside the handler.
std::vector<std::string> Dispatch(const Catalog& cat, const std::vector<unsigned char>& frame,
                                  std::function<void(MsgBean&)> seen = nullptr) {
    auto hook = [&](MsgBean& m, const char*) {
        // An empty std::function throws when called, and callers that only want the list of calls
        // pass none.
        if (seen) seen(m);
    };
    if (cat.game) {
        // A new recorder for each frame, so the returned list holds the calls of this dispatch
        // alone.
        msgtest::RecordingGameHandlers h;
        h.log.hook = hook;
        msgtest::DispatchGameFrame(frame, h);
        return h.log.classes;
    }
    msgtest::RecordingLoginHandlers h;
    h.log.hook = hook;
    msgtest::DispatchLoginFrame(frame, h);
    return h.log.classes;
}

}  // namespace

TEST(CatalogRoundTrip, EveryIncomingMessageDecodesAndReachesItsHandler) {
    engine::LogCapture quiet;
    int checked = 0;
    for (const Catalog& cat : kCatalogs) {
        for (const ClassCase& c : *cat.messages) {
            if (c.kind == Kind::Req) continue;
            for (uint32_t seed : kSeeds) {
                std::vector<unsigned char> body = Body(c, seed);
                // The list is shared by all checks, so leftovers from an earlier case would be
                // blamed on this one.
                msgtest::Mismatches().clear();
                bool typeOk = false;
                // Values that no message can match, so the comparisons below cannot pass unless
                // the handler has run.
                int size = -1, id = -1;
                // Everything needed from the message is read or copied inside the handler, because
                // the test does not own the object and must not use it after the dispatch.
                auto calls = Dispatch(cat, Bytes::Frame(c.id, body), [&](MsgBean& m) {
                    typeOk = c.isClass(m);
                    size = m.GetSize();
                    id = m.GetID();
                    Gen g(seed);
                    c.check(m, g);
                });
                // Comparing the whole list demands exactly one call and the right handler at once.
                ASSERT_EQ(calls, std::vector<std::string>{c.cls}) << cat.name << " seed " << seed;
                EXPECT_TRUE(typeOk) << c.cls;
                // GetSize() counts the body without the four header bytes.
                EXPECT_EQ(size, static_cast<int>(body.size())) << c.cls << " seed " << seed;
                EXPECT_EQ(id, c.id) << c.cls;
                // The streamed text is evaluated only when the expectation fails, so front() is
                // not called on an empty list.
                EXPECT_TRUE(msgtest::Mismatches().empty())
                    << c.cls << " seed " << seed << ": " << msgtest::Mismatches().front();
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 304 + 5);
}

TEST(CatalogRoundTrip, EveryTruncatedFrameIsDroppedWithoutAHandlerCall) {
    engine::LogCapture capture;
    for (const Catalog& cat : kCatalogs) {
        for (const ClassCase& c : *cat.messages) {
            if (c.kind == Kind::Req) continue;
            for (uint32_t seed : {1u, 2u, 3u}) {
                std::vector<unsigned char> body = Body(c, seed);
                // A body of n bytes gives n cut frames, with 0 to n - 1 bytes left; an empty body
                // gives none. Frame() writes a size that fits the cut body, so the header does not
                // reveal the cut and the reader has to notice it when the fields run out.
                for (size_t len = 0; len < body.size(); ++len) {
                    std::vector<unsigned char> cut(body.begin(), body.begin() + len);
                    auto calls = Dispatch(cat, Bytes::Frame(c.id, cut));
                    ASSERT_TRUE(calls.empty()) << c.cls << " cut to " << len << " of " << body.size();
                }
            }
        }
    }
    // Checked once for the whole run: at least one dropped frame must have been logged with this
    // word.
    EXPECT_TRUE(capture.contains("malformed"));
}

TEST(CatalogRoundTrip, BytesAfterTheLastFieldAreIgnored) {
    engine::LogCapture quiet;
    for (const ClassCase& c : msgtest::GameMessages()) {
        if (c.kind == Kind::Req) continue;
        std::vector<unsigned char> body = Body(c, 9);
        // Two extra bytes that belong to no field. The message must still reach its handler with
        // all its fields intact.
        body.push_back(0xAB);
        body.push_back(0xCD);
        msgtest::Mismatches().clear();
        auto calls = Dispatch(kCatalogs[0], Bytes::Frame(c.id, body), [&](MsgBean& m) {
            Gen g(9);
            c.check(m, g);
        });
        ASSERT_EQ(calls.size(), 1u) << c.cls;
        EXPECT_TRUE(msgtest::Mismatches().empty()) << c.cls;
    }
}

TEST(CatalogRoundTrip, EveryRequestEncodesAsTheIndependentEncoder) {
    // CGWrite and CLWrite need the writer tables, so these are built before the first message is
    // written.
    CGInitNetMsgWriter();
    CLInitNetMsgWriter();
    int checked = 0;
    for (const Catalog& cat : kCatalogs) {
        for (const ClassCase& c : *cat.messages) {
            if (c.kind != Kind::Req) continue;
            for (uint32_t seed : kSeeds) {
                std::unique_ptr<MsgBean> m(c.create());
                Gen g(seed);
                c.fill(*m, g);
                std::vector<unsigned char> expect = Bytes::Frame(c.id, Body(c, seed));
                // The 4 is the frame header, a u16 size and a u16 id, which GetSize() leaves out.
                EXPECT_EQ(m->GetSize() + 4, static_cast<int>(expect.size())) << c.cls;
                MsgOutputStream out;
                int written = cat.game ? CGWrite(out, *m) : CLWrite(out, *m);
                int n = out.flush();
                // The writer's return value must equal the number of bytes that flush() reports,
                // header included.
                EXPECT_EQ(written, n) << c.cls;
                // Compared as hex text, so a failure prints both byte sequences in readable form.
                ASSERT_EQ(msgtest::ToHex(reinterpret_cast<const unsigned char*>(out.GetBuf()), n),
                          msgtest::ToHex(expect.data(), static_cast<int>(expect.size())))
                    << c.cls << " seed " << seed;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 246 + 5);
}

namespace {

// Holds the reader and writer of one element. Either the game pair or the login pair is set and
// the other is null; the tests pick the catalogue by testing the game pointer.
struct ElementRW {
    const char* cls;
    CGIRDMethod* gameReader;
    CGIWMethod* gameWriter;
    CLIRDMethod* loginReader;
    CLIWMethod* loginWriter;
};

std::vector<ElementRW> ElementObjects() {
    std::vector<ElementRW> v;
#define ELEM(P, Name) v.push_back({"CG" #Name, &__CGRDMethod##Name, &__CGWMethod##Name, nullptr, nullptr});
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CatalogEnd.h"
// ELEM is defined anew for the login catalogue, whose elements come from the same file as its
// messages.
#define ELEM(P, Name) v.push_back({"CL" #Name, nullptr, nullptr, &__CLRDMethod##Name, &__CLWMethod##Name});
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    return v;
}

}  // namespace

TEST(CatalogRoundTrip, ElementReadersAndWritersAgreeWithTheEncoder) {
    msgtest::RecordingGameHandlers gh;
    msgtest::RecordingLoginHandlers lh;
    for (const ElementRW& e : ElementObjects()) {
        const ClassCase* c = msgtest::FindCase(e.cls);
        ASSERT_NE(c, nullptr) << e.cls;
        for (uint32_t seed : {1u, 2u, 3u}) {
            std::vector<unsigned char> body = Body(*c, seed);
            // Writer: the fields only, no header.
            std::unique_ptr<MsgBean> m(c->create());
            Gen g(seed);
            c->fill(*m, g);
            EXPECT_EQ(m->GetSize(), static_cast<int>(body.size())) << e.cls;
            MsgOutputStream out;
            // The writer is called directly, not through CGWrite or CLWrite, so the output is
            // compared with the bare body.
            if (e.gameWriter) e.gameWriter->DoW(out, *m);
            else e.loginWriter->DoW(out, *m);
            int n = out.flush();
            ASSERT_EQ(msgtest::ToHex(reinterpret_cast<const unsigned char*>(out.GetBuf()), n),
                      msgtest::ToHex(body.data(), static_cast<int>(body.size())))
                << e.cls;
            // Reader: returns the element, with the frame's id.
            MisPkg_t pkg(static_cast<int>(body.size()) + 4, 333);
            // The package size includes the header, so an empty body still gives size 4. No buffer
            // is attached in that case.
            if (!body.empty()) {
                pkg.body = new char[body.size()];
                memcpy(pkg.body, body.data(), body.size());
            }
            MsgInputStream in;
            in.SetPkg(&pkg);
            MsgBean frame;
            frame.SetID(333);
            frame.SetSize(pkg.size);
            // DoRD hands the new element to the caller, and the unique_ptr deletes it. The
            // handlers are passed because the reader interface asks for them.
            std::unique_ptr<MsgBean> read(e.gameReader ? e.gameReader->DoRD(in, frame, gh)
                                                       : e.loginReader->DoRD(in, frame, lh));
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(c->isClass(*read));
            EXPECT_EQ(read->GetID(), 333);
            EXPECT_FALSE(in.IsFailed());
            msgtest::Mismatches().clear();
            Gen g2(seed);
            c->check(*read, g2);
            EXPECT_TRUE(msgtest::Mismatches().empty()) << e.cls;
        }
    }
    // Reading an element must not dispatch anything: no game handler may have been called in the
    // whole loop.
    EXPECT_TRUE(gh.log.classes.empty());
}

TEST(CatalogRoundTrip, CopiesAreDeepAndOutliveTheOriginal) {
    for (auto* list : {&msgtest::GameMessages(), &msgtest::GameElements(), &msgtest::LoginMessages(),
                       &msgtest::LoginElements()}) {
        for (const ClassCase& c : *list) {
            std::unique_ptr<MsgBean> m(c.create());
            Gen g(4);
            c.fill(*m, g);
            std::unique_ptr<MsgBean> copy(c.copy(*m));
            m.reset();  // the copy must not share anything with the original
            msgtest::Mismatches().clear();
            // The copy is compared with values generated again from seed 4, not with the original,
            // which is already gone here.
            Gen g2(4);
            c.check(*copy, g2);
            EXPECT_TRUE(msgtest::Mismatches().empty()) << c.cls;
        }
    }
}

TEST(CatalogRoundTrip, FreshObjectsAreZeroedAndCarryTheirId) {
    CGInitNetMsgWriter();
    CLInitNetMsgWriter();
    for (auto* list : {&msgtest::GameMessages(), &msgtest::GameElements(), &msgtest::LoginMessages(),
                       &msgtest::LoginElements()}) {
        for (const ClassCase& c : *list) {
            std::unique_ptr<MsgBean> m(c.create());
            // An element has no id of its own and starts at 0; it takes the id of the frame it is
            // read from.
            EXPECT_EQ(m->GetID(), c.kind == Kind::Elem ? 0 : c.id) << c.cls;
            EXPECT_TRUE(m->deleteAfterDispatch);
            if (c.kind == Kind::Res || c.kind == Kind::Notice) continue;  // no writer
            // Every number 0, every string empty, every list count 0: the
            // encoding is all zero bytes, as short as the class can be.
            MsgOutputStream out;
            if (c.kind == Kind::Elem) {
                // Elements are not written through an id, so the writer is looked up by class
                // name.
                for (const ElementRW& e : ElementObjects())
                    if (std::string(e.cls) == c.cls) {
                        if (e.gameWriter) e.gameWriter->DoW(out, *m);
                        else e.loginWriter->DoW(out, *m);
                    }
            } else if (std::string(c.cls).compare(0, 2, "CG") == 0) {
                CGWrite(out, *m);
            } else {
                CLWrite(out, *m);
            }
            int n = out.flush();
            // A request's encoding starts with its size and id, which are not zero, so the zero
            // check begins after these four bytes. An element has no header.
            int skip = c.kind == Kind::Elem ? 0 : 4;
            ASSERT_EQ(n, m->GetSize() + skip) << c.cls;
            for (int i = skip; i < n; ++i) ASSERT_EQ(out.GetBuf()[i], 0) << c.cls << " byte " << i;
        }
    }
}
