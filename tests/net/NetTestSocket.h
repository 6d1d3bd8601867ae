#pragma once
// A connection for tests: records what the decoder is handed, counts
// OnConnected, and tells when it is deleted (possibly on its network thread).
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zel/net/ClientSocket.h"
#include "zel/net/MsgBean.h"

class NetTestSocket : public ClientSocket {
public:
    explicit NetTestSocket(std::atomic<bool>* destroyed) : destroyed_(destroyed) {}
    ~NetTestSocket() override {
        if (destroyed_ != nullptr) destroyed_->store(true);
    }

    void DispatchMsg(MsgBean& frame) override {
        std::string body;
        MsgInputStream& in = GetInputStream();
        in.ReadString(body, in.Remaining());
        frames.emplace_back(frame.GetID(), body);
        sizes.push_back(frame.GetSize());
        if (onDispatch) onDispatch(frame);
    }
    // Writes a frame with the message's id and a 2-byte body 0xBEEF.
    void WriteMsg(MsgBean& msg) override {
        ++writes;
        MsgOutputStream& out = GetOutputStream();
        out.WriteUnsignedShort(6);
        out.WriteUnsignedShort(static_cast<unsigned short>(msg.GetID()));
        out.WriteUnsignedShort(0xBEEF);
    }
    void OnConnected() override { ++connected; }
    void OnKeepAliveRes(MsgBean&) override { ++keepAliveReplies; }

    std::vector<std::pair<int, std::string>> frames;
    std::vector<int> sizes;
    std::function<void(MsgBean&)> onDispatch;
    int writes = 0;
    int connected = 0;
    int keepAliveReplies = 0;

private:
    std::atomic<bool>* destroyed_;
};
