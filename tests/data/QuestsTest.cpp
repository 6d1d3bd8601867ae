// Missions, award notices and achievements through the real GamePlayer and
// SocketGame, with a loopback peer standing in for the game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/AchieveData.h"
#include "data/AwardData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/QuestDefine.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "scene/Boss.h"
#include "scene/ChinaMap.h"
#include "ui/MainPanel.h"
#include "ui/shop/AchieveTrainPanel.h"
#include "ui/shop/AchieveUpgradePanel.h"
#include "ui/shop/AwardTipsListUI.h"
#include "util/FuncDefine.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::QuestFixture;
namespace dt = datatest;

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
// The error box of code 777 is up (its lines are "777 a", "777 b", "777 c").
bool ShowsError777(const std::vector<std::string>& texts) {
    // The middle line is enough to tell the box; a substring search also finds it when one label
    // holds several lines.
    for (const std::string& t : texts)
        if (t.find("777 b") != std::string::npos) return true;
    return false;
}

// A panel that records the completion callbacks it gets.
class QuestTarget : public engine::Node {
public:
    static QuestTarget* create() { return engine::createObject<QuestTarget>(); }
    // Senders are kept as plain pointers without a reference, good for comparing while the sender
    // is known to be alive.
    void OnDone(engine::Ref* sender) { calls.push_back(sender); }
    std::vector<engine::Ref*> calls;
};

// Keeps the order of the list, so comparing the result also checks the order the player returned.
std::vector<int> Ids(const std::vector<CGMissionListElement*>& v) {
    std::vector<int> ids;
    for (auto* e : v) ids.push_back(e->GetMissionTypeID());
    return ids;
}

// Adds one train type with its level row, and builders for the award and achievement messages. The
// builders end in Reply, so the player has handled the message when they return.
class QuestsTest : public QuestFixture {
protected:
    void WriteMoreTables() override {
        // Type 7 is the train of the speed test at the end: its series is 2 (column 3), and that
        // test expects a speed of 200 from this row.
        root.Write("static_data/StaticTrain.js",
                   utiltest::Table({utiltest::Row({{0, "7"}, {1, "\"t\""}, {2, "\"x\""}, {3, "2"}, {4, "1"}, {7, "200"},
                                                   {12, "\"h\""}, {13, "\"c\""}, {38, "0"}})}));
        root.Write("static_data/StaticTrainLevel.js",
                   utiltest::Table({utiltest::Row({{0, "1"}, {1, "1000"}, {2, "1000"}, {3, "1000"}, {4, "1000"}, {8, "0"}})}));
    }

    MyMsgBox* Box() { return box(); }

    // Each line is {bag id, number, source}; all three must be there, since they are read by
    // index.
    void SendAward(const std::vector<std::vector<int>>& lines) {
        CGAwardGettedNotice n;
        CGAwardGettedListElement** p = new CGAwardGettedListElement*[lines.size() + 1]();
        for (size_t i = 0; i < lines.size(); ++i) {
            p[i] = new CGAwardGettedListElement();
            p[i]->SetBagId(static_cast<short>(lines[i][0]));
            p[i]->SetGetNumber(lines[i][1]);
            p[i]->SetSource(static_cast<short>(lines[i][2]));
        }
        n.SetPAwardGettedList(p);
        n.SetAwardGettedListLen(static_cast<int>(lines.size()));
        Reply(n);
    }

    // Gives an empty string both when no tips list exists and when it is hidden, so a test can
    // compare one value without checking for null first.
    std::string TipsSource() {
        AwardTipsListUI* tips = panel->GetawardTipsListUi();
        if (tips == nullptr || !tips->IsShow()) return "";
        return tips->GetShownSource();
    }

    // Each row is {train type id, level, attention flag}. The reply names no train that was asked
    // for; whether a panel opens depends on the earlier reqAchieveInfo call.
    void SendAchieveInfo(const std::vector<std::vector<int>>& rows) {
        CGAchieveInfoRes res;
        CGAchieveListElement** p = new CGAchieveListElement*[rows.size() + 1]();
        for (size_t i = 0; i < rows.size(); ++i) {
            p[i] = new CGAchieveListElement();
            p[i]->SetTrainTypeId(static_cast<short>(rows[i][0]));
            p[i]->SetLv(static_cast<unsigned char>(rows[i][1]));
            p[i]->SetIsAttention(static_cast<unsigned char>(rows[i][2]));
        }
        res.SetPList(p);
        res.SetListLen(static_cast<int>(rows.size()));
        Reply(res);
    }
};

