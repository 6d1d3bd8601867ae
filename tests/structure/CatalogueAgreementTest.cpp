// The local servers speak the same protocol as the client: their message
// catalogue (tools/servers/catalogue.py) must list the same ids, class names
// and fields, with the same types in the same order, as the client's .def
// files. Both sides are dumped as one text line per message or element and
// the two sets of lines compared, so a change to one side alone shows up
// here as the lines that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The client's side, expanded from its own catalogue data.
struct CatalogueDump {
    std::string catalogue;
    std::string line;
    std::vector<std::string> lines;
    void Open(const std::string& head) { line = head; }
    void Field(const char* name, const std::string& type) { line += std::string(" ") + name + ":" + type; }
    void Close() {
        lines.push_back(line);
        line.clear();
    }
};

std::vector<std::string> ClientLines() {
    CatalogueDump d;
    d.catalogue = "login";
#include "CatalogueDumpMacros.inc"
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CLCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    d.catalogue = "game";
#include "CatalogueDumpMacros.inc"
#include "zel/net/msg/CatalogBegin.h"
#include "zel/net/msg/CGElements.def"
#include "zel/net/msg/CGCatalog.def"
#include "zel/net/msg/CatalogEnd.h"
    return d.lines;
}

// The servers' side, printed by python in the same form.
const char* kServerDump = R"PY(
import sys
sys.path.insert(0, sys.argv[1])
import catalogue

def kind(t):
    if isinstance(t, tuple):
        return "%s<%s>" % (t[0], t[1])
    return t

def line(head, fields):
    return head + "".join(" %s:%s" % (n, kind(t)) for n, t in fields)

for cat, table in (("login", catalogue.LOGIN_MESSAGES), ("game", catalogue.GAME_MESSAGES)):
    for mid, (name, fields) in table.items():
        print(line("%s %d %s" % (cat, mid, name), fields))
for name, fields in catalogue.ELEMENTS.items():
    print(line("elem " + name, fields))
)PY";

bool ServerLines(std::vector<std::string>& out) {
    std::string code = kServerDump;
    // Single quotes cannot appear in the script, so it goes in one quoted word.
    EXPECT_EQ(code.find('\''), std::string::npos);
    std::string cmd = "python3 -c '" + code + "' '" + std::string(SOURCE_ROOT_DIR) + "/tools/servers'";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return false;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    const int rc = pclose(p);
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        if (!l.empty()) out.push_back(l);
    return rc == 0;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += "  " + l + "\n";
    return s;
}

TEST(CatalogueAgreement, ServersListTheClientsMessagesAndElements) {
    std::vector<std::string> client = ClientLines();
    std::vector<std::string> server;
    ASSERT_TRUE(ServerLines(server)) << "the servers' catalogue could not be printed";
    ASSERT_FALSE(client.empty());
    ASSERT_FALSE(server.empty());

    // Neither side may list one message id or element twice.
    auto heads = [](const std::vector<std::string>& v) {
        std::vector<std::string> h;
        for (const auto& l : v) {
            std::istringstream in(l);
            std::string a, b;
            in >> a >> b;
            h.push_back(a + " " + b);
        }
        std::sort(h.begin(), h.end());
        std::vector<std::string> dup;
        for (size_t i = 1; i < h.size(); ++i)
            if (h[i] == h[i - 1]) dup.push_back(h[i]);
        return dup;
    };
    EXPECT_TRUE(heads(client).empty()) << "listed twice by the client:\n" << Joined(heads(client));
    EXPECT_TRUE(heads(server).empty()) << "listed twice by the servers:\n" << Joined(heads(server));

    std::sort(client.begin(), client.end());
    std::sort(server.begin(), server.end());
    std::vector<std::string> onlyClient, onlyServer;
    std::set_difference(client.begin(), client.end(), server.begin(), server.end(), std::back_inserter(onlyClient));
    std::set_difference(server.begin(), server.end(), client.begin(), client.end(), std::back_inserter(onlyServer));
    EXPECT_TRUE(onlyClient.empty() && onlyServer.empty())
        << "as the client has it:\n"
        << Joined(onlyClient) << "as the servers have it:\n"
        << Joined(onlyServer);
}

}  // namespace
