// Byte vectors and sizes that the protocol fixes for particular messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "CatalogTestKit.h"
#include "base/Log.h"
#include "zel/net/MsgOutputStream.h"
#include "zel/net/msg/CGMsgReadWrite.h"
#include "zel/net/msg/CGMsgs.h"
#include "zel/net/msg/CLMsgReadWrite.h"
#include "zel/net/msg/CLMsgs.h"

using msgtest::Hex;
using msgtest::ToHex;

namespace {

// An unknown class name is reported as a failure, yet a plain MsgBean is returned so that callers
// can dereference the result at once. The check is an EXPECT because gtest's ASSERT macros work
// only in functions returning void.
std::unique_ptr<MsgBean> Fresh(const char* cls) {
    const msgtest::ClassCase* c = msgtest::FindCase(cls);
    EXPECT_NE(c, nullptr) << cls;
    return std::unique_ptr<MsgBean>(c ? c->create() : new MsgBean);
}

// Makes the heap array that the SetP setters take. The array carries no length, so each caller
// must also set the matching Len field to the number of items given.
template <class E>
E** Array(std::initializer_list<E*> items) {
    E** a = new E*[items.size()];
    size_t i = 0;
    for (E* e : items) a[i++] = e;
    return a;
}

// Returns the complete frame as hex text, header included. Both writers are initialised on each
// call, so a test can use it without any set-up of its own.
std::string Encode(MsgBean& m, bool game) {
    CGInitNetMsgWriter();
    CLInitNetMsgWriter();
    MsgOutputStream out;
    // The two connections reuse the same ids for different messages, so the caller has to say
    // which writer applies.
    if (game) CGWrite(out, m);
    else CLWrite(out, m);
    // flush() yields the number of bytes to take from the buffer; the hex text is made while out
    // still exists.
    int n = out.flush();
    return ToHex(reinterpret_cast<const unsigned char*>(out.GetBuf()), n);
}

}  // namespace

