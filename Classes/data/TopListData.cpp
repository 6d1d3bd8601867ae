/*
 * Frees the element of a list item according to its flag. The element is held as void*, so it must
 * be cast back to its real class for the right destructor to run. The flag at the moment of
 * destruction decides, and the initial -1 frees nothing.
 */
#include "data/TopListData.h"

#include "zel/net/msg/CGMsgs.h"

TopListData::~TopListData() {
    switch (m_iFlag) {
        case TLDFLAG_WEEKLY_INCOME_TOPLIST: delete static_cast<CGWeeklyIncomeToplistElement*>(m_pData); break;
        case TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST:
            delete static_cast<CGWeeklyIncomePerDepartToplistElement*>(m_pData);
            break;
        case TLDFLAG_WEEKLY_CASH_TOPLIST: delete static_cast<CGWeeklyCashToplistElement*>(m_pData); break;
        case TLDFLAG_WEEKLY_INCOME_TOPLIST_BEGINNER:
            delete static_cast<CGWeeklyIncomeToplistBeginnerElement*>(m_pData);
            break;
        case TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST_BEGINNER:
            delete static_cast<CGWeeklyIncomePerDepartToplistBeginnerElement*>(m_pData);
            break;
        case TLDFLAG_WEEKLY_CASH_TOPLIST_BEGINNER:
            delete static_cast<CGWeeklyCashToplistBeginnerElement*>(m_pData);
            break;
        default: break;  // not ours
    }
}
