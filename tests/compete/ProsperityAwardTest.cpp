// The city-prosperity pop-ups: the bracket choice and a bracket's prizes,
// whose first non-empty text decides each line.
#include <gtest/gtest.h>

#include <algorithm>

#include "CompeteFixture.h"
#include "ui/MainPanel.h"
#include "ui/compete/ToplistScoreAwardPanel.h"
#include "ui/compete/ToplistScoreAwardSelectPanel.h"
#include "ui/compete/ToplistScoreRulePanel.h"
#include "zel/control/MyLabelTTF.h"

namespace competetest {
namespace {

class ProsperityAwardTest : public CompeteTest {
protected:
    void WriteTables() override {
        // Two brackets: 3_1 with part / points+gold / gold / experience / nothing,
        // 2_4 with points only.
        auto row = [](int stars, int bracket, const char* rank, const char* pack,
                      const std::vector<std::string>& groups) {
            // A row is a JSON array: stars, bracket, rank text, pack name, then the prize texts.
            // Texts are pasted in without escaping, so they must hold no quotes or backslashes.
            std::string out = "[" + std::to_string(stars) + "," + std::to_string(bracket) + ",\"" + rank + "\",\"" +
                              pack + "\"";
            for (const std::string& g : groups) out += ",\"" + g + "\"";
            return out + "]";
        };
        // Twenty texts, read as five groups of four: part, points, gold, experience. The first
        // group has both a part and 50点卷, to show the part winning; the last group is empty and
        // yields no line.
        std::vector<std::string> a = {"车头×1", "50点卷", "", "",  "", "30点卷", "20万金币", "", "", "", "10万金币", "",
                                      "",       "",       "", "+500", "", "", "", ""};
        std::vector<std::string> b = {"", "10点卷", "", "", "", "", "", "", "", "", "", "",
                                      "", "",       "", "", "", "", "", ""};
        root.Write("static_data/StaticToplistScoreAward.js",
                   "[" + row(3, 1, "第1名", "3星钻石奖励包", a) + "," + row(2, 4, "第11~60名", "2星白银奖励包", b) + "]");
    }
    std::vector<std::string> Lines(ToplistScoreAwardPanel* p) { return VisibleTexts(p->GetContentNode()); }
};

TEST_F(ProsperityAwardTest, TheFirstNonEmptyTextDecidesEachLine) {
    panel->OnShowToplistScoreAwardSelect();
    Step();
    ASSERT_NE(panel->GetToplistScoreAwardSelectPanel(), nullptr);
    Screenshot("brackets");
    // "详情" of 3 stars, first bracket.
    panel->GetToplistScoreAwardSelectPanel()->OnClick3_1(nullptr);
    Step();
    ToplistScoreAwardPanel* p = panel->GetToplistScoreAwardPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getZOrder(), panel->GetToplistScoreAwardSelectPanel()->getZOrder() + 30)
        << "the prizes stand above the brackets";
    EXPECT_STREQ(p->GetTitleLabel()->GetString(), "3星城市里繁荣度第1名的玩家排名奖励（3星钻石奖励包）：");
    // Five lines come from four groups: the second gives two, points and gold, and the first hides
    // its 50点卷.
    EXPECT_EQ(Lines(p), (std::vector<std::string>{"车头×1", "30点卷", "20万金币", "10万金币", "+500"}))
        << "part over points; points and gold both; gold; experience";
    Screenshot("bracket-3-1");
    p->SetAward(2, 4);
    Step();
    EXPECT_EQ(Lines(p), std::vector<std::string>{"10点卷"}) << "reopening replaces the lines";
    // The table has no row for 1 star, bracket 3. Lines and title must both be emptied, or the
    // 2-star prizes would stay under the wrong bracket.
    p->SetAward(1, 3);
    EXPECT_TRUE(Lines(p).empty()) << "no row: empty lines";
    EXPECT_STREQ(p->GetTitleLabel()->GetString(), "");
}

TEST_F(ProsperityAwardTest, TheRulePopUp) {
    panel->OnShowToplistScoreRule();
    Step();
    ASSERT_NE(panel->GetToplistScoreRulePanel(), nullptr);
    EXPECT_TRUE(Shows("城市繁荣系统规则："));
    Screenshot("rules");
    // No Step follows the tap, so the getter has to be null by the time the tap returns.
    ASSERT_TRUE(TapButton(CloseOf(panel->GetToplistScoreRulePanel())));
    EXPECT_EQ(panel->GetToplistScoreRulePanel(), nullptr);
}

}  // namespace
}  // namespace competetest
