/*
 * Gives tests a live game connection to a loopback peer and feeds it frames. Connect builds the
 * socket from a login reply that names the peer's port, hands it to main and waits for the link;
 * only then can Answer queue frames from the peer. DispatchVia skips the wire and puts a frame
 * straight into the socket's input stream.
 */
#include "GameConnFixture.h"

#include <cstring>

#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "zel/net/MisPkg_t.h"
#include "zel/net/msg/CLMsgs.h"

namespace datatest {

std::string Bytes(const std::vector<unsigned char>& frame) { return std::string(frame.begin(), frame.end()); }

void DispatchVia(SocketGame& socket, const std::vector<unsigned char>& frame) {
    int size = static_cast<int>(frame.size());
    // Bytes 2 and 3 hold the id, high byte first: 0x12 0x34 gives 0x1234. The frame must have at
    // least four bytes.
    int id = frame[2] << 8 | frame[3];
    MisPkg_t pkg(size, id);
    if (frame.size() > 4) {
        pkg.body = new char[frame.size() - 4];
        memcpy(pkg.body, frame.data() + 4, frame.size() - 4);
    }
    socket.GetInputStream().SetPkg(&pkg);
    MsgBean bean;
    bean.SetID(id);
    bean.SetSize(size);
    socket.DispatchMsg(bean);
    // pkg lives on this call's stack, so the stream must drop its address before the return.
    socket.GetInputStream().SetPkg(nullptr);
}

void GameConnFixture::TearDown() {
    // The player goes first (it holds a reference on its connection), then
    // the root layer closes and releases the connections it owns.
    GamePlayer::ReleaseCurrent();
    GamePlayer::FlushRetired();
    if (main != nullptr) main->SetSocketGame(nullptr);
    game = nullptr;
    DataFixture::TearDown();
}

CLUserLoginRes* GameConnFixture::LoginReply(int userStatus) {
    CLUserLoginRes* res = new CLUserLoginRes();
    res->SetPlayerID(42);
    res->SetUserStatus(static_cast<short>(userStatus));
    res->SetIp("127.0.0.1");
    res->SetPort(static_cast<short>(peer.port()));
    res->SetToken("tok");
    res->SetMd5chk("md5");
    return res;
}

SocketGame* GameConnFixture::Connect(int userStatus, bool update) {
    game = new SocketGame(LoginReply(userStatus));
    game->SetIsSyncTime(false);  // before the first Update: no probes
    main->SetSocketGame(game);
    EXPECT_TRUE(peer.Accept());
    EXPECT_TRUE(WaitFor([&] { return game->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
    if (update) {
        game->Update();
        const std::string preamble =
            "tgw_l7_forward\r\nHost: 127.0.0.1:" + std::to_string(peer.port()) + "\r\n\r\n<policy-file-succeed/>";
        EXPECT_EQ(peer.Read(preamble.size()), preamble);
    }
    return game;
}

void GameConnFixture::Answer(MsgBean& msg) {
    // Taken before the send: read later, the count could already include the new frame and the
    // wait would not succeed.
    int before = game->GetQueueLen();
    ASSERT_TRUE(peer.Send(Bytes(GameFrame(msg))));
    ASSERT_TRUE(WaitFor([&] { return game->GetQueueLen() > before; }));
}

}  // namespace datatest
