#include "MarketFixture.h"

#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/PartData.h"
#include "util/FuncDefine.h"

namespace datatest {

namespace {

std::string Str(const char* s) { return std::string("\"") + s + "\""; }

struct TrainRow_t {
    int id;
    const char* name;
    int band;  // level-band column index 0..11, -1 none
    int parts[4];
    int tokenPrice, gemPrice, canFill, fillGem, timed;
};

std::string TrainTable() {
    const TrainRow_t rows[] = {
        {10, "和谐号", -1, {0, 0, 0, 0}, 0, 0, 0, 0, 0},
        {20, "东风", 7, {201, 202, 203, 204}, 100, 0, 0, 0, 0},
        {21, "韶山", 8, {0, 0, 0, 0}, 100, 0, 0, 0, 0},
        {22, "长城", 11, {0, 0, 0, 0}, 100, 0, 0, 0, 0},
        {23, "限时号", 1, {231, 232, 233, 234}, 100, 0, 0, 0, 1},
        {24, "先锋", 1, {241, 242, 243, 244}, 120, 0, 1, 10, 0},
        {25, "红旗", -1, {251, 252, 253, 254}, 100, 0, 1, 0, 0},
        {26, "金龙", -1, {0, 0, 0, 0}, 100, 50, 0, 0, 0},
    };
    std::string out = "[";
    for (const TrainRow_t& r : rows) {
        if (out.size() > 1) out += ",";
        // Columns 0..38 with the trains fixture's play values.
        std::string row = "[" + std::to_string(r.id) + "," + Str(r.name) + ",\"\",1,1,500,2000,200,100,120,30,0,\"\",\"\",0," +
                          std::to_string(r.tokenPrice) + "," + std::to_string(r.gemPrice);
        for (int b = 0; b < 12; ++b) row += b == r.band ? ",1000" : ",0";
        for (int p : r.parts) row += "," + std::to_string(p);
        row += ",0,0," + std::to_string(r.canFill) + ",10," + std::to_string(r.fillGem) + "," + std::to_string(r.timed) + "]";
        out += row;
    }
    return out + "]";
}

std::string PartTable() {
    std::string out = "[";
    auto add = [&out](int id, const char* name, int cls, int type, int value) {
        if (out.size() > 1) out += ",";
        out += "[" + std::to_string(id) + "," + Str(name) + "," + std::to_string(cls) + "," + std::to_string(type) +
               ",0,0," + std::to_string(value) + ",0]";
    };
    const char* names[] = {"车厢", "底盘", "车头", "图纸"};
    for (int t : {20, 23, 24}) {
        for (int c = 0; c < 4; ++c) add(t * 10 + 1 + c, names[c], c, t, 9);
    }
    const int values[] = {7, 3, 11, 5};
    for (int c = 0; c < 4; ++c) add(251 + c, names[c], c, 25, values[c]);
    return out + "]";
}

}  // namespace

void MarketFixture::WriteTables() {
    root.Write("static_data/StaticTrain.js", TrainTable());
    root.Write("static_data/StaticPart.js", PartTable());
    root.Write("static_data/StaticCommodity.js",
               "[[900,\"金车头\",\"\",30,1,0,11,0,0],[901,\"c\",\"\",30,0,0,11,0,0],"
               "[902,\"c\",\"\",30,1,0,5,0,0],[903,\"c\",\"\",30,1,0,11,0,0]]");
    root.Write("static_data/StaticCommodityIds.js", "[[900,241],[901,242],[902,243]]");
    root.Write("static_data/StaticMuseumTrain.js", "[[102003,25,1,0,0]]");
    root.Write("static_data/StaticMoneyScoreShop.js", "[[7,\"券\",1,30]]");
}

void MarketFixture::SetUp() {
    TrainsFixture::SetUp();
    (void)Sent();
}

DepotData* MarketFixture::Depot() const { return player->GetDepotData(); }

MarketData* MarketFixture::Market() const { return player->GetMarketData(); }

int MarketFixture::Held(int inBagId) const {
    PartData* part = Depot()->GetPartDataByItemInBagID(inBagId);
    return part != nullptr ? part->GetNumber() : -1;
}

void MarketFixture::SendPartsBag(const std::vector<Part_t>& parts) {
    CGItemListRes res;
    res.SetPacketType(BagType_Part);
    const int n = static_cast<int>(parts.size());
    auto** items = new CGItemListElement*[n];
    auto** elements = new CGItemListElementPart*[n];
    for (int i = 0; i < n; ++i) {
        items[i] = new CGItemListElement();
        items[i]->SetBagID(BagType_Part);
        items[i]->SetInBagID(static_cast<short>(parts[i].inBagId));
        items[i]->SetNumber(static_cast<short>(parts[i].number));
        elements[i] = new CGItemListElementPart();
        elements[i]->SetPartTypeID(static_cast<short>(parts[i].partType));
        elements[i]->SetPartNumber(static_cast<short>(parts[i].number));
    }
    res.SetPItemList(items);
    res.SetItemListLen(n);
    res.SetPItemListPart(elements);
    res.SetItemListPartLen(n);
    Reply(res);
}

void MarketFixture::SendPartNotice(const Part_t& part) {
    CGAddItemPartNotice notice;
    auto* item = new CGItemListElement();
    item->SetBagID(BagType_Part);
    item->SetInBagID(static_cast<short>(part.inBagId));
    item->SetNumber(static_cast<short>(part.number));
    auto* element = new CGItemListElementPart();
    element->SetPartTypeID(static_cast<short>(part.partType));
    element->SetPartNumber(static_cast<short>(part.number));
    notice.SetPItemElement(item);
    notice.SetPItemPart(element);
    Reply(notice);
}

}  // namespace datatest
