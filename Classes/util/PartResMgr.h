#pragma once
// PartResMgr: the picture name of each train part, read once from
// "ui/part_res.plist" (the downloaded copy first). Reset drops the table so
// that the next use reloads the file.
#include <map>
#include <string>

class PartResMgr {
public:
    // The singleton, made and loaded on first use.
    static PartResMgr* SharedPartResMgr();
    // Deletes the singleton; the next use reloads.
    static void Reset();

    // The part's picture name, or null for an unknown part.
    const char* GetPartRes(int partId) const;

    virtual ~PartResMgr() = default;

private:
    PartResMgr() = default;
    PartResMgr(const PartResMgr&) = delete;
    PartResMgr& operator=(const PartResMgr&) = delete;
    void init();

    std::map<int, std::string> m_mapPartRes;
};
