// The game connection: login to the game, creation and re-creation of the
// player, the rebuild after the tutorial, the kept item lists, the loss of
// the connection, and where each of the 304 incoming messages goes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "GameConnFixture.h"
#include "data/ChatData.h"
#include "data/DailyNewsData.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/SystemAnnounceData.h"
#include "data/NewbieGuideMgr.h"
#include "data/SocketGame.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "scene/ChinaMap.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgs.h"

using datatest::Bytes;
using datatest::DispatchVia;
using datatest::GameConnFixture;
using datatest::GameFrame;

namespace {

// The level defaults to 3, so a test that passes another level can tell its own info from an
// earlier one.
std::unique_ptr<CGPlayerInfoNotice> Info(int passGuide, int level = 3) {
    std::unique_ptr<CGPlayerInfoNotice> info(new CGPlayerInfoNotice());
    info->SetPlayerID(42);
    info->SetIsPassGuide(static_cast<short>(passGuide));
    info->SetLevel(static_cast<short>(level));
    return info;
}

// The info is a temporary that is gone after this statement. That is enough, because the
// connection is given the encoded frame and not the object.
void SendInfo(SocketGame& game, int passGuide, int level = 3) { DispatchVia(game, GameFrame(*Info(passGuide, level))); }

// An item list of one kind with n items (and n type elements).
std::unique_ptr<CGItemListRes> Items(int bagType, int n) {
    std::unique_ptr<CGItemListRes> res(new CGItemListRes());
    res->SetPacketType(static_cast<short>(bagType));
    // With n at 0 no array is set, which gives the empty list that the filing test sends for
    // trains, parts and captains.
    if (n > 0) {
        auto** items = new CGItemListElement*[n];
        for (int i = 0; i < n; ++i) {
            items[i] = new CGItemListElement();
            // Bag ids count from 1, so in a list of two the second item is found under id 2.
            items[i]->SetInBagID(static_cast<short>(i + 1));
        }
        res->SetPItemList(items);
        res->SetItemListLen(n);
        // The elements of a part, captain or train list go into a second array as long as the item
        // array. Another bag type, such as gold, gets items alone.
        if (bagType == BagType_Part) {
            auto** parts = new CGItemListElementPart*[n];
            for (int i = 0; i < n; ++i) parts[i] = new CGItemListElementPart();
            res->SetPItemListPart(parts);
            res->SetItemListPartLen(n);
        }
        if (bagType == BagType_Capt) {
            auto** caps = new CGItemListElementCaptain*[n];
            for (int i = 0; i < n; ++i) caps[i] = new CGItemListElementCaptain();
            res->SetPItemListCaptain(caps);
            res->SetItemListCaptainLen(n);
        }
        if (bagType == BagType_Train) {
            auto** trains = new CGItemListElementTrain*[n];
            for (int i = 0; i < n; ++i) {
                trains[i] = new CGItemListElementTrain();
                trains[i]->SetInService(1);
            }
            res->SetPItmeListTrain(trains);
            res->SetItmeListTrainLen(n);
        }
    }
    return res;
}

// Station ids are kept in the order given. An empty vector leaves the array unset, so the message
// goes out with no stations in it.
std::unique_ptr<CGStationListNotice> Stations(std::vector<int> ids) {
    std::unique_ptr<CGStationListNotice> list(new CGStationListNotice());
    if (!ids.empty()) {
        auto** e = new CGStationListElement*[ids.size()];
        for (size_t i = 0; i < ids.size(); ++i) {
            e[i] = new CGStationListElement();
            e[i]->SetStationID(static_cast<short>(ids[i]));
        }
        list->SetPStationList(e);
        list->SetStationListLen(static_cast<int>(ids.size()));
    }
    return list;
}

}  // namespace

// ---- logging in --------------------------------------------------------------

