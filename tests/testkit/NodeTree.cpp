/*
 * Writes a node tree as indented text and, when a dump folder is set, saves it to a file for the
 * current test. Dump() prints one node and calls itself for the children, with ClassName(), Num()
 * and TextOf() supplying parts of the line. Coordinates are rounded so that tiny float differences
 * seldom show up when two dumps are compared.
 */
#include "NodeTree.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "Screenshot.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "text/LabelBMFont.h"
#include "zel/control/MyLabelTTF.h"

namespace testkit {
namespace {

std::string ClassName(const engine::Node& node) {
    const char* raw = typeid(node).name();
    int status = 0;
    // The demangled name is allocated with malloc, so it needs std::free and not delete. If
    // demangling fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && name != nullptr ? name.get() : raw;
}

// Rounded to a tenth, "-0" written as "0".
std::string Num(float v) {
    float r = std::round(v * 10.f) / 10.f;
    // Negative zero compares equal to zero, so this drops its sign: -0.04 rounds to -0 and prints
    // as 0.
    if (r == 0.f) r = 0.f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(r));
    return buf;
}

// A label's text; false for other nodes.
bool TextOf(const engine::Node& node, std::string& text) {
    if (auto* l = dynamic_cast<const MyLabelTTF*>(&node)) {
        text = l->GetString() != nullptr ? l->GetString() : "";
        return true;
    }
    if (auto* l = dynamic_cast<const engine::Label*>(&node)) {
        text = l->getString();
        return true;
    }
    if (auto* l = dynamic_cast<const engine::LabelBMFont*>(&node)) {
        text = l->getString();
        return true;
    }
    return false;
}

void Dump(const engine::Node& node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += ClassName(node);
    if (!node.getName().empty()) out += " #" + node.getName();
    if (node.getTag() != engine::Node::kInvalidTag) out += " tag=" + std::to_string(node.getTag());
    out += " z=" + std::to_string(node.getZOrder());
    const engine::Rect box = node.getWorldBoundingBox();
    out += " (" + Num(box.origin.x) + "," + Num(box.origin.y) + " " + Num(box.size.width) + "x" +
           Num(box.size.height) + ")";
    // This is the node's own flag. Children of a hidden node are still dumped, and don't get the
    // mark from their parent.
    if (!node.isVisible()) out += " hidden";
    std::string text;
    if (TextOf(node, text)) out += " \"" + text + "\"";
    out += '\n';
    for (const engine::Node* child : node.getChildren()) Dump(*child, depth + 1, out);
}

}  // namespace

std::string NodeTree(const engine::Node* node) {
    std::string out;
    if (node != nullptr) Dump(*node, 0, out);
    return out;
}

std::string NodeTreeDir() {
    const char* dir = std::getenv("NODE_TREE_DIR");
    // An unset variable and an empty one both mean that dumps are off.
    return dir != nullptr ? dir : "";
}

bool WriteNodeTree(const std::string& name, const engine::Node* node) {
    const std::string dir = NodeTreeDir();
    // Leaves before the scene is looked up, so calls cost little while dumps are off.
    if (dir.empty()) return false;
    // With no running scene either, the dump is empty text.
    if (node == nullptr) node = engine::Director::shared().getRunningScene();
    const std::string path = TestFilePath(dir, name, ".tree");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << NodeTree(node);
    EXPECT_TRUE(file.good()) << "node tree " << path << " not written";
    return file.good();
}

}  // namespace testkit
