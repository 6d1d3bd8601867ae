#pragma once
// CompanyReportData: the company report. Owned by GamePlayer, which it reads;
// it gives the company's valuation.
#include <cstdint>
#include <string>

class GamePlayer;

class CompanyReportData {
public:
    explicit CompanyReportData(GamePlayer& owner);
    virtual ~CompanyReportData();
    CompanyReportData(const CompanyReportData&) = delete;
    CompanyReportData& operator=(const CompanyReportData&) = delete;

    // The company's worth: its cash plus what each owned station would fetch
    // if sold (a station the sale price cannot be worked out for adds nothing).
    int64_t GetAllAssetValue() const;
    // That worth as a short amount text (123万, 1.05亿 ...).
    void GetAllAsset(std::string& out) const;

private:
    GamePlayer& m_owner;
};