TEST_F(GameConnFixture, AnExistingCompanyLogsInWithTheKeptReplyAndThePlatformLogin) {
    main->SetThirdUid("uid");
    main->SetThirdKey("key");
    main->SetThirdExt("ext");
    main->SetThirdExtKey("extkey");
    CLQQUserInfoNotice* profile = new CLQQUserInfoNotice();
    profile->SetNickname("小明");
    main->SetQquin(profile);
    // The flag starts out true and has to be cleared by the time the connection is up, which is
    // why it is read on both sides of Connect.
    EXPECT_TRUE(main->GetIsTryPort80());
    Connect(1);
    EXPECT_FALSE(main->GetIsTryPort80());
    // A user status of 1 skips the creation screen, so the login goes out without a call from the
    // test.
    EXPECT_EQ(main->GetShowCreateUICount(), 0);

    // The expected request is put together from three sources: player id, status, token and check
    // value from the kept login reply, the platform fields from Main, and the nickname from the
    // profile notice. The province is 0 because nothing was chosen.
    CGLoginToGameReq want;
    want.SetPlayerID(42);
    want.SetUserStatus(1);
    want.SetToken("tok");
    want.SetMd5chk("md5");
    want.SetProvinceID(0);
    want.SetThirdID("uid");
    want.SetThirdKey("key");
    want.SetThirdExt("ext");
    want.SetThirdExtKey("extkey");
    want.SetThirdNickName("小明");
    const std::string frame = Bytes(GameFrame(want));
    EXPECT_EQ(peer.Read(frame.size()), frame);
}

// With user status 0 the login is held back until LoginToGame supplies the province. The request
// then carries 17 as its province and leaves the status and the platform fields at their defaults,
// since this test sets none on Main.
TEST_F(GameConnFixture, ANewPlayerChoosesTheHomeProvinceFirst) {
    Connect(0);
    EXPECT_EQ(main->GetShowCreateUICount(), 1);
    EXPECT_EQ(peer.ReadAvailable(50), "") << "no login before the choice";
    main->LoginToGame(17);
    CGLoginToGameReq want;
    want.SetPlayerID(42);
    want.SetToken("tok");
    want.SetMd5chk("md5");
    want.SetProvinceID(17);
    const std::string frame = Bytes(GameFrame(want));
    EXPECT_EQ(peer.Read(frame.size()), frame);
}

TEST_F(GameConnFixture, TheLoginReplyIsHandledOnTheNextUpdateAndAsksForTheItems) {
    Connect(1);
    CGLoginToGameReq login;
    (void)peer.Read(GameFrame(login).size() + 16, 100);  // the login request

    CGLoginToGameRes ok;
    Answer(ok);
    // Receiving and handling are separate steps: the reply waits in the connection's queue, and
    // the item request is sent from inside Update.
    EXPECT_EQ(peer.ReadAvailable(50), "") << "nothing happens before Update";
    game->Update();
    CGItemListReq items;
    items.SetPages(3);
    const std::string frame = Bytes(GameFrame(items));
    EXPECT_EQ(peer.Read(frame.size()), frame);

    // The refused reply uses the same connection, after the good one has been handled and its item
    // request read, so a byte arriving now could only come from the refusal.
    CGLoginToGameRes refused;
    refused.SetErrorCode(7);
    Answer(refused);
    game->Update();
    EXPECT_EQ(peer.ReadAvailable(50), "") << "a refused login asks for nothing and shows nothing";
    EXPECT_TRUE(box()->GetStack().empty());
}

// ---- creation and re-creation of the player --------------------------------------