// ---- missions -----------------------------------------------------------------

TEST_F(QuestsTest, AListNoticeKeepsKnownMissionsWhileAMissionNoticeOverwrites) {
    SendMissionList({{dt::kQuestBuyStation, 1, QuestState_Processing}, {dt::kQuestCargo, 0, QuestState_Processing}});
    // Quest 4 is already known, so the second list must not move it to progress 2 or complete it;
    // quest 29 is new and is added.
    SendMissionList({{dt::kQuestBuyStation, 2, QuestState_Complete}, {dt::kQuestBuyTrain, 0, QuestState_Processing}});
    CGMissionListElement* m = player->GetMission(dt::kQuestBuyStation);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetProgress(), 1);
    EXPECT_EQ(m->GetState(), QuestState_Processing);
    EXPECT_NE(player->GetMission(dt::kQuestBuyTrain), nullptr);

    SendMissionNotice(dt::kQuestBuyStation, 2, QuestState_Complete);
    EXPECT_EQ(player->GetMission(dt::kQuestBuyStation), m);  // the list's element, updated in place
    EXPECT_EQ(m->GetProgress(), 2);
    EXPECT_EQ(m->GetState(), QuestState_Complete);
    EXPECT_EQ(player->GetGuide()->GetLastGetQuest(), dt::kQuestBuyStation);

    // A mission first told by a notice becomes the player's own.
    SendMissionNotice(dt::kQuestDailyOther, 1, QuestState_Processing);
    ASSERT_NE(player->GetMission(dt::kQuestDailyOther), nullptr);
    EXPECT_EQ(player->GetMission(dt::kQuestDailyOther)->GetProgress(), 1);
    // Quests 4, 29 and 50 came from the two lists and 51 from the notice; the repeated 4 counts
    // once.
    EXPECT_EQ(player->GetMissionMap().size(), 4u);
}

TEST_F(QuestsTest, QuestListsFilterByTypeAndStateAndSkipMissingRows) {
    SendMissionList({{dt::kQuestNoRow, 0, QuestState_Processing},
                     {dt::kQuestBuyTrain, 0, QuestState_Processing},
                     {dt::kQuestBuyStation, 0, QuestState_Complete},
                     {dt::kQuestCargo, 0, QuestState_Unaccept},
                     {dt::kQuestDailyOther, 5, QuestState_Complete},
                     {dt::kQuestBossOne, 0, QuestState_Processing}});
    std::vector<CGMissionListElement*> normal, daily;
    player->GetNormalQuestVec(normal);
    player->GetDailyQuestVec(daily);
    // Quest 4 is missing because a completed normal quest leaves the list, and 77 because it has
    // no static row.
    EXPECT_EQ(Ids(normal), (std::vector<int>{dt::kQuestBuyTrain, dt::kQuestBossOne}));
    // The daily list has the opposite rule for finished quests: completed 51 stays in, while 50 is
    // left out because it is not accepted yet.
    EXPECT_EQ(Ids(daily), (std::vector<int>{dt::kQuestDailyOther}));
    EXPECT_EQ(player->GetFinishDailyQuestNumber(), 1);
    // Only an accepted daily cargo quest makes goods mission goods.
    auto batchOf = [](int type) {
        CGGoodsListElement e;
        e.SetGoodsTypeID(static_cast<short>(type));
        return std::unique_ptr<GoodsData>(new GoodsData(&e));
    };
    // Quest 51 names the same goods 1001 but is no cargo quest, and cargo quest 50 is still
    // unaccepted, so neither makes the goods count.
    EXPECT_FALSE(player->isMissionGoods(batchOf(dt::kMissionGoods).get()));
    SendMissionNotice(dt::kQuestCargo, 1, QuestState_Processing);
    EXPECT_TRUE(player->isMissionGoods(batchOf(dt::kMissionGoods).get()));
    EXPECT_FALSE(player->isMissionGoods(batchOf(dt::kMissionGoods + 1).get()));
    EXPECT_FALSE(player->isMissionGoods(nullptr));
    SendMissionNotice(dt::kQuestCargo, 5, QuestState_Complete);
    // Quests 50 and 51 are both complete now.
    EXPECT_EQ(player->GetFinishDailyQuestNumber(), 2);
}

