// The market and the depot through the real GamePlayer on a loopback link:
// the level-band market, the gem market and the server lists, the parts
// bag, part notices while buying, selling, assembling and filling parts,
// merging trains and adding carriages.
#include <gtest/gtest.h>

#include <climits>

#include "MarketFixture.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/MarketData.h"
#include "data/PartData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainInstallData.h"
#include "data/TrainMarketData.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/train/AssemblePanel.h"
#include "zel/control/MyPageList.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/MarketListUI.h"
#include "ui/train/TrainGarageListUI.h"
#include "zel/control/MyMsgBox.h"

using datatest::MarketFixture;

namespace {

class MarketTest : public MarketFixture {
protected:
    void SetLevel(int level) {
        Info()->SetLevel(static_cast<short>(level));
        Market()->SetNeedReInit();
    }
    static std::vector<int> Types(const std::vector<TrainMarketData*>& entries) {
        std::vector<int> out;
        for (TrainMarketData* e : entries) out.push_back(e->GetStb() != nullptr ? e->GetStb()->TrainTypeID : -1);
        return out;
    }
    static std::vector<int> PartIds(const std::vector<PartData*>& entries) {
        std::vector<int> out;
        for (PartData* e : entries) out.push_back(e->GetSpb() != nullptr ? e->GetSpb()->PartID : 0);
        return out;
    }
    template <class M>
    std::unique_ptr<M> One(int id) {
        std::vector<Sent_t> sent = Sent();
        EXPECT_EQ(Ids(sent), std::vector<int>{id});
        return Decode<M>(sent, id);
    }
    void CloseBoxes() {
        while (box()->GetShownNode() != nullptr) box()->SetShow(false, true);
    }
    // A box of that text anywhere in the stack (a wait box may lie over it).
    bool StackShows(const std::string& text) {
        for (const auto* entry : box()->GetStack())
            for (const std::string& t : datatest::TextsUnder(entry->node))
                if (t == text) return true;
        return false;
    }
    TrainPlan_t Plan(int id, int inService = 1) {
        TrainPlan_t t;
        t.id = id;
        t.inService = inService;
        return t;
    }
};

// ---- the level market ---------------------------------------------------------------------

TEST_F(MarketTest, TheLevelBandColumnDecidesWhichTypesAreListed) {
    struct Case {
        int level;
        std::vector<int> types;
    } cases[] = {{80, {20}}, {81, {21}}, {110, {}}, {111, {22}}, {20, {24}}, {1, {}}};
    for (const Case& c : cases) {
        SetLevel(c.level);
        EXPECT_EQ(Types(Market()->GetTrainMarketDataVec()), c.types) << "level " << c.level;
    }
    const StaticTrainBean* t20 = StaticMgr::GetTrain(20);
    EXPECT_TRUE(MarketData::GetCanLevelShow(71, t20));
    EXPECT_FALSE(MarketData::GetCanLevelShow(70, t20));
    EXPECT_FALSE(MarketData::GetCanLevelShow(80, nullptr));
}

TEST_F(MarketTest, ATimeLimitedTypeIsListedOnlyInTheTimeListsWithItsFourParts) {
    SetLevel(20);
    EXPECT_EQ(Types(Market()->GetTrainMarketDataTimeVec()), std::vector<int>{23});
    EXPECT_EQ(PartIds(Market()->GetPartDataTimeVec()), (std::vector<int>{231, 232, 233, 234}));
    EXPECT_EQ(Types(Market()->GetTrainMarketDataVec()), std::vector<int>{24});
    EXPECT_EQ(PartIds(Market()->GetPartDataVec()), (std::vector<int>{241, 242, 243, 244}));
    for (PartData* part : Market()->GetPartDataVec()) EXPECT_EQ(part->GetFlag(), 100);
    for (TrainMarketData* t : Market()->GetTrainMarketDataVec()) EXPECT_EQ(t->GetFlag(), TrainMarketData::KIND_TRAIN);
}

TEST_F(MarketTest, TheListsAreBuiltOnceUntilALevelChangeAsksForARebuild) {
    SetLevel(80);
    const std::vector<TrainMarketData*> first = Market()->GetTrainMarketDataVec();
    Info()->SetLevel(81);
    EXPECT_EQ(Market()->GetTrainMarketDataVec(), first) << "no rebuild without the level notice";
    CGLevelChangeNotice level;
    level.SetLevel(81);
    Reply(level);
    EXPECT_EQ(Types(Market()->GetTrainMarketDataVec()), std::vector<int>{21});
    // Parts of a type without part ids are still four entries, without rows.
    EXPECT_EQ(PartIds(Market()->GetPartDataVec()), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(MarketTest, TheGemMarketHoldsGemTypesThenTheGemPartCommodities) {
    const std::vector<TrainMarketData*>& gems = Market()->GetTrainRmbMarketDataVec();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0]->GetFlag(), TrainMarketData::KIND_TRAIN);
    EXPECT_EQ(gems[0]->GetStb()->TrainTypeID, 26);
    EXPECT_EQ(gems[1]->GetFlag(), TrainMarketData::KIND_GEM_PART);
    EXPECT_EQ(gems[1]->getPartCoid(), 900);
    EXPECT_EQ(gems[1]->getPartID(), 241);
    EXPECT_EQ(gems[1]->GetStb()->TrainTypeID, 24) << "the part's train type";
}

TEST_F(MarketTest, ServerListsReplaceTheNormalListsUntilTheNextRebuild) {
    SetLevel(20);
    (void)Market()->GetPartDataVec();
    CGMarketTrainListRes trains;
    auto** te = new CGMarketTrainListElement*[2];
    te[0] = new CGMarketTrainListElement();
    te[0]->SetTrainTypeID(20);
    te[1] = new CGMarketTrainListElement();
    te[1]->SetTrainTypeID(26);
    trains.SetPPartTrainList(te);
    trains.SetPartTrainListLen(2);
    Reply(trains);
    EXPECT_EQ(Types(Market()->GetTrainMarketDataVec()), (std::vector<int>{20, 26}));
    ASSERT_NE(Market()->GetMtlr(), nullptr);
    EXPECT_EQ(Types(Market()->GetTrainMarketDataTimeVec()), std::vector<int>{23}) << "the time list stays";

    // The market part list is never asked for: its reply is ignored.
    CGMarketPartListRes parts;
    parts.SetNextRefreshTm(5e12);
    Reply(parts);
    EXPECT_EQ(Market()->GetMplr(), nullptr);

    // SetMplr takes a list, with its refresh date.
    auto* direct = new CGMarketPartListRes();
    direct->SetNextRefreshTm(static_cast<double>(player->GetSvrTm() + 60000));
    auto** pe = new CGMarketPartListElement*[1];
    pe[0] = new CGMarketPartListElement();
    pe[0]->SetPartTypeID(203);
    direct->SetPPartList(pe);
    direct->SetPartListLen(1);
    Market()->SetMplr(direct);
    EXPECT_EQ(PartIds(Market()->GetPartDataVec()), std::vector<int>{203});
    EXPECT_EQ(Market()->GetPartDataVec()[0]->GetFlag(), 100);
    EXPECT_GT(Market()->GetRefresRemainMs(), 0);
    EXPECT_LE(Market()->GetRefresRemainMs(), 60000);
    Market()->SetNextResListDate(player->GetSvrTm() - 1);
    EXPECT_EQ(Market()->GetRefresRemainMs(), 0);

    Market()->SetNeedReInit();
    EXPECT_EQ(Types(Market()->GetTrainMarketDataVec()), std::vector<int>{24});
}

TEST_F(MarketTest, AnEntryAScreenStillHoldsOutlivesTheListsAndTheirReply) {
    SetLevel(20);
    PartData* held = Market()->GetPartDataVec()[0];
    held->retain();
    Market()->SetNeedReInit();
    (void)Market()->GetPartDataVec();
    ASSERT_NE(held->GetSpb(), nullptr);
    EXPECT_EQ(held->GetSpb()->PartID, 241);
    EXPECT_EQ(held->GetMple()->GetPartTypeID(), 241);
    held->release();
}

// ---- the depot ----------------------------------------------------------------------

TEST_F(MarketTest, TheBagFillsTheDepotWithOneAssemblyStatePerType) {
    SendPartsBag({{1, 241, 2}, {2, 242, 5}, {3, 251, 1}, {4, 999, 3}});
    ASSERT_EQ(Depot()->GetPartDataVec().size(), 4u);
    EXPECT_NE(Depot()->GetIlr(), nullptr);
    ASSERT_EQ(Depot()->GetTrainInstallDataVec().size(), 2u) << "the part without a row enters no state";
    TrainInstallData* t24 = Depot()->GetTrainInstallDataByTrainTypeID(24);
    ASSERT_NE(t24, nullptr);
    EXPECT_EQ(t24, Depot()->GetTrainInstallDataVec()[0]);
    EXPECT_EQ(t24->GetCurBodyPartDataNum(), 2);
    EXPECT_EQ(t24->GetCurEnginePartDataNum(), 5);
    EXPECT_EQ(t24->GetCurHeadPartData(), nullptr);
    EXPECT_EQ(t24->GetAllPartNum(), 7);
    EXPECT_EQ(Depot()->GetPartDataByItemInBagID(4)->GetSpb(), nullptr);
    EXPECT_EQ(Depot()->GetPartDataByItemInBagID(1)->GetFlag(), 100);
    EXPECT_EQ(Depot()->GetTrainInstallDataByTrainTypeID(23), nullptr);
}

TEST_F(MarketTest, ASecondBagReplacesEveryPartAndAReusedInBagIdIsANewPart) {
    SendPartsBag({{1, 241, 2}, {2, 242, 5}});
    PartData* old = Depot()->GetPartDataByItemInBagID(1);
    old->retain();
    SendPartsBag({{1, 251, 4}});
    ASSERT_EQ(Depot()->GetPartDataVec().size(), 1u);
    PartData* fresh = Depot()->GetPartDataByItemInBagID(1);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->GetSpb()->PartID, 251);
    EXPECT_EQ(Depot()->GetTrainInstallDataByTrainTypeID(24), nullptr);
    EXPECT_EQ(Depot()->GetTrainInstallDataByTrainTypeID(25)->GetCurBodyPartDataNum(), 4);
    // A part a screen still holds keeps its own elements.
    EXPECT_EQ(old->GetNumber(), 2);
    old->release();
}

