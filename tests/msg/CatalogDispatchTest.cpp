// Dropping frames the catalogue cannot decode, ownership of dispatched
// messages, the writer's limits, and the two dispatch connection classes.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "CatalogTestKit.h"
#include "base/Log.h"
#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/msg/CGMsgDispatchSocket.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CLMsgDispatchSocket.h"
#include "zel/net/msg/CLMsgReadWrite.h"

using msgtest::Bytes;
using msgtest::Hex;

TEST(CatalogDispatch, FramesWithoutAReaderAreDropped) {
    engine::LogCapture capture;
    msgtest::RecordingGameHandlers game;
    for (int id : {0, 10, 11, 20, 21, 99, 100, 105, 110, 650 - 1, 651, 700, 65535}) {
        if (id == 649) continue;  // 649 is a request: covered by 105 and 110
        msgtest::DispatchGameFrame(Bytes::Frame(id, {0, 0, 0, 0, 0, 0, 0, 0}), game);
    }
    EXPECT_TRUE(game.log.classes.empty());
    EXPECT_TRUE(capture.contains("no reader for id 700"));
    msgtest::RecordingLoginHandlers login;
    for (int id : {101, 104, 106, 107, 109, 111, 141, 0})
        msgtest::DispatchLoginFrame(Bytes::Frame(id, {0, 0, 0, 0, 0, 0, 0, 0}), login);
    EXPECT_TRUE(login.log.classes.empty());
}

TEST(CatalogDispatch, ListCountBeyondTheFrameIsDroppedBeforeAllocating) {
    engine::LogCapture capture;
    msgtest::RecordingGameHandlers h;
    // 65535 station elements announced, 7 bytes present.
    msgtest::DispatchGameFrame(Hex("00 0D 00 65 FF FF 00 01 00 02 03 00 04"), h);
    // A list inside an element whose count runs past the end.
    msgtest::DispatchGameFrame(Hex("00 09 01 B1 00 01 01 00 09"), h);  // saved routes
    EXPECT_TRUE(h.log.classes.empty());
    EXPECT_TRUE(capture.contains("malformed"));
    // Two of three elements complete: the half-read message is deleted
    // with the elements read so far (checked by the leak sanitizer).
    msgtest::DispatchGameFrame(Hex("00 16 00 65 00 03 00 01 00 01 01 00 01 00 02 00 02 02 00 02 00 03"), h);
    EXPECT_TRUE(h.log.classes.empty());
}

TEST(CatalogDispatch, AKeptMessageOutlivesItsDispatch) {
    msgtest::RecordingGameHandlers h;
    CGStationListNotice* kept = nullptr;
    h.log.hook = [&](MsgBean& m, const char*) {
        m.deleteAfterDispatch = false;
        kept = dynamic_cast<CGStationListNotice*>(&m);
    };
    msgtest::DispatchGameFrame(Hex("00 0D 00 65 00 01 00 07 00 02 01 00 09"), h);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->GetStationListLen(), 1);
    EXPECT_EQ(kept->GetPStationList()[0]->GetStationID(), 7);
    delete kept;
}

// A decoded list holds its elements in one block; a handler keeps an element
// past the message by taking it (a heap object of its own) or by copying it,
// and checked by the address sanitizer, nothing it keeps points into the
// freed message.
TEST(CatalogDispatch, AHandlerMayTakeTheElementsOver) {
    msgtest::RecordingGameHandlers h;
    std::vector<std::unique_ptr<CGStationListElement>> taken;
    h.log.hook = [&](MsgBean& m, const char*) {
        auto& n = dynamic_cast<CGStationListNotice&>(m);
        for (int i = 0; i < n.GetStationListLen(); ++i) taken.push_back(n.TakeStationList(i));
        // Outside the list there is nothing to take.
        EXPECT_EQ(n.TakeStationList(n.GetStationListLen()), nullptr);
        EXPECT_EQ(n.TakeStationList(-1), nullptr);
    };
    msgtest::DispatchGameFrame(Hex("00 14 00 65 00 02 00 07 00 02 01 00 09 00 08 00 03 00 00 0A"), h);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->GetStationID(), 7);
    EXPECT_EQ(taken[1]->GetStationID(), 8);
    EXPECT_EQ(taken[1]->GetLevel(), 3);
    EXPECT_EQ(taken[1]->GetTransitNum(), 10);
    EXPECT_EQ(taken[1]->GetID(), GC_STATION_LIST_NOTICE);

    // A copy is as good: the element of a copied message is a heap object too.
    std::unique_ptr<CGStationListNotice> copy;
    h.log.hook = [&](MsgBean& m, const char*) {
        copy.reset(new CGStationListNotice(dynamic_cast<CGStationListNotice&>(m)));
    };
    msgtest::DispatchGameFrame(Hex("00 0D 00 65 00 01 00 07 00 02 01 00 09"), h);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetStationListLen(), 1);
    EXPECT_EQ(copy->GetPStationList()[0]->GetStationID(), 7);
    EXPECT_EQ(copy->TakeStationList(0)->GetTransitNum(), 9);
}