TEST_F(QuestsTest, CompletingSendsTheRequestAndTheCallbackRunsOnAnError) {
    QuestTarget* target = QuestTarget::create();
    // The target has to be in the scene, or its callback would be dropped when the reply comes.
    main->addChild(target);
    player->ReqMissionComplete(dt::kQuestBuyStation, target, engine::handler(&QuestTarget::OnDone));
    EXPECT_TRUE(Has(ShownTexts(), "请稍候……"));
    std::vector<dt::SentFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    CGMissionCompleteReq want;
    want.SetMissionTypeID(dt::kQuestBuyStation);
    // Compares the whole frame, header included, so a wrong id or size fails here as well as a
    // wrong payload.
    EXPECT_EQ(sent[0].bytes, dt::Bytes(dt::GameFrame(want)));

    CGMissionCompleteRes res;
    res.SetRes(777);
    Reply(res);
    EXPECT_TRUE(ShowsError777(ShownTexts()));  // the error box replaced the wait box
    // The callback runs once even though the server refused, with the player as sender, so a panel
    // can tell that its request has ended.
    ASSERT_EQ(target->calls.size(), 1u);
    EXPECT_EQ(target->calls[0], player);
    // The tutorial hears of successful completions; -1 shows that this error did not reach it.
    EXPECT_EQ(player->GetGuide()->GetLastQuestComplete(), -1);
    EXPECT_EQ(player->PendingCount(), 0u);

    // A duplicate reply closes no box and calls nobody.
    size_t boxes = Box()->GetStack().size();
    // The first reply took the pending entry away, so this one finds no request to answer and must
    // leave the error box on the stack.
    Reply(res);
    EXPECT_EQ(Box()->GetStack().size(), boxes);
    EXPECT_EQ(target->calls.size(), 1u);
}

TEST_F(QuestsTest, ASuccessfulCompletionTellsTheTutorialAndClosesTheWaitBox) {
    player->ReqMissionComplete(dt::kQuestBuyTrain);
    (void)Sent();
    // A reply left at its defaults counts as success; the tests set a result code just for errors.
    CGMissionCompleteRes res;
    Reply(res);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(player->GetGuide()->GetLastQuestComplete(), dt::kQuestBuyTrain);
    EXPECT_EQ(player->PendingCount(), 0u);
}

TEST_F(QuestsTest, TheCallbackOfAPanelThatLeftTheSceneIsDropped) {
    QuestTarget* target = QuestTarget::create();
    // The test holds its own reference, so the target outlives its removal from the scene and its
    // calls can still be read.
    target->retain();
    main->addChild(target);
    player->ReqMissionComplete(dt::kQuestBuyTrain, target, engine::handler(&QuestTarget::OnDone));
    // Leaves while the request is still pending, so the reply finds a target that is alive but no
    // longer in the scene.
    target->removeFromParent();
    CGMissionCompleteRes res;
    Reply(res);
    EXPECT_TRUE(target->calls.empty());
    target->release();
}

TEST_F(QuestsTest, APendingCallbackIsReleasedWithThePlayer) {
    QuestTarget* target = QuestTarget::create();
    target->retain();
    unsigned before = target->getReferenceCount();
    player->ReqMissionComplete(dt::kQuestBuyTrain, target, engine::handler(&QuestTarget::OnDone));
    // The pending request holds one reference to its target until it is answered or the player
    // goes.
    EXPECT_EQ(target->getReferenceCount(), before + 1);
    GamePlayer::ReleaseCurrent();
    // The fixture's pointer would otherwise still point at the released player.
    player = nullptr;
    EXPECT_EQ(target->getReferenceCount(), before);
    target->release();
}

