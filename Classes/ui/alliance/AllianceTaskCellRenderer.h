#pragma once
// AllianceTaskCellRenderer: one alliance of the blessing ranking: rank,
// name, energy and the leader's head.
#include "zel/control/ICellRenderer.h"

class AvatarLoader;

class AllianceTaskCellRenderer : public ICellRenderer {
public:
    static AllianceTaskCellRenderer* create() { return engine::createObject<AllianceTaskCellRenderer>(); }
    ~AllianceTaskCellRenderer() override;
    void SetData(int index, void* item) override;
    void OnPhileOk(engine::Node* node, void* data);
    int GetLeaderId() const { return m_iLeaderId; }

private:
    int m_iLeaderId = -1;
    AvatarLoader* m_pAvatar = nullptr;
};