TEST_F(MarketTest, SellingMoreThanHeldUsesWhatIsHeldAndRemovesThePartAndItsEmptyState) {
    SendPartsBag({{1, 241, 3}, {2, 251, 1}, {3, 252, 2}});
    TrainGarageListUI* garage = panel->GetgaragePanel();
    ASSERT_NE(garage, nullptr);
    garage->OnTab(TrainGarageListUI::TAB_PART);
    ASSERT_EQ(garage->GetCurList()->GetItemNum(), 3);
    player->ReqSalePart(1, 5);
    auto req = One<CGSalePartReq>(CG_SALE_PART_REQ);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->GetNum(), 5);
    EXPECT_EQ(req->GetPartInBagID(), 1);
    EXPECT_EQ(req->GetKeyCode(), 20000) << "no code remembered";
    CGSalePartRes ok;
    Reply(ok);
    EXPECT_EQ(Held(1), -1);
    EXPECT_EQ(Depot()->GetTrainInstallDataByTrainTypeID(24), nullptr);
    EXPECT_EQ(Depot()->GetPartDataVec().size(), 2u);
    EXPECT_EQ(player->GetRememberedLockCode(), 20000);
    EXPECT_EQ(garage->GetCurList()->GetItemNum(), 2) << "the warehouse was refreshed";

    // Selling one of two keeps the part; an error changes nothing.
    player->ReqSalePart(3, 0);
    EXPECT_EQ(One<CGSalePartReq>(CG_SALE_PART_REQ)->GetNum(), 1) << "0 sells one";
    CGSalePartRes refused;
    refused.SetRes(777);
    Reply(refused);
    EXPECT_EQ(Held(3), 2);
    EXPECT_TRUE(Shows("777 a\n777 b\n777 c"));
}