TEST_F(QuestsTest, BossQuestsDriveTheMapUntilAllStationsOpen) {
    // In progress: with a province waiting, its boss shows the progress;
    // without one, the bosses next to the open provinces show.
    player->FileProvince(11, 1);
    Boss* boss12 = map->GetBoss(12);
    Boss* boss13 = map->GetBoss(13);
    ASSERT_NE(boss12, nullptr);
    ASSERT_NE(boss13, nullptr);
    // No province is waiting yet, so the quest's progress of 3 belongs to no single boss and both
    // neighbours of province 11 show.
    SendMissionList({{dt::kQuestBossOne, 3, QuestState_Processing}});
    EXPECT_TRUE(boss12->isVisible());
    EXPECT_TRUE(boss13->isVisible());
    // Set before the notice, because it is the notice that makes the map draw its bosses again.
    player->SetWaitOpenProvince(12);
    SendMissionNotice(dt::kQuestBossOne, 40, QuestState_Processing);
    EXPECT_TRUE(boss12->isVisible());
    EXPECT_FALSE(boss12->GetChallengeBtn()->isVisible()) << "already challenged";
    EXPECT_FALSE(boss13->isVisible());
    // The progress comes from the notice and the 100 from the target column of the quest row.
    EXPECT_STREQ(boss12->GetProgressLabel()->GetString(), "40/100");
    // A boss quest of one province completes: nothing opens.
    SendMissionNotice(dt::kQuestBossOne, 100, QuestState_Complete);
    // Apart from id and name, the two boss rows differ just in their param: 1 for quest 90, which
    // opens all stations, and 0 for quest 91.
    EXPECT_EQ(player->GetPlayerInfo()->GetAllStationOpen(), 0);
    // The last one opens every station, forgets the waiting province and
    // hides the bosses; later boss notices change nothing.
    SendMissionNotice(dt::kQuestBossAll, 100, QuestState_Complete);
    EXPECT_EQ(player->GetPlayerInfo()->GetAllStationOpen(), 1);
    EXPECT_EQ(player->GetWaitOpenProvince(), 0);
    EXPECT_FALSE(boss12->isVisible());
    EXPECT_FALSE(boss13->isVisible());
    // With no province waiting, a boss quest in progress would show both bosses, as in the first
    // step; now that all stations are open it must not.
    SendMissionNotice(dt::kQuestBossOne, 50, QuestState_Processing);
    EXPECT_FALSE(boss12->isVisible());
    EXPECT_FALSE(boss13->isVisible());
}

TEST_F(QuestsTest, ACompletedFinalBossInTheListOpensStationsAndKeepsTheWaitingProvince) {
    player->SetWaitOpenProvince(12);
    // The mission without a static row comes first, to show that it is skipped and does not stop
    // the rest of the list from being handled.
    SendMissionList({{dt::kQuestNoRow, 0, QuestState_Complete}, {dt::kQuestBossAll, 100, QuestState_Complete}});
    EXPECT_EQ(player->GetPlayerInfo()->GetAllStationOpen(), 1);
    // Unlike a mission notice, which sets the waiting province to 0, the list opens the stations
    // and leaves 12 in place.
    EXPECT_EQ(player->GetWaitOpenProvince(), 12);
    EXPECT_FALSE(map->GetBoss(12)->isVisible()) << "the bosses were not redrawn";
}

TEST_F(QuestsTest, TriggerAndDailyRewardRequests) {
    player->ReqMissionTrigger(MissionTrigger_OpenStore);
    CGMissionTriggerReq trigger;
    trigger.SetTriggerID(MissionTrigger_OpenStore);
    std::vector<dt::SentFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, dt::Bytes(dt::GameFrame(trigger)));
    // A trigger is sent and forgotten: it opens no wait box and leaves no pending entry.
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(player->PendingCount(), 0u);

    // The daily reward registers nothing, so its reply always closes its box.
    player->ReqDailyFinalReward();
    EXPECT_EQ(SentIds(), (std::vector<int>{CG_DAILY_FINAL_REWARD_REQ}));
    EXPECT_TRUE(Has(ShownTexts(), "请稍候……"));
    CGDailyFinalRewardRes res;
    res.SetRes(777);
    Reply(res);
    EXPECT_TRUE(ShowsError777(ShownTexts()));

    player->ReqGetAward(AWARD_SOURCE_MISSION, 3);
    EXPECT_EQ(SentIds(), (std::vector<int>{CG_GET_AWARD_REQ}));
    CGGetAwardRes got;
    got.SetRes(777);  // not shown
    Reply(got);
    EXPECT_TRUE(ShowsError777(ShownTexts()));  // only the earlier error box is left
    EXPECT_EQ(player->PendingCount(), 0u);
}

// ---- awards ---------------------------------------------------------------------

