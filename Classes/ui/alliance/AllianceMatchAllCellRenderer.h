#pragma once
// AllianceMatchAllCellRenderer: one round of the knock-out league on the
// alliance window's knock-out tab: its date, its name and "查看", which
// opens the round's pairings (round 1's opens round 2's).
#include <string>

#include "zel/control/ICellRenderer.h"

class AllianceMatchDataMgr;
class MyButton;

class AllianceMatchAllCellRenderer : public ICellRenderer {
public:
    static const long long kGameStartMs = 1356044520000LL;
    static const long long kGameCycleMs = 1209600000LL;

    static AllianceMatchAllCellRenderer* create() { return engine::createObject<AllianceMatchAllCellRenderer>(); }
    void SetData(int index, void* item) override;
    void OnClickThSee(engine::Ref* sender);

    // Whether "查看" shows for a round of the league as the data holds it.
    static bool SeeVisible(const AllianceMatchDataMgr& league, int round);
    // The round's date "%Y年%m月%d日" (UTC+8).
    static std::string DateOf(const AllianceMatchDataMgr& league, int round);

    MyButton* GetSeeButton() const { return m_pSeeButton; }
    int GetRound() const { return m_iRound; }

private:
    MyButton* m_pSeeButton = nullptr;
    int m_iRound = 0;
};