// A kept message may drop elements from its list: the later ones move up.
TEST(CatalogDispatch, AKeptListLosesOneElement) {
    msgtest::RecordingGameHandlers h;
    std::unique_ptr<CGStationListNotice> kept;
    h.log.hook = [&](MsgBean& m, const char*) {
        m.deleteAfterDispatch = false;
        kept.reset(dynamic_cast<CGStationListNotice*>(&m));
    };
    msgtest::DispatchGameFrame(
        Hex("00 1B 00 65 00 03 00 07 00 02 01 00 09 00 08 00 03 00 00 0A 00 09 00 04 00 00 0B"), h);
    ASSERT_NE(kept, nullptr);
    kept->EraseStationList(0);
    kept->EraseStationList(5);  // outside: nothing happens
    ASSERT_EQ(kept->GetStationListLen(), 2);
    EXPECT_EQ(kept->GetPStationList()[0]->GetStationID(), 8);
    EXPECT_EQ(kept->GetPStationList()[1]->GetStationID(), 9);
    // Moved: the new message has the elements, the old one none.
    CGStationListNotice moved(std::move(*kept));
    EXPECT_EQ(kept->GetStationListLen(), 0);
    EXPECT_EQ(moved.GetPStationList()[1]->GetLevel(), 4);
}

// A client-built list (elements from new) may be set on a message whose list
// was decoded; the message then frees both.
TEST(CatalogDispatch, AnArrayOfItsOwnReplacesADecodedList) {
    msgtest::RecordingGameHandlers h;
    h.log.hook = [&](MsgBean& m, const char*) {
        auto& n = dynamic_cast<CGStationListNotice&>(m);
        auto** list = new CGStationListElement*[2];
        list[0] = new CGStationListElement;
        list[0]->SetStationID(3);
        list[1] = n.GetPStationList()[0];  // one of the block's own, still the block's
        n.SetPStationList(list);
        n.SetStationListLen(2);
        EXPECT_EQ(n.GetPStationList()[1]->GetStationID(), 7);
    };
    msgtest::DispatchGameFrame(Hex("00 0D 00 65 00 01 00 07 00 02 01 00 09"), h);
    EXPECT_EQ(h.log.classes.size(), 1u);
}

namespace {

int WriteGame(MsgBean& m, std::string* hex = nullptr) {
    CGInitNetMsgWriter();
    MsgOutputStream out;
    int written = CGWrite(out, m);
    int n = out.flush();
    EXPECT_EQ(written, n);
    if (hex) *hex = msgtest::ToHex(reinterpret_cast<const unsigned char*>(out.GetBuf()), n);
    return n;
}

}  // namespace