// The body length of a freshly built object: every number 0, every string
// and list empty.
TEST(CatalogVectors, BodySizesOfFreshObjects) {
    // Sizes leave out the four header bytes. An empty string or list still costs its two-byte
    // count: CGSendChatReq is 1 for the channel, 2 for the empty text and 4 for the receiver,
    // which makes 7.
    struct Row {
        const char* cls;
        int size;
    } rows[] = {
        // messages
        {"CGPlayerInfoNotice", 195}, {"CGLoginToGameReq", 22}, {"CGAlliedInfoNotice", 51},
        {"CGCreateAlliedReq", 10}, {"CGAlliedListRes", 4}, {"CGAlliedDisbandReq", 2},
        {"CGPlayerTrainListRes", 12}, {"CGFriendTrainListRes", 12}, {"CGGoodsListReq", 6},
        {"CGStartTrainsReq", 8}, {"CGItemListRes", 10}, {"CGBuyTrainReq", 9},
        {"CGExpChangeNotice", 16}, {"CGPowerChangeNotice", 10}, {"CGCapSetWPReq", 4},
        {"CGCapWpNotice", 2}, {"CGCapCashAllRes", 14}, {"CGPlayerShareInfoListReq", 4},
        {"CGCaptainRenameReq", 4}, {"CGFameStoreNotice", 2}, {"CGTrainLevelDownReq", 6},
        {"CGSetSaveWpReq", 3}, {"CGGetAllianceMatchLogRes", 14}, {"CGGetMyAllianceMatchRes", 62},
        {"CGGetAllianceAwardRes", 16}, {"CGAllianceStationFightMemberInfoReq", 8},
        {"CGAllianceStationFightSendAwardReq", 5}, {"CGAllianceStationFightMyInfoRes", 26},
        {"CGAllianceStationFightGroupRes", 12}, {"CGMonthAndWeekCardNotice", 32},
        {"CGSendChatReq", 7}, {"CGChatNotice", 7}, {"CGChatRecordNotice", 4},
        {"CGDailyCityNotice", 13}, {"CGTaskTlsRes", 36}, {"CGWordNumNotice", 16},
        {"CGFightGroupCreateReq", 2}, {"CGFightGroupOppRes", 46}, {"CGFightGroupInfoNotice", 66},
        {"CGFightGroupAnswerReq", 5}, {"CGAllianceTaskInfoRes", 14}, {"CGDiscountInfoRes", 28},
        {"CGGjStartAllRes", 16}, {"CGGjStartAllReq", 2}, {"CGTrainChaoZaiAllRes", 10},
        {"CGTrainChaoZaiNotice", 2}, {"CGTrainChaoZaiLvUpRes", 34}, {"CGCeleScoreRes", 18},
        {"CGRechargeShopRes", 18}, {"CGRechargeDailyBuyNumRes", 15}, {"CGAchieveLvUpRes", 11},
        {"CGVipGiftBuyReq", 8}, {"CGLotteryInfoRes", 27}, {"CLResourceVerReq", 6},
        // messages without fields
        {"CGCapCashAllReq", 0}, {"CGAddCapSlotReq", 0}, {"CGAchieveInfoReq", 0},
        {"CGTrainPowerRechargeNotice", 0},
        // elements
        {"CGStationListElement", 7}, {"CGStationFixListElement", 6}, {"CGUnFreshGoodsListElement", 4},
        {"CGGoodsListElement", 12}, {"CGWayStationListElement", 2}, {"CGLoadedGoodsListElement", 4},
        {"CGMarketPartListElement", 2}, {"CGMarketTrainListElement", 2}, {"CGMissionListElement", 12},
        {"CGItemListElement", 14}, {"CGItemListElementTrain", 64}, {"CGItemListElementPart", 4},
        {"CGItemListElementCaptain", 45}, {"CGGarageBuyLogListElement", 24},
        {"CGVisitLogListElement", 18}, {"CGPlayerShareInfoListElement", 16},
        {"CGAllianceMatchLogElement", 26}, {"CGWpListElement", 3}, {"CGCapWpElement", 4},
        {"CGChatRecordElement", 7}, {"CGAllianceSendAwardLogElement", 13},
        {"CGAllianceStoreBuyLogElement", 14}, {"CGAllianceTaskTopListElement", 22},
        {"CGTrainChaoZaiListElement", 31}, {"CGTrainChaoZaiAllResListElement", 26},
        {"CGVipGiftGiveInfoListElement", 14}, {"CGRechargeGiftGetInfoInfoListElement", 16},
        {"CGRechargeShopNumListElement", 6}, {"CGFightGroupElement", 40},
        {"CGFightGroupWinListElement", 28}, {"CGFightGroupMemberElement", 12},
        {"CGFightGroupBuyLogElement", 3}, {"CGAsfScoreElement", 10}, {"CGAsfStationScoreElement", 10},
        {"CGAsfStationElement", 2}, {"CGLotteryJackpotInfoListElement", 4},
    };
    // EXPECT rather than ASSERT, so that one wrong size does not hide the rows after it.
    for (const Row& r : rows) EXPECT_EQ(Fresh(r.cls)->GetSize(), r.size) << r.cls;
}

