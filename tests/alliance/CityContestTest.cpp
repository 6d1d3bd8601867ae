// The city-contest tab and its pop-ups as members and leaders use them:
// the city list merged from the answer and the static table, the state
// and the sign-up, the group with its roles, the invite checks, the
// members' scores and the award hand-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllianceFixture.h"
#include "platform/SimpleAudioEngine.h"
#include "ui/common/PageBar.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceStationFightCellRenderer.h"
#include "ui/alliance/AllianceStationFightMemberScorePanel.h"
#include "ui/alliance/AllianceStationFightSendAwardPanel.h"
#include "ui/alliance/AllianceStationFightTeamCellRenderer.h"
#include "ui/alliance/AllianceStationFightTeamPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace alliancetest {
namespace {

// Builds the pointer list that the messages take: an array of n pointers, each to its own
// default-constructed element. For n = 0 it still allocates one slot, which stays uninitialised,
// so the length set beside it must be 0 to keep that slot from being read. The array goes straight
// to a message setter, and these tests don't delete it afterwards.
template <class E>
E** Array(int n) {
    E** out = new E*[n > 0 ? n : 1];
    for (int i = 0; i < n; ++i) out[i] = new E();
    return out;
}

// What one my-info answer holds, filled by position in the tests, so the field order matters. The
// defaults are the own alliance 9, no main alliance and no sign-ups, stations or scores;
// Answer({}) relies on them. The pairs are station id and score.
struct Info_t {
    int allied = 9, main = 0;
    int signs = 0;
    std::vector<int> mainStations;
    std::vector<std::pair<int, double>> scores;
    std::vector<std::pair<int, double>> mine;
};

// Turns the plain values into the message, each list set together with its length. The caller owns
// the message through the unique_ptr.
std::unique_ptr<CGAllianceStationFightMyInfoRes> InfoOf(const Info_t& in) {
    std::unique_ptr<CGAllianceStationFightMyInfoRes> r(new CGAllianceStationFightMyInfoRes());
    r->SetAlliedId(in.allied);
    r->SetMainAlliedId(in.main);
    // Only the number of sign-ups is given: these elements keep their default station id, so a
    // test can check the count but not which cities were signed.
    auto** signs = Array<CGAsfStationElement>(in.signs);
    r->SetPSignStationList(signs);
    r->SetSignStationListLen(in.signs);
    auto** mains = Array<CGAsfStationElement>(static_cast<int>(in.mainStations.size()));
    // Station ids travel as short, hence the casts here and in the two score lists below.
    for (size_t i = 0; i < in.mainStations.size(); ++i) mains[i]->SetStationID(static_cast<short>(in.mainStations[i]));
    r->SetPMainStationList(mains);
    r->SetMainStationListLen(static_cast<int>(in.mainStations.size()));
    auto** scores = Array<CGAsfStationScoreElement>(static_cast<int>(in.scores.size()));
    for (size_t i = 0; i < in.scores.size(); ++i) {
        scores[i]->SetStationID(static_cast<short>(in.scores[i].first));
        scores[i]->SetScore(in.scores[i].second);
    }
    r->SetPStationScoreList(scores);
    r->SetStationScoreListLen(static_cast<int>(in.scores.size()));
    // The player's own scores go in a list apart from the alliance's, so the two may name
    // different stations, as the merge test does with 101.
    auto** mine = Array<CGAsfScoreElement>(static_cast<int>(in.mine.size()));
    for (size_t i = 0; i < in.mine.size(); ++i) {
        mine[i]->SetStationID(static_cast<short>(in.mine[i].first));
        mine[i]->SetScore(in.mine[i].second);
    }
    r->SetPMyScoreList(mine);
    r->SetMyScoreListLen(static_cast<int>(in.mine.size()));
    return r;
}

class CityContestTest : public AllianceFixture {
protected:
    // Brings the tab to the point where a my-info request is waiting, then answers it. It can be
    // called repeatedly on an open window: the first call may tap the tab, later ones refresh it.
    // The window must be open already.
    void Answer(const Info_t& in) {
        // Opening on the tab has asked already; else the tab or a refresh asks.
        if (window()->GetOpenTab() != AllianceDetailPanel::kTabCityContest) TapTab("争夺赛");
        else if (player()->__fReq("CGAllianceStationFightMyInfoReq") == nullptr) window()->checkFreshAsf();
        // A reply makes sense only to a waiting request. A failure here returns from Answer alone;
        // the calling test goes on.
        ASSERT_NE(player()->__fReq("CGAllianceStationFightMyInfoReq"), nullptr);
        (void)TakeSent();
        // The message stays owned by this scope and is freed when Answer returns, unlike the heap
        // messages below that are handed over under deleteAfterDispatch.
        auto res = InfoOf(in);
        Reply(*res);
    }
    // The cells in the list's order, so an index depends on the last answer: after Answer({}) row
    // 1 is station 102. A cell of another type would come back as null, and the tests use the rows
    // without checking.
    std::vector<AllianceStationFightCellRenderer*> Rows() {
        std::vector<AllianceStationFightCellRenderer*> out;
        for (ICellRenderer* c : window()->GetCityList()->GetCells())
            out.push_back(dynamic_cast<AllianceStationFightCellRenderer*>(c));
        return out;
    }
    // The group answer: alliances 9 (own) and 20, main alliance main.
    void Group(int main) {
        // Allocated with new because the receiver may keep it: the flag tested after the reply
        // tells who has to delete it.
        CGAllianceStationFightGroupRes* res = new CGAllianceStationFightGroupRes();
        res->SetMainAlliedId(main);
        auto** stations = Array<CGAsfStationElement>(2);
        stations[0]->SetStationID(101);
        stations[1]->SetStationID(103);
        res->SetPMainStationList(stations);
        res->SetMainStationListLen(2);
        auto** allied = Array<CGAsfAlliedElement>(2);
        allied[0]->SetAlliedId(9);
        allied[0]->SetAlliedName("铁路联盟");
        allied[0]->SetLeaderID(kLeader);
        allied[1]->SetAlliedId(20);
        allied[1]->SetAlliedName("援军");
        allied[1]->SetLeaderID(300);
        res->SetPAList(allied);
        res->SetAListLen(2);
        // Scores are keyed by alliance and station together. Alliance 20 has an entry for 103 and
        // alliance 9 one for 101, which are the two main stations above.
        auto** ass = Array<CGAsfAlliedStationScoreElement>(3);
        ass[0]->SetAlliedId(20);
        ass[0]->SetStationId(103);
        ass[0]->SetScore(70000.0);
        ass[1]->SetAlliedId(20);
        ass[1]->SetStationId(103);
        ass[1]->SetScore(1.0);  // a second entry of the key: the first wins
        ass[2]->SetAlliedId(9);
        ass[2]->SetStationId(101);
        ass[2]->SetScore(500.0);
        res->SetPAssList(ass);
        res->SetAssListLen(3);
        ASSERT_TRUE(Tap("联盟援助", window()));
        // An exact comparison, so the group request must be the only one since the last look.
        // Answer has taken the earlier ones before its reply.
        EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_STATION_FIGHT_GROUP_REQ});
        Reply(*res);
        // Deleted here only while the flag is still set after dispatch; otherwise the message is
        // no longer this helper's to free.
        if (res->deleteAfterDispatch) delete res;
        Step();
    }
};

