#pragma once
// AllianceApplicanCellRenderer: one applicant card: running number, name,
// ladder class and level, the head over a garage button, and "处理", which
// approves or refuses the application.
#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyButton;
class MyLabelTTF;

class AllianceApplicanCellRenderer : public ICellRenderer {
public:
    static AllianceApplicanCellRenderer* create();
    AllianceApplicanCellRenderer() = default;
    ~AllianceApplicanCellRenderer() override;

    void SetData(int index, void* item) override;

    void OnClickDeal(engine::Ref* sender);
    void OnClickApprove(engine::Ref* sender);
    void OnClickRefuse(engine::Ref* sender);
    void OnClickVisit(engine::Ref* sender);
    // The head info of the shown player arrived (data: PHIData).
    void OnPhileOk(engine::Node* node, void* data);

    int GetPlayerId() const { return m_iPlayerId; }
    MyButton* GetActionButton() const { return m_pActionButton; }
    MyButton* GetVisitButton() const { return m_pVisitButton; }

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