TEST_F(GameConnFixture, PlayerCreationTable) {
    Connect(1);
    // First info on a new connection: a player, sharing the kept info.
    SendInfo(*game, 0);
    GamePlayer* first = g_pGamePlayer;
    ASSERT_NE(first, nullptr);
    // Compared by address: the player and the connection hold the same info object, not two equal
    // ones.
    EXPECT_EQ(first->GetPlayerInfo(), game->GetPlayerInfo());
    EXPECT_EQ(first->GetSocketGame(), game);
    EXPECT_EQ(main->GetInitUICount(), 1);

    // A second info, tutorial still not passed: same player, new info.
    SendInfo(*game, 0, 4);
    // The player object stays, but its info is exchanged: the level read through the old pointer
    // is now 4 instead of 3. The interface is set up again even though the player is the same.
    EXPECT_EQ(g_pGamePlayer, first);
    EXPECT_EQ(first->GetPlayerInfo()->GetLevel(), 4);
    EXPECT_EQ(main->GetInitUICount(), 2);

    // 0 -> 1: the server ended the forced tutorial: a new player. The old
    // one was deleted at the end of the dispatch.
    SendInfo(*game, 1);
    GamePlayer* second = g_pGamePlayer;
    // The new player is not compared with the first one. The first has been deleted by now, and
    // the allocator may hand out the same address again.
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(GamePlayer::RetiredCount(), 0u);
    EXPECT_EQ(second->IsPassGuide(), 1);

    // 1 -> 1: the same player.
    SendInfo(*game, 1, 9);
    // Here the addresses can be compared, because no player was deleted in between.
    EXPECT_EQ(g_pGamePlayer, second);
    EXPECT_EQ(second->GetPlayerInfo()->GetLevel(), 9);
}

// IsPassGuide is 1 before and after, which on one connection would keep the player. What forces
// the replacement is that this is the new connection's first info.
TEST_F(GameConnFixture, TheFirstInfoOfANewConnectionReplacesThePlayer) {
    Connect(1);
    SendInfo(*game, 1);
    GamePlayer* before = g_pGamePlayer;
    ASSERT_NE(before, nullptr);
    // A relogin: the next connection's first info.
    SocketGame* next = new SocketGame(LoginReply(1));
    main->SetSocketGame(next);
    // The fixture's own pointer has to follow, or its helpers would go on using the connection
    // that Main has just given up.
    game = next;
    SendInfo(*next, 1);
    ASSERT_NE(g_pGamePlayer, nullptr);
    // The new player is recognised by its connection and its info rather than by its address,
    // which may be a reused one.
    EXPECT_EQ(g_pGamePlayer->GetSocketGame(), next);
    EXPECT_EQ(g_pGamePlayer->GetPlayerInfo(), next->GetPlayerInfo());
    EXPECT_EQ(g_pGamePlayer->PendingCount(), 0u);
}

TEST_F(GameConnFixture, APlayerReplacedDuringItsOwnCallStaysAliveUntilTheDispatchEnds) {
    Connect(1);
    SendInfo(*game, 1);
    GamePlayer* old = g_pGamePlayer;
    int marker = 0;
    old->__sReq("K", &marker);
    // Replace is called outside a dispatch, so nothing deletes the old player yet: it moves to the
    // retired list and stays valid until the next Step.
    GamePlayer::Replace(new GamePlayer());
    // Still usable: it is only retired.
    EXPECT_EQ(old->__fReq("K"), &marker);
    EXPECT_EQ(GamePlayer::RetiredCount(), 1u);
    // The entry points at a local variable of this test, so it is taken out before the player is
    // deleted.
    old->__rReq("K");
    // The frame's queue deletes it.
    Step();
    EXPECT_EQ(GamePlayer::RetiredCount(), 0u);
}