TEST_F(CityContestTest, TheListMergesTheAnswerWithTheStaticTableOnce) {
    OpenAs(kAsLeader);
    // By position: own alliance 9, no main alliance, one sign-up, main station 102, alliance
    // scores 50 for 102 and 30 for 104, own score 7 for 101. Station 102 is both a main station
    // and a scored one, yet must give a single item.
    Answer({9, 0, 1, {102}, {{102, 50.0}, {104, 30.0}}, {{101, 7.0}}});
    const std::vector<AllianceStationFightSignData*>& items = window()->GetCityItems();
    ASSERT_EQ(items.size(), 4u);
    // The stations of the answer come first, 102 and then 104, and the rest of the static table
    // follows, 101 and 103.
    const int stations[] = {102, 104, 101, 103};
    // The sign-up index belongs to the static table, not to the place in the list: 101 to 103 have
    // 1 to 3. Station 104 came only from the score list and gets 0.
    const int idx[] = {2, 0, 1, 3};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(stations[i]);
        EXPECT_EQ(items[i]->stationId, stations[i]);
        EXPECT_EQ(items[i]->contestIdx, idx[i]) << "unknown stations sign up with index 0";
    }
    EXPECT_TRUE(items[0]->joined && items[0]->mainStation);
    EXPECT_EQ(items[0]->score, 50);
    EXPECT_EQ(items[1]->score, 30);
    EXPECT_EQ(window()->getAsfMyScore(101), 7);
    // A station that neither the answer nor the table names reads as 0 rather than failing.
    EXPECT_EQ(window()->getAsfMyScore(555), 0);
    Screenshot("city-list");

    Answer({});
    // Down from four to three: 104 was there only because the earlier answer scored it, so the
    // list is built anew for each answer.
    ASSERT_EQ(window()->GetCityItems().size(), 3u) << "an empty answer lists every contested city";
    for (AllianceStationFightSignData* d : window()->GetCityItems()) {
        EXPECT_EQ(d->score, 0);
        EXPECT_FALSE(d->joined || d->mainStation);
    }
    EXPECT_EQ(window()->getAsfMyScore(101), 7) << "a score missing from the answer stays";
}