TEST_F(MarketTest, AssemblingUsesEachSlotAndDropsWhatRunsOut) {
    SendPartsBag({{1, 241, 2}, {2, 242, 5}, {3, 243, 4}, {4, 244, 2}});
    player->ReqInstallTrain(24, 2);
    auto req = One<CGTrainInstallReq>(CG_TRAIN_INSTALL_REQ);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->GetTrainTypeID(), 24);
    EXPECT_EQ(req->GetNum(), 2);
    CGTrainInstallRes ok;
    Reply(ok);
    EXPECT_EQ(Held(1), -1);
    EXPECT_EQ(Held(2), 3);
    EXPECT_EQ(Held(3), 2);
    EXPECT_EQ(Held(4), -1);
    TrainInstallData* state = Depot()->GetTrainInstallDataByTrainTypeID(24);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetCurEnginePartDataNum(), 3);
    EXPECT_EQ(state->GetCurBodyPartData(), nullptr);
    const std::vector<std::string> hud = HudTexts();
    EXPECT_NE(std::find(hud.begin(), hud.end(), "组装成功，机车材料+2"), hud.end());

    // Assembling the rest removes the state; a reply nobody waits for
    // still refreshes the open workshop.
    panel->OnShowAssemblePanel();
    Step();
    AssemblePanel* workshop = panel->GetassemblePanel();
    ASSERT_NE(workshop, nullptr);
    ASSERT_NE(workshop->GetList(), nullptr);
    EXPECT_EQ(workshop->GetList()->GetItemNum(), 1);
    player->ReqInstallTrain(24, 3);
    (void)Sent();
    Reply(ok);
    EXPECT_EQ(Depot()->GetTrainInstallDataByTrainTypeID(24), nullptr);
    EXPECT_TRUE(Depot()->GetPartDataVec().empty());
    EXPECT_EQ(workshop->GetList()->GetItemNum(), 0);
    SendPartsBag({{1, 241, 2}});
    Reply(ok);
    EXPECT_EQ(workshop->GetList()->GetItemNum(), 1);
}

