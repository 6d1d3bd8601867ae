#pragma once
// MyAlns: the local notifications (reminders) the host shows while the game
// is not running (MyAlns::Shared()): a fixed series of come-back reminders
// at set times of later UTC days and the arrivals of running trains.
#include <cstdint>

class MyAlns {
public:
    static MyAlns* Shared();

    // One reminder `seconds` from now.
    void CreateLocalNotification(const char* text, int seconds);
    // Clears every scheduled reminder (back in the foreground).
    void ClearAllLocalNotifications();
    // Schedules the reminders and commits them (going to the background,
    // leaving the game); nowSeconds: seconds since 1970 (the local clock).
    void AddLocalNotification();
    void AddLocalNotificationAt(int64_t nowSeconds);

private:
    MyAlns() = default;
};