TEST_F(CityContestTest, TheStateFollowsTheMainAlliance) {
    OpenAs(kAsLeader);
    struct Case {
        int main, signs;
        int state;
        bool selfIsMain;
    } cases[] = {{0, 0, 0, true}, {0, 2, 1, true}, {9, 0, 1, false}, {20, 1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.signs));
        Info_t in;
        in.main = c.main;
        in.signs = c.signs;
        // The same window takes all four answers in turn, so state left over from one case would
        // show up in the next.
        Answer(in);
        EXPECT_EQ(window()->getAsfState(), c.state);
        EXPECT_EQ(window()->getAsfSelfIsMain(), c.selfIsMain);
        EXPECT_EQ(window()->getAsfSignNum(), c.signs);
    }
}

TEST_F(CityContestTest, SignUpShowsForALeaderWithRoomAndNotWhileAssisting) {
    struct Case {
        const char* name;
        Role role;
        int main, signs;
        bool join;
    } cases[] = {{"leader", kAsLeader, 0, 2, true},       {"three signed", kAsLeader, 0, 3, false},
                 {"assisting", kAsLeader, 20, 0, false}, {"member", kAsMember, 0, 0, false},
                 {"deputy", kAsDeputy, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAs(c.role);
        Info_t in;
        in.main = c.main;
        in.signs = c.signs;
        // Station 101 as main station makes row 0 the joined city. Row 1 is then a city not
        // joined, where the sign-up button can depend on the role and the counts.
        in.mainStations = {101};
        Answer(in);
        std::vector<AllianceStationFightCellRenderer*> rows = Rows();
        ASSERT_GE(rows.size(), 3u);
        EXPECT_FALSE(rows[0]->GetJoinButton()->isVisible()) << "a joined city shows no sign-up";
        EXPECT_EQ(rows[1]->GetJoinButton()->isVisible(), c.join);
        // The joined city's badge tells assisting (main alliance 20) from having joined on one's
        // own; cities not joined have none.
        EXPECT_EQ(rows[0]->GetBadge(), c.main == 20 ? "yiyuanzhu.png" : "hasjoined.png");
        EXPECT_EQ(rows[1]->GetBadge(), "");
        Screenshot(std::string("city-") + c.name);
        // The window is closed and given 1.2 seconds before the next case opens it with another
        // role.
        ui()->OnHideAllianceDetailPanel();
        StepFor(1.2f);
    }
    OpenAs(kAsLeader);
    Answer({});
    // After an empty answer the list follows the static table, so row 1 is station 102, whose
    // contest index 2 is what the request must carry.
    ASSERT_TRUE(TapButton(Rows()[1]->GetJoinButton()));
    EXPECT_EQ(BoxText(), "你确定要报名“" + StationName(102) + "”的城市争夺赛吗？");
    ASSERT_TRUE(PressBox("是"));
    auto sent = Sent<CGAllianceMemberStationFightSignReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetIdx(), 2);
    CGAllianceMemberStationFightSignRes ok;
    Reply(ok);
    // Looking at the ids also takes the request off the record, which is why the next reply is
    // built with InfoOf: Answer would ask once more.
    EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_STATION_FIGHT_MY_INFO_REQ}) << "the list is asked again";
    auto again = InfoOf({});
    Reply(*again);
    // Read after the refreshed list has arrived, so the success box must still be on top then.
    EXPECT_EQ(BoxText(), "报名成功！");
}

