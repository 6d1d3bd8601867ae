/*
 * Resolves a resource name to a path, asking MyDownLoader first and the engine's file search
 * otherwise.
 */
#include "util/UiPlistPath.h"

#include "app/MyDownLoader.h"
#include "platform/FileUtils.h"

std::string UiPlistPath::Locate(const std::string& name) {
    std::string path;
    MyDownLoader* mdl = MyDownLoader::Shared();
    if (mdl != nullptr && mdl->GetAbsolutePath(name, path)) return path;
    return engine::FileUtils::shared().fullPathForFilename(name);
}
