#pragma once
// AllianceStationFightTeamCellRenderer: one alliance of the city-contest
// group: name, leader's company number and head, its role ("主联盟" for the
// own alliance, else "援助联盟"), its city scores and, for the main
// alliance's leader, "移除".
#include <string>

#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyButton;

class AllianceStationFightTeamCellRenderer : public ICellRenderer {
public:
    static AllianceStationFightTeamCellRenderer* create() {
        return engine::createObject<AllianceStationFightTeamCellRenderer>();
    }
    ~AllianceStationFightTeamCellRenderer() override;
    void SetData(int index, void* item) override;
    void OnClickKick(engine::Ref* sender);
    void DoKick(engine::Ref* sender);
    void OnPhileOk(engine::Node* node, void* data);

    int GetLeaderId() const { return m_iLeaderId; }
    const std::string& GetRole() const { return m_sRole; }
    MyButton* GetKickButton() const { return m_pKick; }

private:
    int m_iLeaderId = -1;
    int m_iAlliedId = 0;
    std::string m_sAlliedName;
    std::string m_sRole;
    AvatarLoader* m_pAvatar = nullptr;
    MyButton* m_pKick = nullptr;
};
