// Achievement bonuses and levels as the train figures and panels read them.
#include <gtest/gtest.h>

#include <vector>

#include "data/AchieveData.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// One effect row for a notice. The type says whom the bonus is for: 0 means all trains, other
// numbers a country or a series.
struct Eff {
    int effId;
    int type;
    int value;
};

// Builds a notice from the rows and hands it straight to the data object, so no connection is
// needed. The list has one extra zeroed slot, so even an empty set of rows gives a valid array
// that ends in null. The helper does not delete the list after passing it to SetPList.
void Effects(AchieveData& data, const std::vector<Eff>& effs) {
    CGAchieveEffNotice n;
    CGAchieveEffListElement** p = new CGAchieveEffListElement*[effs.size() + 1]();
    for (size_t i = 0; i < effs.size(); ++i) {
        p[i] = new CGAchieveEffListElement();
        p[i]->SetEffId(static_cast<unsigned char>(effs[i].effId));
        p[i]->SetType(effs[i].type);
        p[i]->SetValue(effs[i].value);
    }
    n.SetPList(p);
    n.SetListLen(static_cast<int>(effs.size()));
    data.onMsgAchieveEffNotice(n);
}

// Does for the info reply what Effects does for the notice. Each row must hold three numbers in
// this order: train type id, level, attention flag. A shorter row would be read past its end.
void Info(AchieveData& data, const std::vector<std::vector<int>>& rows) {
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
    data.onMsgAchieveInfoRes(res);
}

// Before any notice the map pointer itself is null, so the getters have to answer 0 without
// looking into it.
TEST(AchieveDataTest, NoEffectsMeansNoBonus) {
    AchieveData data;
    EXPECT_EQ(data.getAchieveEffMap(), nullptr);
    EXPECT_EQ(data.getSpeed(2), 0);
    EXPECT_EQ(data.getChaoZai(2, 1), 0);
    EXPECT_EQ(data.getCapPayReduce(), 0);
}

