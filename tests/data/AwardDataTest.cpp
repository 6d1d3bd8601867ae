// Award notices: lines merged per source, groups handed out one at a time in
// the fixed order of sources, sorted by bag order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AwardData.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// One award line in plain ints, so tests can list them in braces. Notice narrows bag, item and
// source to short, which limits the values to use.
struct Line {
    int bag;
    int item;
    int number;
    int source;
    int srcExt;
};

// Builds the notice on the heap with its own array and elements. The tests pass it straight to
// AddAgn and never free it themselves.
CGAwardGettedNotice* Notice(const std::vector<Line>& lines) {
    CGAwardGettedNotice* n = new CGAwardGettedNotice();
    // The extra slot and the trailing () leave a null after the last element, and give an empty
    // list a real array too. The length set below does not count that slot.
    CGAwardGettedListElement** p = new CGAwardGettedListElement*[lines.size() + 1]();
    for (size_t i = 0; i < lines.size(); ++i) {
        p[i] = new CGAwardGettedListElement();
        p[i]->SetBagId(static_cast<short>(lines[i].bag));
        p[i]->SetItemTypeId(static_cast<short>(lines[i].item));
        p[i]->SetGetNumber(lines[i].number);
        p[i]->SetSource(static_cast<short>(lines[i].source));
        p[i]->SetSrcExt(lines[i].srcExt);
    }
    n->SetPAwardGettedList(p);
    n->SetAwardGettedListLen(static_cast<int>(lines.size()));
    return n;
}

// (bag, number) of the shown lines, in order.
std::vector<std::pair<int, int>> Shown(const AwardData& award) {
    // Copies the numbers out, so the result stays valid after the next group replaces the shown
    // one.
    std::vector<std::pair<int, int>> out;
    for (const CGAwardGettedListElement* e : award.GetAgleVec()) out.emplace_back(e->GetBagId(), e->GetGetNumber());
    return out;
}

std::string Title(const AwardData& award) {
    std::string s;
    award.GetSource(s);
    return s;
}

using Shape = std::vector<std::pair<int, int>>;

TEST(AwardDataTest, LinesOfOneSourceMergeIntoOneGroupSortedByBagOrder) {
    AwardData award;
    // The two gold lines share bag, item and source and become one line of 200. The points stay
    // separate and move ahead of the gold, although they arrived between its lines.
    award.AddAgn(Notice({{BagType_Gold, 0, 100, AWARD_SOURCE_MISSION, 4},
                         {BagType_Token, 0, 5, AWARD_SOURCE_MISSION, 4},
                         {BagType_Gold, 0, 100, AWARD_SOURCE_MISSION, 4}}));
    ASSERT_TRUE(award.NextAgleVec());
    EXPECT_EQ(Shown(award), (Shape{{BagType_Token, 5}, {BagType_Gold, 200}}));
    EXPECT_EQ(Title(award), "任务获得");
    EXPECT_TRUE(award.GetAgnVec().empty());
    // The single group was handed out by the first call, so nothing is left, and the notice itself
    // is gone from the queue.
    EXPECT_FALSE(award.NextAgleVec());
}

TEST(AwardDataTest, BagOrderPutsUnlistedFirstThenExpPointsGoldTrainsParts) {
    AwardData award;
    award.AddAgn(Notice({{BagType_Part, 5, 1, 1, 0},
                         {BagType_Train, 3, 1, 1, 0},
                         {BagType_Gold, 0, 10, 1, 0},
                         {BagType_Token, 0, 10, 1, 0},
                         {BagType_Exp, 0, 10, 1, 0},
                         {BagType_Gem, 0, 10, 1, 0},
                         {300, 0, 10, 1, 0}}));
    ASSERT_TRUE(award.NextAgleVec());
    std::vector<int> bags;
    for (auto& l : Shown(award)) bags.push_back(l.first);
    // Gems and bag 300 share order 0, ahead of the listed bags, and appear here in the order in
    // which they arrived.
    EXPECT_EQ(bags, (std::vector<int>{BagType_Gem, 300, BagType_Exp, BagType_Token, BagType_Gold, BagType_Train,
                                      BagType_Part}));
    // Bag numbers come from the wire, so those outside the order table, below or above it, must
    // give 0 rather than read past its ends.
    EXPECT_EQ(award.GetBagOrder(-1), 0);
    EXPECT_EQ(award.GetBagOrder(32), 0);
}