// What one element adds to the body of a message, for each list of it.
TEST(CatalogVectors, BytesPerListElement) {
    // One entry for each list field, in catalogue order: the message that holds the list and the
    // class of its elements.
    struct ListField {
        std::string cls, elem;
    };
    std::vector<ListField> lists;
// The catalogue is expanded as statements inside this function. A MSG entry stores the message
// name in cur, and the F_LIST entries that follow it are filed under that name. The variable is
// declared below the macros, which is early enough because they expand only at the include.
#define MSG(P, Id, Const, Name, Kind) cur = #P #Name;
#define F_LIST(F, E) lists.push_back({cur, #E});
    std::string cur;
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    // These sizes add to the fresh body size. CGStartTrainsReq has 8 fixed bytes, so one station
    // of 2 and one goods entry of 4 make a body of 14, the very case encoded in RequestFrames.
    struct Row {
        const char* cls;
        std::vector<int> perElement;  // one entry per list, in wire order
    } rows[] = {
        {"CGPlayerTrainListRes", {3, 8}}, {"CGFriendTrainListRes", {3, 8}},
        {"CGAllianceStationFightMyInfoRes", {10, 2, 2, 10}}, {"CGDailyCityNotice", {6, 6}},
        {"CGTaskTlsRes", {12}}, {"CGAllianceTaskInfoRes", {9, 9, 5}}, {"CGDiscountInfoRes", {5, 5, 8}},
        {"CGGjStartAllReq", {2}}, {"CGGjStartAllRes", {2}}, {"CGTrainChaoZaiAllRes", {26}},
        {"CGTrainChaoZaiNotice", {31}}, {"CGFightGroupOppRes", {12, 12}}, {"CGChatRecordNotice", {7, 7}},
        {"CGStartTrainsReq", {2, 4}}, {"CGGoodsListReq", {4}},
    };
    // The sizes are gathered in catalogue order and compared as a whole vector, so a missing,
    // extra or reordered list fails as well as a wrong element size. Elements are fresh, so any
    // strings in them count as empty.
    for (const Row& r : rows) {
        std::vector<int> got;
        for (const ListField& l : lists)
            if (l.cls == r.cls) got.push_back(Fresh(l.elem.c_str())->GetSize());
        EXPECT_EQ(got, r.perElement) << r.cls;
    }
}

