// The home-province choice, played by touches: the cards and their picture
// variants, the slide, the confirmation and the login-to-game request it
// sends, changing the choice, and a refused or lost login.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AppTestKit.h"
#include "GameConnFixture.h"
#include "app/CreateCellRenderer.h"
#include "app/CreatePanel.h"
#include "data/SocketGame.h"
#include "NodeQueries.h"
#include "Screenshot.h"
#include "static/StaticMgr.h"
#include "touch/TouchInjector.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::GameConnFixture;

namespace {

// Searches depth first, a node before its children, and returns the first match. A null caption
// matches any button; with a caption, a button without a label is passed over but its children are
// still searched. A null node gives null, so a failed lookup can be passed straight in.
MyButton* FindButton(engine::Node* node, const char* caption) {
    if (node == nullptr) return nullptr;
    if (auto* b = dynamic_cast<MyButton*>(node)) {
        if (caption == nullptr || (b->GetLabel() != nullptr && std::string(b->GetLabel()->GetString()) == caption))
            return b;
    }
    for (engine::Node* child : node->getChildren()) {
        if (MyButton* found = FindButton(child, caption)) return found;
    }
    return nullptr;
}

// Starts each test at the province choice of a new player, with seven provinces: four cards on the
// first page and three on the second. The base fixture supplies main, the peer that plays the
// server, and the resource root.
class Create : public GameConnFixture {
protected:
    void SetUp() override {
        GameConnFixture::SetUp();
        ::SetScreenSize(ScreenWidth(), 640.f);
        // The choice's own sheet of placeholder art, so that the cards have
        // their sizes.
        std::filesystem::create_directories(root.Dir() + "/ui");
        // The plist names the frames and the png holds their pixels, so both are copied. This
        // happens before Connect, as the panel is already there when Connect returns.
        for (const char* file : {"rgba8888_create_01.plist", "rgba8888_create_01.png"})
            std::filesystem::copy_file(apptest::ArtDir() + "/ui/" + file, root.Dir() + "/ui/" + file,
                                       std::filesystem::copy_options::overwrite_existing);
        root.Write("static_data/StaticProvince.js",
                   "[[1,\"黑龙江\",0,0,0,0],[2,\"吉林\",0,0,0,0],[3,\"辽宁\",0,0,0,0],[4,\"河北\",0,0,0,0],"
                   "[5,\"山东\",0,0,0,0],[6,\"江苏\",0,0,0,0],[7,\"北京（新）\",0,0,0,0]]");
        // The provinces must be loaded before Connect for the same reason: the cards are made from
        // them.
        root.LoadStatic();
        Connect(0);  // a new player: the client asks for the province
        panel = main->GetCreatePanel();
        ASSERT_NE(panel, nullptr);
    }
    // Called from SetUp and not from a constructor, so a derived fixture's override takes effect
    // before the panel is built.
    virtual float ScreenWidth() const { return 960.f; }
    void Slide() {
        // 25 frames of 1/33 s are about 0.76 s, longer than the 0.6 s slide, so the cards are at
        // rest afterwards.
        for (int i = 0; i < 25; ++i) Step(1.f / 33.f);
    }
    void Shot(const std::string& name) { testkit::Screenshot(name); }
    // Returns null when no cell holds the province at the moment. Cells of another type or without
    // a province are passed over.
    CreateCellRenderer* Card(int provinceId) const {
        for (ICellRenderer* cell : panel->GetPageList()->GetCells()) {
            auto* card = dynamic_cast<CreateCellRenderer*>(cell);
            if (card != nullptr && card->GetProvince() != nullptr && card->GetProvince()->ProvinceID == provinceId)
                return card;
        }
        return nullptr;
    }
    bool TapCard(int provinceId) {
        CreateCellRenderer* card = Card(provinceId);
        if (card == nullptr) return false;
        // The null caption picks the card's first button, whatever it shows. The step after it
        // gives the panel a frame to react before the test looks.
        bool ok = engine::tapNode(FindButton(card, nullptr));
        Step();
        return ok;
    }
    bool Tap(const char* caption) {
        // Searches only under the confirmation layer, so a button elsewhere with the same caption
        // is not hit.
        bool ok = engine::tapNode(testkit::FindButtonUnder(panel->GetConfirmLayer(), caption));
        Step();
        return ok;
    }
    // The provinces of the login-to-game requests the peer received within
    // waitMs (each frame matched whole against the request for a province).
    std::vector<int> ProvincesSent(int waitMs = 150) {
        // Reading consumes the bytes, so each call reports only the requests that came since the
        // last read.
        const std::string bytes = peer.ReadAvailable(waitMs);
        std::vector<int> out;
        CGLoginToGameReq probe;
        size_t at = 0;
        while (at + 4 <= bytes.size()) {
            // A frame starts with its size and then its id, two bytes each, high byte first: 01 02
            // means 258. The casts to unsigned char keep bytes from 0x80 up from turning negative.
            const size_t size = static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
            const int id = static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
            // The size includes the four header bytes. A smaller one would stall or misplace the
            // loop, and a frame not yet fully received is left out.
            if (size < 4 || at + size > bytes.size()) break;
            if (id == probe.GetID()) {
                // Stays -1 when no province from 0 to 10 gives the same bytes. A request with a
                // wrong player, token or checksum thus shows up as -1 instead of vanishing from
                // the list.
                int province = -1;
                for (int p = 0; p <= 10 && province < 0; ++p) {
                    CGLoginToGameReq want;
                    want.SetPlayerID(42);
                    want.SetToken("tok");
                    want.SetMd5chk("md5");
                    want.SetProvinceID(static_cast<short>(p));
                    if (datatest::Bytes(datatest::GameFrame(want)) == bytes.substr(at, size)) province = p;
                }
                out.push_back(province);
            }
            at += size;
        }
        return out;
    }