TEST(AwardDataTest, SourcesComeInTheFixedOrderAndLaterNoticesWait) {
    AwardData award;
    // The level-up line comes first in the notice, yet the alliance group is handed out first: the
    // order of sources decides, not the order of arrival.
    award.AddAgn(Notice({{BagType_Gold, 0, 7, AWARD_SOURCE_LEVEL_UP, 0}, {BagType_Gold, 0, 1, AWARD_SOURCE_ALLIANCE, 0}}));
    award.AddAgn(Notice({{BagType_Gold, 0, 2, AWARD_SOURCE_MISSION, 0}}));
    ASSERT_TRUE(award.NextAgleVec());
    EXPECT_EQ(Shown(award), (Shape{{BagType_Gold, 1}}));
    EXPECT_EQ(award.GetAgnVec().size(), 1u);  // the second notice is not parsed yet
    ASSERT_TRUE(award.NextAgleVec());
    EXPECT_EQ(Shown(award), (Shape{{BagType_Gold, 7}}));
    EXPECT_EQ(Title(award), "升级");
    // Both groups of the first notice are out by now, so this call parses the second one and shows
    // its group.
    ASSERT_TRUE(award.NextAgleVec());
    EXPECT_EQ(Shown(award), (Shape{{BagType_Gold, 2}}));
    EXPECT_FALSE(award.NextAgleVec());
    EXPECT_TRUE(award.GetAgleVec().size() == 1u);  // the last group stays shown
}

TEST(AwardDataTest, TheOrderOfSourcesIsTheListedOne) {
    // Not a plain ascending list: 4 comes before 3, and 35 and 36 come before 29. The numbers 6,
    // 17, 23, 26 and 27 are absent, and lines from a source outside the list are not shown.
    const std::vector<int> expected = {1,  2,  4,  3,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                       16, 18, 19, 20, 21, 22, 24, 25, 28, 35, 36, 29, 30, 31,
                                       32, 33, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45};
    EXPECT_EQ(AwardData::SourceOrder(), expected);
    // Every listed source comes out in that order from one notice.
    std::vector<Line> lines;
    // Lines go in backwards, from 45 down to 1, so arrival order cannot produce the expected
    // result. Each amount equals its source number, which lets the loop below recognise the group
    // by its amount.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) lines.push_back({BagType_Gold, 0, *it, *it, 0});
    AwardData award;
    award.AddAgn(Notice(lines));
    std::vector<int> seen;
    while (award.NextAgleVec()) seen.push_back(award.GetAgleVec().at(0)->GetGetNumber());
    EXPECT_EQ(seen, expected);
}

TEST(AwardDataTest, LinesOfSourcesNeverShownAreDroppedWhenParsed) {
    AwardData award;
    award.AddAgn(Notice({{BagType_Gold, 0, 9, AWARD_SOURCE_FRIEND_EVENT, 0},
                         {BagType_Gold, 0, 9, AWARD_SOURCE_UNKNOW, 0},
                         {BagType_Gold, 0, 9, 17, 0}}));
    EXPECT_FALSE(award.NextAgleVec());
    for (int source : std::vector<int>{AWARD_SOURCE_FRIEND_EVENT, AWARD_SOURCE_UNKNOW, 17}) {
        // Nothing may be stored for these sources, neither lines nor SrcExt values, since no later
        // call would hand them out and they would pile up.
        EXPECT_EQ(award.GetMergedLines(source), nullptr) << source;
        EXPECT_EQ(award.GetSrcExts(source), nullptr) << source;
    }
    EXPECT_TRUE(award.GetAgleVec().empty());
    EXPECT_TRUE(award.GetAgnVec().empty());
}

