#include "app/MyAlns.h"

#include "app/JniTavi.h"

namespace {
MyAlns* _pSharedMyAlns = nullptr;
}

MyAlns* MyAlns::Shared() {
    if (_pSharedMyAlns == nullptr) _pSharedMyAlns = new MyAlns();
    return _pSharedMyAlns;
}

void MyAlns::CreateLocalNotification(const char* text, int seconds) {
    JniTavi_OptLocalPush(1, static_cast<int64_t>(seconds), text);
}

void MyAlns::ClearAllLocalNotifications() { JniTavi_OptLocalPush(100, 0, "NONE"); }

void MyAlns::AddLocalNotification() { JniTavi_OptLocalPush(10, 0, "NONE"); }
