// The fame rules as a player sees them from the market: the pop-up over
// the market with its title and text, closed by its button and built
// anew on the next opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "ui/MainPanel.h"
#include "ui/common/RulePopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/shop/FameStoreRulePanel.h"
#include "ui/train/MarketListUI.h"
#include "zel/control/MyButton.h"

namespace {

class FameStoreRulePanelTest : public testkit::ScreenTest {};

TEST_F(FameStoreRulePanelTest, TheRulesShowOverTheMarketAndCloseByTheirButton) {
    // The market is opened first because the rules' z-order is compared with the market's own
    // further down.
    panel->OnShowMarketList();
    Step();
    MarketListUI* market = panel->GetmarketListUI();
    ASSERT_NE(market, nullptr);
    panel->OnShowFameStoreRulePanel();
    Step();
    FameStoreRulePanel* rules = panel->GetFameStoreRulePanel();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isVisible());
    EXPECT_EQ(rules->getZOrder(), market->getZOrder() + 20) << "placed above the market";
    EXPECT_TRUE(Shows("声望规则", rules));
    // Searching the list of visible texts for an equal string proves that the whole rule text is
    // on screen as one piece, not just a part of it.
    const std::vector<std::string> texts = VisibleTexts(rules);
    EXPECT_NE(std::find(texts.begin(), texts.end(), FameStoreRulePanel::kRuleText), texts.end());
    // rfind with position 0 can only match at the very start, so a result of 0 means that the text
    // begins with this heading.
    EXPECT_EQ(std::string(FameStoreRulePanel::kRuleText).rfind("声望说明：", 0), 0u);
    EXPECT_NE(std::string(FameStoreRulePanel::kRuleText).find("巴黎、新德里、北京、东京、夏威夷、洛杉矶、纽约、安克雷奇"),
              std::string::npos);
    Screenshot("fame_rules");
    ASSERT_NE(rules->GetRule(), nullptr);
    ASSERT_TRUE(TapButton(rules->GetRule()->GetFrame()->GetClose()));
    Step();
    // The old rules pointer must not be used from here on. The panel is asked again after the
    // second opening for the same reason.
    EXPECT_EQ(panel->GetFameStoreRulePanel(), nullptr) << "dropped; the next opening builds it again";
    panel->OnShowFameStoreRulePanel();
    Step();
    ASSERT_NE(panel->GetFameStoreRulePanel(), nullptr);
    EXPECT_TRUE(panel->GetFameStoreRulePanel()->isVisible());
}

}  // namespace
