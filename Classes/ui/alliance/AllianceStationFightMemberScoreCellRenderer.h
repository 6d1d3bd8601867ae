#pragma once
// AllianceStationFightMemberScoreCellRenderer: one member's score at a
// city: the company number, the nickname over it once the head arrives,
// the score and "访问" (the member's garage; not on the own row).
#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyButton;
class MyLabelTTF;

class AllianceStationFightMemberScoreCellRenderer : public ICellRenderer {
public:
    static AllianceStationFightMemberScoreCellRenderer* create() {
        return engine::createObject<AllianceStationFightMemberScoreCellRenderer>();
    }
    ~AllianceStationFightMemberScoreCellRenderer() override;
    void SetData(int index, void* item) override;
    void OnClickVisit(engine::Ref* sender);
    void OnPhileOk(engine::Node* node, void* data);

    int GetPlayerId() const { return m_iPlayerId; }
    MyButton* GetVisitButton() const { return m_pVisit; }

private:
    int m_iPlayerId = -1;
    MyLabelTTF* m_pAliasLabel = nullptr;
    AvatarLoader* m_pAvatar = nullptr;
    MyButton* m_pVisit = nullptr;
};
