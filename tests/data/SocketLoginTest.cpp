// The login connection: the resource-version request and the three branches
// of its reply, the login reply (errors, hand-over to the game connection)
// and the platform profile.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "DataFixture.h"
#include "TestPeer.h"
#include "app/MyDownLoader.h"
#include "app/JniTavi.h"
#include "app/MyGate.h"
#include "app/Preloader.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "data/SocketLogin.h"
#include "util/SoundFactory.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CLMsgs.h"

using datatest::DataFixture;
using datatest::LoginFrame;

namespace {

// The range constructor keeps zero bytes, where building from a C string would stop at the first
// one.
std::string Bytes(const std::vector<unsigned char>& f) { return std::string(f.begin(), f.end()); }

}  // namespace

// The number is build * 100000 + local: build 12 with local 34 gives 1200034. Build 21474 still
// fits an int, as 2147400002 is below 2147483647, while 21475 would need 2147500002. On overflow,
// or when the text is not a number as in "1a", the local number is returned alone.
TEST(SocketLoginVersion, CurVerNumberArithmetic) {
    engine::LogCapture logs;
    struct Case {
        int local;
        const char* build;
        int want;
    };
    const Case cases[] = {
        {34, "12", 1200034}, {0, "1", 100000}, {7, "", 7},          {5, "0", 5},
        {3, "1a", 3},        {2, "21474", 2147400002}, {2, "21475", 2}, {2, "99999999999", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(SocketLogin::CurVerNumber(c.local, c.build), c.want) << c.build;
    // The two messages are looked for once after the loop, so they are not tied to a particular
    // row.
    EXPECT_TRUE(logs.contains("is not a number"));
    EXPECT_TRUE(logs.contains("out of range"));
}

// A login connection against a loopback peer, with a second peer in the role of the game server.
// The version texts and the server address are set before a connection is made, because
// SocketLogin connects as it is constructed.
class LoginConn : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        preloader = Preloader::create();
        // Held here and given back in TearDown, so the preloader lasts for the whole test.
        preloader->retain();
        preloader->SetVersionTexts("1.0", "12", "chan");
        root.WriteDownloaded("ui/x.plist", "x");  // index with resource_version_number 2
        main->SetThirdUid("uid");
        main->SetThirdKey("key");
        main->SetThirdExt("ext");
        MyGate::Shared()->SetLoginServer("127.0.0.1", peer.port());
    }
    void TearDown() override {
        // The player refers to the game connection, so it goes first, then the two connections,
        // and the base fixture last.
        GamePlayer::ReleaseCurrent();
        main->SetSocketGame(nullptr);
        main->SetSocketLogin(nullptr);
        preloader->release();
        MyGate::Purge();
        DataFixture::TearDown();
    }
    // A login connection that is up and has sent its version request.
    void Up(int rcFlag = 0) {
        login = new SocketLogin(rcFlag);
        main->SetSocketLogin(login);
        ASSERT_TRUE(peer.Accept());
        // Accepting on the peer's side does not mean that the client has noticed yet, so its own
        // status is waited for before Update.
        ASSERT_TRUE(WaitFor([&] { return login->GetConnectStatus() == ClientSocket::CS_CONNECTED; }));
        login->Update();
        EXPECT_TRUE(preloader->getHaveConnect());
        const std::string preamble =
            "tgw_l7_forward\r\nHost: 127.0.0.1:" + std::to_string(peer.port()) + "\r\n\r\n<policy-file-succeed/>";
        // The preamble comes before the first frame and has to be read off, or the frame
        // comparison would start in the middle of it.
        EXPECT_EQ(peer.Read(preamble.size()), preamble);
        CLResourceVerReq want;
        // Build 12 and downloaded resource version 2 give 12 * 100000 + 2.
        want.SetCurVerNumber(1200002);
        want.SetUrlTag("chan");
        const std::string frame = Bytes(LoginFrame(want));
        EXPECT_EQ(peer.Read(frame.size()), frame);
    }
    // The peer answers; the client handles it on its next Update.
    void Answer(MsgBean& msg) {
        // The length is taken before sending. Read afterwards, it might already include the
        // message, and the wait for a longer queue would run out.
        int before = login->GetQueueLen();
        ASSERT_TRUE(peer.Send(Bytes(LoginFrame(msg))));
        ASSERT_TRUE(WaitFor([&] { return login->GetQueueLen() > before; }));
        login->Update();
    }

    // The host's native boxes asked for, as "<text>  <code>".
    std::vector<std::string> Boxes() const {
        static const std::string kBox = "xxxx JniTavi_OpenMsgBox:";
        std::vector<std::string> out;
        // The captured log is the record of the boxes: lines with the prefix are picked out and
        // the prefix is cut off. The result covers the whole test so far, not just the time since
        // the last call.
        for (const std::string& line : logs.lines()) {
            if (line.compare(0, kBox.size(), kBox) == 0) out.push_back(line.substr(kBox.size()));
        }
        return out;
    }

    engine::LogCapture logs;
    TestPeer peer;
    TestPeer gamePeer;
    Preloader* preloader = nullptr;
    SocketLogin* login = nullptr;
};

