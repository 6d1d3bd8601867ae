// Where a request goes: the tutorial's local simulation before the forced
// tutorial is passed, the game connection after, nowhere without one; the
// forced path always reaches a live connection.
#include <gtest/gtest.h>

#include <memory>

#include "GameConnFixture.h"
#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "zel/net/msg/CGMsgs.h"

using datatest::Bytes;
using datatest::GameConnFixture;
using datatest::GameFrame;

// Each case builds its own player, so the virtual count starts at zero for every row and needs no
// resetting. The one connection is shared by all the rows.
TEST_F(GameConnFixture, SendMsgRoutingTable) {
    Connect(1);
    CGLoginToGameReq login;
    (void)peer.Read(GameFrame(login).size() + 16, 100);  // the login request
    // The login has to be read out whole first: a byte left over would be compared with the first
    // case's frame.
    ASSERT_EQ(peer.ReadAvailable(50), "");

    struct Case {
        int passGuide;
        bool socket;
        bool force;
        bool network;
        bool simulated;
    };
    // The eight rows are the full product of tutorial state, socket and force. A plain send is
    // simulated whenever IsPassGuide is 0, even with a live socket. A forced send is never
    // simulated: with a socket it goes out, without one it is dropped.
    const Case cases[] = {
        {0, true, false, false, true},  {0, true, true, true, false},   {0, false, false, false, true},
        {0, false, true, false, false}, {1, true, false, true, false},  {1, true, true, true, false},
        {1, false, false, false, false}, {1, false, true, false, false},
    };
    CGSynGuideReq req;
    req.SetGuideID(7);
    const std::string frame = Bytes(GameFrame(req));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "IsPassGuide " << c.passGuide << (c.socket ? " socket" : " no socket")
                                        << (c.force ? " SendMsgForce" : " SendMsg"));
        std::unique_ptr<GamePlayer> player(new GamePlayer());
        CGPlayerInfoNotice* info = new CGPlayerInfoNotice();
        info->SetIsPassGuide(static_cast<short>(c.passGuide));
        player->SetPlayerInfo(info);
        if (c.socket) player->SetSocketGame(game);
        if (c.force) {
            player->SendMsgForce(&req);
        } else {
            player->SendMsg(&req);
        }
        EXPECT_EQ(peer.ReadAvailable(50), c.network ? frame : "");
        // The count is checked in the network rows too, so a request that was both sent and
        // simulated would fail here.
        EXPECT_EQ(player->GetGuide()->GetVirtualCount(), c.simulated ? 1 : 0);
        if (c.simulated) {
            EXPECT_EQ(player->GetGuide()->GetLastVirtualId(), req.GetID());
        }
    }
}

// The request is the same CGSynGuideReq that a plain SendMsg would hand to the simulation in this
// state (IsPassGuide 0, socket set). ReqSynGuide gets it onto the wire instead.
TEST_F(GameConnFixture, TutorialProgressIsRecordedOnTheServerEvenDuringTheForcedTutorial) {
    Connect(1);
    CGLoginToGameReq login;
    (void)peer.Read(GameFrame(login).size() + 16, 100);
    GamePlayer player;
    player.SetPlayerInfo(new CGPlayerInfoNotice());  // IsPassGuide 0
    player.SetSocketGame(game);
    player.ReqSynGuide(12);
    CGSynGuideReq want;
    want.SetGuideID(12);
    EXPECT_EQ(peer.ReadAvailable(50), Bytes(GameFrame(want)));
    EXPECT_EQ(player.GetGuide()->GetVirtualCount(), 0);
    // The player lives on the stack, so it lets go of the fixture's connection before it is
    // destroyed.
    player.SetSocketGame(nullptr);
}

TEST(GamePlayerCore, FreshPlayerDefaults) {
    GamePlayer player;
    EXPECT_EQ(player.GetSocketGame(), nullptr);
    EXPECT_EQ(player.GetPlayerInfo(), nullptr);
    // A player without info answers 0, which counts as still being in the tutorial.
    EXPECT_EQ(player.IsPassGuide(), 0);
    EXPECT_NE(player.GetGuide(), nullptr);
    EXPECT_EQ(player.GetRememberedLockCode(), 20000);
    EXPECT_FALSE(player.IsOpenNotice());
    EXPECT_FALSE(player.IsOpenSecondBuy());
    EXPECT_FALSE(player.IsOpenWelfare());
    EXPECT_FALSE(player.IsOpenTodayLadderMatch());
    EXPECT_EQ(player.GetRestoreTrainId(), -1);
    EXPECT_EQ(player.GetToplistIndex(), -1);
    EXPECT_EQ(player.GetOpenGuaJiStartTrainType(), 2);
    EXPECT_TRUE(player.IsEnterStation());
    for (int i : {-1, 0, 4, 5}) EXPECT_EQ(player.GetWorldCelebrationPoint(i), 0) << i;
    EXPECT_NE(player.GetDepotData(), nullptr);
    EXPECT_NE(player.GetFightGroupMgr(), nullptr);
    EXPECT_NE(player.getChatData(), nullptr);
    EXPECT_NE(player.getDailyNewsData(), nullptr);
}

// The limit is inclusive: 139 backup trains are not too many, the 140th tips it.
TEST(GamePlayerCore, TooManyTrainsOutOfServiceFrom140) {
    GamePlayer player;
    // The train has an item but no train element. Bag ids run from 1 to 140, so no two trains
    // share one.
    auto train = [](int id) {
        CGItemListElement* item = new CGItemListElement();
        item->SetInBagID(static_cast<short>(id));
        return new TrainData(item, nullptr);
    };
    for (int i = 0; i < 139; ++i) player.AddBackupTrainData(train(i + 1));
    EXPECT_FALSE(player.IsTooMuchTrain());
    player.AddBackupTrainData(train(140));
    EXPECT_TRUE(player.IsTooMuchTrain());
}