TEST(CatalogDispatch, RequestsThatCannotBeEncodedAreNotWritten) {
    engine::LogCapture capture;
    // The largest frame: 65535 bytes in all.
    CGSendChatReq chat;
    chat.SetContent(std::string(65535 - 4 - 7, 'x'));
    EXPECT_EQ(WriteGame(chat), 65535);
    chat.SetContent(std::string(65535 - 4 - 7 + 1, 'x'));
    EXPECT_EQ(WriteGame(chat), 0);
    chat.SetContent(std::string(70000, 'x'));
    EXPECT_EQ(WriteGame(chat), 0);
    EXPECT_TRUE(capture.contains("cannot be encoded"));

    struct Row {
        const char* what;
        int len;
        bool withArray;
        bool nullEntry;
    } rows[] = {
        {"negative count", -1, true, false},
        {"count without an array", 2, false, false},
        {"a missing element", 2, true, true},
        {"more than 65535 elements", 65536, true, false},
    };
    for (const Row& r : rows) {
        CGGjStartAllReq req;
        int n = r.len > 0 ? r.len : 1;
        CGGjStartAllListElement** a = new CGGjStartAllListElement*[n]();
        for (int i = 0; i < n; ++i)
            if (!(r.nullEntry && i == 1)) a[i] = new CGGjStartAllListElement;
        if (r.withArray) {
            req.SetPList(a);
        } else {
            for (int i = 0; i < n; ++i) delete a[i];
            delete[] a;
        }
        req.SetListLen(r.len);
        EXPECT_EQ(WriteGame(req), 0) << r.what;
        EXPECT_GE(req.GetSize(), 2) << r.what;  // sizing does not crash either
        if (!r.withArray) req.SetListLen(0);
        if (r.len < 0) {  // leave the array to the destructor with a sane count
            req.SetListLen(1);
        }
    }
}

TEST(CatalogDispatch, WriteNeedsTheWriterOfTheMessagesOwnClass) {
    engine::LogCapture capture;
    CGDirectArrivalRes response;  // a response: no writer
    EXPECT_EQ(WriteGame(response), 0);
    MsgBean impostor;  // the id of a request, but not its class
    impostor.SetID(CG_GOODS_LIST_REQ);
    EXPECT_EQ(WriteGame(impostor), 0);
    MsgBean outside;
    outside.SetID(5000);
    EXPECT_EQ(WriteGame(outside), 0);
    CGPostADReq ok;
    ok.SetStationID(3);
    std::string hex;
    EXPECT_EQ(WriteGame(ok, &hex), 6);
    EXPECT_EQ(hex, "00 06 00 72 00 03");
}

TEST(CatalogDispatch, EmbeddedElementsMustBeSetToWrite) {
    engine::LogCapture capture;
    CGInitNetMsgWriter();
    CGAddItemPartNotice notice;  // an incoming class, written here through its codec
    EXPECT_EQ(notice.GetSize(), 0);
    notice.SetPItemElement(new CGItemListElement);
    EXPECT_EQ(notice.GetSize(), 14);
    notice.SetPItemPart(new CGItemListElementPart);
    EXPECT_EQ(notice.GetSize(), 18);
}

// ---- The dispatch connection classes ----

namespace {

std::unique_ptr<MisPkg_t> Pkg(const std::vector<unsigned char>& frame) {
    std::unique_ptr<MisPkg_t> pkg(new MisPkg_t(static_cast<int>(frame.size()), frame[2] << 8 | frame[3]));
    if (frame.size() > 4) {
        pkg->body = new char[frame.size() - 4];
        memcpy(pkg->body, frame.data() + 4, frame.size() - 4);
    }
    return pkg;
}

template <class S, class H>
void Dispatch(S& socket, H* handlers, const std::vector<unsigned char>& frame) {
    socket.SetPImd(handlers);
    auto pkg = Pkg(frame);
    socket.GetInputStream().SetPkg(pkg.get());
    MsgBean bean;
    bean.SetID(pkg->id);
    bean.SetSize(pkg->size);
    socket.DispatchMsg(bean);
    socket.GetInputStream().SetPkg(nullptr);
}

}  // namespace

