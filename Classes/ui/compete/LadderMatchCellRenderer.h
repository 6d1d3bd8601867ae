#pragma once
// LadderMatchCellRenderer: one round of this week's ladder log, the own
// company on the left and the opponent on the right, with the result of a
// finished round.
#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyLabelTTF;

// One round as the log shows it (a copy: the player's log may be replaced
// while a page shows).
struct LadderLogRow_t {
    int ownId = 0;
    double ownIncome = 0;
    int oppId = 0;
    double oppIncome = 0;
    int roundId = 0;
};

class LadderMatchCellRenderer : public ICellRenderer {
public:
    static LadderMatchCellRenderer* create();
    LadderMatchCellRenderer() = default;
    ~LadderMatchCellRenderer() override;
    void SetData(int index, void* item) override;
    void OnPhileOk(engine::Node* node, void* data);

    const LadderLogRow_t* GetLogEntry() const { return logEntry; }
    AvatarLoader* GetAvatar() const { return avatar; }
    AvatarLoader* GetOppAvatar() const { return oppAvatar; }
    MyLabelTTF* GetResultLabel() const { return m_pResult; }
    MyLabelTTF* GetOppIncomeLabel() const { return m_pOppIncome; }
    MyLabelTTF* GetNote() const { return m_pNote; }

private:
    void Head(AvatarLoader* who, int playerId);

    const LadderLogRow_t* logEntry = nullptr;
    AvatarLoader* avatar = nullptr;
    AvatarLoader* oppAvatar = nullptr;
    MyLabelTTF* m_pResult = nullptr;
    MyLabelTTF* m_pOppIncome = nullptr;
    MyLabelTTF* m_pNote = nullptr;
    int ownId = 0;
    int oppId = 0;
    bool m_bAsked = false;  // a head was asked from the cache
};
