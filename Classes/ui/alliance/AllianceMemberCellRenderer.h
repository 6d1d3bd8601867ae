#pragma once
// AllianceMemberCellRenderer: one member card: running number, activity,
// contribution, last login, the head over a garage button, and the kick
// button the leader and the deputy may use.
#include "ui/alliance/AlliancePlayerCell.h"

class AllianceMemberCellRenderer : public AlliancePlayerCell {
public:
    static AllianceMemberCellRenderer* create();
    AllianceMemberCellRenderer() = default;

    void SetData(int index, void* item) override;

    void OnClickKick(engine::Ref* sender);
    void ConfirmedKick(engine::Ref* sender);
};
