#pragma once
// ChatData: the chat channels and their messages. This form has the
// handlers of the chat messages, which note their name only.
#include <string>

class CGBuySpeakerRes;
class CGChatNotice;
class CGChatRecordNotice;
class CGSendChatRes;

class ChatData {
public:
    ChatData();
    virtual ~ChatData();
    ChatData(const ChatData&) = delete;
    ChatData& operator=(const ChatData&) = delete;

    void onMsgSendChatRes(CGSendChatRes* msg);
    // stored: the message comes from the chat record, not live.
    void onMsgChatNotice(CGChatNotice* msg, bool stored);
    void onMsgBuySpeakerRes(CGBuySpeakerRes* msg);
    void onMsgChatRecordNotice(CGChatRecordNotice* msg);

    const std::string& GetLastHandled() const { return m_sLastHandled; }
    int GetHandledCount() const { return m_iHandled; }

private:
    void Note(const char* name);

    std::string m_sLastHandled;
    int m_iHandled = 0;
};
