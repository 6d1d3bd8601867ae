#include "zel/net/SyncTimeData.h"

#include <cmath>

#include "util/Func.h"

double SyncTimeData::GetSvrTm() const {
    double now = static_cast<double>(Func::MillisecondNow());
    return std::trunc(now - m_dRecvTm + m_dSvrTm);
}