TEST_F(CityContestTest, TheGroupShowsRolesScoresAndTheLeadersControls) {
    OpenAs(kAsLeader);
    Answer({});
    // The own alliance 9 is the main one, which gives the player as its leader the invite and kick
    // controls but nothing to quit.
    Group(9);
    AllianceStationFightTeamPanel* team = ui()->GetASFTeamPanel();
    ASSERT_NE(team, nullptr);
    // The group takes the window's place while it is open; leaving it brings the window back.
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(team->GetIsMainALliedLeader());
    EXPECT_TRUE(team->GetInviteButton()->isVisible());
    EXPECT_FALSE(team->GetQuitButton()->isVisible());
    EXPECT_EQ(team->GetEffStationNum(), 2);
    EXPECT_EQ(std::string(team->GetStationLabel(0)->GetString()), StationName(101));
    EXPECT_EQ(std::string(team->GetStationLabel(1)->GetString()), StationName(103));
    // The panel has more station labels than the two stations of the answer; a label without a
    // station is blank.
    EXPECT_EQ(std::string(team->GetStationLabel(2)->GetString()), "");
    std::vector<AllianceStationFightTeamCellRenderer*> rows;
    for (ICellRenderer* c : team->GetList()->GetCells())
        rows.push_back(dynamic_cast<AllianceStationFightTeamCellRenderer*>(c));
    ASSERT_EQ(rows.size(), 2u);
    // The role comes from comparing each alliance with the main id 9: the first row matches, the
    // second, alliance 20, doesn't.
    EXPECT_EQ(rows[0]->GetRole(), "主联盟");
    EXPECT_EQ(rows[1]->GetRole(), "援助联盟");
    EXPECT_EQ(rows[0]->GetKickButton(), nullptr) << "the own alliance cannot be removed";
    ASSERT_NE(rows[1]->GetKickButton(), nullptr);
    EXPECT_TRUE(Shows("70000", rows[1])) << "the first score of a key counts";
    EXPECT_TRUE(Shows("500", rows[0]));
    Screenshot("city-team-leader");
    ASSERT_TRUE(TapButton(rows[1]->GetKickButton()));
    EXPECT_EQ(BoxText(), "你是否要与“援军”联盟接触协助关系");
    ASSERT_TRUE(PressBox("是"));
    auto kick = Sent<CGAllianceStationFightKickHelpReq>();
    ASSERT_EQ(kick.size(), 1u);
    // The request names the alliance, 20, and not its leader, 300, or its row.
    EXPECT_EQ(kick[0]->GetAlliedId(), 20);
}

