#pragma once
// CompanyReportData: the company report. Owned by GamePlayer; holds nothing yet.
class CompanyReportData {
public:
    CompanyReportData();
    virtual ~CompanyReportData();
    CompanyReportData(const CompanyReportData&) = delete;
    CompanyReportData& operator=(const CompanyReportData&) = delete;
};
