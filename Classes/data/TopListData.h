#pragma once
// TopListData: a list item with a kind flag (TLDFLAG_...) and an untyped
// element pointer. The flag tells the element's type; for the six toplist
// flags (0 to 5) the item owns its element, for every other flag the
// element belongs to someone else.
#include "zel/control/ICellData.h"

enum : int {
    TLDFLAG_WEEKLY_INCOME_TOPLIST = 0,
    TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST = 1,
    TLDFLAG_WEEKLY_CASH_TOPLIST = 2,
    TLDFLAG_WEEKLY_INCOME_TOPLIST_BEGINNER = 3,
    TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST_BEGINNER = 4,
    TLDFLAG_WEEKLY_CASH_TOPLIST_BEGINNER = 5,
    TLDFLAG_TASK = 6,
    TLDFLAG_ASF_MAIN = 7,
    TLDFLAG_ASF_HELP = 8,
    TLDFLAG_ASF_PLAYER = 9,
    TLDFLAG_ASF_GROUP = 10,
    TLDFLAG_ASF_GROUP_HELPER = 11,
    TLDFLAG_VIPGIFT_GIVE = 12,
    TLDFLAG_VIPGIFT_RECEIVE = 13,
    TLDFLAG_TASKGIFT_GIVE = 14,
    TLDFLAG_TASKGIFT_RECEIVE = 15,
    TLDFLAG_RECHARGE_GIVE = 16,
    TLDFLAG_RECHARGE_RECEIVE = 17,
    TLDFLAG_RECHARGEDAILY_GIVE = 18,
    TLDFLAG_RECHARGEDAILY_RECEIVE = 19,
    TLDFLAG_VIPGIFT_SHOP = 20,
    TLDFLAG_TASKGIFT_SHOP = 21,
    TLDFLAG_RECHARGEGIFT_SHOP = 22,
    TLDFLAG_RECHARGEDAILYGIFT_SHOP = 23,
    TLDFLAG_CELE_SHOP = 24,
    TLDFLAG_WORLDCELE_SHOP = 25,
    TLDFLAG_MUSEUM = 26,
    TLDFLAG_ACHIEVE = 27,
    TLDFLAG_ACHIEVE_TRAIN = 28,
    TLDFLAG_ACHIEVE_TRAIN_FRIEND = 29,
    TLDFLAG_GARAGE_PART = 30,
    TLDFLAG_GARAGE_TRAIN = 31,
    TLDFLAG_GARAGE_MATERIAL = 32,
};

class TopListData : public ICellData {
public:
    TopListData() = default;
    ~TopListData() override;
    TopListData(const TopListData&) = delete;
    TopListData& operator=(const TopListData&) = delete;

    int GetFlag() override { return m_iFlag; }
    void SetFlg(int flag) { m_iFlag = flag; }
    void* GetData() const { return m_pData; }
    // For flags 0 to 5 the element must be of the flag's toplist element
    // class: the item deletes it.
    void SetData(void* data) { m_pData = data; }

private:
    int m_iFlag = -1;
    void* m_pData = nullptr;
};