TEST_F(GameConnFixture, RebuildKeepsTheSelectionAndReplaysTheKeptNotices) {
    // The map's markers have to exist before the station list arrives, because the test reads the
    // replay back from them.
    map->InitShow();
    Connect(1);
    SendInfo(*game, 0);
    // The connection keeps this list and the guide notice below. They are what the rebuild
    // replays, since the server sends nothing a second time.
    DispatchVia(*game, GameFrame(*Stations({7, 9})));
    CGGuideNotice guide;
    DispatchVia(*game, GameFrame(guide));
    GamePlayer* old = g_pGamePlayer;
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetGuide()->GetForceGuideCount(), 1) << "tutorial not passed: forced part";
    // During the tutorial the guide notice itself brings up the interface. After the tutorial that
    // waits for the message that ends the first train data.
    EXPECT_EQ(main->GetShowUICount(), 1);

    CGItemListElement* item = new CGItemListElement();
    item->SetInBagID(5);
    TrainData* train = new TrainData(item, new CGItemListElementTrain());
    old->AddTrainData(train);
    // The selected train, source and destination cross the rebuild as ids, here 5, 7 and 9. The
    // objects themselves stay with the old player.
    old->SetTrainData(train);
    CGStationListElement e7;
    e7.SetStationID(7);
    StationData* s7 = new StationData(&e7);
    CGStationListElement e9;
    e9.SetStationID(9);
    StationData* s9 = new StationData(&e9);
    old->AddStationData(s7);
    old->AddStationData(s9);
    old->SetCurSrcStationData(s7);
    old->SetCurDestStationData(s9);
    // One province has status 1 and the other 0, so the comparison below also shows that a zero
    // status is carried over and not taken for a missing one.
    old->FileProvince(3, 1);
    old->FileProvince(12, 0);
    map->InitFocus();
    // Drawn unowned again, so the replay shows in the markers.
    map->DisableStation(7);
    map->DisableStation(9);
    ASSERT_TRUE(ActiveStations().empty());

    game->RebuildPlayerSelf();
    GamePlayer* fresh = g_pGamePlayer;
    // Comparing addresses is sound here, unlike after a dispatch: the old player is merely retired
    // and still occupies its memory.
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->GetRestoreTrainId(), 5);
    EXPECT_EQ(fresh->GetRestoreSrcStationId(), 7);
    EXPECT_EQ(fresh->GetRestoreDestStationId(), 9);
    // The info was sent with 0 and no newer one has arrived, so the rebuild itself sets the flag.
    // The kept info shows the 1 as well, which keeps the two in step.
    EXPECT_EQ(fresh->IsPassGuide(), 1);
    EXPECT_EQ(game->GetPlayerInfo()->GetIsPassGuide(), 1);
    EXPECT_EQ(fresh->GetSocketGame(), game);
    EXPECT_EQ(fresh->GetProvinceStatuses(), (std::map<int, int>{{3, 1}, {12, 0}}));
    EXPECT_EQ(main->GetRebuildUICount(), 1);
    // Station list and guide replayed into the new player.
    EXPECT_EQ(ActiveStations(), (std::vector<int>{7, 9}));
    EXPECT_NE(game->GetStationList(), nullptr);
    // Compared by address: the new guide is given the very notice that the connection kept.
    EXPECT_EQ(fresh->GetGuide()->GetInitNotice(), game->GetGuideNotice());
    // The rebuild checks the steps of level 1, although the info sent above has level 3. An
    // ordinary guide notice checks the level of the info, such as 12 in the guide notice test.
    EXPECT_EQ(fresh->GetGuide()->GetLastLevelChecked(), 1);
    EXPECT_EQ(fresh->GetGuide()->GetForceGuideCount(), 0);
    // The old player goes with the next frame.
    EXPECT_EQ(GamePlayer::RetiredCount(), 1u);
    Step();
    EXPECT_EQ(GamePlayer::RetiredCount(), 0u);
}

TEST_F(GameConnFixture, TheLostConnectionLeavesThePlayerOnTheLocalClockAndDropsRequests) {
    Connect(1);
    SendInfo(*game, 1);
    GamePlayer* player = g_pGamePlayer;
    ASSERT_TRUE(player->HasLiveSocket());
    (void)peer.ReadAvailable(50);

    peer.CloseClient();
    // The loss is noticed some time after the peer closes, so the test waits for the status and
    // does not read it straight away.
    ASSERT_TRUE(WaitFor([&] { return game->GetConnectStatus() == ClientSocket::CS_FAILED; }));
    // Main gives the lost connection up; the player survives it.
    main->SetSocketGame(nullptr);
    // Main has let go of the connection, so the fixture's pointer must not be used again.
    game = nullptr;
    EXPECT_EQ(g_pGamePlayer, player);
    EXPECT_FALSE(player->HasLiveSocket());
    EXPECT_EQ(player->GetSvrTm(), Func::MillisecondNow());
    // The info was shared with the connection that is now gone, so the player needs a hold of its
    // own on it.
    EXPECT_EQ(player->GetPlayerInfo()->GetPlayerID(), 42) << "the shared info is still there";
    CGItemListReq req;
    player->SendMsg(&req);
    player->SendMsgForce(&req);
    player->ReqSynGuide(3);
    // With the tutorial passed and no connection, neither the plain nor the forced path may fall
    // back to the local simulation; all three requests simply vanish.
    EXPECT_EQ(player->GetGuide()->GetVirtualCount(), 0);
}