TEST(CatalogDispatch, SocketsDecodeWithTheirOwnCatalogue) {
    engine::LogCapture capture;
    CGInitNetMsgReaderAndDispatcher();
    CLInitNetMsgReaderAndDispatcher();
    CGMsgDispatchSocket* game = new CGMsgDispatchSocket;
    CLMsgDispatchSocket* login = new CLMsgDispatchSocket;
    EXPECT_EQ(game->GetPImd(), nullptr);
    EXPECT_EQ(login->GetPImd(), nullptr);
    std::vector<unsigned char> frame102 = Hex("00 08 00 66 00 05 00 00");
    Dispatch<CGMsgDispatchSocket, CGIMsgDispatch>(*game, nullptr, frame102);  // no handlers: dropped
    EXPECT_TRUE(capture.contains("no handlers set"));

    msgtest::RecordingGameHandlers gh;
    msgtest::RecordingLoginHandlers lh;
    Dispatch(*game, &gh, frame102);
    EXPECT_EQ(game->GetPImd(), &gh);
    EXPECT_EQ(gh.log.classes, std::vector<std::string>{"CGStationFixListNotice"});
    // The same id on the login connection is the (malformed, too short) login answer.
    Dispatch(*login, &lh, frame102);
    EXPECT_TRUE(lh.log.classes.empty());
    Dispatch(*login, &lh, Hex("00 0A 00 6C 00 00 00 01 00 00"));  // 108: i32 Res... and 2 extra bytes
    EXPECT_EQ(lh.log.classes, std::vector<std::string>{"CLBindWXToOldRes"});

    // Writing goes into the connection's output stream.
    CGInitNetMsgWriter();
    CLInitNetMsgWriter();
    CGPostADReq ad;
    ad.SetStationID(3);
    game->WriteMsg(ad);
    CLResourceVerReq ver;
    ver.SetCurVerNumber(300);
    login->WriteMsg(ver);
    EXPECT_EQ(game->GetOutputStream().flush(), 6);
    EXPECT_EQ(login->GetOutputStream().flush(), 10);
    EXPECT_EQ(msgtest::ToHex(reinterpret_cast<const unsigned char*>(login->GetOutputStream().GetBuf()), 10),
              "00 0A 00 68 00 00 01 2C 00 00");
    game->release();
    login->release();
}

namespace {

// A one-connection loopback server on 127.0.0.1.
class LoopbackServer {
public:
    LoopbackServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(listen_, 1);
    }
    ~LoopbackServer() {
        if (peer_ >= 0) close(peer_);
        close(listen_);
    }
    unsigned short port() const { return port_; }
    bool Accept() {
        timeval tv{5, 0};
        setsockopt(listen_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        peer_ = accept(listen_, nullptr, nullptr);
        if (peer_ >= 0) setsockopt(peer_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        return peer_ >= 0;
    }
    void Send(const std::vector<unsigned char>& bytes) { (void)!write(peer_, bytes.data(), bytes.size()); }
    // Reads until what arrived ends with `tail` (or 5 s pass).
    std::vector<unsigned char> ReadUntil(const std::vector<unsigned char>& tail) {
        std::vector<unsigned char> got;
        unsigned char buf[512];
        while (got.size() < tail.size() || !std::equal(tail.begin(), tail.end(), got.end() - tail.size())) {
            ssize_t r = read(peer_, buf, sizeof(buf));
            if (r <= 0) break;
            got.insert(got.end(), buf, buf + r);
        }
        return got;
    }

private:
    int listen_ = -1;
    int peer_ = -1;
    unsigned short port_ = 0;
};

}  // namespace

TEST(CatalogDispatch, AFrameFromTheServerReachesItsHandlerThroughUpdate) {
    engine::LogCapture quiet;
    CGInitNetMsgReaderAndDispatcher();
    CGInitNetMsgWriter();
    LoopbackServer server;
    msgtest::RecordingGameHandlers handlers;
    CGMsgDispatchSocket* socket = new CGMsgDispatchSocket;
    socket->SetPImd(&handlers);
    socket->SetIsSyncTime(false);
    socket->retain();  // the network thread's reference
    ASSERT_EQ(socket->Connect("127.0.0.1", server.port()), 0);
    ASSERT_TRUE(server.Accept());
    server.Send(Hex("00 0D 00 65 00 01 00 07 00 02 01 00 09"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (handlers.log.classes.empty() && std::chrono::steady_clock::now() < deadline) {
        socket->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(handlers.log.classes, std::vector<std::string>{"CGStationListNotice"});

    // A request goes out behind the preamble.
    CGPostADReq ad;
    ad.SetStationID(3);
    socket->SendMsg(&ad);
    std::vector<unsigned char> frame = Hex("00 06 00 72 00 03");
    std::vector<unsigned char> sent = server.ReadUntil(frame);
    ASSERT_GE(sent.size(), frame.size());
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), sent.end() - frame.size()));
    std::string text(sent.begin(), sent.end());
    EXPECT_EQ(text.find("tgw_l7_forward"), 0u);
    socket->Close();
    socket->release();
}