TEST_F(QuestsTest, AwardGroupsShowOneAfterTheOtherAsTheTipsListCloses) {
    // Two sources in one notice make two groups. The alliance group is sent second but shown
    // first, so the order of display is not the order of the lines.
    SendAward({{BagType_Gold, 70, AWARD_SOURCE_LEVEL_UP}, {BagType_Gold, 10, AWARD_SOURCE_ALLIANCE}});
    EXPECT_EQ(TipsSource(), "联盟赛");
    // A notice arriving meanwhile waits.
    SendAward({{BagType_Gold, 20, AWARD_SOURCE_MISSION}});
    EXPECT_EQ(TipsSource(), "联盟赛");
    // The new notice stays queued as a whole while the list is open.
    EXPECT_EQ(player->GetAwardData()->GetAgnVec().size(), 1u);
    panel->HideAwardListUi();
    // The group left from the first notice comes before the notice that arrived later.
    EXPECT_EQ(TipsSource(), "升级");
    panel->HideAwardListUi();
    EXPECT_EQ(TipsSource(), "任务获得");
    // The list holds the mission award of 20 alone, with no lines carried over from the groups
    // before it.
    EXPECT_EQ(panel->GetawardTipsListUi()->GetShownLineCount(), 1);
    panel->HideAwardListUi();
    EXPECT_EQ(panel->GetawardTipsListUi(), nullptr);
    EXPECT_TRUE(panel->GetPopStack().empty());
}

TEST_F(QuestsTest, AwardsOfSourcesNeverShownOpenNoList) {
    SendAward({{BagType_Gold, 70, AWARD_SOURCE_FRIEND_EVENT}});
    EXPECT_EQ(panel->GetawardTipsListUi(), nullptr);
    // The notice is used up and not left in the queue, where it would stand in the way of later
    // awards.
    EXPECT_TRUE(player->GetAwardData()->GetAgnVec().empty());
    EXPECT_EQ(player->GetAwardData()->GetMergedLines(AWARD_SOURCE_FRIEND_EVENT), nullptr);
}

// ---- achievements -------------------------------------------------------------------

TEST_F(QuestsTest, AchievementInfoIsAskedOnceAndThenOpensTheHallWithoutARequest) {
    // The second argument asks for the hall to open on this train once the info is there.
    player->reqAchieveInfo(7, true);
    player->reqAchieveInfo(7, true);  // pending: nothing more
    EXPECT_EQ(SentIds(), (std::vector<int>{CG_ACHIEVE_INFO_REQ}));
    // This wait text differs by one character from the one the mission requests show, so the two
    // cannot be swapped in a check.
    EXPECT_TRUE(Has(ShownTexts(), "请稍后……"));
    SendAchieveInfo({{7, 2, 0}});
    EXPECT_TRUE(ShownTexts().empty());
    ASSERT_NE(panel->GetAchieveTrainPanel(), nullptr);
    EXPECT_EQ(panel->GetAchieveTrainPanel()->GetRoom(), 7);
    EXPECT_TRUE(panel->GetAchieveTrainPanel()->IsOwn());
    ASSERT_NE(player->getAchieveData()->getAchieveMap(), nullptr);
    EXPECT_EQ(player->getAchieveData()->getAchieveMap()->at(7).GetLv(), 2);

    // The info is already held, so the hall moves straight to train 9, though the reply had no row
    // for it.
    player->reqAchieveInfo(9, true);
    EXPECT_TRUE(SentIds().empty());
    EXPECT_EQ(panel->GetAchieveTrainPanel()->GetRoom(), 9);
    player->reqAchieveInfo(3, false);
    EXPECT_TRUE(SentIds().empty());
    // Without the open flag the call has nothing left to do, so the hall stays on 9 and does not
    // move to 3.
    EXPECT_EQ(panel->GetAchieveTrainPanel()->GetRoom(), 9);
}

TEST_F(QuestsTest, AnInfoReplyWithoutOpeningRefreshesTheUpgradeCard) {
    panel->OnShowAchieveUpgradePanel(7, true, 0);
    // Taken after the card opens, so refreshes made by opening it are not counted.
    int before = panel->GetAchieveUpgradePanel()->GetRefreshCount();
    player->reqAchieveInfo(7, false);
    (void)Sent();
    SendAchieveInfo({{7, 1, 0}});
    // The reply refreshes the open card exactly once, and the hall stays closed because the
    // request did not ask for it.
    EXPECT_EQ(panel->GetAchieveUpgradePanel()->GetRefreshCount(), before + 1);
    EXPECT_EQ(panel->GetAchieveTrainPanel(), nullptr);
}

