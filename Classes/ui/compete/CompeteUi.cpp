/*
 * Fills two labels with the round's score and with its start and end dates, which come from Func.
 */
#include "ui/compete/CompeteUi.h"

#include <cstdio>
#include <string>

#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

namespace compete {

// Either label may be null; the other is still filled.
void ShowRoundScoreAndDates(MyLabelTTF* scoreLabel, MyLabelTTF* datesLabel, int score) {
    char text[64];
    std::snprintf(text, sizeof text, "本轮积分：%d", score);
    if (scoreLabel != nullptr) scoreLabel->SetString(text);
    std::string from, to;
    Func::GetStartRoundDate(from);
    Func::GetEndRoundDate(to);
    if (datesLabel != nullptr) datesLabel->SetString((from + "——" + to).c_str());
}

}  // namespace compete
