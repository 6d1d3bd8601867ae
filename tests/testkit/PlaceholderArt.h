#pragma once
// The generated placeholder art (tools/placeholder_art, made at build time
// into TEST_ART_DIR) as every test program's packaged resources, held as
// the game holds them after its start-up: the art's folder is searched for
// any file a test's own resource root lacks (pictures, sheets, fonts, map
// tiles), and the sheets and animations the start-up loads are in the
// caches. The sheets are read and decoded once per program; each Install()
// after the caches were emptied puts the same frames back, so a screen
// test pays nothing for them. A test's own frames or files of the same
// names win (added later, or found first in its root).
#include <string>

namespace testkit {

class PlaceholderArt {
public:
    // The art's folder (resources under it as under a resource root).
    static const std::string& Dir();
    // The art folder as the search path, the start-up sheets' frames and
    // the animations in the caches (testkit::ResetGlobals calls it).
    static void Install();
    // For tests of what a missing picture or frame does: no art folder and
    // none of its frames or animations, until the next Install() (the next
    // test's reset).
    static void Remove();
};

}  // namespace testkit