TEST_F(QuestsTest, ALevelUpBeforeAnyInfoChangesNothing) {
    panel->OnShowAchieveTrainPanel(7, true);
    int before = panel->GetAchieveTrainPanel()->GetRefreshCount();
    player->reqAchieveLvUp(7);
    player->reqAchieveLvUp(7);  // pending: nothing more
    EXPECT_EQ(SentIds(), (std::vector<int>{CG_ACHIEVE_LV_UP_REQ}));
    CGAchieveLvUpRes res;
    Reply(res);
    EXPECT_TRUE(ShownTexts().empty());
    // The map stays null until the first info reply; a successful level-up must not create an
    // empty one.
    EXPECT_EQ(player->getAchieveData()->getAchieveMap(), nullptr);
    EXPECT_EQ(panel->GetAchieveTrainPanel()->GetRefreshCount(), before);
}

TEST_F(QuestsTest, LevelUpAndAttentionRepliesChangeTheirEntry) {
    // Entries exist once the info has arrived; without this a level-up reply would change nothing,
    // as in the test before.
    player->reqAchieveInfo(7, false);
    SendAchieveInfo({{7, 2, 0}});
    panel->OnShowAchieveTrainPanel(7, true);
    int before = panel->GetAchieveTrainPanel()->GetRefreshCount();
    (void)Sent();

    player->reqAchieveLvUp(7);
    CGAchieveLvUpRes up;
    Reply(up);
    // The reply carries no new level here, so the player itself raises the entry from 2 to 3.
    EXPECT_EQ(player->getAchieveData()->getAchieveMap()->at(7).GetLv(), 3);

    // The attention flag is a toggle: the entry starts at 0, so the first reply makes it 1 and the
    // second sets it back to 0.
    for (int want : {1, 0}) {
        player->reqAchieveAttention(7);
        CGAchieveAttentionRes att;
        Reply(att);
        EXPECT_EQ(player->getAchieveData()->getAchieveMap()->at(7).GetIsAttention(), want);
    }
    // One refresh for the level-up and one for each of the two attention replies.
    EXPECT_EQ(panel->GetAchieveTrainPanel()->GetRefreshCount(), before + 3);
    std::vector<int> want = {CG_ACHIEVE_LV_UP_REQ, CG_ACHIEVE_ATTENTION_REQ, CG_ACHIEVE_ATTENTION_REQ};
    EXPECT_EQ(SentIds(), want);

    // An error changes nothing and shows the error.
    player->reqAchieveLvUp(7);
    // The same reply object is used again, now with an error code, so the level must stay at 3.
    up.SetRes(777);
    Reply(up);
    EXPECT_TRUE(ShowsError777(ShownTexts()));
    EXPECT_EQ(player->getAchieveData()->getAchieveMap()->at(7).GetLv(), 3);
}

TEST_F(QuestsTest, ASpeedBonusOfTheTrainsSeriesRaisesItsSpeed) {
    CGItemListElementTrain* t = new CGItemListElementTrain();
    t->SetTrainTypeID(7);
    // Level 1 is the one row in the level table of this fixture.
    t->SetSpeedLevel(1);
    TrainData* train = new TrainData(new CGItemListElement(), t);
    // The train belongs to the player before the notice arrives, so the bonus has to reach a train
    // that already exists.
    player->AddTrainData(train);
    EXPECT_EQ(train->GetTrainSpeed(), 200);
    CGAchieveEffNotice n;
    CGAchieveEffListElement** p = new CGAchieveEffListElement*[2]();
    p[0] = new CGAchieveEffListElement();
    p[0]->SetEffId(AchieveData::EFF_SPEED);
    p[0]->SetType(2);  // column 3 of the train row
    p[0]->SetValue(35);
    n.SetPList(p);
    n.SetListLen(1);
    Reply(n);
    // The bonus is added as a plain number, 200 + 35 = 235, not as a percentage, which would give
    // 270.
    EXPECT_EQ(train->GetTrainSpeed(), 235);
}

}  // namespace
