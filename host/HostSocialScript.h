#pragma once
// The alliance, ladder and toplist part of a headless session (--social):
// once the session reached its point, the host plays a short script, one
// step after the other, and traces each result: the alliance through its
// screens (the HUD's alliance button, the list, the creation form and its
// boxes, the window), the rest through the client's own senders. In settlement mode (--social settlement) it calls every alliance
// sender instead and reports that none of them sent anything.
#include "HostScript.h"

class HostSocialScript : public HostScript {
public:
    HostSocialScript(HostSession& session, bool settlement);

private:
    void BuildPlay();
    void BuildSettlement();
};