TEST(AwardDataTest, DifferentSrcExtValuesMergeAndAreDrainedLater) {
    AwardData award;
    award.AddAgn(Notice({{BagType_Gold, 0, 10, AWARD_SOURCE_TOPLIST, 3}, {BagType_Gold, 0, 20, AWARD_SOURCE_TOPLIST, 8}}));
    // Parsed on its own here, so both SrcExt values can be seen before handing out the group
    // removes the first.
    ASSERT_TRUE(award.ParseAgn());
    ASSERT_NE(award.GetSrcExts(AWARD_SOURCE_TOPLIST), nullptr);
    EXPECT_EQ(*award.GetSrcExts(AWARD_SOURCE_TOPLIST), (std::vector<int>{3, 8}));
    ASSERT_TRUE(award.DoNextAgleVec(AWARD_SOURCE_TOPLIST));
    // The lines merge despite their different SrcExt, 10 + 20 = 30, so the first call already
    // takes all there is and the value 8 remains without lines.
    EXPECT_EQ(Shown(award), (Shape{{BagType_Gold, 30}}));
    EXPECT_EQ(Title(award), "排行奖励");
    // The second SrcExt is drained by the next call, which yields nothing;
    // the one after removes the empty list.
    EXPECT_EQ(*award.GetSrcExts(AWARD_SOURCE_TOPLIST), (std::vector<int>{8}));
    EXPECT_FALSE(award.DoNextAgleVec(AWARD_SOURCE_TOPLIST));
    EXPECT_FALSE(award.DoNextAgleVec(AWARD_SOURCE_TOPLIST));
    EXPECT_EQ(award.GetSrcExts(AWARD_SOURCE_TOPLIST), nullptr);
}

TEST(AwardDataTest, AnEmptyNoticeDoesNotHoldBackTheNextOne) {
    AwardData award;
    award.AddAgn(Notice({}));
    // False means that nothing came out of the notice, not that it is still waiting.
    EXPECT_FALSE(award.ParseAgn());  // an empty notice parses to nothing
    award.AddAgn(Notice({}));
    award.AddAgn(Notice({{BagType_Gold, 0, 4, AWARD_SOURCE_MISSION, 0}}));
    // One call must get past the empty notice and reach the mission line behind it. Stopping at
    // the empty one would look like having no awards left.
    ASSERT_TRUE(award.NextAgleVec());
    EXPECT_EQ(Shown(award), (Shape{{BagType_Gold, 4}}));
    EXPECT_TRUE(award.GetAgnVec().empty());
}

TEST(AwardDataTest, ShiftCopiesASourceGroupAndLeavesTheShownOne) {
    AwardData award;
    award.AddAgn(Notice({{BagType_Gold, 0, 1, AWARD_SOURCE_ALLIANCE, 0}, {BagType_Gold, 0, 2, AWARD_SOURCE_INVEST, 0}}));
    ASSERT_TRUE(award.NextAgleVec());
    std::vector<CGAwardGettedListElement*> out;
    // A source with no waiting group gives false. The next call, for a group already parsed but
    // not yet shown, fills the list.
    EXPECT_FALSE(award.ShiftAgleVecBySource(AWARD_SOURCE_MISSION, out));
    ASSERT_TRUE(award.ShiftAgleVecBySource(AWARD_SOURCE_INVEST, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->GetGetNumber(), 2);
    EXPECT_EQ(Shown(award), (Shape{{BagType_Gold, 1}}));
    // The elements in the list belong to the caller and are freed here. They are not the shown
    // ones, which remain with the award data.
    for (auto* e : out) delete e;
    // The shifted group no longer waits its turn, so it cannot be handed out a second time.
    EXPECT_FALSE(award.NextAgleVec());
}

}  // namespace
