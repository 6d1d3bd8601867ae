#pragma once
// AchieveNeedPanel: what each of the six stars of a train type's
// achievement asks "激活条件": group and carriage levels, red gems and
// materials.
#include "zel/control/FlyPanel.h"

class MyLabelTTF;

class AchieveNeedPanel : public FlyPanel {
public:
    static AchieveNeedPanel* create();
    AchieveNeedPanel() = default;
    ~AchieveNeedPanel() override = default;
    bool init() override;
    void onEnter() override;

    void OnShow(short trainType);
    void OnHide();
    void OnClickClose(engine::Ref* sender);

    MyLabelTTF* GetNameLabel() const { return m_pName; }
    MyLabelTTF* GetStarLabel(int star) const { return star >= 1 && star <= 6 ? m_aStars[star - 1] : nullptr; }

private:
    void Build();
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_aStars[6] = {};
};
