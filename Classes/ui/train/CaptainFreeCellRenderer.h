#pragma once
// CaptainFreeCellRenderer: a standby driver's card in the depot: portrait,
// name, dream train and wage, with "解雇", "技能" and "上岗".
#include "zel/control/ICellRenderer.h"

class CaptainData;
class CaptainGaragePanel;
class MyButton;

class CaptainFreeCellRenderer : public ICellRenderer {
public:
    static CaptainFreeCellRenderer* create();
    CaptainFreeCellRenderer() = default;
    ~CaptainFreeCellRenderer() override = default;

    void SetData(int index, void* item) override;

    void OnClickSold(engine::Ref* sender);
    void DoSold0(engine::Ref* sender);
    void DoSold(engine::Ref* sender);
    void OnClickSkill(engine::Ref* sender);
    void OnClickAppoint(engine::Ref* sender);
    void DoAppoint(engine::Ref* sender);

    CaptainData* GetCaptain() const { return m_pCaptain; }

private:
    // The depot while it is in driver-board mode; null otherwise.
    static bool InBoardMode();
    // The item stays alive while the list shows it (the depot retains it).
    CaptainData* m_pCaptain = nullptr;
};
