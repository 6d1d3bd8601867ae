// Award cards by kind and the award tips list: batches one after the
// other, four awards a page.
#include <gtest/gtest.h>

#include <memory>

#include "QuestScreenFixture.h"
#include "Sounds.h"
#include "data/AwardData.h"
#include "platform/SimpleAudioEngine.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/shop/AwardTipsCellRenderer.h"
#include "ui/shop/AwardTipsListUI.h"
#include "util/FuncDefine.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace queststest {
namespace {

// Fixture for the award cards and the tips list. Notice sends one batch as the server would, and
// CardTexts reads back what the current page of the list holds.
class AwardTipsTest : public QuestScreenTest {
protected:
    // One call is one batch. The elements, made by Award, go into the message as the same
    // pointers, so each call needs freshly made ones. The extra zeroed slot leaves a null after
    // the last award.
    void Notice(const std::vector<CGAwardGettedListElement*>& lines) {
        CGAwardGettedNotice n;
        auto** p = new CGAwardGettedListElement*[lines.size() + 1]();
        for (size_t i = 0; i < lines.size(); ++i) p[i] = lines[i];
        n.SetPAwardGettedList(p);
        n.SetAwardGettedListLen(static_cast<int>(lines.size()));
        Reply(n);
    }
    // Works out the texts from the elements in the cells, not from the drawn labels;
    // CardTextAndIconByKind is what ties CardText to the labels. A cell without an element is
    // skipped, so a last page with one award gives one text.
    std::vector<std::string> CardTexts(AwardTipsListUI* tips) {
        std::vector<std::string> out;
        for (ICellRenderer* c : tips->GetList()->GetCells())
            if (auto* a = dynamic_cast<AwardTipsCellRenderer*>(c))
                if (a->GetElement() != nullptr) out.push_back(AwardTipsCellRenderer::CardText(*a->GetElement()));
        return out;
    }
};

TEST_F(AwardTipsTest, CardTextAndIconByKind) {
    // The first rows vary one thing at a time. An amount of -1 drops the count, and data0 is a
    // train's team level, where 0 drops the "3级车队" part. An id with no table row, 99, becomes "未知"
    // but keeps its count and icon. For the later kinds the item is not used, and the amount
    // follows a plus sign, or an x for the greeting words.
    struct Case {
        int bag, item, amount, data0;
        const char* text;
        const char* icon;
    } cases[] = {
        {BagType_Train, kTrainHexie, 2, 3, "和谐号3级车队×2", "train_icon.png"},
        {BagType_Train, kTrainHexie, 2, 0, "和谐号×2", "train_icon.png"},
        {BagType_Train, kTrainHexie, -1, 3, "和谐号3级车队", "train_icon.png"},
        {BagType_Train, kTrainHexie, -1, 0, "和谐号", "train_icon.png"},
        {BagType_Train, 99, 1, 0, "未知×1", "train_icon.png"},
        {BagType_Part, kPartHead, 4, 0, "和谐车头×4", "train_icon.png"},
        {BagType_Part, kPartHead, -1, 0, "和谐车头", "train_icon.png"},
        {BagType_Part, 99, -1, 0, "未知", "train_icon.png"},
        {BagType_Capt, kCaptainOld, 1, 0, "老司机×1", "seat.png"},
        {BagType_Capt, 99, 1, 0, "未知×1", "seat.png"},
        {BagType_Token, 0, 5, 0, "点卷+5", "diangjuanicon.png"},
        {BagType_Token_By_Srcext, 0, 6, 0, "点卷+6", "diangjuanicon.png"},
        {BagType_Exp, 0, 7, 0, "经验+7", "small_experience_star.png"},
        {BagType_Gold, 0, 8, 0, "金币+8", "jingbidonghua.png"},
        {BagType_Love, 0, 9, 0, "美食分+9", "xing.png"},
        {BagType_Gem, 0, 10, 0, "宝石+10", "56baoshi.png"},
        {BagType_PowerStorage, 0, 11, 0, "电池+11", "40dcb.png"},
        {BagType_Crystal0, 0, 12, 0, "红宝石+12", "crystal.png"},
        {BagType_Crystal_By_Srcext, 0, 13, 0, "红宝石+13", "crystal.png"},
        {BagType_Red, 0, 14, 0, "声望+14", ""},
        {BagType_LuckyScore_By_Srcext, 0, 15, 0, "幸运积分+15", ""},
        {BagType_LuckyScore, 0, 16, 0, "幸运积分+16", ""},
        {BagType_AllianceHonor, 0, 17, 0, "荣誉值+17", ""},
        {BAGTYPE_SPEAKER, 0, 18, 0, "喇叭+18", ""},
        {BagType_NEWYEARWORD, 0, 19, 0, "祝福字x19", ""},
        {BagType_MoneyScore, 0, 20, 0, "购物券+20", ""},
        {BagType_Coupon, 0, 21, 0, "代金券+21", "coupon.png"},
        {BagType_Discount, 0, 22, 0, "折扣券+22", ""},
        {BagType_Fixture, 0, 23, 0, "", ""},
        {77, 0, 1, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bag << " " << c.text);
        // The card is built from the raw pointer, so the owner is kept until the end of the round,
        // after the last check on the card.
        std::unique_ptr<CGAwardGettedListElement> e(Award(c.bag, c.item, c.amount, c.data0));
        EXPECT_EQ(AwardTipsCellRenderer::CardText(*e), c.text);
        EXPECT_EQ(AwardTipsCellRenderer::CardIcon(c.bag), c.icon);
        engine::Node* card = AwardTipsCellRenderer::CreateAwardCard(e.get(), 36.f, 0.f);
        ASSERT_NE(card, nullptr);
        const std::vector<std::string> texts = testkit::TextsUnder(card);
        // Tests the first character, since text is a C string and comparing pointers would not
        // tell whether it is empty. The last two rows, BagType_Fixture and 77, take this branch.
        if (*c.text == '\0') {
            EXPECT_TRUE(card->getChildren().empty()) << "an unknown kind: an empty card";
        } else {
            EXPECT_EQ(texts, (std::vector<std::string>{c.text}));
            // Counts the card's direct children: an icon and a label make 2. Kinds such as
            // BagType_Red have a text but no icon, so the label stands alone and an empty icon
            // name must not leave a blank sprite behind.
            EXPECT_EQ(card->getChildren().size(), *c.icon != '\0' ? 2u : 1u);
        }
    }
}

// Four awards fit on a page, so five is the smallest batch that needs a second one: 4 cards on the
// first page and 1 on the second.
TEST_F(AwardTipsTest, FiveAwardsMakeTwoPages) {
    Notice({Award(BagType_Gold, 0, 1), Award(BagType_Token, 0, 2), Award(BagType_Exp, 0, 3),
            Award(BagType_Gem, 0, 4), Award(BagType_Train, kTrainHexie, 1)});
    Settle();
    AwardTipsListUI* tips = panel->GetawardTipsListUi();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->IsShow());
    EXPECT_EQ(tips->GetPageBar()->GetText(), "01/02");
    EXPECT_EQ(CardTexts(tips).size(), 4u);
    EXPECT_TRUE(testkit::CellsOutside(tips->GetList(), 0.f, 0.f, 960.f, 470.f).empty())
        << testkit::Join(testkit::CellsOutside(tips->GetList(), 0.f, 0.f, 960.f, 470.f))
        << "the cards stand under the title";
    Screenshot("award-tips-page1");
    EXPECT_FALSE(tips->GetPageBar()->GetPre()->isEnabled());
    // Calls the handler directly, because a tap on the disabled button would not reach it. The
    // handler has to hold the lower bound by itself.
    tips->OnPrePage(nullptr);
    EXPECT_EQ(tips->GetPageBar()->GetText(), "01/02") << "no page before the first";
    auto& audio = engine::SimpleAudioEngine::shared();
    StepFor(2.f);  // the last click's sound over
    audio.clearCalls();
    ASSERT_TRUE(TapButton(tips->GetPageBar()->GetNext()));
    EXPECT_EQ(tips->GetPageBar()->GetText(), "02/02");
    EXPECT_EQ(testkit::EffectsPlayed(), 1) << "the arrow clicks";
    EXPECT_EQ(CardTexts(tips).size(), 1u);
    // The title is made of the batch's source and "奖品". The source is taken from the panel, so
    // this checks how the title is put together and not which source was chosen.
    EXPECT_EQ(Text(tips->GetTitleLabel()), tips->GetShownSource() + "奖品");
    Screenshot("award-tips-page2");
}

