#pragma once
// The trains fixture with the market's tables: train types for the level
// bands, the time-limited list, the gem market and part fills, their parts,
// gem-market commodities, museum stands and voucher rows. Parts bags and
// part notices are built here as the server sends them.
#include <vector>

#include "TrainsFixture.h"
#include "ui/LeastPanel.h"

class DepotData;
class MarketData;

namespace datatest {

// Train types (besides 10 of the trains fixture):
//   20 shown for levels 71-80 only, 21 for 81-90 only, 22 above 110 only;
//   23 time-limited, shown at levels 11-20 (parts 231..234);
//   24 shown at 11-20, price 120 points, fill 10 gems (parts 241..244:
//      body, engine, head, blueprint; value 9 each);
//   25 fill in crystals (parts 251 body value 7, 252 engine 3, 253 head 11,
//      254 blueprint 5), needs all four classes;
//   26 gem price 50.
// Commodities: 900 a gem-market part (item 241), 901 flag 0, 902 of another
// kind, 903 without an item row.
// Museum stands: group 102 (hall 1, page 2) slot 3 holds type 25.
// Voucher rows: 7 costs 30.
class MarketFixture : public TrainsFixture {
protected:
    void WriteTables() override;
    void SetUp() override;

    struct Part_t {
        int inBagId;
        int partType;
        int number;
    };
    // The parts bag list as the server sends it.
    void SendPartsBag(const std::vector<Part_t>& parts);
    void SendPartNotice(const Part_t& part);
    DepotData* Depot() const;
    MarketData* Market() const;
    // The count held under that in-bag id; -1 when no part is held.
    int Held(int inBagId) const;

    template <class P>
    static std::vector<std::string> CallsOf(P* panel) {
        return panel != nullptr ? panel->GetCalls() : std::vector<std::string>{};
    }
};

}  // namespace datatest
