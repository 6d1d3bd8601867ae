#pragma once
// A list item with a stored kind tag, set directly by its owner.
#include "zel/control/ICellData.h"

class CellData : public ICellData {
public:
    CellData() = default;
    ~CellData() override = default;
    int GetFlag() override { return m_flag; }

    int m_flag = 0;
};
