#pragma once
// AllianceMemberCellRenderer: one member card: running number, activity,
// contribution, last login, the head over a garage button, and the kick
// button the leader and the deputy may use.
#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyButton;
class MyLabelTTF;

class AllianceMemberCellRenderer : public ICellRenderer {
public:
    static AllianceMemberCellRenderer* create();
    AllianceMemberCellRenderer() = default;
    ~AllianceMemberCellRenderer() override;

    void SetData(int index, void* item) override;

    void OnClickKick(engine::Ref* sender);
    void ConfirmedKick(engine::Ref* sender);
    void OnClickVisit(engine::Ref* sender);
    // The head info of the shown player arrived (data: PHIData).
    void OnPhileOk(engine::Node* node, void* data);

    int GetPlayerId() const { return m_iPlayerId; }
    MyButton* GetActionButton() const { return m_pActionButton; }
    MyButton* GetVisitButton() const { return m_pVisitButton; }
    MyLabelTTF* GetNameLabel() const { return m_pNameLabel; }

private:
    // Withdraws the head-info callback of the player shown before.
    void DropHead();
    int m_iHeadId = 0;
    int m_iPlayerId = 0;
    AvatarLoader* m_pAvatar = nullptr;
    MyButton* m_pVisitButton = nullptr;
    MyButton* m_pActionButton = nullptr;
    MyLabelTTF* m_pNameLabel = nullptr;
    void* m_pItem = nullptr;
    engine::Node* m_pContainer = nullptr;
};
