// The head-info cache over a real player and the in-memory game link: one
// request per frame of asks, callbacks on the answer, withdrawn callbacks,
// the texts it fills in and the own platform info on the HUD's avatar.
#include <memory>

#include "ScreenTest.h"
#include "ShopsSupport.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "ui/TitleInfoPanel.h"
#include "zel/control/AvatarLoader.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// A cell waiting for head info.
struct Probe : engine::Ref {
    // A counter rather than a flag, so that a callback run twice is noticed.
    int calls = 0;
    // Borrowed: it points at the cache's own entry, as the known-player test checks, and must not
    // be deleted here.
    PHIData* last = nullptr;
    void OnPhileOk(engine::Node* node, void* data) {
        // The cache passes no node. The data comes as an untyped pointer, so the cast below relies
        // on the cache handing over a PHIData.
        EXPECT_EQ(node, nullptr);
        ++calls;
        last = static_cast<PHIData*>(data);
    }
};

// Builds a reply with one heap element per id, in the given order. The length set at the end is
// the number of slots filled, so it must stay in step with the array.
CGPlayerHeadInfoListRes Answer(std::initializer_list<int> ids) {
    CGPlayerHeadInfoListRes res;
    auto** list = new CGPlayerHeadInfoListElement*[ids.size()];
    int i = 0;
    for (int id : ids) {
        list[i] = new CGPlayerHeadInfoListElement();
        list[i]->SetPlayerID(id);
        list[i]->SetNickName("nick");
        ++i;
    }
    res.SetPPlayerHeadInfoList(list);
    res.SetPlayerHeadInfoListLen(i);
    return res;
}

}  // namespace

class HeadInfoTest : public testkit::ScreenTest {
protected:
    PHIManager* Phi() const { return player()->GetPhiMgr(); }
    // Keeps one inner list per request, so a comparison checks the number of requests as well as
    // the ids in them. Reading takes the requests out of the sent queue.
    std::vector<std::vector<int>> AskedIds() {
        std::vector<std::vector<int>> out;
        for (auto& req : Sent<CGPlayerHeadInfoListReq>()) {
            std::vector<int> ids;
            for (int i = 0; i < req->GetPlayerIdListLen(); ++i) ids.push_back(req->GetPPlayerIdList()[i]->GetPlayerID());
            out.push_back(ids);
        }
        return out;
    }
};

TEST_F(HeadInfoTest, TenAsksInOneFrameSendOneIdAndCallBackTenTimes) {
    ASSERT_EQ(g_pPHIManager, Phi());
    Probe cells[10];
    // OptPhile returns 1 when the caller has to wait for an answer and 0 when the player is
    // already known.
    for (Probe& cell : cells) EXPECT_EQ(Phi()->OptPhile(7, &cell, &Probe::OnPhileOk), 1);
    EXPECT_EQ(Phi()->OptPhile(8, nullptr, nullptr), 1) << "an ask without a cell";
    Step();
    EXPECT_EQ(AskedIds(), (std::vector<std::vector<int>>{{7, 8}})) << "the HUD's frame sends the batch once";
    Step();
    EXPECT_TRUE(AskedIds().empty()) << "nothing queued, nothing sent";

    // The answer differs from the request on purpose: it holds 7, adds 99, which was not asked
    // for, and leaves out 8, which therefore stays pending.
    auto res = Answer({7, 99});
    Reply(res);
    for (Probe& cell : cells) {
        EXPECT_EQ(cell.calls, 1);
        ASSERT_NE(cell.last, nullptr);
        // No platform info was put in for player 7, so the cache fills in a name made from the id,
        // an empty avatar address and a zero distance.
        EXPECT_EQ(cell.last->GetMui()->name, "公司(7)");
        EXPECT_EQ(cell.last->GetMui()->avatarUrl, "");
        EXPECT_EQ(cell.last->GetMui()->distance, "0m");
        ASSERT_NE(cell.last->GetPhile(), nullptr);
        EXPECT_EQ(cell.last->GetPhile()->GetNickName(), "nick");
    }
    EXPECT_EQ(Phi()->GetKnown(99), nullptr) << "an answer nobody asked for is not kept";
    EXPECT_TRUE(Phi()->IsPending(8));
    EXPECT_EQ(res.GetPlayerHeadInfoListLen(), 2) << "the test's own copy is untouched";
}

TEST_F(HeadInfoTest, AKnownPlayerAnswersAtOnceWithoutARequest) {
    // The ask has to come before the answer, since the cache drops head info that nobody asked
    // for.
    Phi()->OptPhile(7, nullptr, nullptr);
    Step();
    (void)AskedIds();
    auto res = Answer({7});
    Reply(res);
    Probe cell;
    // The callback runs inside this call: no frame and no reply lies between it and the check of
    // the counter.
    EXPECT_EQ(Phi()->OptPhile(7, &cell, &Probe::OnPhileOk), 0);
    EXPECT_EQ(cell.calls, 1);
    EXPECT_EQ(cell.last, Phi()->GetKnown(7));
    EXPECT_NE(Phi()->GetPhile(7), nullptr);
    Step();
    EXPECT_TRUE(AskedIds().empty());
}

