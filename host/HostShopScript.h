#pragma once
// The shops of a headless session (--shops): once the session reached its
// point, the host opens the gift packs from the HUD and buys the first pack
// (the server's configuration notice hides its button), then opens the
// black market, buys the first offer of the points market, buys a discount
// ticket, buys the first goods of the discount shop with it, opens and
// closes both rule pop-ups and closes the black market, tracing each answer.
#include "HostScript.h"

class Main;

class HostShopScript : public HostScript {
public:
    HostShopScript(HostSession& session, Main* main);

private:
    void BuildGifts();
    void BuildBlackMarket();
    void BuildDiscount();

    Main* main_;
    int offer_ = 0;
    int offerStock_ = 0;
    int goods_ = 0;
};