TEST(TrainInstallDataTest, CompletableCountFollowsThePartColumnsOfTheTrainRow) {
    struct Case {
        int columns[4];  // body, engine, head, blueprint part ids
        int counts[4];   // held counts, -1 for no part
        int expected;
    } cases[] = {
        {{1, 2, 3, 4}, {2, 5, 3, 4}, 2},
        {{1, 2, 3, 4}, {2, 5, -1, 4}, 0},   // a missing part counts 0
        {{0, 2, 3, 0}, {-1, 5, 3, -1}, 3},  // only the classes asked for
        {{0, 0, 0, 4}, {9, 9, 9, 1}, 1},
        {{0, 0, 0, 0}, {9, 9, 9, 9}, 0},    // none asked for: no limit left
        {{1, 0, 0, 0}, {7, -1, -1, -1}, 7},
    };
    for (const Case& c : cases) {
        StaticTrainBean row;
        row.BodyPartID = c.columns[0];
        row.EnginePartID = c.columns[1];
        row.HeadPartID = c.columns[2];
        row.BlueprintPartID = c.columns[3];
        TrainInstallData state(&row);
        std::vector<PartData*> parts;
        for (int cls = 0; cls < 4; ++cls) {
            if (c.counts[cls] < 0) continue;
            auto* part = new PartData();
            part->SetAutoRelease(true);
            part->SetItemElement(new CGItemListElement());
            part->SetNumber(c.counts[cls]);
            state.SetPart(part, cls);
            parts.push_back(part);
        }
        EXPECT_EQ(state.GetCanCompleteNum(), c.expected)
            << c.columns[0] << c.columns[1] << c.columns[2] << c.columns[3];
        for (PartData* p : parts) p->release();
    }
    EXPECT_EQ(TrainInstallData().GetCanCompleteNum(), 0);
    EXPECT_EQ(TrainInstallData::GetPartDataNum(nullptr, 5), 0);
}