TEST_F(CityContestTest, AnAssistingLeaderMayOnlyLeave) {
    OpenAs(kAsLeader);
    Answer({});
    // With alliance 20 as main the own alliance only assists, so the controls swap: quit is shown
    // and invite is not.
    Group(20);
    AllianceStationFightTeamPanel* team = ui()->GetASFTeamPanel();
    EXPECT_TRUE(team->GetQuitButton()->isVisible());
    EXPECT_FALSE(team->GetInviteButton()->isVisible());
    EXPECT_FALSE(team->GetIsMainALliedLeader());
    ASSERT_TRUE(TapButton(team->GetQuitButton()));
    EXPECT_EQ(BoxText(), "是否要与其他联盟解除协助关系");
    ASSERT_TRUE(PressBox("是"));
    EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_STATION_FIGHT_QUIT_HELP_REQ});
    CGAllianceStationFightQuitHelpRes ok;
    Reply(ok);
    // The panel is looked up after a step, once the reply has had a frame to take effect.
    Step();
    EXPECT_EQ(ui()->GetASFTeamPanel(), nullptr) << "leaving closes the group";
    EXPECT_TRUE(window()->isVisible());
    // Coming back to the window asks for the city data again, since leaving the group changes the
    // state shown there.
    EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_STATION_FIGHT_MY_INFO_REQ});
}

