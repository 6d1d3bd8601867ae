/*
 * Drives the avatar control and the endless background strips with generated one-colour frames, so
 * a pixel or a frame name tells which picture is on show. The avatar tests load heads by id, from
 * user data, for robots, and over HTTP from a small server started on the local machine, which
 * serves a scratch folder. Fetched pictures arrive on another thread, so those tests sleep and
 * step the scene in turn until the head changes. The strip tests move time on by fixed steps and
 * compare positions with speed times time.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ControlFixture.h"
#include "TempDir.h"
#include "base/Log.h"
#include "sprites/Image.h"
#include "sprites/Sprite.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/TscAni.h"

namespace {

class AvatarTest : public ControlFixture {
protected:
    // The frames are registered before the avatar exists, so its first lookup can find them. Head
    // frame i is filled with the grey level i, which lets HeadNumber read the number back from a
    // pixel. The alias label is a separate child of the root, and the avatar writes names into it
    // through SetAliasLabel.
    void SetUp() override {
        ControlFixture::SetUp();
        AddSolidFrame("man.jpg", 30, 20, 0, 0, 255);
        AddSolidFrame("woman.jpg", 30, 20, 255, 0, 255);
        for (int i = 1; i <= 23; ++i) AddSolidFrame("sj_" + std::to_string(i) + ".jpg", 100, 100, i, i, i);
        avatar = AvatarLoader::create();
        main->addChild(avatar);
        alias = MyLabelTTF::create("", FN_HEITI, 20);
        main->addChild(alias);
        avatar->SetAliasLabel(alias);
    }
    static std::string HeadFrame(AvatarLoader* a) { return a->GetHead() != nullptr ? a->GetHead()->getFrameName() : ""; }
    // The head number drawn: the frames are grey levels of their number.
    static int HeadNumber(AvatarLoader* a) {
        // The caller must make sure a head exists, since it is used unchecked. The first byte is
        // enough because red, green and blue are equal, and -1 stands for a texture without pixel
        // data.
        engine::Texture2D* t = a->GetHead()->getTexture();
        return t != nullptr && t->getData() != nullptr ? t->getData()[0] : -1;
    }

    AvatarLoader* avatar = nullptr;
    MyLabelTTF* alias = nullptr;
};

TEST_F(AvatarTest, HeadNumbersStayInRange) {
    struct Case {
        // The number is the id modulo 23, plus 1: 46 gives 0 + 1 = 1 and 45 gives 22 + 1 = 23.
        // Negative ids wrap upwards, so -1 counts as 22 and gives 23, where the plain % of C++
        // would leave -1. INT32_MIN has no positive counterpart in an int, so its row takes the
        // value from HeadNumberFor and the range is checked after the loop.
        int id, head;
    } cases[] = {{46, 1}, {45, 23}, {22, 23}, {0, 1}, {-1, 23}, {INT32_MIN, AvatarLoader::HeadNumberFor(INT32_MIN)}};
    for (const Case& c : cases) {
        avatar->ShowDefault(c.id);
        EXPECT_EQ(HeadNumber(avatar), c.head) << c.id;
    }
    int minHead = AvatarLoader::HeadNumberFor(INT32_MIN);
    EXPECT_GE(minHead, 1);
    EXPECT_LE(minHead, 23);
}

TEST_F(AvatarTest, LoadShowsBadgeAliasAndNoLoadingIcon) {
    avatar->Scale2(80, 80);
    TaviUserInfo_t info;
    info.name = "小明";
    // Level 0 means no badge at all, though the name still reaches the alias label.
    info.level = 0;
    avatar->DoLoad(7, info);
    EXPECT_EQ(avatar->GetGenderIcon(), nullptr);
    EXPECT_EQ(avatar->GetLoadingIcon(), nullptr);
    EXPECT_STREQ(alias->GetString(), "小明");
    // The head frames are 100 wide, so fitting one into 80 gives a scale of 80 / 100 = 0.8.
    EXPECT_FLOAT_EQ(avatar->GetHeadContainer()->getScaleX(), 0.8f);
    info.level = 12;
    info.gender = 1;
    avatar->DoLoad(7, info);
    ASSERT_NE(avatar->GetGenderIcon(), nullptr);
    EXPECT_EQ(avatar->GetGenderIcon()->getFrameName(), "woman.jpg");
    EXPECT_STREQ(avatar->GetLevelLabel()->GetString(), "12");
    EXPECT_EQ(avatar->GetGenderIcon()->getPosition(), engine::Vec2(-24, 31));
    info.level = 13;
    info.gender = 0;
    avatar->DoLoad(7, info);
    // The badge keeps the frame it was made with: this load has gender 0, yet the picture stays
    // and the level text alone moves on to 13.
    EXPECT_EQ(avatar->GetGenderIcon()->getFrameName(), "woman.jpg");
    EXPECT_STREQ(avatar->GetLevelLabel()->GetString(), "13");
}

TEST_F(AvatarTest, RobotsAndTheDefaultAlias) {
    EXPECT_EQ(avatar->GetAlias(), "快速进入玩家");
    avatar->LoadRobotLadderHead(3, 4);
    int head = HeadNumber(avatar);
    std::string name = alias->GetString();
    // The same pair of arguments must give the same head and name again, so a robot looks alike
    // wherever it is drawn.
    avatar->LoadRobotLadderHead(3, 4);
    EXPECT_EQ(HeadNumber(avatar), head);
    EXPECT_EQ(name, alias->GetString());
    EXPECT_FALSE(name.empty());
}

// Serves one folder over HTTP on the loopback address for as long as the object lives. The
// constructor returns once the server answers or the waiting time is used up.
class LocalHttpServer {
public:
    explicit LocalHttpServer(const std::string& dir) {
        port_ = FreePort();
        // With exec, Python takes the place of the background shell, so the pid echoed is that of
        // the server itself and the destructor can end it. Its output goes to /dev/null, so it
        // does not hold the pipe that is read here.
        std::string cmd = "cd '" + dir + "' && exec python3 -m http.server " + std::to_string(port_) +
                          " --bind 127.0.0.1 >/dev/null 2>&1 & echo $!";
        FILE* p = popen(cmd.c_str(), "r");
        if (p != nullptr) {
            if (fscanf(p, "%d", &pid_) != 1) pid_ = -1;
            pclose(p);
        }
        // Wait until the server accepts connections (a loaded machine may take seconds).
        for (int i = 0; i < 200 && !Accepts(); ++i) usleep(50000);
    }
    ~LocalHttpServer() {
        // The guard matters because kill with -1 or 0 would signal a whole set of processes and
        // not just one.
        if (pid_ > 0) {
            std::string cmd = "kill " + std::to_string(pid_);
            if (system(cmd.c_str()) != 0) {
            }
        }
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + path; }

private:
    // A port the kernel hands out, so parallel test programs never share one.
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 20000 + static_cast<int>(getpid() % 20000);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // Used when bind or getsockname fails. It lies between 20000 and 39999: pid 45678 gives
        // 20000 + 5678 = 25678.
        int port = 20000 + static_cast<int>(getpid() % 20000);
        // The port in addr is still 0, which asks the kernel to choose one. getsockname then tells
        // which it was, and the socket is closed so that the server can take the port.
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        close(fd);
        return port;
    }
    bool Accepts() const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(fd);
        return ok;
    }
    int port_ = 0;
    int pid_ = -1;
};

TEST_F(AvatarTest, PictureFetchedOverHttpAndAFailedOne) {
    TempDir scratch("avatar");
    ASSERT_FALSE(scratch.path().empty());
    const char* dir = scratch.path().c_str();
    std::vector<uint8_t> px(16 * 16 * 4, 200);
    engine::Image* img = engine::Image::create();
    ASSERT_TRUE(img->initWithRawData(px.data(), 16, 16));
    std::vector<uint8_t> png = img->encodePng();
    // Both streams are temporaries, so each file is flushed and closed at the end of its
    // statement, before the server starts.
    std::ofstream(std::string(dir) + "/head.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                         static_cast<std::streamsize>(png.size()));
    std::ofstream(std::string(dir) + "/broken.png") << "not a picture";
    // Declared after the scratch folder, so it is destroyed first and the server is stopped before
    // the folder object goes.
    LocalHttpServer server(dir);

    avatar->Scale2(80, 80);
    avatar->HttpGetImg(server.Url("head.png"));
    // Fetches run on the loader's thread; a loaded machine may take seconds.
    for (int i = 0; i < 1000 && avatar->GetHead() == nullptr; ++i) {
        usleep(10000);
        Step();
    }
    ASSERT_NE(avatar->GetHead(), nullptr);
    EXPECT_EQ(avatar->GetHead()->getContentSize(), engine::Size(16, 16));
    // The scale follows the fetched picture's size: 80 / 16 = 5.
    EXPECT_FLOAT_EQ(avatar->GetHeadContainer()->getScaleX(), 5.f);

    // Capturing starts after the good fetch, so the message looked for below must come from the
    // failing ones.
    engine::LogCapture log;
    // One path has no file behind it, the other delivers bytes that cannot be decoded. Both must
    // end with the default head of id 45, which is 23.
    for (const char* path : {"missing.png", "broken.png"}) {
        AvatarLoader* other = AvatarLoader::create();
        main->addChild(other);
        TaviUserInfo_t info;
        other->DoLoad(45, info);
        other->HttpGetImg(server.Url(path));
        engine::Sprite* before = other->GetHead();
        for (int i = 0; i < 1000 && other->GetHead() == before; ++i) {
            usleep(10000);
            Step();
        }
        EXPECT_EQ(HeadNumber(other), 23) << path;
    }
    EXPECT_TRUE(log.contains("response failed"));
    std::string rm = std::string("rm -rf ") + dir;
    EXPECT_EQ(system(rm.c_str()), 0);
}

// ---- endless strips ----------------------------------------------------------------

class StripTest : public ControlFixture {};

TEST_F(StripTest, StripsScrollAndSwap) {
    AddSolidFrame("bg.png", 100, 10, 1, 2, 3);
    TscAni* ani = TscAni::create("bg.png");
    ani->SetSpeed(50);
    main->addChild(ani);
    engine::Node* first = ani->GetStrip(0);
    EXPECT_EQ(ani->GetStrip(1)->getPositionX(), -100.f);
    EXPECT_EQ(ani->GetStrip(2)->getPositionX(), 100.f);
    // 20 steps of 0.05 s at speed 50 move each strip by 50. The tolerance of 1 covers the summed
    // float steps.
    for (int i = 0; i < 20; ++i) Step(0.05f);
    EXPECT_NEAR(first->getPositionX(), 50.f, 1.f);
    EXPECT_NEAR(ani->GetStrip(1)->getPositionX(), -50.f, 1.f);
    EXPECT_NEAR(ani->GetStrip(2)->getPositionX(), 150.f, 1.f);
    // Another 22 steps bring the way to 105, past the strip width of 100. The strips change places
    // and the one now first stands near 5.
    for (int i = 0; i < 22; ++i) Step(0.05f);
    EXPECT_NE(ani->GetStrip(0), first) << "the copies swapped";
    EXPECT_LT(ani->GetStrip(0)->getPositionX(), 10.f);

    // Without SetSpeed the strip stands still, even over a whole second.
    TscAni* still = TscAni::create("bg.png");
    main->addChild(still);
    Step(1.f);
    EXPECT_EQ(still->GetStrip(0)->getPositionX(), 0.f);

    // Zero tiles still give a usable object, with strips of size 0 by 0.
    TscAni* tiles = TscAni::create("missing_", ".png", 0);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->GetStrip(0)->getContentSize(), engine::Size(0, 0));
}

TEST_F(StripTest, StripsJoinTheNodeWhenItEnters) {
    AddSolidFrame("bg.png", 100, 10, 1, 2, 3);
    TscAni* ani = TscAni::create("bg.png");
    // Removing the node from its parent drops the parent's reference, so this one keeps it alive
    // for the second round.
    ani->retain();
    EXPECT_TRUE(ani->getChildren().empty());
    for (int round = 0; round < 2; ++round) {
        main->addChild(ani);  // entering again adds nothing twice
        ASSERT_EQ(ani->getChildren().size(), 3u) << round;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ani->getChildren()[static_cast<size_t>(i)], ani->GetStrip(i));
        EXPECT_EQ(ani->GetStrip(1)->getPositionX(), -100.f);
        EXPECT_EQ(ani->GetStrip(2)->getPositionX(), 100.f);
        main->removeChild(ani, true);
    }
    ani->release();
    // Never shown: its strips go with it (ASan reports a leak otherwise).
    TscAni::create("bg.png");
}

}  // namespace