// ---- filling missing parts ------------------------------------------------------------

TEST_F(MarketTest, TheFillPriceIsInGemsOrInTheFirstHeldPartsValue) {
    struct Case {
        std::vector<Part_t> bag;
        int type;
        int price;
        bool gems;
    } cases[] = {
        {{{1, 241, 1}, {2, 242, 1}, {3, 243, 1}}, 24, 10, true},
        {{{1, 241, 1}, {2, 242, 1}}, 24, 50, true},            // two classes: five times
        {{{1, 241, 1}}, 24, TrainInstallData::kCannotFill, true},  // three missing: no fill
        {{{1, 241, 1}, {2, 242, 1}, {3, 243, 1}, {4, 244, 1}}, 24, TrainInstallData::kCannotFill, true},
        {{{1, 251, 1}, {2, 252, 1}, {4, 254, 1}}, 25, 3, false},  // engine before body
        {{{1, 251, 1}, {3, 253, 1}, {4, 254, 1}}, 25, 11, false}, // head first
        {{{1, 251, 1}, {4, 254, 1}}, 25, 35, false},               // body, five times
    };
    for (const Case& c : cases) {
        SendPartsBag(c.bag);
        bool gems = !c.gems;
        TrainInstallData* state = Depot()->GetTrainInstallDataByTrainTypeID(c.type);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetFillPartPrice(gems), c.price) << c.type << " with " << c.bag.size() << " parts";
        if (c.price != TrainInstallData::kCannotFill) {
            EXPECT_EQ(gems, c.gems);
        }
    }
}

TEST_F(MarketTest, AFillThePlayerCannotPayShowsTheShortageAndSendsNothing) {
    struct Case {
        std::vector<Part_t> bag;
        int type, rmb, crystal;
        bool sent;
        int error;
    } cases[] = {
        {{{1, 241, 1}, {2, 242, 1}}, 24, 49, 100, false, 102},
        {{{1, 241, 1}, {2, 242, 1}}, 24, 50, 0, true, 0},
        {{{1, 251, 1}, {2, 252, 1}, {4, 254, 1}}, 25, 100, 2, false, 109},
        {{{1, 251, 1}, {2, 252, 1}, {4, 254, 1}}, 25, 0, 3, true, 0},
    };
    for (const Case& c : cases) {
        SendPartsBag(c.bag);
        Info()->SetRmb(c.rmb);
        Info()->SetCrystal(c.crystal);
        EXPECT_EQ(player->TryTrainFillPart(c.type), c.sent);
        std::vector<Sent_t> sent = Sent();
        if (c.sent) {
            ASSERT_EQ(Ids(sent), std::vector<int>{CG_TRAIN_FILL_PART_REQ});
            EXPECT_EQ(Decode<CGTrainFillPartReq>(sent, CG_TRAIN_FILL_PART_REQ)->GetTrainTypeID(), c.type);
            CGTrainFillPartRes res;
            Reply(res);
        } else {
            EXPECT_TRUE(sent.empty());
            if (c.error == 102) {
                EXPECT_TRUE(Shows("102 a\n102 b\n102 c"));
            }
        }
        CloseBoxes();
    }
    EXPECT_FALSE(player->TryTrainFillPart(23)) << "no state";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MarketTest, AFillTakesOneSetRecordsTheFillTimeAndNeverLeavesTheAddedTrain) {
    for (int res : {0, 777}) {
        SendPartsBag({{1, 241, 2}, {2, 242, 1}, {3, 243, 1}});
        Info()->SetRmb(100);
        ASSERT_TRUE(player->TryTrainFillPart(24));
        (void)Sent();
        // The new train arrives first, while the fill is pending.
        CGAddItemTrainNotice added;
        added.SetPItemElement(Item(5 + res));
        TrainPlan_t plan;
        plan.type = 24;
        added.SetPItmeTrain(Element(plan));
        Reply(added);
        ASSERT_NE(player->__fReq("AddItemTrainNotice_TrainData"), nullptr);
        CGTrainFillPartRes reply;
        reply.SetRes(static_cast<short>(res));
        reply.SetTime(123456.0);
        Reply(reply);
        EXPECT_EQ(player->__fReq("AddItemTrainNotice_TrainData"), nullptr) << "result " << res;
        if (res == 0) {
            EXPECT_TRUE(Shows("组装成功，机车材料+1"));
            EXPECT_EQ(Held(1), 1);
            EXPECT_EQ(Held(2), -1);
            EXPECT_EQ(Info()->GetFillPartTime(), 123456.0);
        } else {
            EXPECT_EQ(Held(1), 2);
        }
        CloseBoxes();
    }
    // A fill reply nobody waits for still drops the kept train.
    CGAddItemTrainNotice added;
    added.SetPItemElement(Item(9));
    added.SetPItmeTrain(Element(TrainPlan_t{}));
    player->ReqBuyTrain(10, 1, 0);
    Reply(added);
    ASSERT_NE(player->__fReq("AddItemTrainNotice_TrainData"), nullptr);
    CGTrainFillPartRes stray;
    Reply(stray);
    EXPECT_EQ(player->__fReq("AddItemTrainNotice_TrainData"), nullptr);
}