// Since each id and type pair has its own value, a getter reading the wrong id or type gives a
// wrong sum. For example, chaoZai adds id 9 for the series (19) to id 12 for the country (112) and
// for all (1012).
TEST(AchieveDataTest, GettersReadTheirEffectIdsAndTypes) {
    AchieveData data;
    // Series 2, country 1; every kind has its own value for series 2
    // (10 + id), for country 1 (100 + id) and for all (1000 + id).
    std::vector<Eff> effs;
    for (int id = 3; id <= 18; ++id) {
        effs.push_back({id, 2, 10 + id});
        effs.push_back({id, 1, 100 + id});
        effs.push_back({id, 0, 1000 + id});
    }
    Effects(data, effs);
    struct Case {
        const char* name;
        int got;
        int want;
    };
    const Case cases[] = {
        {"capPay", data.getCapPayReduce(), 1003},
        {"range", data.getRange(2), 14},
        {"speed", data.getSpeed(2), 15},
        {"weight", data.getWeight(2), 16},
        {"power", data.getPower(2), 17},
        {"sit", data.getSit(2), 18},
        {"chaoZai", data.getChaoZai(2, 1), 19 + 112 + 1012},
        {"jinHua", data.getJinHua(2, 1), 20 + 113 + 1013},
        {"comfort", data.getComfort(2, 1), 21 + 114 + 1014},
        {"cele", data.getCele(2), 25 + 1015},
        {"asf", data.getAsf(2), 26 + 1016},
        {"ac", data.getAc(2), 27 + 1017},
        {"tianTi", data.getTianTi(2), 28 + 1018},
        {"value", data.getEffValue(5, 1), 105},
        {"unknown", data.getEffValue(5, 7), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// Notices merge by type and effect id: the second one replaces speed 30 with 45, while range 7
// stays and the size remains 2.
TEST(AchieveDataTest, ANoticeUpdatesItsEntriesAndKeepsTheOthers) {
    AchieveData data;
    Effects(data, {{5, 2, 30}, {4, 2, 7}});
    Effects(data, {{5, 2, 45}});
    EXPECT_EQ(data.getSpeed(2), 45);
    EXPECT_EQ(data.getRange(2), 7);
    ASSERT_NE(data.getAchieveEffMap(), nullptr);
    EXPECT_EQ(data.getAchieveEffMap()->size(), 2u);
    // The key takes the type before the effect id, the reverse of getEffValue, which takes the id
    // first.
    EXPECT_EQ(data.getAchieveEffMap()->count(AchieveData::EffKey(2, 5)), 1u);
}

// The two getters must agree on how they split one bonus: on a mixed train 5 gives 3 and 2, and 1
// gives 1 and 0, so nothing is lost or counted twice.
TEST(AchieveDataTest, SeatBonusIsSharedOnMixedTrains) {
    struct Case {
        int bonus;
        int passengers;
        int cargo;
        int wantPassengers;
        int wantCargo;
    };
    const Case cases[] = {
        {5, 40, 20, 3, 2},     // mixed: the larger half to passengers
        {5, 40, 0, 5, 0},      // passengers only
        {5, 0, 20, 0, 5},      // cargo only
        {-3, 40, 20, 0, 0},    // a negative bonus is not shared
        {-3, 40, 0, -3, 0},    // but applies whole on a one-kind train
        {-3, 0, 20, 0, -3},
        {0, 40, 20, 0, 0},
        {1, 40, 20, 1, 0},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps an earlier bonus from reaching the next one.
        AchieveData data;
        Effects(data, {{AchieveData::EFF_SIT, 6, c.bonus}});
        EXPECT_EQ(data.getPersionSit(6, c.passengers, c.cargo), c.wantPassengers) << c.bonus << "/" << c.passengers;
        EXPECT_EQ(data.getCargoSit(6, c.passengers, c.cargo), c.wantCargo) << c.bonus << "/" << c.cargo;
    }
}

TEST(AchieveDataTest, LevelUpAndAttentionNeedTheMapAndChangeOneEntry) {
    AchieveData data;
    data.OnMsgAchieveLvUpRes(7);
    data.OnMsgAchieveAttentionRes(7);
    EXPECT_EQ(data.getAchieveMap(), nullptr);

    Info(data, {{7, 2, 0}, {9, 1, 1}});
    data.OnMsgAchieveLvUpRes(7);
    // An id the map lacks is added by either reply: 11 enters at level 1 here, and 12 enters below
    // with attention on and level 0. With 7 and 9 that makes four entries.
    data.OnMsgAchieveLvUpRes(11);
    data.OnMsgAchieveAttentionRes(7);
    // The attention reply carries no new state, so it flips the flag: 9 goes from 1 to 0, and 7
    // goes to 1 and back to 0 on its second reply.
    data.OnMsgAchieveAttentionRes(9);
    data.OnMsgAchieveAttentionRes(12);
    const AchieveData::AchieveMap& map = *data.getAchieveMap();
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map.at(7).GetLv(), 3);
    EXPECT_EQ(map.at(7).GetIsAttention(), 1);
    EXPECT_EQ(map.at(9).GetIsAttention(), 0);
    EXPECT_EQ(map.at(11).GetLv(), 1);
    EXPECT_EQ(map.at(12).GetIsAttention(), 1);
    EXPECT_EQ(map.at(12).GetLv(), 0);
    data.OnMsgAchieveAttentionRes(7);
    EXPECT_EQ(data.getAchieveMap()->at(7).GetIsAttention(), 0);

    // Each info reply rebuilds the map.
    Info(data, {{3, 4, 0}});
    ASSERT_EQ(data.getAchieveMap()->size(), 1u);
    EXPECT_EQ(data.getAchieveMap()->at(3).GetLv(), 4);
}

}  // namespace
