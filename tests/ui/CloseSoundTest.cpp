// A screen's close button plays the close sound once: the frame's close
// button plays it, and the screen's own close handler adds only what its
// screen asks for (the click sound of the ladder, ranking and team
// screens, the alliance list). The prosperity pop-ups and three ladder
// pages close with the click sound alone; some alliance pop-ups click and
// then close.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/SimpleAudioEngine.h"
#include "static/StaticMgr.h"
#include "ui/common/ScreenFrame.h"
#include "util/SoundFactory.h"

namespace {

class CloseSoundTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The sound player does not restart a sound that still plays, so
        // two requests in one frame would sound as one. Without a play
        // time every request reaches the audio engine and is counted.
        for (int id : {SND_BTN_CLICK, SND_PAGE_CLOSE}) g_fArySndTime[id] = -1.f;
    }

    // The first visible screen frame under the node, depth first.
    static ScreenFrame* FrameOf(engine::Node* node) {
        if (node == nullptr || !node->isVisible()) return nullptr;
        if (auto* frame = dynamic_cast<ScreenFrame*>(node)) return frame;
        for (engine::Node* child : node->getChildren())
            if (ScreenFrame* frame = FrameOf(child)) return frame;
        return nullptr;
    }

    // The sound ids played since the last clear, in order.
    static std::vector<int> Order() {
        std::vector<int> ids;
        for (const auto& c : engine::SimpleAudioEngine::shared().calls()) {
            int id = -1;
            if (c.op == "playEffect" && std::sscanf(c.path.c_str(), "audio/snd%d.ogg", &id) == 1) ids.push_back(id);
        }
        return ids;
    }

    // How many times each sound id played since the last clear.
    static int Played(int id) {
        const std::string path = "audio/snd" + std::to_string(id) + ".ogg";
        int n = 0;
        for (const auto& c : engine::SimpleAudioEngine::shared().calls())
            n += c.op == "playEffect" && c.path == path ? 1 : 0;
        return n;
    }
};

TEST_F(CloseSoundTest, EveryScreensCloseButtonPlaysItsSoundsOnce) {
    const struct Row {
        const char* panel;
        std::function<void(MainPanel*)> open;
        int clicks;  // the click sounds the screen's close adds
        int closes = 1;
        bool clickFirst = false;  // the click before the close
    } rows[] = {
        {"FightGroupPanel", [](MainPanel* p) { p->OnShowFightGroupPanel(); }, 1},
        {"LadderMatchMain", [](MainPanel* p) { p->OnShowLadder(); }, 1},
        {"LadderMatchTodayOpponentPanel", [](MainPanel* p) { p->OnShowLadderTodayOpponent(); }, 1},
        {"LadderRulePanel", [](MainPanel* p) { p->OnShowLadderRule(); }, 1},
        {"ToplistPanel", [](MainPanel* p) { p->OnShowTopList(0); }, 1},
        {"TopListAwardPanel",
         [](MainPanel* p) {
             p->OnShowTopList(0);
             p->OnShowTopListAward();
         },
         1},
        {"GjBuyTimePanel", [](MainPanel* p) { p->OnShowGjBuyTimePanel(); }, 0},
        {"GjTrainInfoPanel", [](MainPanel* p) { p->OnShowGjTrainInfoPanel(1); }, 0},
        {"OpenStationPanel", [](MainPanel* p) { p->OnShowOpenStation(StaticMgr::GetStation(4)); }, 0},
        {"StationSysPanel", [](MainPanel* p) { p->OnShowStationSysPanel(); }, 0},
        {"TransportPanel", [](MainPanel* p) { p->OnShowTransportPanel(); }, 0},
        {"WayPointPanel", [](MainPanel* p) { p->OnShowWayPointPanel(); }, 0},
        {"WayPointRulePanel", [](MainPanel* p) { p->OnShowWayPointRulePanel(); }, 0},
        {"WordNumRulePanel",
         [](MainPanel* p) {
             p->OnShowTransportPanel();
             p->OnShowWordNumRulePanel();
         },
         0},
        {"ToplistScoreRulePanel", [](MainPanel* p) { p->OnShowToplistScoreRule(); }, 1, 0},
        {"ToplistScoreAwardPanel", [](MainPanel* p) { p->OnShowToplistScoreAward(3, 1); }, 1, 0},
        {"LadderAwardShowPanel", [](MainPanel* p) { p->OnShowLadderAward(); }, 1, 0},
        {"LadderMatchCurRoundPanel", [](MainPanel* p) { p->OnShowLadderToday(); }, 1, 0},
        {"LadderMatchPanel", [](MainPanel* p) { p->OnShowLadderList(); }, 1, 0},
        // The alliance list's buttons all click; the league's rule and
        // prize pop-ups, the contest's prizes and the activity's ranking
        // prizes click and then close.
        {"AllianceListUI", [](MainPanel* p) { p->OnShowAllianceListUI(); }, 1},
        {"AllianceRulePanel", [](MainPanel* p) { p->OnShowAllianceRulePanel(); }, 1, 1, true},
        {"AllianceReawardPanel", [](MainPanel* p) { p->OnShowAllianceReawardPanel(); }, 1, 1, true},
        {"AllianceStationFightAwardPanel", [](MainPanel* p) { p->OnShowASFAwardPanel(); }, 1, 1, true},
        {"AllianceTaskTopListAwardPanel", [](MainPanel* p) { p->OnShowAllianceTaskTopListAwardPanel(); }, 1, 1, true},
    };
    auto& audio = engine::SimpleAudioEngine::shared();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel);
        row.open(panel);
        // The wait box of a request the opening sent: the answer is not
        // what this test looks at.
        while (box()->GetShow()) box()->SetShow(false, true);
        StepFor(1.5f);  // past any fly-in
        engine::Node* screen = Panel(row.panel);
        ASSERT_NE(screen, nullptr);
        ScreenFrame* frame = FrameOf(screen);
        ASSERT_NE(frame, nullptr);
        Shot(std::string(row.panel) + "_open");
        audio.clearCalls();
        ASSERT_TRUE(TapButton(frame->GetClose()));
        EXPECT_EQ(Played(SND_PAGE_CLOSE), row.closes);
        EXPECT_EQ(Played(SND_BTN_CLICK), row.clicks);
        if (row.clickFirst) {
            EXPECT_EQ(Order(), (std::vector<int>{SND_BTN_CLICK, SND_PAGE_CLOSE}));
        }
        StepFor(1.5f);
        screen = Panel(row.panel);
        EXPECT_TRUE(screen == nullptr || !screen->isVisible()) << "closed";
        Shot(std::string(row.panel) + "_closed");
        // The screen the pop-up was opened over closes too.
        if (std::string(row.panel) == "WordNumRulePanel") panel->OnHideTransportPanel();
        if (std::string(row.panel) == "TopListAwardPanel") panel->OnHideTopList();
        panel->ShowPublicButton();
        StepFor(1.5f);
        EXPECT_EQ(MaskZ(), -1000) << "nothing left open";
    }
}

}  // namespace