// ---- buying ---------------------------------------------------------------------------

TEST_F(MarketTest, BuyRequestsCarryTheirFieldsAndTheCurrentStation) {
    SendStations({1, 2});
    ASSERT_NE(player->GetCurSrcStationData(), nullptr);
    const int station = player->GetCurSrcStationData()->GetStationID();
    player->ReqBuyTrain(24, 3, 1);
    auto train = One<CGBuyTrainReq>(CG_BUY_TRAIN_REQ);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->GetTrainTypeID(), 24);
    EXPECT_EQ(train->GetStationID(), station);
    EXPECT_EQ(train->GetNum(), 3);
    EXPECT_EQ(train->GetIsMaterial(), 1);
    EXPECT_NE(player->__fReq("BuyTrainReq"), nullptr);
    player->ReqBuyPart(241, 900, 2);
    auto part = One<CGBuyPartReq>(CG_BUY_PART_REQ);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetPartTypeID(), 241);
    EXPECT_EQ(part->GetCoid(), 900);
    EXPECT_EQ(part->GetNum(), 2);
}

TEST_F(MarketTest, PartNoticesWhileBuyingRecordThePartsAndTheirGains) {
    SendPartsBag({{1, 241, 2}});
    // Without a purchase pending the depot changes, nothing is recorded.
    SendPartNotice({1, 241, 3});
    EXPECT_EQ(Held(1), 3);
    EXPECT_EQ(player->__fReq("AddItemPartNotice_DataVec"), nullptr);
    EXPECT_EQ(player->TakeAddedPartsText(), "");

    player->ReqBuyPart(241, 0, 4);
    (void)Sent();
    SendPartNotice({1, 241, 7});
    SendPartNotice({2, 253, 1});
    ASSERT_NE(player->__fReq("AddItemPartNotice_DataVec"), nullptr);
    ASSERT_NE(player->__fReq("AddItemPartNotice_DataNumVec"), nullptr);
    EXPECT_EQ(*static_cast<std::vector<int>*>(player->__fReq("AddItemPartNotice_DataNumVec")),
              (std::vector<int>{4, 1}));
    EXPECT_EQ(Held(1), 7);
    EXPECT_EQ(Depot()->GetTrainInstallDataByTrainTypeID(25)->GetCurHeadPartDataNum(), 1);
    // A bag list before the reply does not spoil the record.
    SendPartsBag({{8, 244, 1}});
    EXPECT_EQ(player->TakeAddedPartsText(), "\n[车厢×4]\n[车头×1]\n");
    EXPECT_EQ(player->__fReq("AddItemPartNotice_DataVec"), nullptr);
    EXPECT_EQ(player->__fReq("AddItemPartNotice_DataNumVec"), nullptr);
}

// ---- merging trains and adding carriages -----------------------------------------------

