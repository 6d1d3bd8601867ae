/*
 * Keeps chat lines per channel and drives what the player sees of them. A live notice is copied,
 * stored through Keep, and then may refresh the open chat panel and start a bullet comment;
 * recorded lines take the same entry point but stop after storage. Sending a line or buying
 * speakers keeps the request under its name until the reply takes it back, which allows one
 * request of each sort at a time. The lane and bullet counters belong together: onBarrageDel must
 * be called once for each bullet comment that ends.
 */
#include "data/ChatData.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/BarrageElem.h"
#include "ui/ChatPanel.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char* const kSendChat = "SendChatReq";
const char* const kBuySpeaker = "BuySpeakerReq";

ChatPanel* Chat() { return UiRoot() != nullptr ? UiRoot()->getChatPanel() : nullptr; }

// The window is up and shows that channel.
bool Showing(unsigned char channel) {
    ChatPanel* chat = Chat();
    return chat != nullptr && chat->isVisible() && chat->getCurrTag() == channel;
}

}  // namespace

FixedVec::~FixedVec() {
    for (CGChatNotice* line : m_vLines) delete line;
}

void FixedVec::Push(CGChatNotice* notice) {
    if (notice == nullptr) return;
    m_vLines.insert(m_vLines.begin(), notice);
    // Lines leave from the back, so the 51st push frees the line that was first in. Pointers
    // handed out by getChatData die with it.
    while (m_vLines.size() > kCapacity) {
        delete m_vLines.back();
        m_vLines.pop_back();
    }
}

ChatData::ChatData() = default;

ChatData::~ChatData() = default;

// Handlers call this before their null checks, so empty messages are counted too.
void ChatData::Note(const char* name) {
    m_sLastHandled = name;
    ++m_iHandled;
}

void ChatData::Keep(CGChatNotice* notice) {
    // The index creates an empty entry for a channel seen for the first time, which the next line
    // fills.
    std::unique_ptr<FixedVec>& lines = m_mapLines[notice->GetChannel()];
    if (lines == nullptr) lines.reset(new FixedVec());
    lines->Push(notice);
}

void ChatData::onMsgChatNotice(CGChatNotice* msg, bool stored) {
    Note(stored ? "onMsgChatNotice stored" : "onMsgChatNotice");
    if (msg == nullptr) return;
    // The notice now belongs to the channel's list, so the caller must not free it. Nothing is
    // drawn for stored lines.
    if (stored) {
        Keep(msg);
        return;
    }
    auto* copy = new CGChatNotice();
    copy->SetChannel(msg->GetChannel());
    copy->SetSender(msg->GetSender());
    copy->SetContent(msg->GetContent());
    Keep(copy);
    const unsigned char channel = msg->GetChannel();
    if (channel == ChatPanel::TAG_ALLI) {
        if (Showing(channel)) Chat()->refreshChat();
        return;
    }
    if (channel != ChatPanel::TAG_WORLD) return;
    if (Showing(channel)) Chat()->refreshChat();
    ChatPanel* chat = Chat();
    // By now the line is kept and the panel refreshed; a set getBarrageSet stops only the bullet
    // comment.
    if (chat != nullptr && chat->getBarrageSet()) return;
    engine::Layer* layer = g_pMain != nullptr ? g_pMain->getBarrageLayer() : nullptr;
    if (layer == nullptr) return;
    BarrageElem* line = BarrageElem::create();
    if (line == nullptr) return;
    // The lane number grows with each bullet comment and is passed on as it is; it starts again at
    // 0 once none is left.
    line->setData(copy, m_iLane);
    ++m_iLane;
    layer->addChild(line);
    ++m_iBarrages;
}

void ChatData::onMsgChatRecordNotice(CGChatRecordNotice* msg) {
    Note("onMsgChatRecordNotice");
    if (msg == nullptr) return;
    auto keepAll = [this](CGChatRecordElement* const* list, int n) {
        for (int i = 0; list != nullptr && i < n; ++i) {
            if (list[i] == nullptr) continue;
            auto* line = new CGChatNotice();
            line->SetChannel(list[i]->GetChannel());
            line->SetContent(list[i]->GetContent());
            line->SetSender(list[i]->GetSender());
            // Each stored line passes through Note as well, so a record with three lines raises
            // the handled count by four.
            onMsgChatNotice(line, true);
        }
    };
    keepAll(msg->GetPWorld(), msg->GetWorldLen());
    keepAll(msg->GetPAlli(), msg->GetAlliLen());
}

void ChatData::getChatData(unsigned char channel, std::vector<CGChatNotice*>& out) const {
    auto it = m_mapLines.find(channel);
    if (it == m_mapLines.end()) return;
    for (CGChatNotice* line : it->second->Lines()) out.push_back(line);
}

void ChatData::reqSendChat(unsigned char channel, const std::string& text) {
    GamePlayer* player = g_pGamePlayer;
    // A kept request means its reply is still awaited; a second line is dropped, not queued.
    if (player == nullptr || player->__fReq(kSendChat) != nullptr) return;
    screens::WaitBox();
    auto* req = new CGSendChatReq();
    req->SetChannel(channel);
    req->SetContent(text);
    player->SendMsg(req);
    player->KeepReq(kSendChat, req);
}

void ChatData::onMsgSendChatRes(CGSendChatRes* msg) {
    Note("onMsgSendChatRes");
    GamePlayer* player = g_pGamePlayer;
    if (msg == nullptr || player == nullptr) return;
    // Taking the request back frees the key for the next line, and the pointer deletes it on every
    // return. A reply with no kept request is ignored.
    std::unique_ptr<CGSendChatReq> req(static_cast<CGSendChatReq*>(player->TakeReply(kSendChat)));
    if (req == nullptr) return;
    const int err = static_cast<unsigned short>(msg->GetErrCode());
    if (err == 0) return;
    // On this channel the fixed text stands for every error code.
    if (req->GetChannel() == ChatPanel::TAG_ALLI) {
        if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, "未加入任何联盟", nullptr, "确定", nullptr, 24);
        return;
    }
    player->ShowError(err);
}

void ChatData::reqBuySpeaker(int count) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || player->__fReq(kBuySpeaker) != nullptr) return;
    screens::WaitBox();
    auto* req = new CGBuySpeakerReq();
    // The count travels as one byte, so only 0 to 255 arrive unchanged.
    req->SetCount(static_cast<unsigned char>(count));
    player->SendMsg(req);
    player->KeepReq(kBuySpeaker, req);
}

void ChatData::onMsgBuySpeakerRes(CGBuySpeakerRes* msg) {
    Note("onMsgBuySpeakerRes");
    GamePlayer* player = g_pGamePlayer;
    if (msg == nullptr || player == nullptr) return;
    std::unique_ptr<CGBuySpeakerReq> req(static_cast<CGBuySpeakerReq*>(player->TakeReply(kBuySpeaker)));
    if (req == nullptr) return;
    const int err = static_cast<unsigned short>(msg->GetErrCode());
    if (err != 0) {
        player->ShowError(err);
        return;
    }
    screens::HudTxt("购买喇叭成功");
}

void ChatData::onBarrageDel() {
    // The counter is unsigned: without the test, a call at 0 would wrap it to 255.
    if (m_iBarrages > 0) --m_iBarrages;
    if (m_iBarrages == 0) m_iLane = 0;
}