// ---- messages with handling of their own --------------------------------------------

TEST_F(GameConnFixture, TrainsAndCaptainsAreFiledPartListsGoToTheDepot) {
    Connect(1);
    SendInfo(*game, 1);
    GamePlayer* player = g_pGamePlayer;

    DispatchVia(*game, GameFrame(*Items(BagType_Train, 2)));
    ASSERT_EQ(player->GetTrainDataArray().size(), 2u);
    EXPECT_NE(player->GetTrainDataByID(2), nullptr);
    // A train list also completes the map's focus, which a later empty list must not undo.
    EXPECT_TRUE(map->IsFocusDone());
    // No owned station with a train: no enter-station hint.
    EXPECT_EQ(player->GetNewbieGuideMgr()->GetHintNode(NewbieGuideMgr::HINT_ENTER_STATION), nullptr);

    DispatchVia(*game, GameFrame(*Items(BagType_Part, 1)));
    // The pointer is kept so that the checks below can tell whether a later list took the place of
    // this one. An equal copy would not pass.
    CGItemListRes* parts = player->GetDepotData()->GetIlr();
    ASSERT_NE(parts, nullptr) << "the depot keeps the parts bag";
    EXPECT_EQ(player->GetDepotData()->GetPartDataVec().size(), 1u);

    DispatchVia(*game, GameFrame(*Items(BagType_Capt, 3)));
    EXPECT_EQ(player->getCaptainNum(), 3) << "the captains are copies";
    EXPECT_TRUE(player->IsCapListChanged());
    EXPECT_EQ(player->GetDepotData()->GetIlr(), parts) << "the captain list is not kept as parts";

    // Empty lists and other bags change nothing but the map focus.
    DispatchVia(*game, GameFrame(*Items(BagType_Train, 0)));
    DispatchVia(*game, GameFrame(*Items(BagType_Part, 0)));
    DispatchVia(*game, GameFrame(*Items(BagType_Capt, 0)));
    // The gold list has two items, so this covers a filled list of a bag that is not filed here,
    // while the three before it cover empty ones.
    DispatchVia(*game, GameFrame(*Items(BagType_Gold, 2)));
    EXPECT_EQ(player->GetDepotData()->GetIlr(), parts) << "an empty parts bag replaces nothing";
    EXPECT_EQ(player->GetTrainDataArray().size(), 2u);
    EXPECT_EQ(player->getCaptainNum(), 3);
    EXPECT_TRUE(map->IsFocusDone());
}

TEST_F(GameConnFixture, StationListsAreKeptAndOnlyAFullOneReachesThePlayerAndTheMap) {
    // Without shown markers ActiveStations would have nothing to report for the filled list.
    map->InitShow();
    Connect(1);
    SendInfo(*game, 1);
    // An empty list takes just the first half of the path: the connection keeps it, but no marker
    // changes.
    DispatchVia(*game, GameFrame(*Stations({})));
    EXPECT_NE(game->GetStationList(), nullptr) << "kept for a rebuild";
    EXPECT_TRUE(ActiveStations().empty());

    DispatchVia(*game, GameFrame(*Stations({4, 8})));
    ASSERT_EQ(g_pGamePlayer->GetStationDataVec().size(), 2u);
    EXPECT_NE(g_pGamePlayer->GetStationDataByID(8), nullptr);
    EXPECT_EQ(ActiveStations(), (std::vector<int>{4, 8}));
    ASSERT_NE(game->GetStationList(), nullptr);
    // The filled list takes the place of the empty one, so a rebuild replays two stations.
    EXPECT_EQ(game->GetStationList()->GetStationListLen(), 2) << "the newest is kept";
}

