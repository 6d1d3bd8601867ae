#include "data/ChatData.h"

ChatData::ChatData() = default;

ChatData::~ChatData() = default;

void ChatData::Note(const char* name) {
    m_sLastHandled = name;
    ++m_iHandled;
}

void ChatData::onMsgSendChatRes(CGSendChatRes*) { Note("onMsgSendChatRes"); }

void ChatData::onMsgChatNotice(CGChatNotice*, bool stored) {
    Note(stored ? "onMsgChatNotice stored" : "onMsgChatNotice");
}

void ChatData::onMsgBuySpeakerRes(CGBuySpeakerRes*) { Note("onMsgBuySpeakerRes"); }

void ChatData::onMsgChatRecordNotice(CGChatRecordNotice*) { Note("onMsgChatRecordNotice"); }