// Every expected frame begins with its total length and its id, two bytes each, high byte first.
// In 00 09 00 6D 00 03 61 62 63 the length is 9, the id 109, and the text abc follows its own
// length of 3.
TEST(CatalogVectors, RequestFrames) {
    // build returns a new object that the loop below takes over; game selects the writer in
    // Encode.
    struct Row {
        const char* what;
        std::function<MsgBean*()> build;
        bool game;
        const char* hex;
    } rows[] = {
        {"resource version 300, empty tag",
         [] {
             // 300 is hex 12C and fills four bytes, 00 00 01 2C. The empty string adds 00 00, so
             // the body is 6 and the frame 10.
             auto* m = new CLResourceVerReq;
             m->SetCurVerNumber(300);
             return m;
         },
         false, "00 0A 00 68 00 00 01 2C 00 00"},
        {"buy train 3 at station 12",
         [] {
             // The four fields have three widths: two bytes each for type and station, four for
             // the number and one for the material flag, 9 in all.
             auto* m = new CGBuyTrainReq;
             m->SetTrainTypeID(3);
             m->SetStationID(12);
             m->SetNum(1);
             m->SetIsMaterial(0);
             return m;
         },
         true, "00 0D 00 97 00 03 00 0C 00 00 00 01 00"},
        {"one str field \"abc\"",
         [] {
             auto* m = new CLCheckWXHaveOldReq;
             m->SetCode(std::string("abc"));
             return m;
         },
         false, "00 09 00 6D 00 03 61 62 63"},
        {"request without fields", [] { return new CGAchieveInfoReq; }, true, "00 04 02 7D"},
        {"game login with seven empty strings", [] { return new CGLoginToGameReq; }, true,
         "00 1A 01 11 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"disband with lock code",
         [] {
             // 1234 is hex 04D2, sent as two bytes.
             auto* m = new CGAlliedDisbandReq;
             m->SetKeyCode(1234);
             return m;
         },
         true, "00 06 00 D1 04 D2"},
        {"idle start for three trains",
         [] {
             // The count 00 03 is followed by three elements of two bytes, giving a body of 8 and
             // a frame of 12, hex 0C.
             auto* m = new CGGjStartAllReq;
             CGGjStartAllListElement* e[3];
             for (int i = 0; i < 3; ++i) {
                 e[i] = new CGGjStartAllListElement;
                 e[i]->SetTrainID(static_cast<short>(i + 1));
             }
             // The ids 1, 2 and 3 differ so that a change in element order would show in the
             // bytes.
             m->SetPList(Array({e[0], e[1], e[2]}));
             m->SetListLen(3);
             return m;
         },
         true, "00 0C 02 4E 00 03 00 01 00 02 00 03"},
        {"chat text of 12 bytes (4 characters)",
         [] {
             // The length before the text counts bytes, not characters: four characters of three
             // UTF-8 bytes each give 00 0C. The body is 1 + 2 + 12 + 4 = 19 and the frame 23, hex
             // 17. The receiver -1 becomes four bytes FF.
             auto* m = new CGSendChatReq;
             m->SetChannel(1);
             m->SetContent(std::string("火车站台"));
             m->SetTo(-1);
             return m;
         },
         true,
         "00 17 01 F1 01 00 0C E7 81 AB E8 BD A6 E7 AB 99 E5 8F B0 FF FF FF FF"},
        {"VIP gift for oneself",
         [] {
             // Only the first two fields are set; the four zero bytes at the end come from what a
             // fresh object holds.
             auto* m = new CGVipGiftBuyReq;
             m->SetKeyCode(7);
             m->SetGoodsId(2);
             return m;
         },
         true, "00 0C 02 6E 00 07 00 02 00 00 00 00"},
        {"station fight member page",
         [] {
             // The alliance id has four different bytes, so a wrong byte order cannot pass
             // unnoticed. The station id takes only two bytes, hence FF FF for -1.
             auto* m = new CGAllianceStationFightMemberInfoReq;
             m->SetPage(1);
             m->SetAlliedId(0x01020304);
             m->SetStationId(-1);
             return m;
         },
         true, "00 0C 01 C5 00 01 01 02 03 04 FF FF"},
        {"station fight award", 
         [] {
             // 255 is the largest value of the one-byte type field and gives the first FF; the
             // remaining FF FF FF FE is -2 in four bytes.
             auto* m = new CGAllianceStationFightSendAwardReq;
             m->SetTypeID(255);
             m->SetPlayerID(-2);
             return m;
         },
         true, "00 09 01 DC FF FF FF FF FE"},
        {"captain renamed to nothing",
         [] {
             // The name is left unset and still goes out as the length 00 00, not as nothing at
             // all.
             auto* m = new CGCaptainRenameReq;
             m->SetCapID(5);
             return m;
         },
         true, "00 08 01 A2 00 05 00 00"},
        {"fight group with an empty name", [] { return new CGFightGroupCreateReq; }, true, "00 06 02 21 00 00"},
        {"saved route without stations",
         [] {
             // The route id is a single byte here, followed by the two-byte count of an empty
             // list.
             auto* m = new CGSetSaveWpReq;
             m->SetWpid(2);
             return m;
         },
         true, "00 07 01 AE 02 00 00"},
        {"goods refresh without loaded goods",
         [] {
             auto* m = new CGGoodsListReq;
             m->SetStationID(9);
             m->SetReqType(1);
             return m;
         },
         true, "00 0A 00 69 00 09 00 01 00 00"},
        {"start a train: fixed part, route, goods",
         [] {
             // Both lists hold one element, each behind its own count. The body reads 00 04 for
             // the train, 00 00 for a field left unset, 00 01 and 9C 40 for the route, then 00 01
             // and 00 00 00 4D for the goods id 77.
             auto* m = new CGStartTrainsReq;
             m->SetTrainID(4);
             auto* w = new CGWayStationListElement;
             // 40000 does not fit a signed short, so it is held as -25536; the bits are unchanged
             // and the wire shows 9C 40.
             w->SetStationID(static_cast<short>(40000));
             m->SetPWayStationIDList(Array({w}));
             m->SetWayStationIDListLen(1);
             auto* g = new CGLoadedGoodsListElement;
             g->SetGoodsID(77);
             m->SetPLoadedGoodsIDList(Array({g}));
             m->SetLoadedGoodsIDListLen(1);
             return m;
         },
         true, "00 12 00 6E 00 04 00 00 00 01 9C 40 00 01 00 00 00 4D"},
        {"player share lists both empty", [] { return new CGPlayerShareInfoListReq; }, true,
         "00 08 01 7E 00 00 00 00"},
    };
    for (const Row& r : rows) {
        // Owns the built message for one turn of the loop.
        std::unique_ptr<MsgBean> m(r.build());
        std::vector<unsigned char> expect = Hex(r.hex);
        // The size is checked apart from the bytes, because GetSize() counts the body only while
        // the expected frame has four more bytes.
        EXPECT_EQ(m->GetSize(), static_cast<int>(expect.size()) - 4) << r.what;
        // Both sides pass through ToHex, so the comparison does not depend on how the row spells
        // its hex text.
        EXPECT_EQ(Encode(*m, r.game), ToHex(expect.data(), static_cast<int>(expect.size()))) << r.what;
    }
}

