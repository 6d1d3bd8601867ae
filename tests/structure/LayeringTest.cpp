// The layering of the source folders, lowest first:
//   engine/                                   the headless engine stand-in
//   Classes/util/, Classes/zel/net/, Classes/static/
//   Classes/zel/control/                      controls and the paged lists
//   Classes/data/                             models, GamePlayer, handlers
//   Classes/scene/, Classes/ui/               the game views and the screens
//   Classes/app/                              the application shell
// A file may include headers of its own layer and the layers below. An
// include that goes up must be listed in layering_allow.txt (next to this
// file) with the reason for it; any other fails here, named with the file
// that makes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = SOURCE_ROOT_DIR;

// The folder a source file belongs to for the layering, relative to the root:
// "engine", "zel/<sub>" for Classes/zel/<sub>/..., else the first folder
// under Classes/.
std::string FolderOf(const fs::path& file) {
    const fs::path rel = fs::relative(file, kRoot);
    auto it = rel.begin();
    const std::string top = (it++)->string();
    if (top == "engine") return "engine";
    if (it == rel.end()) return "";
    std::string first = (it++)->string();
    if (first == "zel" && it != rel.end()) return "zel/" + it->string();
    return first;
}

const std::map<std::string, int>& Layers() {
    static const std::map<std::string, int> layers = {
        {"engine", 0}, {"util", 1},  {"zel/net", 1}, {"static", 1}, {"zel/control", 2},
        {"data", 3},   {"scene", 4}, {"ui", 4},      {"app", 5},
    };
    return layers;
}

// Where a quoted include resolves: next to the including file first, then
// under Classes/, then under engine/ (the include path of the build).
fs::path Resolve(const fs::path& from, const std::string& name) {
    for (const fs::path& base : {from.parent_path(), kRoot / "Classes", kRoot / "engine"}) {
        const fs::path p = base / name;
        if (fs::is_regular_file(p)) return fs::canonical(p);
    }
    return {};
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc" || ext == ".def";
}

struct Allowed {
    std::set<std::pair<std::string, std::string>> uses;  // (folder, header under Classes/ or engine/)
    std::vector<std::string> faults;                     // lines that name no reason
};

Allowed ReadAllowList() {
    Allowed a;
    std::ifstream in(kRoot / "tests/structure/layering_allow.txt");
    EXPECT_TRUE(in.good()) << "tests/structure/layering_allow.txt could not be read";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string folder, header, reason;
        words >> folder >> header;
        std::getline(words >> std::ws, reason);
        if (folder.empty() || header.empty() || reason.empty()) {
            a.faults.push_back(line);
            continue;
        }
        a.uses.insert({folder, header});
    }
    return a;
}

// The header as the allow-list names it: its path under Classes/ or engine/.
std::string ListedName(const fs::path& header) {
    const fs::path rel = fs::relative(header, kRoot);
    auto it = rel.begin();
    ++it;
    fs::path rest;
    for (; it != rel.end(); ++it) rest /= *it;
    return rest.generic_string();
}

TEST(Layering, NoIncludeGoesUpUnlessListedWithItsReason) {
    const Allowed allowed = ReadAllowList();
    for (const auto& l : allowed.faults) ADD_FAILURE() << "allow-list line without a folder, header and reason: " << l;

    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::set<std::string> unlayered;
    std::vector<std::string> upward;
    size_t files = 0;
    for (const char* top : {"Classes", "engine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const fs::path file = fs::canonical(entry.path());
            const std::string from = FolderOf(file);
            auto fromLayer = Layers().find(from);
            if (fromLayer == Layers().end()) {
                unlayered.insert(from);
                continue;
            }
            ++files;
            std::ifstream in(file);
            std::string line;
            int lineNo = 0;
            while (std::getline(in, line)) {
                ++lineNo;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const fs::path header = Resolve(file, m[1].str());
                if (header.empty()) continue;  // a generated or system header
                const std::string to = FolderOf(header);
                auto toLayer = Layers().find(to);
                if (toLayer == Layers().end()) {
                    unlayered.insert(to);
                    continue;
                }
                if (toLayer->second <= fromLayer->second) continue;
                const std::string name = ListedName(header);
                if (allowed.uses.count({from, name}) != 0) continue;
                upward.push_back(fs::relative(file, kRoot).generic_string() + ":" + std::to_string(lineNo) + " (" +
                                 from + ") includes " + name + " (" + to + ")");
            }
        }
    }
    EXPECT_GT(files, 0u) << "no source files found under " << kRoot;
    for (const auto& f : unlayered)
        ADD_FAILURE() << "folder '" << f << "' has no layer: place it in LayeringTest.cpp's Layers()";
    std::string list;
    for (const auto& u : upward) list += "  " + u + "\n";
    EXPECT_TRUE(upward.empty()) << "includes that go up the layering, not in tests/structure/layering_allow.txt:\n"
                                << list;
}

}  // namespace
