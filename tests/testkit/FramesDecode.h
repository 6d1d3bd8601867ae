/*
 * Decodes a frame into a message class with the codec's reader, and fails the test when the body
 * is too short or too long for the class's fields.
 */
#pragma once
// The template half of Frames.h: decoding through the catalogues' field
// lists (included by Frames.h).
#include <gtest/gtest.h>

#include "zel/net/msg/CGMsgFields.h"
#include "zel/net/msg/CLMsgFields.h"
#include "zel/net/msg/MsgCodec.h"

namespace testkit {

template <class M>
std::unique_ptr<M> DecodeAs(const Frame& frame) {
    MisPkg_t pkg;
    MsgInputStream in;
    if (!ReadBody(frame, in, pkg)) return nullptr;
    MsgBean bean;
    bean.SetID(frame.id);
    bean.SetSize(static_cast<int>(frame.bytes.size()));
    msgcodec::ReadVisitor reader(in, bean);
    std::unique_ptr<M> m(reader.Element<M>());
    const bool whole = !reader.Failed();
    const int left = in.Remaining();
    // Both results are taken before this, as the stream is detached here from the local pkg.
    in.SetPkg(nullptr);
    if (!whole) {
        ADD_FAILURE() << "frame id " << frame.id << " does not read whole";
        return nullptr;
    }
    // Extra bytes fail the test, but the message is still returned.
    if (left != 0) ADD_FAILURE() << "frame id " << frame.id << " has " << left << " bytes past its fields";
    return m;
}

}  // namespace testkit