TEST_F(GameConnFixture, AnnouncementsDuringTheForcedTutorialAreDropped) {
    Connect(1);
    // The same announcement is sent in three states: without a player, with IsPassGuide 0 and with
    // 1. Being dropped before must not stop it from being stored later.
    CGSystemAnnounceNotice ann;
    ann.SetAnnid(3);
    DispatchVia(*game, GameFrame(ann));  // no player: nothing
    SendInfo(*game, 0);
    DispatchVia(*game, GameFrame(ann));
    EXPECT_EQ(g_pGamePlayer->GetSystemAnnounceData()->Get(3, false), nullptr);
    SendInfo(*game, 1);
    DispatchVia(*game, GameFrame(ann));
    // The player has to be fetched again, because the step from 0 to 1 replaced the one that
    // dropped the announcement.
    EXPECT_NE(g_pGamePlayer->GetSystemAnnounceData()->Get(3, false), nullptr);
}

TEST_F(GameConnFixture, GuideNoticeAfterTheTutorialChecksTheLevelSteps) {
    Connect(1);
    SendInfo(*game, 1, 12);
    CGGuideNotice guide;
    DispatchVia(*game, GameFrame(guide));
    // Past the tutorial the guide notice checks the level but shows nothing. The count goes to 1
    // with the notice that the first train data is complete.
    EXPECT_EQ(main->GetShowUICount(), 0);
    EXPECT_EQ(g_pGamePlayer->GetGuide()->GetLastLevelChecked(), 12);
    EXPECT_EQ(g_pGamePlayer->GetGuide()->GetForceGuideCount(), 0);
    CGTrainDataFirstSendFinishNotice done;
    DispatchVia(*game, GameFrame(done));
    EXPECT_EQ(main->GetShowUICount(), 1);
    CGRmbTrainCoidListNotice coids;
    DispatchVia(*game, GameFrame(coids));
    // The player refers to the connection's own list object, not to a copy.
    EXPECT_EQ(g_pGamePlayer->GetRmbTrainCoidList(), game->GetCoidList());
}

TEST_F(GameConnFixture, ThePlayerKeepsTheFirstTrainCommodityListItIsGiven) {
    Connect(1);
    SendInfo(*game, 1, 12);
    // The answer is -1 both without a list and, further down, for a type that the list does not
    // contain.
    EXPECT_EQ(g_pGamePlayer->GetRmbCoid(5), -1) << "no list yet";
    // Builds a frame with two entries for type 5, the given value and the next one up. With 40 the
    // lookup has to give 40 and not 41, which shows that the search stops at the first match.
    auto coids = [](int coid) {
        CGRmbTrainCoidListNotice n;
        auto** list = new CGRmbTrainCoidListElement*[2];
        list[0] = new CGRmbTrainCoidListElement();
        list[0]->SetItemTypeId(5);
        list[0]->SetCoid(static_cast<short>(coid));
        list[1] = new CGRmbTrainCoidListElement();
        list[1]->SetItemTypeId(5);
        list[1]->SetCoid(static_cast<short>(coid + 1));
        n.SetPInfoList(list);
        n.SetInfoListLen(2);
        return GameFrame(n);
    };
    DispatchVia(*game, coids(40));
    EXPECT_EQ(g_pGamePlayer->GetRmbCoid(5), 40) << "the first entry of the type";
    EXPECT_EQ(g_pGamePlayer->GetRmbCoid(6), -1);
    // A later list is the connection's to replay at a rebuild; the player
    // keeps the one it holds.
    DispatchVia(*game, coids(70));
    EXPECT_EQ(g_pGamePlayer->GetRmbCoid(5), 40);
}

// ---- every incoming message reaches its group ---------------------------------------------

