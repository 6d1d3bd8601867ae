#pragma once
// Writing the generator's files: pictures (PNG, or JPEG by the extension:
// opaque, as the client's JPEG pictures are), texts and XML plists, with
// the folders they go in.
#include <cstdint>
#include <string>
#include <vector>

#include <plist/plist.h>

class ArtFiles {
public:
    static void makeDirs(const std::string& path);
    // PNG or JPEG bytes, by the path's extension; empty on failure.
    static std::vector<uint8_t> encodePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);
    static bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static bool writePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);
    static bool writeText(const std::string& path, const std::string& text);
    static bool writePlist(plist_t root, const std::string& path);
};
