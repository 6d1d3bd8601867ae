#pragma once
// The market and depot part of a headless session (--market): once the
// session reached its point, the parts bag has filled the depot; the host
// sells a part through the number input (its "确定", the confirmation's
// "是" and the lock prompt when one shows), assembles a train through it
// and buys parts through it, and traces the depot after each reply.
#include <functional>
#include <string>

#include "HostScript.h"

class HostMarketScript : public HostScript {
public:
    explicit HostMarketScript(HostSession& session);

private:
    void Build();
    // Two steps: open the number input, type the count and tap "确定"
    // (done when the confirmation shows); then tap the answer (and pass
    // the lock prompt) until done.
    void Confirmed(const std::string& what, std::function<void()> open, int count, const std::string& answer,
                   std::function<bool()> done, std::function<void()> report);

    int soldBag_ = -1;
    int soldBefore_ = 0;
    int assembledType_ = -1;
    int boughtPart_ = -1;
    int boughtBefore_ = 0;
};