    // Belongs to main's screen and is fetched once in SetUp. It must not be used after main has
    // dropped the panel, as InitUI does.
    CreatePanel* panel = nullptr;
};

}  // namespace

TEST(CreateCards, PictureVariants) {
    struct Case {
        int id, index, picture;
    };
    // The values fit ((id - 1) % 4 + index / 4) % 4 + 1 in whole numbers. For id 4 at index 8 that
    // is (3 + 2) % 4 + 1 = 2; for id 0 at index 0 it is -1 + 1 = 0.
    const Case cases[] = {
        {1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {4, 3, 4},  // one page shows the four in turn
        {2, 4, 3}, {5, 4, 2}, {1, 4, 2},             // the next page shifts them by one
        {4, 8, 2}, {9, 12, 4}, {0, 0, 0},            // id 0: (-1 % 4) keeps its sign
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateCellRenderer::PictureNumber(c.id, c.index), c.picture) << c.id << " at " << c.index;
    }
}

TEST_F(Create, TheCardsSlideInAndShowTheirProvinces) {
    EXPECT_EQ(main->GetShowCreateUICount(), 1);
    EXPECT_EQ(main->GetInfoNode(), nullptr);
    EXPECT_EQ(panel->GetChoiceLayer()->getPositionY(), 640.f) << "above the screen at 0 s";
    // The layer falls 640 units in 0.6 s at an even speed, so 0.3 s leaves it at 320. The test
    // steps by hand instead of calling Slide to catch this half-way point.
    Step(0.3f);
    EXPECT_FLOAT_EQ(panel->GetChoiceLayer()->getPositionY(), 320.f) << "half way at 0.3 s";
    Shot("sliding");
    Step(0.3f);
    EXPECT_EQ(panel->GetChoiceLayer()->getPositionY(), 0.f) << "in place at 0.6 s";
    EXPECT_FALSE(panel->IsSliding());
    Shot("page1");
    MyPageList* list = panel->GetPageList();
    EXPECT_EQ(list->GetTotalPage(), 2);
    const int pictures[] = {1, 2, 3, 4};
    for (int id = 1; id <= 4; ++id) {
        ASSERT_NE(Card(id), nullptr) << id;
        EXPECT_EQ(Card(id)->GetPicture(), pictures[id - 1]) << id;
        const auto texts = datatest::TextsUnder(Card(id));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], StaticMgr::GetProvince(id)->Name);
    }
    ASSERT_TRUE(engine::tapNode(panel->GetNextButton()));
    Step();
    EXPECT_EQ(list->GetCurPage(), 2);
    ASSERT_NE(Card(5), nullptr);
    // Province 5 would have picture 1 on the first page; the second page shifts it to 2, and
    // province 6 from 2 to 3.
    EXPECT_EQ(Card(5)->GetPicture(), 2);
    EXPECT_EQ(Card(6)->GetPicture(), 3);
    Shot("page2");
}