namespace {

// One entry of the message catalogue, with a factory so that a fresh default-built message can be
// made for each pass.
struct InMsg {
    int id;
    std::string name;
    std::function<MsgBean*()> make;
};

std::vector<InMsg> GameInMessages() {
    std::vector<InMsg> out;
// Turns a catalogue line into an entry: the name is kept as text, and prefix and name are joined
// into the class to build. The lambda captures nothing, so it stays valid after this function
// returns.
#define IN_MSG(P, Id, Const, Name) out.push_back({Id, #Name, [] { return static_cast<MsgBean*>(new P##Name()); }});
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    return out;
}

struct Route {
    char kind;  // 'O' own, 'P' player, 'C' chat, 'N' daily news, 'I' ignored
    std::string method;
};

// Reads the routing table into a map keyed by message name. A name listed twice would overwrite
// its first route and leave the map short, which the size check in the test would catch.
std::map<std::string, Route> Routes() {
    std::map<std::string, Route> out;
// Own and ignored messages have no target method, so theirs stays empty.
#define ROUTE_OWN(Id, Name) out[#Name] = Route{'O', ""};
#define ROUTE_PLAYER(Id, Name, Method) out[#Name] = Route{'P', #Method};
#define ROUTE_CHAT(Id, Name, Method) out[#Name] = Route{'C', #Method};
#define ROUTE_NEWS(Id, Name, Method) out[#Name] = Route{'N', #Method};
#define ROUTE_IGNORE(Id, Name) out[#Name] = Route{'I', ""};
#include "data/GameMsgRoutes.def"
    return out;
}

}  // namespace

TEST_F(GameConnFixture, EveryIncomingMessageReachesTheHandlerOfItsGroup) {
    const std::vector<InMsg> messages = GameInMessages();
    const std::map<std::string, Route> routes = Routes();
    ASSERT_EQ(messages.size(), 304u);
    // With equal sizes and a route found for every message name, a route for an unknown message
    // has no room to hide as long as the names are distinct.
    ASSERT_EQ(routes.size(), 304u);
    std::map<char, int> perGroup;
    for (const InMsg& m : messages) {
        // Checked before the lookup below, since at() throws for a missing name and the message
        // would not be named.
        ASSERT_EQ(routes.count(m.name), 1u) << m.name << " has no route";
        ++perGroup[routes.at(m.name).kind];
    }
    // The groups add up to the total: 8 + 235 + 4 + 7 + 50 = 304.
    EXPECT_EQ(perGroup['O'], 8);
    EXPECT_EQ(perGroup['P'], 235);
    EXPECT_EQ(perGroup['C'], 4);
    EXPECT_EQ(perGroup['N'], 7);
    EXPECT_EQ(perGroup['I'], 50);

    Connect(1);
    // Without a player every forwarded message does nothing.
    for (const InMsg& m : messages) {
        // The messages with handling of their own are left out because one of them, the player
        // info, would create a player and break the check below.
        if (routes.at(m.name).kind == 'O') continue;
        std::unique_ptr<MsgBean> msg(m.make());
        DispatchVia(*game, GameFrame(*msg));
        ASSERT_EQ(g_pGamePlayer, nullptr) << m.name;
    }

    SendInfo(*game, 1);
    GamePlayer* player = g_pGamePlayer;
    ASSERT_NE(player, nullptr);
    for (const InMsg& m : messages) {
        const Route& r = routes.at(m.name);
        // Skipped again in this pass: a default-built player info could exchange the player in the
        // middle of the loop.
        if (r.kind == 'O') continue;
        SCOPED_TRACE(m.name);
        // The count runs on over the whole loop, so it is read before each dispatch and the
        // difference is checked: one more for a chat message, no change for the rest.
        const int chat = player->getChatData()->GetHandledCount();
        std::unique_ptr<MsgBean> msg(m.make());
        DispatchVia(*game, GameFrame(*msg));
        // The player and daily-city handlers have their own tests; here they
        // only must take a default-built message without harm.
        ASSERT_EQ(g_pGamePlayer, player);
        EXPECT_EQ(player->getChatData()->GetHandledCount(), chat + (r.kind == 'C' ? 1 : 0));
        if (r.kind == 'C') {
            EXPECT_EQ(player->getChatData()->GetLastHandled(), r.method) << "live, not stored";
        }
    }
}