TEST_F(MarketTest, AComposeRaisesTheGroupAndDeletesTheOtherTrainWhenItIsATrain) {
    SendStations({1});
    SendTrains({Plan(1), Plan(2), Plan(3, 0)});
    panel->OnShowCaptainGaragePanel(true);
    (void)Sent();  // what the depot's opening asks the server
    CaptainGaragePanel* groups = panel->GetCaptainGaragePanel();
    ASSERT_NE(groups, nullptr);
    struct Case {
        int train0, train1, isTrain;
        int group0;
        bool train1Kept;
    } cases[] = {{2, 1, 1, 1, false}, {2, 3, 0, 2, true}, {9, 3, 1, -1, true}};
    for (const Case& c : cases) {
        groups->setSelectTrainID1(c.train0);
        groups->setSelectTrainID2(c.train1);
        player->ReqTrainGroupCompose(c.train0, c.train1, c.isTrain);
        auto req = One<CGTrainGroupComposeReq>(CG_TRAIN_GROUP_COMPOSE_REQ);
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->GetIsTrain(), c.isTrain);
        CGTrainGroupComposeRes ok;
        Reply(ok);
        TrainData* t0 = player->GetTrainDataByID(c.train0);
        if (c.group0 >= 0) {
            ASSERT_NE(t0, nullptr);
            EXPECT_EQ(t0->GetTrainElement()->GetGroupNum(), c.group0);
            EXPECT_TRUE(Shows("恭喜！合成成功"));
            EXPECT_EQ(groups->getSlectTrainID1(), -1) << "a success clears the selection";
            EXPECT_EQ(groups->getSlectTrainID2(), -1);
        }
        const bool kept = player->GetTrainDataByID(c.train1) != nullptr || player->GetBackupTrainDataByID(c.train1) != nullptr;
        EXPECT_EQ(kept, c.train1Kept) << c.train0 << "+" << c.train1;
        CloseBoxes();
    }
}

TEST_F(MarketTest, AddedCarriagesCountOwnPlusOtherPlusOneAndSwitchToTheTrain) {
    SendStations({1});
    SendTrains({Plan(1), Plan(2), Plan(4, 0)});
    player->GetTrainDataByID(1)->GetTrainElement()->SetCarriageNum(2);
    player->GetBackupTrainDataByID(4)->GetTrainElement()->SetCarriageNum(3);
    player->ReqAddCarriage(1, 4, 1);
    auto req = One<CGAddCarriageReq>(CG_ADD_CARRIAGE_REQ);
    ASSERT_NE(req, nullptr);
    // A second request while the first is pending sends nothing.
    player->ReqAddCarriage(1, 4, 1);
    EXPECT_TRUE(Sent().empty());
    CGAddCarriageRes ok;
    Reply(ok);
    TrainData* t1 = player->GetTrainDataByID(1);
    EXPECT_EQ(t1->GetTrainElement()->GetCarriageNum(), 6);
    EXPECT_EQ(player->GetBackupTrainDataByID(4), nullptr);
    EXPECT_EQ(player->GetTrainData(), t1);
    // Back at the station the platform asks for its goods: that request's
    // wait box lies over the notice.
    EXPECT_TRUE(StackShows("恭喜！！合成成功"));
    CloseBoxes();

    // One carriage without a train; then an unknown train changes nothing.
    player->ReqAddCarriage(2, 0, 0);
    (void)Sent();
    Reply(ok);
    EXPECT_EQ(player->GetTrainDataByID(2)->GetTrainElement()->GetCarriageNum(), 1);
    CloseBoxes();
    player->ReqAddCarriage(1, 77, 1);
    (void)Sent();
    Reply(ok);
    EXPECT_EQ(t1->GetTrainElement()->GetCarriageNum(), 6);
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(MarketTest, TheMarketListIsOpenedNotAskedFor) {
    player->ReqMarketList(0);
    EXPECT_TRUE(Sent().empty());
    MarketListUI* market = panel->GetmarketListUI();
    ASSERT_NE(market, nullptr);
    EXPECT_TRUE(market->isVisible());
}

}  // namespace