TEST_F(Create, ACardThenOkSendsTheProvinceOnce) {
    Slide();
    (void)peer.ReadAvailable(50);
    ASSERT_TRUE(TapCard(2));
    EXPECT_FALSE(panel->GetChoiceLayer()->isVisible());
    EXPECT_TRUE(panel->GetConfirmLayer()->isVisible());
    EXPECT_STREQ(panel->GetConfirmLabel()->GetString(), "从吉林起家！");
    Shot("confirm");
    // Also empties the peer's buffer, so the count after 确定 starts from nothing.
    EXPECT_TRUE(ProvincesSent(50).empty()) << "nothing before 确定";
    ASSERT_TRUE(Tap("确定"));
    EXPECT_STREQ(panel->GetConfirmLabel()->GetString(), "公司创建中……");
    // Both touches come while the request is unanswered. Whether they land is not asserted; what
    // matters is that no second request follows and the layer stays.
    Tap("确定");
    Tap("更换");
    EXPECT_EQ(ProvincesSent(), std::vector<int>{2}) << "once";
    EXPECT_TRUE(panel->GetConfirmLayer()->isVisible()) << "the menu stays off while waiting";
    EXPECT_FALSE(panel->GetOkButton()->isEnabled()) << "确定 shows greyed";
    EXPECT_FALSE(panel->GetCancelButton()->isEnabled()) << "更换 shows greyed";
    Shot("creating");
}

TEST_F(Create, ChangeKeepsThePage) {
    Slide();
    // Goes to the second page first, since on page 1 a kept page could not be told from one that
    // was reset.
    engine::tapNode(panel->GetNextButton());
    Step();
    ASSERT_EQ(panel->GetPageList()->GetCurPage(), 2);
    ASSERT_TRUE(TapCard(6));
    EXPECT_STREQ(panel->GetConfirmLabel()->GetString(), "从江苏起家！");
    ASSERT_TRUE(Tap("更换"));
    EXPECT_TRUE(panel->GetChoiceLayer()->isVisible());
    EXPECT_FALSE(panel->GetConfirmLayer()->isVisible());
    EXPECT_EQ(panel->GetPageList()->GetCurPage(), 2);
    ASSERT_TRUE(TapCard(5));
    EXPECT_STREQ(panel->GetConfirmLabel()->GetString(), "从山东起家！");
    EXPECT_EQ(panel->GetChosenProvince(), 5);
}

TEST_F(Create, ARefusedLoginReturnsToChoosing) {
    Slide();
    (void)peer.ReadAvailable(50);
    ASSERT_TRUE(TapCard(3));
    ASSERT_TRUE(Tap("确定"));
    EXPECT_EQ(ProvincesSent(), std::vector<int>{3});
    CGLoginToGameRes refused;
    refused.SetErrorCode(2);
    Answer(refused);
    Step();
    EXPECT_TRUE(panel->GetChoiceLayer()->isVisible()) << "never left at 公司创建中……";
    EXPECT_FALSE(panel->GetConfirmLayer()->isVisible());
    EXPECT_TRUE(panel->GetConfirmMenu()->isEnabled());
    EXPECT_TRUE(panel->GetOkButton()->isEnabled());
    EXPECT_TRUE(panel->GetCancelButton()->isEnabled());
    Shot("refused");
    ASSERT_TRUE(TapCard(1));
    ASSERT_TRUE(Tap("确定"));
    // The first request was already read above, so the list holds only the second choice.
    EXPECT_EQ(ProvincesSent(), std::vector<int>{1}) << "a second choice goes out";
}

