#pragma once
// ChatData: the recent chat lines of the world and alliance channels
// (owned by GamePlayer, getChatData), at most 50 a channel, newest first;
// it sends chat lines and loudspeaker purchases and starts a bullet
// comment (BarrageElem) for each new world line, in four lanes.
#include <map>
#include <memory>
#include <string>
#include <vector>

class CGBuySpeakerRes;
class CGChatNotice;
class CGChatRecordNotice;
class CGSendChatRes;

// The kept lines of one channel, newest first; owns its notices.
class FixedVec {
public:
    static const unsigned short kCapacity = 50;
    FixedVec() = default;
    virtual ~FixedVec();
    FixedVec(const FixedVec&) = delete;
    FixedVec& operator=(const FixedVec&) = delete;

    // In front; beyond the capacity the oldest is freed.
    void Push(CGChatNotice* notice);
    unsigned short Count() const { return static_cast<unsigned short>(m_vLines.size()); }
    const std::vector<CGChatNotice*>& Lines() const { return m_vLines; }

private:
    std::vector<CGChatNotice*> m_vLines;  // newest first
};

class ChatData {
public:
    ChatData();
    virtual ~ChatData();
    ChatData(const ChatData&) = delete;
    ChatData& operator=(const ChatData&) = delete;

    void onMsgSendChatRes(CGSendChatRes* msg);
    // stored false: a line from the server (copied); true: the notice
    // itself is kept (handed over).
    void onMsgChatNotice(CGChatNotice* msg, bool stored);
    void onMsgBuySpeakerRes(CGBuySpeakerRes* msg);
    void onMsgChatRecordNotice(CGChatRecordNotice* msg);
    // Appends the kept lines of the channel, newest first.
    void getChatData(unsigned char channel, std::vector<CGChatNotice*>& out) const;
    void reqSendChat(unsigned char channel, const std::string& text);
    void reqBuySpeaker(int count);
    // A bullet comment has left the screen.
    void onBarrageDel();

    int GetBarrageLane() const { return m_iLane; }
    int GetBarrageCount() const { return m_iBarrages; }
    // Which handler ran last and how many ran (the routing's trace).
    const std::string& GetLastHandled() const { return m_sLastHandled; }
    int GetHandledCount() const { return m_iHandled; }

private:
    void Note(const char* name);
    void Keep(CGChatNotice* notice);

    std::map<unsigned char, std::unique_ptr<FixedVec>> m_mapLines;
    unsigned char m_iLane = 0;
    unsigned char m_iBarrages = 0;
    std::string m_sLastHandled;
    int m_iHandled = 0;
};