TEST_F(CityContestTest, InvitesAreCheckedInOrder) {
    OpenAs(kAsLeader);
    Answer({});
    Group(9);
    AllianceStationFightTeamPanel* team = ui()->GetASFTeamPanel();
    struct Case {
        const char* text;
        const char* hud;
        int sent;
    } cases[] = {{"", "公司编号不能为空", 0},
                 {"请输入公司编号", "公司编号不能为空", 0},
                 {"4294967296", "错误的公司编号", 0},
                 {"42", "不能邀请自己", 0},
                 {"77", "", 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        team->GetInviteInput()->setContentStr(c.text);
        ASSERT_TRUE(TapButton(team->GetInviteButton()));
        std::vector<std::string> hud = HudLines();
        if (*c.hud != '\0') {
            ASSERT_FALSE(hud.empty());
            // Only the newest line is compared, as lines of earlier cases may still be listed.
            EXPECT_EQ(hud.back(), c.hud);
        }
        // Looked at in each case, refused ones included, so a request from one case can't be
        // counted in the next.
        auto sent = Sent<CGAllianceStationFightInviteReq>();
        EXPECT_EQ(sent.size(), c.sent > 0 ? 1u : 0u);
        if (!sent.empty()) {
            // The id typed in is a leader's company number and goes out as the invited leader, not
            // as an alliance id.
            EXPECT_EQ(sent[0]->GetBeInviteLeader(), c.sent);
        }
    }
}

TEST_F(CityContestTest, TheReadOnlyViewHasNoControls) {
    OpenAs(kAsLeader);
    std::vector<CGAsfHelperElement*> helpers;
    CGAsfHelperElement a;
    a.SetAlliedName("援军");
    a.SetLeaderID(300);
    helpers.push_back(&a);
    ui()->OnShowASFTeamPanel(1);
    AllianceStationFightTeamPanel* team = ui()->GetASFTeamPanel();
    ASSERT_NE(team, nullptr);
    // The panel is given the address of the local vector, whose element is a local too, so it is
    // hidden at the end of the test before both go out of scope.
    team->setTopListTeam(&helpers);
    Step();
    EXPECT_FALSE(team->GetInviteButton()->isVisible());
    EXPECT_FALSE(team->GetInviteInput()->isVisible());
    EXPECT_FALSE(team->GetQuitButton()->isVisible());
    // A top-list team comes without main stations, so even the first label is blank.
    EXPECT_EQ(std::string(team->GetStationLabel(0)->GetString()), "");
    auto* row = dynamic_cast<AllianceStationFightTeamCellRenderer*>(team->GetList()->GetCells()[0]);
    ASSERT_NE(row, nullptr);
    // The kick button is missing altogether here, as it is on the own alliance's row, whereas the
    // panel's own controls exist and are hidden.
    EXPECT_EQ(row->GetKickButton(), nullptr);
    EXPECT_EQ(row->GetLeaderId(), 300);
    Screenshot("city-team-readonly");
    ui()->OnHideASFTeamPanel();
}

// The group's page arrows turn the list three alliances a page, by their
// names, each with its click.
TEST_F(CityContestTest, TheGroupPagesByItsArrowsAndClicks) {
    OpenAs(kAsLeader);
    // Sized at once and never grown, because the list below keeps pointers to the elements and a
    // reallocation would leave them dangling. Five alliances at three a page make two pages.
    std::vector<CGAsfHelperElement> helpers(5);
    std::vector<CGAsfHelperElement*> team;
    for (size_t i = 0; i < helpers.size(); ++i) {
        helpers[i].SetAlliedName("援军");
        helpers[i].SetLeaderID(300 + static_cast<int>(i));
        team.push_back(&helpers[i]);
    }
    ui()->OnShowASFTeamPanel(0);  // over the window, which it hides
    AllianceStationFightTeamPanel* panel = ui()->GetASFTeamPanel();
    ASSERT_NE(panel, nullptr);
    panel->setTopListTeam(&team);
    Step();
    MyPageList* list = panel->GetList();
    ASSERT_EQ(list->GetCurPage(), 1);
    auto& audio = engine::SimpleAudioEngine::shared();
    // Counts the sound effects played since the calls were last cleared.
    auto effects = [&audio] {
        int n = 0;
        for (const auto& c : audio.calls()) n += c.op == "playEffect" ? 1 : 0;
        return n;
    };
    // Two seconds pass before the record is cleared, so sounds from opening the panel don't add to
    // the one click expected below.
    StepFor(2.f);
    audio.clearCalls();
    ASSERT_TRUE(TapButton(panel->GetPageBar()->GetNext()));
    EXPECT_EQ(list->GetCurPage(), 2);
    EXPECT_EQ(effects(), 1) << "the arrow clicks";
    EXPECT_FALSE(panel->GetPageBar()->GetNext()->isEnabled());
    Screenshot("city-team-page-2");
    // The arrow is disabled on the last page and can't be tapped, so the handler is called
    // directly to show that it keeps the limit by itself.
    panel->OnClickRightBtn(nullptr);
    EXPECT_EQ(list->GetCurPage(), 2) << "no page after the last";
    panel->OnClickLeftBtn(nullptr);
    EXPECT_EQ(list->GetCurPage(), 1);
    panel->OnClickLeftBtn(nullptr);
    EXPECT_EQ(list->GetCurPage(), 1) << "no page before the first";
    EXPECT_FALSE(panel->GetPageBar()->GetPre()->isEnabled());
    // Hidden while the vectors it was given still exist.
    ui()->OnHideASFTeamPanel();
}

TEST_F(CityContestTest, MemberScoresPageByTheServer) {
    OpenAs(kAsMember);
    // The own score is set for 102 only. With no station in the answer the rows follow the static
    // table, so row 1 below is 102.
    Answer({9, 0, 0, {}, {}, {{102, 12000.0}}});
    ASSERT_TRUE(TapButton(Rows()[1]->GetMemberButton()));
    auto ask = Sent<CGAllianceStationFightMemberInfoReq>();
    ASSERT_EQ(ask.size(), 1u);
    EXPECT_EQ(ask[0]->GetPage(), 1);
    EXPECT_EQ(ask[0]->GetAlliedId(), 9);
    EXPECT_EQ(ask[0]->GetStationId(), 102);
    auto* res = new CGAllianceStationFightMemberInfoRes();
    res->SetPage(1);
    res->SetPageAll(2);
    auto** list = Array<CGAllianceStationFightMemberInfoElement>(2);
    list[0]->SetPlayerID(kOwn);
    // The same 12000 as in the earlier answer, so the label check below holds whichever of the two
    // the panel reads.
    list[0]->SetScore(12000.0);
    list[1]->SetPlayerID(55);
    list[1]->SetScore(900.0);
    res->SetPList(list);
    res->SetListLen(2);
    Reply(*res);
    if (res->deleteAfterDispatch) delete res;
    Step();
    AllianceStationFightMemberScorePanel* scores = ui()->getASFMemberScorePanel();
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(std::string(scores->GetMyScoreLabel()->GetString()), "我的占领分：12000");
    Screenshot("city-member-scores");
    scores->OnClickLeftBtn(nullptr);
    // The handler is called on page 1 of 2, where going back must not send a request for page 0.
    EXPECT_TRUE(Sent<CGAllianceStationFightMemberInfoReq>().empty()) << "nothing before page 1";
    scores->OnClickRightBtn(nullptr);
    ask = Sent<CGAllianceStationFightMemberInfoReq>();
    ASSERT_EQ(ask.size(), 1u);
    // Turning the page asks the server again instead of cutting up a list already held.
    EXPECT_EQ(ask[0]->GetPage(), 2);
}

// The award hand-out: the answer's awards by city (Idx → station).
class AwardHandOutTest : public CityContestTest {
protected:
    // Opens the award panel through the tab, as a user would, and returns it after 1.2 seconds.
    // Each pair is a contest index and a number of awards, so {2, 3} means three awards for
    // station 102. The window must be open already. The checks are EXPECT because ASSERT can't be
    // used in a method that returns a value.
    AllianceStationFightSendAwardPanel* Awards(const std::vector<std::pair<int, int>>& idxNum) {
        Answer({});
        EXPECT_TRUE(Tap("发放奖励", window()));
        auto* res = new CGAllianceStationFightAwardRes();
        auto** list = Array<CGAllianceStationFightAwardElement>(static_cast<int>(idxNum.size()));
        for (size_t i = 0; i < idxNum.size(); ++i) {
            list[i]->SetIdx(static_cast<unsigned char>(idxNum[i].first));
            list[i]->SetNum(static_cast<unsigned char>(idxNum[i].second));
            // The same award id for each entry, so that it can't be mistaken for the contest
            // index.
            list[i]->SetAwardID(5);
        }
        res->SetPList(list);
        res->SetListLen(static_cast<int>(idxNum.size()));
        (void)TakeSent();
        Reply(*res);
        if (res->deleteAfterDispatch) delete res;
        StepFor(1.2f);
        return ui()->getASFSendAwardPanel();
    }
};

TEST_F(AwardHandOutTest, NoAwardsShowNoCities) {
    OpenAs(kAsLeader);
    AllianceStationFightSendAwardPanel* p = Awards({});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->GetNoAwardLabel()->isVisible());
    EXPECT_EQ(std::string(p->GetCityLabel()->GetString()), "请选择城市");
    // The bare "0" is the text without awards; with a city selected the count carries "个".
    EXPECT_EQ(std::string(p->GetCountLabel()->GetString()), "0");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->GetCityButton(i)->isVisible());
    EXPECT_FALSE(p->GetGiveButton()->isVisible());
    Screenshot("award-none");
}

