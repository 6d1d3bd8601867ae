#pragma once
// A game connection (SocketGame) to a loopback peer standing in for the game
// server, owned by the root game layer; the peer reads what the client sends
// and answers with frames that the client handles on its next Update.
#include <string>
#include <vector>

#include "DataFixture.h"
#include "TestPeer.h"

class SocketGame;
class CLUserLoginRes;

namespace datatest {

std::string Bytes(const std::vector<unsigned char>& frame);
// Dispatches a frame through the connection's own DispatchMsg, as Update
// does (so players retired by a handler are deleted afterwards).
void DispatchVia(SocketGame& socket, const std::vector<unsigned char>& frame);

class GameConnFixture : public DataFixture {
protected:
    void TearDown() override;
    // A login reply for the peer: player 42, token "tok", check "md5".
    CLUserLoginRes* LoginReply(int userStatus);
    // Creates the connection, hands it to Main and waits until the link is
    // up; the preamble is read off the peer.
    SocketGame* Connect(int userStatus = 1, bool update = true);
    // Sends a frame from the peer and waits until the client queued it.
    void Answer(MsgBean& msg);

    TestPeer peer;
    SocketGame* game = nullptr;
};

}  // namespace datatest
