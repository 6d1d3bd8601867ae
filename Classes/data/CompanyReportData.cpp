#include "data/CompanyReportData.h"

CompanyReportData::CompanyReportData() = default;

CompanyReportData::~CompanyReportData() = default;
