#pragma once
// AllianceApplicanCellRenderer: one applicant card: running number, name,
// ladder class and level, the head over a garage button, and "处理", which
// approves or refuses the application.
#include "ui/alliance/AlliancePlayerCell.h"

class AllianceApplicanCellRenderer : public AlliancePlayerCell {
public:
    static AllianceApplicanCellRenderer* create();
    AllianceApplicanCellRenderer() = default;

    void SetData(int index, void* item) override;

    void OnClickDeal(engine::Ref* sender);
    void OnClickApprove(engine::Ref* sender);
    void OnClickRefuse(engine::Ref* sender);
};
