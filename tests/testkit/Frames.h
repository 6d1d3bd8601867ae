#pragma once
// Frames of the game and login catalogues, both ways: a message object
// encoded as the server would send it, and the frames a connection sent
// split and decoded back into message objects by class.
//
//   conn->PutFrame(testkit::Bytes(testkit::GameFrame(reply)));
//   auto sent = testkit::Decode<CGStartTrainsReq>(testkit::SplitFrames(bytes));
#include <memory>
#include <string>
#include <vector>

#include "zel/net/MisPkg_t.h"
#include "zel/net/MsgBean.h"
#include "zel/net/MsgInputStream.h"

namespace testkit {

// The frame of a message: u16 size, u16 id, the body its fields encode to.
// A message whose embedded elements are not set (a default-built one) gets
// the all-zero body.
std::vector<unsigned char> GameFrame(MsgBean& msg);
std::vector<unsigned char> LoginFrame(MsgBean& msg);
std::string Bytes(const std::vector<unsigned char>& frame);

// One frame as sent: its id and the whole frame, header included.
struct Frame {
    int id = 0;
    std::string bytes;
};
// Splits a byte stream into frames (a text preamble before the first frame
// is skipped); a broken tail is reported as a test failure.
std::vector<Frame> SplitFrames(const std::string& bytes);

// Decodes a frame's body as M; null (and a test failure) when it does not
// read whole.
template <class M>
std::unique_ptr<M> DecodeAs(const Frame& frame);

// Every frame of M's id, decoded.
template <class M>
std::vector<std::unique_ptr<M>> Decode(const std::vector<Frame>& frames) {
    std::vector<std::unique_ptr<M>> out;
    const int id = M().GetID();
    for (const Frame& f : frames)
        if (f.id == id)
            if (auto m = DecodeAs<M>(f)) out.push_back(std::move(m));
    return out;
}

// Reads a body through the catalogue's field list (in FramesDecode.h).
bool ReadBody(const Frame& frame, MsgInputStream& in, MisPkg_t& pkg);

}  // namespace testkit

#include "FramesDecode.h"