namespace {

// Decodes one frame and returns what the handler saw (the message is copied
// inside the handler, before the reader deletes it).
template <class M>
std::unique_ptr<M> DecodeGame(const std::string& hex) {
    msgtest::RecordingGameHandlers h;
    std::unique_ptr<M> got;
    // The hook runs during the dispatch below and writes to got by reference. The cast leaves got
    // null for a message of another class.
    h.log.hook = [&](MsgBean& m, const char*) {
        if (auto* typed = dynamic_cast<M*>(&m)) got.reset(new M(*typed));
    };
    // If the frame is rejected the hook does not run, so a null result means either no dispatch or
    // a different class. The tests use this for malformed frames.
    msgtest::DispatchGameFrame(Hex(hex), h);
    return got;
}

// The login counterpart of DecodeGame. It needs its own handlers and dispatcher because an id
// alone does not tell which message is meant.
template <class M>
std::unique_ptr<M> DecodeLogin(const std::string& hex) {
    msgtest::RecordingLoginHandlers h;
    std::unique_ptr<M> got;
    h.log.hook = [&](MsgBean& m, const char*) {
        if (auto* typed = dynamic_cast<M*>(&m)) got.reset(new M(*typed));
    };
    msgtest::DispatchLoginFrame(Hex(hex), h);
    return got;
}

// Each byte is written with a leading space, so the result can be appended straight after a header
// or another piece of hex text. Zeros(2) gives " 00 00".
std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " 00";
    return s;
}

}  // namespace

// Expected values are written by hand rather than produced by the encoder, so an error made alike
// in reading and writing would still be noticed.
TEST(CatalogVectors, FieldEncodingsOnTheWayIn) {
    // u16 40000 reads back as -25536, 65535 as -1.
    auto res = DecodeGame<CGDirectArrivalRes>("00 06 00 6D 9C 40");
    // ASSERT ends the test here, since the next line dereferences the pointer.
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->GetRes(), -25536);
    EXPECT_EQ(DecodeGame<CGDirectArrivalRes>("00 06 00 6D FF FF")->GetRes(), -1);
    // u16, u16, f64 1.0, i32 -2.
    auto arrival = DecodeGame<CGArrivalNotice>("00 14 00 6B 00 03 01 02 3F F0 00 00 00 00 00 00 FF FF FF FE");
    // The frame is 4 + 2 + 2 + 8 + 4 = 20 bytes, hex 14. 01 02 is 258, and 3F F0 followed by six
    // zero bytes is the double 1.0, high byte first.
    ASSERT_NE(arrival, nullptr);
    EXPECT_EQ(arrival->GetStationIndex(), 3);
    EXPECT_EQ(arrival->GetTrainID(), 258);
    EXPECT_EQ(arrival->GetGold(), 1.0);
    EXPECT_EQ(arrival->GetRmb(), -2);
    // u8 FF reads back as 255 (an element inside the list takes the frame's id).
    auto stations = DecodeGame<CGStationListNotice>("00 0D 00 65 00 01 00 07 00 02 FF 00 09");
    // After the count 00 01 comes one element of seven bytes: 00 07, 00 02, FF, 00 09.
    ASSERT_NE(stations, nullptr);
    ASSERT_EQ(stations->GetStationListLen(), 1);
    // The reader has deleted the original message by now, so this also relies on a copied message
    // having list elements of its own. The pointer is usable only as long as stations lives.
    CGStationListElement* st = stations->GetPStationList()[0];
    EXPECT_EQ(st->GetStationID(), 7);
    EXPECT_EQ(st->GetLevel(), 2);
    EXPECT_EQ(st->GetIsOpenCome(), 255);
    EXPECT_EQ(st->GetTransitNum(), 9);
    EXPECT_EQ(st->GetID(), GC_STATION_LIST_NOTICE);
}

