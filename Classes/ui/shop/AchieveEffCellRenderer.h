#pragma once
// AchieveEffCellRenderer: one line of the achievement bonus list, the
// bonus in words.
#include "zel/control/ICellRenderer.h"

class AchieveEffCellRenderer : public ICellRenderer {
public:
    static AchieveEffCellRenderer* create();
    // item: a CGAchieveEffListElement* (null: an empty line).
    void SetData(int index, void* item) override;
};
