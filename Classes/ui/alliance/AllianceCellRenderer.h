#pragma once
// AllianceCellRenderer: one alliance card of the alliance list and of the
// alliance window's rank tab: rank, name, contribution, members, the
// leader's head over a garage button, and the apply or withdraw button
// (none in the rank tab).
#include "zel/control/ICellRenderer.h"

class AllianceData;
class AvatarLoader;
class MyButton;

class AllianceCellRenderer : public ICellRenderer {
public:
    static AllianceCellRenderer* create();
    AllianceCellRenderer() = default;
    ~AllianceCellRenderer() override;

    void SetData(int index, void* item) override;

    void OnClickJoin(engine::Ref* sender);
    void OnClickVisit(engine::Ref* sender);
    // The head info of the shown player arrived (data: PHIData).
    void OnPhileOk(engine::Node* node, void* data);

    MyButton* GetJoinButton() const { return m_pJoinButton; }
    MyButton* GetVisitButton() const { return m_pVisitButton; }
    AvatarLoader* GetAvatar() const { return m_pAvatar; }
    int GetLeaderId() const { return m_iLeaderId; }

private:
    // Withdraws the head-info callback of the player shown before.
    void DropHead();
    int m_iHeadId = 0;
    int m_iLeaderId = -1;
    int m_iAlliedId = 0;
    int m_iJoinAction = 0;
    AvatarLoader* m_pAvatar = nullptr;
    MyButton* m_pVisitButton = nullptr;
    MyButton* m_pJoinButton = nullptr;
    AllianceData* m_pItem = nullptr;
    engine::Node* m_pContainer = nullptr;
};
