/*
 * Turns the current time and the player's running trains into a batch of delayed local reminders,
 * each handed to JniTavi_OptLocalPush as a delay in seconds and a text. Fixed reminders spread
 * over the coming month are queued first, then up to three based on train arrivals. Scheduling
 * does not clear earlier reminders; that is a separate call.
 */
#include "app/MyAlns.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/JniTavi.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

MyAlns* _pSharedMyAlns = nullptr;

const char* const kTwoDays = "火车停靠车站两天了！是不是去管理下它们？";
const char* const kThreeDays = "火车停靠车站三天了！乘客都等急了！是不是管理下它们？";
const char* const kFiveDays = "火车停靠五天了！方便面都卖五十一碗了！还不去发车？";
const char* const kWhere = "司机你在哪里？乘客叫你回来发车";
const char* const kRiot = "司机你在哪里？再不回来，车队就要玩完了！旅客要暴动了！";
const char* const kAllArrived = "车队所有机车都已到站，并等待发车指令，请速回游戏决定发车事宜！";
const char* const kThreeArrived = "有三辆机车已经到站，并等待发车指令，请回游戏处理该车的发车事宜！";

// Zero replaces a missing element, NaN or a value outside the int64 range, because converting such
// a double is undefined.
int64_t ArriveMs(TrainData* train) {
    CGItemListElementTrain* e = train->GetTrainElement();
    const double t = e != nullptr ? e->GetArriveTm() : 0;
    if (!(t == t) || t > 9.2e18 || t < -9.2e18) return 0;
    return static_cast<int64_t>(t);
}

// Drops the fraction of a second and clamps, so a far-off arrival cannot wrap when narrowed to
// int.
int Seconds(int64_t ms) {
    const int64_t s = ms / 1000;
    return s > INT32_MAX ? INT32_MAX : (s < INT32_MIN ? INT32_MIN : static_cast<int>(s));
}

}  // namespace

MyAlns* MyAlns::Shared() {
    if (_pSharedMyAlns == nullptr) _pSharedMyAlns = new MyAlns();
    return _pSharedMyAlns;
}

void MyAlns::CreateLocalNotification(const char* text, int seconds) {
    JniTavi_OptLocalPush(1, static_cast<int64_t>(seconds), text);
}

void MyAlns::ClearAllLocalNotifications() { JniTavi_OptLocalPush(100, 0, "NONE"); }

void MyAlns::AddLocalNotification() { AddLocalNotificationAt(static_cast<int64_t>(std::time(nullptr))); }

void MyAlns::AddLocalNotificationAt(int64_t nowSeconds) {
    // Seconds since UTC midnight. Subtracting them pins each offset to a clock time: at 01:00 UTC
    // base is 3600, so offset 216000 gives 212400 s, which is 12:00 UTC two days later. Offsets
    // must stay above 86399 to keep delays positive.
    const int base = static_cast<int>(nowSeconds % 86400);
    auto at = [&](int offset, const char* text) { CreateLocalNotification(text, offset - base); };
    at(216000, kTwoDays);
    at(244800, kTwoDays);
    for (int offset : {302400, 331200, 388800, 417600}) at(offset, kThreeDays);
    for (int k = 0; k <= 4; ++k) {
        at(475200 + 86400 * k, kFiveDays);
        at(475200 + 86400 * k + 28800, kFiveDays);
    }
    for (int k = 0; k <= 10; ++k) at(936000 + 86400 * k, kWhere);
    for (int k = 11; k <= 20; ++k) at(936000 + 86400 * k, kRiot);

    GamePlayer* player = g_pGamePlayer;
    if (player != nullptr) {
        std::vector<TrainData*> running;
        for (TrainData* train : player->GetTrainDataArray())
            if (train != nullptr && train->IsRunning()) running.push_back(train);
        // Earliest arrival first; the indexes used below rely on this order.
        std::stable_sort(running.begin(), running.end(),
                         [](TrainData* a, TrainData* b) { return ArriveMs(a) < ArriveMs(b); });
        // Arrival times are compared with the player's server time in milliseconds, not with
        // nowSeconds.
        const int64_t now = player->GetSvrTm();
        auto delay = [&](TrainData* t) { return Seconds(ArriveMs(t) - now); };
        if (!running.empty()) {
            const std::string text = running.front()->GetShowName() + "号机车已经到站，请回游戏处理该车的发车事宜！";
            CreateLocalNotification(text.c_str(), delay(running.front()));
        }
        const int level = player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetLevel() : 0;
        // With exactly three running trains the third arrival is also the last, so only the
        // all-arrived text is queued.
        if (level > 20 && running.size() == 3) {
            CreateLocalNotification(kAllArrived, delay(running[2]));
        } else if (level > 20 && running.size() > 3) {
            CreateLocalNotification(kThreeArrived, delay(running[2]));
            CreateLocalNotification(kAllArrived, delay(running.back()));
        }
    }
    JniTavi_OptLocalPush(10, 0, "NONE");
}
