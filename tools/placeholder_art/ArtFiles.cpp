/*
 * Writes generated art to disk as pictures, text or property lists, creating the folders on the
 * way. Pictures are first encoded in memory, with the format chosen by the file extension, and an
 * empty buffer carries an encoding failure on to writeBytes, which then returns false.
 */
#include "ArtFiles.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

// Creates each folder before a slash, but not the last part: "a/b/c.png" makes "a" and "a/b".
// Starting at 1 skips a leading slash. Results of mkdir are ignored, since a folder that already
// exists is fine.
void ArtFiles::makeDirs(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }
}

namespace {
// The encoder may deliver its output in several pieces, so each call adds to the end.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// The extension test is case-sensitive, and anything other than .jpg or .jpeg becomes PNG.
std::vector<uint8_t> ArtFiles::encodePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    const bool jpeg = path.size() > 4 && (path.compare(path.size() - 4, 4, ".jpg") == 0 ||
                                          (path.size() > 5 && path.compare(path.size() - 5, 5, ".jpeg") == 0));
    if (!jpeg) {
        stbi_write_png_compression_level = 2;  // quick: the art is written on every run
        stbi_write_force_png_filter = 0;       // flat pictures: unfiltered lines compress best and fastest
        if (!stbi_write_png_to_func(append, &out, w, h, 4, rgba.data(), w * 4)) out.clear();
        return out;
    }
    // JPEG has no alpha, so colours are scaled by it: 200 at alpha 128 becomes 100.
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        const uint8_t a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c)  // over black where the art is not opaque
            rgb[i * 3 + c] = static_cast<uint8_t>(rgba[i * 4 + c] * a / 255);
    }
    if (!stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), 90)) out.clear();
    return out;
}

bool ArtFiles::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Returning here leaves an existing file untouched.
    if (bytes.empty()) return false;
    makeDirs(path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ArtFiles::writePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    return writeBytes(path, encodePicture(path, w, h, rgba));
}

bool ArtFiles::writeText(const std::string& path, const std::string& text) {
    makeDirs(path);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool ArtFiles::writePlist(plist_t root, const std::string& path) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    if (xml == nullptr) return false;
    makeDirs(path);
    std::ofstream out(path, std::ios::binary);
    out.write(xml, length);
    // The XML buffer is released here; root stays with the caller.
    free(xml);
    return static_cast<bool>(out);
}