// Neighbouring fields of the same width cannot be told apart by size, so the frames carry a
// different value in each; two fields read in the wrong order would then swap visibly.
TEST(CatalogVectors, FieldOrdersThatDifferBetweenSimilarMessages) {
    // Res, Page, PageAll here; Page, PageAll, Res in the member list.
    auto all = DecodeGame<CGAllianceStationFightAllPlayerRes>("00 0C 01 D0 00 01 00 02 00 03 00 00");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetRes(), 1);
    EXPECT_EQ(all->GetPage(), 2);
    EXPECT_EQ(all->GetPageAll(), 3);
    auto member = DecodeGame<CGAllianceStationFightMemberInfoRes>("00 0C 01 C6 00 01 00 02 00 03 00 00");
    // The body bytes are the same as in the frame before; only the id differs, and with it the
    // meaning of 1, 2 and 3.
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetPage(), 1);
    EXPECT_EQ(member->GetPageAll(), 2);
    EXPECT_EQ(member->GetRes(), 3);
    // Power (i32) before ChgGold (f64) when starting all; the reverse for one.
    auto startAll = DecodeGame<CGGjStartAllRes>("00 14 02 4F 00 00 00 00 00 05 40 00 00 00 00 00 00 00 00 00");
    // Two bytes come first, then 00 00 00 05 for the power and 40 00 with six zero bytes for the
    // double 2.0. An empty list closes the body.
    ASSERT_NE(startAll, nullptr);
    EXPECT_EQ(startAll->GetPower(), 5);
    EXPECT_EQ(startAll->GetChgGold(), 2.0);
    auto start = DecodeGame<CGGjStartRes>("00 12 02 4D 00 00 40 00 00 00 00 00 00 00 00 00 00 05");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetPower(), 5);
    EXPECT_EQ(start->GetChgGold(), 2.0);
    // The user's ladder record has IsAutoSign before IsJoinNext; the
    // opponent's has not.
    std::string common = " 00 00 00 01 00 02 00 03 00 04" + Zeros(8) + " 00 05 00 06";
    // The common part is 22 bytes and ends with IsJoin, 6. One more two-byte field makes a frame
    // of 28, hex 1C; the user's record has two more and reaches 30, hex 1E.
    auto opp = DecodeGame<CGFGOppLadderMatchInfoRes>("00 1C 01 1F" + common + " 00 07");
    ASSERT_NE(opp, nullptr);
    EXPECT_EQ(opp->GetIsJoin(), 6);
    EXPECT_EQ(opp->GetIsJoinNext(), 7);
    auto user = DecodeGame<CGFGUserLadderMatchInfoRes>("00 1E 01 20" + common + " 00 07 00 08");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetIsAutoSign(), 7);
    EXPECT_EQ(user->GetIsJoinNext(), 8);
    // A leave-message list counts its total in four bytes.
    auto leave = DecodeGame<CGLeaveMessageListRes>("00 0A 00 E8 00 01 00 00 00 00");
    // The total is 00 01 00 00, or 65536. Read as two bytes it would be 1, and the bytes after it
    // would shift.
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->GetAllNumber(), 65536);
    EXPECT_EQ(leave->GetLeaveMessageListLen(), 0);
    // The same Res value is four bytes in one captain response, two in another.
    EXPECT_EQ(DecodeGame<CGCapSetWPRes>("00 08 01 62 00 00 00 01")->GetRes(), 1);
    EXPECT_EQ(DecodeGame<CGCapSendRes>("00 06 01 6D 00 01")->GetRes(), 1);
    // Bought gift counts start directly with the list.
    auto gifts = DecodeGame<CGTaskGiftBuyNumRes>("00 06 02 12 00 00");
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->GetListLen(), 0);
}

