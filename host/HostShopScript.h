#pragma once
// The shops of a headless session (--shops): once the session reached its
// point, the host closes the notice board the login opened and the login
// chain it starts (the gift packs, the welfare window, today's ladder card).
// In the shop window it walks the tabs, buys a points pack through the
// third-party road and a gem pack through the platform (the host's own
// answer to the purchase, never a real payment), opens the payment order
// list, gives a recharge gift to another company and reads both gift logs.
// Then it buys the first gift pack from the HUD (the server's configuration
// notice hides its button), opens the black market, buys the first offer of
// the points market, a discount ticket and the discount shop's first goods
// with it, and opens and closes both rule pop-ups. Each answer is traced;
// every tap waits for its panel to stand still.
#include <string>

#include "HostScript.h"

class Main;

class HostShopScript : public HostScript {
public:
    HostShopScript(HostSession& session, Main* main);

private:
    void BuildNoticeBoard();
    void BuildGifts();
    void BuildBlackMarket();
    void BuildDiscount();
    void BuildShopWindow();
    void BuildGemRoad();
    void BuildGiftSending();

    Main* main_;
    int offer_ = 0;
    int offerStock_ = 0;
    int goods_ = 0;
    long long before_ = 0;
    long long order_ = 0;
    std::string product_;
    int gift_ = 0;
    int waited_ = 0;
};
