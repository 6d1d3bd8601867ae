#pragma once
// FightGroupRoundCellRenderer: this round's fight-team match, the own team
// on the left and the opponent on the right, with the members' figures.
#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class CGFightGroupOppRes;
class MyLabelTTF;

class FightGroupRoundCellRenderer : public ICellRenderer {
public:
    static const int kSlots = 6;  // own 1-3, opponent 1-3

    static FightGroupRoundCellRenderer* create();
    FightGroupRoundCellRenderer() = default;
    ~FightGroupRoundCellRenderer() override;
    void SetData(int index, void* item) override;
    void OnPhileOk(engine::Node* node, void* data);

    int GetSlotId(int slot) const { return slot >= 0 && slot < kSlots ? m_aIds[slot] : 0; }
    MyLabelTTF* GetResultLabel() const { return m_pResult; }
    engine::Node* GetLeadBadge() const { return m_pLead; }

private:
    void Side(const CGFightGroupOppRes& res, bool own, int firstSlot);
    void Ask(int slot, int playerId);

    int m_aIds[kSlots] = {0, 0, 0, 0, 0, 0};
    AvatarLoader* m_aAvatars[kSlots] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    MyLabelTTF* m_pResult = nullptr;
    engine::Node* m_pLead = nullptr;
};
