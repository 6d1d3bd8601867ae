#pragma once
// One received frame as the network thread queues it.
struct MisPkg_t {
    int size = 0;          // the frame's size field, header included
    int id = 0;            // the frame's id field
    char* body = nullptr;  // size - 4 bytes, owned; null when the body is empty

    MisPkg_t() = default;
    MisPkg_t(int frameSize, int frameId) : size(frameSize), id(frameId) {}
    ~MisPkg_t() { delete[] body; }
    MisPkg_t(const MisPkg_t&) = delete;
    MisPkg_t& operator=(const MisPkg_t&) = delete;

    // Length of the body in bytes (0 for a bare header or a null body).
    int BodyLen() const { return body != nullptr && size > 4 ? size - 4 : 0; }
};