// The body is 114 zero bytes, three marked bytes and 78 more zeros, 195 in all; with the header
// that is 199, hex C7. Were the two marked fields read in the opposite order, 01 00 07 would give
// a Speaker of 256 and an AllStationOpen of 7.
TEST(CatalogVectors, PlayerInfoHasItsOneByteFieldBeforeSpeaker) {
    // 114 bytes up to GemFillPartEndTm, then AllStationOpen (u8), Speaker (u16).
    std::string body = Zeros(114) + " 01 00 07" + Zeros(195 - 117);
    auto info = DecodeGame<CGPlayerInfoNotice>("00 C7 01 06" + body);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetGemFillPartEndTm(), 0.0);
    EXPECT_EQ(info->GetAllStationOpen(), 1);
    EXPECT_EQ(info->GetSpeaker(), 7);
    EXPECT_EQ(info->GetSafecode(), "");
    // The size computed from the decoded fields must equal the body that was read.
    EXPECT_EQ(info->GetSize(), 195);
}

TEST(CatalogVectors, ItemListAndEmbeddedItems) {
    // Four empty lists are read whatever PacketType says.
    auto items = DecodeGame<CGItemListRes>("00 0E 00 8D 00 03 00 00 00 00 00 00 00 00");
    // The body is two bytes of packet type and four empty counts of two bytes, 10 in all.
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetPacketType(), 3);
    EXPECT_EQ(items->GetItmeListTrainLen(), 0);
    EXPECT_EQ(items->GetSize(), 10);
    // A fixture or package notice is exactly one item element.
    for (const char* hex : {"00 12 00 91 00 01 00 02 00 00 00 00 00 00 00 00 00 05",
                            "00 12 00 92 00 01 00 02 00 00 00 00 00 00 00 00 00 05"}) {
        // The two frames decode to different classes, so this loop uses its own hook instead of
        // DecodeGame, which expects one class.
        msgtest::RecordingGameHandlers h;
        // Starting at -1 makes a hook that did not run, or found no element, fail the checks
        // below.
        int size = -1, number = -1;
        // Everything needed is read inside the hook, while the message still exists. At most one
        // of the two casts succeeds, and e stays null if neither does.
        h.log.hook = [&](MsgBean& m, const char*) {
            size = m.GetSize();
            CGItemListElement* e = nullptr;
            if (auto* f = dynamic_cast<CGAddItemFixtrueNotice*>(&m)) e = f->GetPItemElement();
            if (auto* p = dynamic_cast<CGAddItemPackageNotice*>(&m)) e = p->GetPItemElement();
            if (e) number = e->GetNumber();
        };
        msgtest::DispatchGameFrame(Hex(hex), h);
        EXPECT_EQ(h.log.classes.size(), 1u) << hex;
        EXPECT_EQ(size, 14);
        EXPECT_EQ(number, 5);
    }
    // A train item with an empty name and empty lists: 14 + 64 bytes.
    auto train = DecodeGame<CGAddItemTrainNotice>("00 52 00 8E" + Zeros(78));
    // 78 body bytes and the header make 82, hex 52. The embedded object must exist before its name
    // can be read.
    ASSERT_NE(train, nullptr);
    ASSERT_NE(train->GetPItmeTrain(), nullptr);
    EXPECT_EQ(train->GetSize(), 78);
    EXPECT_EQ(train->GetPItmeTrain()->GetTrainName(), "");
    // A captain with a name of n bytes is 45 + n.
    CGItemListElementCaptain cap;
    // Two characters of three UTF-8 bytes each add 6 bytes to the fixed 45.
    cap.SetName(std::string("船长"));
    EXPECT_EQ(cap.GetSize(), 45 + 6);
}

TEST(CatalogVectors, LotteryJackpotWithNestedParameters) {
    // Sizes must add up through two levels of lists. The parameters take 2 + 2 and 2 + 1 bytes,
    // the entry adds them to its own 4 for 11, and the message adds that to its fresh size of 27
    // for 38.
    CGLotteryInfoRes res;
    auto* entry = new CGLotteryJackpotInfoListElement;
    auto* p1 = new CGSysAnnParamListElement;
    p1->SetParam(std::string("ab"));
    auto* p2 = new CGSysAnnParamListElement;
    p2->SetParam(std::string("c"));
    entry->SetPParamList(Array({p1, p2}));
    entry->SetParamListLen(2);
    res.SetPJackpotList(Array({entry}));
    res.SetJackpotListLen(1);
    EXPECT_EQ(entry->GetSize(), 11);
    EXPECT_EQ(res.GetSize(), 38);
}

