#pragma once
// Where an interface plist is read from: the downloaded copy of the
// resource update when there is one, else the packaged file.
#include <string>

class UiPlistPath {
public:
    // The full path to read for a resource name such as "ui/pos.plist".
    static std::string Locate(const std::string& name);
};