TEST_F(AwardHandOutTest, CitiesByAwardAndAnEmptyOneDisabled) {
    OpenAs(kAsLeader);
    // The awards keep the answer's order and the first three get buttons: index 2 (station 102),
    // index 1 with nothing left, and index 9, which the static table doesn't have. Index 3 is the
    // fourth.
    AllianceStationFightSendAwardPanel* p = Awards({{2, 3}, {1, 0}, {9, 1}, {3, 1}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetAwards().size(), 4u) << "a fourth award is kept without a button";
    // The selection counts from 1: it stands at the first award, whose button is number 0 and
    // whose city is 102.
    EXPECT_EQ(p->GetSelected(), 1);
    EXPECT_EQ(std::string(p->GetCityLabel()->GetString()), StationName(102));
    EXPECT_EQ(std::string(p->GetCountLabel()->GetString()), "3个");
    EXPECT_TRUE(p->GetCityButton(0)->isEnabled());
    EXPECT_FALSE(p->GetCityButton(1)->isEnabled()) << "Num 0";
    EXPECT_TRUE(p->GetCityButton(2)->isVisible());
    EXPECT_TRUE(p->GetGiveButton()->isEnabled());
    Screenshot("award-cities");
    // Selects the second award, the one with Num 0. Its button is disabled and takes no tap, so
    // the handler is called directly.
    p->OnClick2(nullptr);
    EXPECT_FALSE(p->GetGiveButton()->isEnabled()) << "nothing left to give there";
    ASSERT_TRUE(TapButton(p->GetCityButton(2)));
    EXPECT_EQ(std::string(p->GetCityLabel()->GetString()), "") << "an award without a row names no city";
}

TEST_F(AwardHandOutTest, TheIdIsCheckedBeforeAsking) {
    OpenAs(kAsLeader);
    AllianceStationFightSendAwardPanel* p = Awards({{2, 3}});
    struct Case {
        const char* text;
        const char* box;
    } cases[] = {{"", "输入信息无效"}, {"0", "输入信息无效"}, {"4294967296", "输入信息无效"},
                 {"77", "确定把联盟城市争夺战“车站102”的奖励发给公司编号：77吗？"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        p->GetIdInput()->setContentStr(c.text);
        ASSERT_TRUE(TapButton(p->GetGiveButton()));
        EXPECT_EQ(BoxText(), c.box);
        EXPECT_EQ(alliancescreens::TextOf(p->GetIdInput()), "") << "the box clears";
        // The confirmation is told from the refusals by how its text begins; only it has a "是" to
        // press.
        if (std::string(c.box).find("确定把") == 0) {
            ASSERT_TRUE(PressBox("是"));
            auto sent = Sent<CGAllianceStationFightSendAwardReq>();
            ASSERT_EQ(sent.size(), 1u);
            // The type is the award's contest index, 2 for station 102, and not its award id, 5.
            EXPECT_EQ(sent[0]->GetTypeID(), 2);
            EXPECT_EQ(sent[0]->GetPlayerID(), 77);
            CGAllianceStationFightSendAwardRes ok;
            Reply(ok);
            EXPECT_EQ(SentIds(), std::vector<int>{CG_ALLIANCE_STATION_FIGHT_AWARD_REQ}) << "the awards are asked again";
            auto* left = new CGAllianceStationFightAwardRes();
            auto** list = Array<CGAllianceStationFightAwardElement>(1);
            list[0]->SetIdx(2);
            // One of the three awards has gone, so the panel, still open, must go from "3个" to
            // "2个".
            list[0]->SetNum(2);
            left->SetPList(list);
            left->SetListLen(1);
            Reply(*left);
            if (left->deleteAfterDispatch) delete left;
            EXPECT_EQ(std::string(p->GetCountLabel()->GetString()), "2个");
        } else {
            // The refusal has to be closed, or its box would still be on top in the next case.
            PressBox("确定");
        }
    }
    // After a success an empty box is still refused.
    p->GetIdInput()->setContentStr("");
    // The box on top must be the refusal, not a confirmation still holding the id 77 from the
    // success before.
    ASSERT_TRUE(TapButton(p->GetGiveButton()));
    EXPECT_EQ(BoxText(), "输入信息无效");
}

TEST_F(AwardHandOutTest, OnlyTheLeaderHandsOut) {
    OpenAs(kAsMember);
    AllianceStationFightSendAwardPanel* p = Awards({{2, 3}});
    EXPECT_FALSE(p->GetGiveButton()->isVisible());
    EXPECT_FALSE(p->GetIdInput()->isVisible());
    // The button is hidden from a member, so the handler is called directly: it checks the role
    // itself and doesn't rely on the button.
    p->OnClickGiveAward(nullptr);
    EXPECT_EQ(BoxText(), "只有盟主才有权限");
}

}  // namespace
}  // namespace alliancetest