TEST_F(HeadInfoTest, AWithdrawnCellIsNotCalled) {
    Probe gone, stays;
    Phi()->OptPhile(5, &gone, &Probe::OnPhileOk);
    Phi()->OptPhile(5, &stays, &Probe::OnPhileOk);
    // A callback is withdrawn by player id and cell together, so the other cell waiting for the
    // same player keeps its place.
    Phi()->RemoveCb(5, &gone);
    Phi()->RemoveCb(1234, &stays);  // neither known nor pending: nothing
    Step();
    auto res = Answer({5});
    Reply(res);
    EXPECT_EQ(gone.calls, 0);
    EXPECT_EQ(stays.calls, 1);
}

// A callback that withdraws a later cell (as a list refresh freeing its
// rows does) keeps that cell from being called.
struct Remover : engine::Ref {
    // The callback withdraws this cell under the fixed id 5, so the test has to ask for player 5
    // as well.
    Probe* victim = nullptr;
    void OnPhileOk(engine::Node*, void*) {
        if (victim != nullptr && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(5, victim);
    }
};

TEST_F(HeadInfoTest, ACallbackMayWithdrawALaterOne) {
    Remover first;
    Probe later;
    first.victim = &later;
    // The order of these two asks matters: the remover has to be called first to withdraw the
    // other cell before its turn comes.
    Phi()->OptPhile(5, &first, &Remover::OnPhileOk);
    Phi()->OptPhile(5, &later, &Probe::OnPhileOk);
    Phi()->PushPhile(new CGPlayerHeadInfoListElement());  // id 0: nobody waits, freed
    Step();
    auto res = Answer({5});
    Reply(res);
    EXPECT_EQ(later.calls, 0);
}

TEST_F(HeadInfoTest, DistanceTexts) {
    const struct {
        // The distance arrives as text. 1500 turns into kilometres with two decimals, 800 stays in
        // metres, -2 and -1 become words, and text that is not a number counts as 0.
        const char* in;
        const char* out;
    } cases[] = {{"-2", "隐身"}, {"-1", "未知"}, {"1500", "1.50km"}, {"800", "800m"}, {"abc", "0m"}};
    // A new id for each row keeps its player unknown, so the cell really waits instead of being
    // answered from the cache at once.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Probe cell;
        Phi()->OptPhile(id, &cell, &Probe::OnPhileOk);
        // Platform info alone answers the waiting cell; no head-info reply is sent in this test.
        Phi()->PutTaviUserInfo(id, "名字", "http://x/a.png", 3, 1, 0, c.in, false);
        ASSERT_EQ(cell.calls, 1);
        EXPECT_EQ(cell.last->GetMui()->distance, c.out);
        EXPECT_EQ(cell.last->GetMui()->name, "名字");
        EXPECT_EQ(cell.last->GetMui()->level, 3);
        ++id;
    }
    Phi()->PutTaviUserInfo(555, "nobody", "", 0, 0, 0, "1", false);
    EXPECT_EQ(Phi()->GetKnown(555), nullptr) << "info for a player nobody asked for is dropped";
}

TEST_F(HeadInfoTest, TheOwnInfoLoadsTheHudAvatarOnce) {
    EXPECT_EQ(Phi()->GetSelfMui(), nullptr);
    // The last argument marks the own player. This info is kept without an earlier ask, unlike
    // that of player 555 in the distance test.
    Phi()->PutTaviUserInfo(42, "我的公司", "http://x/me.png", 21, 1, 0, "0", true);
    ASSERT_NE(Phi()->GetSelfMui(), nullptr);
    EXPECT_EQ(Phi()->GetSelfMui()->name, "我的公司");
    EXPECT_EQ(Phi()->GetSelfMui()->level, 21);
    TitleInfoPanel* hud = g_pTitleInfoPanel;
    ASSERT_NE(hud, nullptr);
    AvatarLoader* avatar = shopstest::FindUnder<AvatarLoader>(hud);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->GetPlayerId(), 42);
    ASSERT_NE(avatar->GetLevelLabel(), nullptr) << "level above 0: the badge shows";
    Screenshot("own-avatar");
}

TEST_F(HeadInfoTest, ARetiredCacheLeavesItsSuccessorPublished) {
    PHIManager* current = Phi();
    // The constructor publishes the new cache in the global, so the second one takes the place of
    // both the first and the player's own.
    auto* older = new PHIManager();
    auto* newer = new PHIManager();
    EXPECT_EQ(g_pPHIManager, newer);
    // The destructor may clear the global only while it still points at the cache being deleted.
    // Clearing it regardless would unpublish the newer one.
    delete older;
    EXPECT_EQ(g_pPHIManager, newer) << "the older one does not clear the newer";
    delete newer;
    // The global becomes null and does not fall back to the player's own cache, which still
    // exists.
    EXPECT_EQ(g_pPHIManager, nullptr);
    (void)current;
}