TEST_F(LoginConn, NothingToDownloadGoesStraightToTheLogin) {
    // The flag given to the connection comes back as Rcflag in the login request below.
    Up(1);
    CLResourceVerRes res;
    // The byte count picks the branch: 0 goes on to the login, a positive number such as 5000
    // starts the download, and -1 means the client is outdated.
    res.SetBytes(0);
    Answer(res);
    EXPECT_EQ(main->GetReplaceLoadResCount(), 1);
    CLUserLoginReq want;
    want.SetThirdUserID("uid");
    want.SetThirdKey("key");
    want.SetThirdExt("ext");
    want.SetRcflag(1);
    const std::string frame = Bytes(LoginFrame(want));
    EXPECT_EQ(peer.Read(frame.size()), frame);
    EXPECT_EQ(main->GetMdl()->GetState(), MyDownLoader::DL_IDLE);
}

TEST_F(LoginConn, UpdatedFilesStartTheDownloadAndNoLogin) {
    Up();
    CLResourceVerRes res;
    res.SetBytes(5000);
    // The address is a local one, so the test depends on no outside server. It checks that the
    // download starts, not that it finishes.
    res.SetBaseUrl("http://127.0.0.1:1");
    auto** files = new CLResourceFileListElement*[2];
    files[0] = new CLResourceFileListElement();
    files[0]->SetFilePath("/ui/a.plist");
    files[1] = new CLResourceFileListElement();
    files[1]->SetFilePath("/static_data/StaticGoods.js");
    res.SetPFileList(files);
    res.SetFileListLen(2);
    Answer(res);
    EXPECT_NE(main->GetMdl()->GetState(), MyDownLoader::DL_IDLE) << "the download runs";
    // The reply has to outlive its handling, because the downloader works through its file list
    // afterwards.
    ASSERT_NE(main->GetMdl()->GetReply(), nullptr) << "the reply is kept by the downloader";
    EXPECT_EQ(main->GetMdl()->GetReply()->GetFileListLen(), 2);
    EXPECT_EQ(main->GetReplaceLoadResCount(), 0);
    EXPECT_EQ(peer.ReadAvailable(50), "");
}

TEST_F(LoginConn, AnOutdatedClientIsToldAndSendsNoLogin) {
    Up();
    CLResourceVerRes res;
    res.SetBytes(-1);
    Answer(res);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"非常抱歉，游戏版本已过期，无法进入游戏！请更新游戏版本！  -3"});
    EXPECT_EQ(main->GetReplaceLoadResCount(), 0);
    EXPECT_EQ(peer.ReadAvailable(50), "");
}

TEST_F(LoginConn, LoginErrorsAndTheSuccessfulHandOver) {
    Up();
    CLUserLoginRes busy;
    busy.SetErrorCode(100);
    busy.SetThirdMsg("busy");
    Answer(busy);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"登录失败，请稍候再试！  -1"});
    EXPECT_EQ(JniTavi_GetReTryFlag(), JniTavi_ReTryFlag_Relogin) << "the box's retry logs in again";
    EXPECT_TRUE(logs.contains("ec:100, em:busy"));

    CLUserLoginRes other;
    other.SetErrorCode(101);
    Answer(other);
    // Still one box in total, the one from code 100, since Boxes counts from the start of the
    // test.
    EXPECT_EQ(Boxes().size(), 1u) << "other codes show nothing";
    EXPECT_EQ(main->GetSocketGame(), nullptr);
    EXPECT_TRUE(box()->GetStack().empty());

    // A distinctive id is set before the successful login, so that the search of the log at the
    // end cannot match some other text.
    main->SetThirdUid("secret-platform-id");
    CLUserLoginRes ok;
    ok.SetPlayerID(42);
    ok.SetUserStatus(1);
    ok.SetIp("127.0.0.1");
    // The message field is a signed short, so a port above 32767 travels as a negative number:
    // 50000 becomes -15536. The accept at the end shows that the client turns it back into the
    // right port.
    ok.SetPort(static_cast<short>(gamePeer.port()));
    ok.SetToken("tok");
    Answer(ok);
    SocketGame* game = main->GetSocketGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetLoginRes(), nullptr) << "the reply is kept by the game connection";
    EXPECT_EQ(game->GetLoginRes()->GetPlayerID(), 42);
    EXPECT_EQ(game->GetLoginRes()->GetToken(), "tok");
    // Closing, or already closed once its network thread has ended.
    const int loginStatus = login->GetConnectStatus();
    EXPECT_TRUE(loginStatus == ClientSocket::CS_CLOSING || loginStatus == ClientSocket::CS_CLOSED)
        << "the login connection is closed, status " << loginStatus;
    EXPECT_TRUE(gamePeer.Accept());
    EXPECT_FALSE(logs.contains("secret-platform-id")) << "the platform user id stays out of the log";
}

