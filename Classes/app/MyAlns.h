#pragma once
// MyAlns: local notifications through the Java host (MyAlns::Shared()).
// The reminders scheduled on the way to the background are not built yet:
// AddLocalNotification only commits.
#include <cstdint>

class MyAlns {
public:
    static MyAlns* Shared();

    // One reminder `seconds` from now.
    void CreateLocalNotification(const char* text, int seconds);
    // Clears every scheduled reminder (back in the foreground).
    void ClearAllLocalNotifications();
    // Schedules the reminders and commits them (going to the background,
    // leaving the game).
    void AddLocalNotification();

private:
    MyAlns() = default;
};