TEST_F(Create, ALostConnectionAfterOkReturnsToChoosing) {
    Slide();
    ASSERT_TRUE(TapCard(4));
    ASSERT_TRUE(Tap("确定"));
    peer.CloseClient();
    // The closed connection is noticed only after some real time, so frames are stepped until main
    // has let go of the game socket.
    ASSERT_TRUE(WaitFor([&] {
        Step();
        return main->GetSocketGame() == nullptr;
    }));
    EXPECT_TRUE(panel->GetChoiceLayer()->isVisible());
    EXPECT_TRUE(panel->GetConfirmMenu()->isEnabled());
    EXPECT_NE(main->GetInfoNode(), nullptr) << "the information screen covers it until the next login";
}

// The corners of a node's box on the screen.
engine::Rect OnScreen(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Converts two opposite corners and orders them afterwards, so a mirrored node still gives a
    // positive box. For a rotated node this would not be its full outline.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Looks at the card's direct children only and returns the first label, or null if there is none.
MyLabelTTF* NameOf(CreateCellRenderer* card) {
    for (engine::Node* child : card->getChildren())
        if (auto* label = dynamic_cast<MyLabelTTF*>(child)) return label;
    return nullptr;
}

// Repeats the set-up on a 1136 by 640 screen, wider than the usual 960, where a ground made for
// 960 would leave the sides bare.
class CreateWide : public Create {
protected:
    float ScreenWidth() const override { return 1136.f; }
};

TEST_F(CreateWide, TheGroundCoversTheWholeScreen) {
    Slide();
    const engine::Rect ground = OnScreen(panel->GetGround());
    EXPECT_LE(ground.getMinX(), 0.f);
    EXPECT_GE(ground.getMaxX(), 1136.f);
    EXPECT_LE(ground.getMinY(), 0.f);
    EXPECT_GE(ground.getMaxY(), 640.f);
    Shot("wide-page1");
}

TEST_F(Create, ALongNameStaysInsideItsCard) {
    Slide();
    engine::tapNode(panel->GetNextButton());
    Step();
    for (int id : {5, 6, 7}) {
        SCOPED_TRACE(id);
        CreateCellRenderer* card = Card(id);
        ASSERT_NE(card, nullptr);
        const engine::Rect picture = OnScreen(FindButton(card, nullptr));
        MyLabelTTF* name = NameOf(card);
        ASSERT_NE(name, nullptr);
        // The name's width along its own line, on the screen.
        const float width = name->getContentSize().width * name->getScaleX() * panel->getScale();
        // Converting (0, 0) relative to the anchor gives the anchor's place on the screen, which
        // is taken as the middle of the name; half the width goes to each side.
        const float centre = name->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)).x;
        EXPECT_GE(centre - width / 2.f, picture.getMinX()) << name->GetString();
        EXPECT_LE(centre + width / 2.f, picture.getMaxX()) << name->GetString();
    }
    // Shrinking applies only where it is needed: the long name is scaled below 1, while the short
    // one stays at exactly 1.
    EXPECT_LT(NameOf(Card(7))->getScaleX(), 1.f) << "北京（新） shrinks";
    EXPECT_EQ(NameOf(Card(5))->getScaleX(), 1.f) << "山东 keeps its size";
    Shot("long-name");
}

TEST_F(Create, ThePlayersDataRemovesThePanel) {
    Slide();
    main->InitUI(false);
    // Asks main again instead of using the fixture's pointer, which may no longer be valid after
    // InitUI.
    EXPECT_EQ(main->GetCreatePanel(), nullptr);
    EXPECT_NE(main->GetMainPanel(), nullptr);
}
