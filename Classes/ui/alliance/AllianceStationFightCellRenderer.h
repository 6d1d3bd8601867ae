#pragma once
// AllianceStationFightCellRenderer: one city of the alliance window's
// city-contest list: its name and the alliance's score, the assisted or
// signed-up badge, and "查看" (the city's rankings), "成员" (the members'
// scores) and, for a leader who may still sign up, "报名".
#include <string>

#include "zel/control/ICellRenderer.h"

class AllianceStationFightSignData;
class MyButton;

class AllianceStationFightCellRenderer : public ICellRenderer {
public:
    static AllianceStationFightCellRenderer* create() {
        return engine::createObject<AllianceStationFightCellRenderer>();
    }
    ~AllianceStationFightCellRenderer() override;
    void SetData(int index, void* item) override;

    void OnClickSee(engine::Ref* sender);
    void OnClickMember(engine::Ref* sender);
    void OnClickJoin(engine::Ref* sender);
    void DoJoin(engine::Ref* sender);

    // The badge of a city: "yiyuanzhu.png", "hasjoined.png" or none ("").
    static const char* BadgeOf(const AllianceStationFightSignData& item, bool selfIsMain);
    // Whether "报名" shows.
    static bool JoinVisible(const AllianceStationFightSignData& item, int signNum, int state, bool leader);

    AllianceStationFightSignData* GetItem() const { return m_pItem; }
    MyButton* GetSeeButton() const { return m_pSee; }
    MyButton* GetMemberButton() const { return m_pMember; }
    MyButton* GetJoinButton() const { return m_pJoin; }
    const std::string& GetBadge() const { return m_sBadge; }

private:
    AllianceStationFightSignData* m_pItem = nullptr;
    MyButton* m_pSee = nullptr;
    MyButton* m_pMember = nullptr;
    MyButton* m_pJoin = nullptr;
    std::string m_sBadge;
};