// Two notices are sent so that the test covers replacement as well as storage: the later profile
// wins.
TEST_F(LoginConn, TheProfileNoticeIsKeptByMain) {
    Up();
    CLQQUserInfoNotice first;
    first.SetNickname("甲");
    Answer(first);
    CLQQUserInfoNotice second;
    second.SetNickname("乙");
    Answer(second);
    ASSERT_NE(main->GetQquin(), nullptr);
    EXPECT_EQ(main->GetQquin()->GetNickname(), "乙");
}

TEST_F(LoginConn, WithoutAKnownServerTheConnectionFailsAtOnce) {
    MyGate::Shared()->SetLoginServer("", 0);
    login = new SocketLogin(0);
    main->SetSocketLogin(login);
    // The status is already failed when the constructor returns, so there is nothing to wait for.
    EXPECT_EQ(login->GetConnectStatus(), ClientSocket::CS_FAILED);
    main->ReleaseClosedLogin();
    EXPECT_EQ(main->GetSocketLogin(), nullptr);
}

TEST_F(LoginConn, MainsUpdateTicksTheSoundsWhileShown) {
    SoundFactory* sounds = SoundFactory::SharedSoundFactory();
    ASSERT_NE(sounds, nullptr);
    // The clock is compared with this reading and not with zero, as the sound factory is shared
    // and may have run before.
    const float before = sounds->GetClock();
    main->setVisible(false);
    main->update(0.5f);
    EXPECT_FLOAT_EQ(sounds->GetClock(), before) << "a hidden Main ticks nothing";
    main->setVisible(true);
    main->update(0.5f);
    EXPECT_FLOAT_EQ(sounds->GetClock(), before + 0.5f);
}

TEST_F(LoginConn, MainsUpdateReportsAFailedLoginConnectionWithTheRetryBox) {
    MyGate::Shared()->SetLoginServer("", 0);
    login = new SocketLogin(0);
    main->SetSocketLogin(login);
    main->setVisible(false);
    main->update(0.03f);
    // The failed connection stays in place while Main is hidden, so the report is put off and not
    // lost: the first visible update releases it and asks for the box.
    EXPECT_EQ(main->GetSocketLogin(), login) << "a hidden Main pumps nothing";
    main->setVisible(true);
    main->update(0.03f);
    EXPECT_EQ(main->GetSocketLogin(), nullptr);
    EXPECT_FALSE(preloader->getHaveConnect());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"连接服务器失败！请检查网络。  -1"});
}

TEST_F(LoginConn, MainsUpdatePumpsBothConnectionsAndReleasesThemOnceDown) {
    Up();
    // Drives both connections through Main's update, as the running game does, instead of calling
    // Update on the login directly. An update comes before each check, so at least one frame runs.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        return WaitFor([&] {
            main->update(0.03f);
            return done();
        });
    };
    CLResourceVerRes current;
    current.SetBytes(0);
    ASSERT_TRUE(peer.Send(Bytes(LoginFrame(current))));
    ASSERT_TRUE(pumpUntil([&] { return main->GetReplaceLoadResCount() == 1; }));

    CLUserLoginRes ok;
    ok.SetPlayerID(42);
    ok.SetUserStatus(1);
    ok.SetIp("127.0.0.1");
    ok.SetPort(static_cast<short>(gamePeer.port()));
    ok.SetToken("tok");
    ASSERT_TRUE(peer.Send(Bytes(LoginFrame(ok))));
    ASSERT_TRUE(pumpUntil([&] { return main->GetSocketGame() != nullptr; }));
    ASSERT_TRUE(gamePeer.Accept());
    // The closed login connection goes on a later frame, without a box.
    ASSERT_TRUE(pumpUntil([&] { return main->GetSocketLogin() == nullptr; }));
    // Main has released the connection, so the fixture's pointer would dangle.
    login = nullptr;
    EXPECT_FALSE(preloader->getHaveConnect());
    EXPECT_TRUE(Boxes().empty());

    // The game server drops the link: the connection is released.
    SocketGame* game = main->GetSocketGame();
    // An extra reference keeps the connection alive after Main drops it, so that its final status
    // can still be read. The release further down balances it.
    game->retain();
    gamePeer.CloseClient();
    ASSERT_TRUE(pumpUntil([&] { return main->GetSocketGame() == nullptr; }));
    EXPECT_EQ(game->GetConnectStatus(), ClientSocket::CS_FAILED);
    game->release();
    // Losing the game connection asks for no native box, unlike a failed login connection.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LoginConn, MainAsksForTheResourceVersionAgain) {
    Up();
    main->SendCheckResVer();
    // The request is looked for on the wire after an Update, as with the first one in Up.
    login->Update();
    CLResourceVerReq want;
    want.SetCurVerNumber(1200002);
    want.SetUrlTag("chan");
    const std::string frame = Bytes(LoginFrame(want));
    EXPECT_EQ(peer.Read(frame.size()), frame) << "the same request as the connection's first";
    main->reqBindWXToOld(7, "123456");  // the login connection sends nothing for it
    main->SetSocketLogin(nullptr);
    // Has to return quietly without a login connection; the test ends here, so a crash is what it
    // would catch.
    main->SendCheckResVer();  // no login connection: nothing
}
