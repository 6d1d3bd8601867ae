#pragma once
// AllianceLogData: a list item of the alliance records: flag 0 an award
// hand-out entry, 1 a shop purchase entry, and the log element (not owned).
#include "zel/control/ICellData.h"

class AllianceLogData : public ICellData {
public:
    int GetFlag() override { return m_iFlag; }
    void SetFlg(int flag) { m_iFlag = flag; }
    void* GetData() const { return m_pData; }
    void SetData(void* data) { m_pData = data; }

private:
    int m_iFlag = 0;
    void* m_pData = nullptr;
};