// Text adds one byte per character here, on top of the fresh sizes: 10 + 3, 4 + 2 and 16 + 4. The
// route element adds two bytes for each of its two stations to its own 3.
TEST(CatalogVectors, OtherSizedBodies) {
    CGCreateAlliedReq create;
    create.SetAlliedName(std::string("abc"));
    EXPECT_EQ(create.GetSize(), 13);
    CGAlliedInfoNotice info;
    EXPECT_EQ(info.GetSize(), 51);
    CGCaptainRenameReq rename;
    rename.SetNewName(std::string("xy"));
    EXPECT_EQ(rename.GetSize(), 6);
    CGPlayerShareInfoListElement share;
    share.SetThirdid(std::string("abcd"));
    EXPECT_EQ(share.GetSize(), 20);
    CGAllianceMatchLogElement log;
    EXPECT_EQ(log.GetSize(), 26);
    CGWpListElement wp;
    wp.SetPWpList(Array({new CGWayStationListElement, new CGWayStationListElement}));
    wp.SetWpListLen(2);
    EXPECT_EQ(wp.GetSize(), 3 + 4);
}

TEST(CatalogVectors, LoginAndGameShareIdsButNotMessages) {
    engine::LogCapture quiet;
    // Id 102 on the login connection: the login answer.
    auto login = DecodeLogin<CLUserLoginRes>(
        "00 1E 00 66 00 00 00 2A 00 01 00 01 61 1F 90 00 01 74 00 01 6D 00 00 00 00 00 00 00 01 7A");
    // 00 00 00 2A is 42 and 1F 90 is 8080. Each one-letter string takes three bytes, 00 01 and the
    // letter.
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetPlayerID(), 42);
    EXPECT_EQ(login->GetIp(), "a");
    EXPECT_EQ(login->GetPort(), 8080);
    EXPECT_EQ(login->GetToken(), "t");
    EXPECT_EQ(login->GetMd5chk(), "m");
    EXPECT_EQ(login->GetThirdMsg(), "z");
    // Id 102 on the game connection: the station fixtures.
    auto fix = DecodeGame<CGStationFixListNotice>("00 08 00 66 00 05 00 00");
    // The id bytes 00 66 are the same as in the login frame above; only the connection's own
    // reader makes them a different message.
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->GetStationID(), 5);
    // The resource answer with no files and Bytes 0 is valid.
    auto ver = DecodeLogin<CLResourceVerRes>("00 10 00 69 00 00 00 00 00 03 00 00 00 00 00 00");
    // A response with an empty file list must still reach the handler, so a null result here would
    // mean that it had been rejected.
    ASSERT_NE(ver, nullptr);
    EXPECT_EQ(ver->GetVersion(), 3);
    EXPECT_EQ(ver->GetFileListLen(), 0);
}

// The first two classes are tried at their exact size and one byte below it. The header states the
// true length each time, 20 and 19 for the first pair, so what is tested is a body too short for
// its fields and not a frame cut off in transit.
TEST(CatalogVectors, FixedBodiesShorterThanTheirFieldsAreMalformed) {
    // Must exist before the frames are decoded, because the last check searches what was logged in
    // between.
    engine::LogCapture capture;
    EXPECT_NE(DecodeGame<CGExpChangeNotice>("00 14 00 AC" + Zeros(16)), nullptr);
    EXPECT_EQ(DecodeGame<CGExpChangeNotice>("00 13 00 AC" + Zeros(15)), nullptr);
    EXPECT_NE(DecodeGame<CGPowerChangeNotice>("00 0E 00 AE" + Zeros(10)), nullptr);
    EXPECT_EQ(DecodeGame<CGPowerChangeNotice>("00 0D 00 AE" + Zeros(9)), nullptr);
    EXPECT_NE(DecodeGame<CGMonthAndWeekCardNotice>("00 24 01 EF" + Zeros(32)), nullptr);
    EXPECT_NE(DecodeGame<CGWordNumNotice>("00 14 02 19" + Zeros(16)), nullptr);
    EXPECT_TRUE(capture.contains("malformed"));
}