// Both notices arrive before the first Settle, so the second has to wait while the first is on
// show. They must not be merged: one panel with two cards would fail the size check on firstTexts.
TEST_F(AwardTipsTest, TwoNoticesShowTwoPanelsInTurn) {
    Notice({Award(BagType_Gold, 0, 100, 0, AWARD_SOURCE_MISSION)});
    Notice({Award(BagType_Token, 0, 7, 0, AWARD_SOURCE_SEVEN_DAYS)});
    Settle();
    AwardTipsListUI* first = panel->GetawardTipsListUi();
    ASSERT_NE(first, nullptr);
    // Kept as strings, because closing the first panel ends its use; below, the panel is asked
    // from the main panel again and the old pointer is left alone.
    const std::vector<std::string> firstTexts = CardTexts(first);
    ASSERT_EQ(firstTexts.size(), 1u);
    ASSERT_TRUE(TapButton(first->GetCloseButton()));
    Settle();
    AwardTipsListUI* second = panel->GetawardTipsListUi();
    ASSERT_NE(second, nullptr) << "the next batch at once";
    EXPECT_TRUE(second->IsShow());
    const std::vector<std::string> secondTexts = CardTexts(second);
    ASSERT_EQ(secondTexts.size(), 1u);
    // Compares the batches with each other and not with fixed texts, so the test requires two
    // different batches but does not say which comes first.
    EXPECT_NE(firstTexts, secondTexts);
    Screenshot("award-tips-second");
    ASSERT_TRUE(TapButton(second->GetCloseButton()));
    Settle();
    // With no batch left, closing takes the panel away altogether, so callers get null and not a
    // hidden panel.
    EXPECT_EQ(panel->GetawardTipsListUi(), nullptr);
}

}  // namespace
}  // namespace queststest
