// The notice board as a player of level 10 sees it after the login.
#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "menu/MenuItemToggle.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/PublicNotice.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

class NoticeBoardTest : public testkit::ScreenTest {
protected:
    void WriteTables() override {
        auto row = [](int tab, int style, int lines, int hide, const char* text) {
            return Row({{0, std::to_string(tab)}, {1, std::to_string(style)}, {2, std::to_string(lines)},
                        {6, std::to_string(hide)}, {8, std::string("\"") + text + "\""}});
        };
        root.Write("static_data/StaticPublicNotice.js",
                   Table({row(1, 1, 1, 0, "攻略一"), row(1, 1, 2, 0, "攻略二"), row(1, 1, 1, 0, "攻略三"),
                          row(1, 1, 1, 3, "藏起来"), row(3, 0, 0, 0, "第一页公告"), row(3, 0, 0, 0, "第二页公告")}));
    }
    PublicNotice* Board() const { return panel->GetPublicNotice(); }
    // The board after the login: the lottery information asked for on the
    // way is answered (its wait box closes).
    void OpenBoard() {
        panel->ShowPublicNoticeUi();
        CGLotteryInfoRes info;
        Reply(info);
    }
};

TEST_F(NoticeBoardTest, GuideBlocksStackDownwardsAndHiddenRowsStayOut) {
    OpenBoard();
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(Shows("铁道部公函"));
    EXPECT_TRUE(Shows("第一页公告")) << "the notice tab opens first";
    Screenshot("board-notice");
    std::vector<float> ys;
    std::vector<std::string> texts;
    for (engine::Node* n : Board()->GetContent(PublicNotice::TAB_GUIDE)->getChildren()) {
        auto* label = dynamic_cast<MyLabelTTF*>(n);
        if (label == nullptr) continue;
        texts.push_back(label->GetString());
        // Back to the design layout.
        ys.push_back(label->getPosition().y - (SCR_H - 640.f) * 0.5f);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"攻略一", "攻略二", "攻略三"}));
    EXPECT_EQ(ys, (std::vector<float>{443.f, 411.f, 380.f}));
    // The guide tab by a tap on its toggle.
    engine::MenuItemToggle* guide = Board()->GetTab(PublicNotice::TAB_GUIDE);
    guide->activate();
    Step();
    EXPECT_TRUE(Board()->GetContent(PublicNotice::TAB_GUIDE)->isVisible());
    EXPECT_FALSE(Board()->GetContent(PublicNotice::TAB_NOTICE)->isVisible());
    EXPECT_FALSE(Board()->GetLeftArrow()->isVisible());
    guide->activate();
    EXPECT_EQ(guide->getSelectedIndex(), 1u) << "tapping the selected tab keeps it selected";
    Screenshot("board-guide");
}

TEST_F(NoticeBoardTest, NoticePagesAndOnlyTheFirstCloseContinuesTheChain) {
    OpenBoard();
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->GetPages().size(), 2u);
    // The right arrow is the left one mirrored, not turned upside down.
    auto* right = dynamic_cast<engine::Sprite*>(Board()->GetRightArrow()->getNormalImage());
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->isFlipX());
    EXPECT_EQ(Board()->GetRightArrow()->getRotation(), 0.f);
    TapButton(Board()->GetLeftArrow());
    EXPECT_EQ(Board()->GetPage(), 0);
    TapButton(Board()->GetRightArrow());
    EXPECT_EQ(std::string(Board()->GetNoticeLabel()->GetString()), "第二页公告");
    TapButton(Board()->GetRightArrow());
    EXPECT_EQ(Board()->GetPage(), 1);
    EXPECT_FALSE(player()->IsOpenNotice());
    Board()->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(Board(), nullptr);
    EXPECT_TRUE(player()->IsOpenNotice()) << "the first close continues the start-up chain";
    // A second board in the same game: its close does not start the chain again.
    OpenBoard();
    ASSERT_NE(Board(), nullptr);
    const size_t before = panel->GetPopStack().size();
    Board()->OnClickClose(nullptr);
    Step();
    EXPECT_EQ(panel->GetPopStack().size(), before - 1) << "nothing else opened";
}
