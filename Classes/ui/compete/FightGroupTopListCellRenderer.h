#pragma once
// FightGroupTopListCellRenderer: one team of the fight-team ranking: its
// rank, grade, score, team name, business figure and the three members'
// heads. The hall of fame's cell draws the same card.
#include <string>

#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyLabelTTF;

class FightGroupTopListCellRenderer : public ICellRenderer {
public:
    static const int kSlots = 3;

    static FightGroupTopListCellRenderer* create();
    FightGroupTopListCellRenderer() = default;
    ~FightGroupTopListCellRenderer() override;
    // item: a CGFightGroupElement, or null.
    void SetData(int index, void* item) override;
    void OnPhileOk(engine::Node* node, void* data);

    int GetSlotId(int slot) const { return slot >= 0 && slot < kSlots ? m_aIds[slot] : 0; }
    AvatarLoader* GetAvatar(int slot) const { return slot >= 0 && slot < kSlots ? m_aAvatars[slot] : nullptr; }
    MyLabelTTF* GetLeftLabel() const { return m_pLeft; }

protected:
    // The card with the left text, the team's figures and its members.
    void Draw(const std::string& left, int score, const std::string& name, double numAll, const int ids[kSlots]);
    void Clear();

private:
    void Ask(int slot, int playerId);

    int m_aIds[kSlots] = {0, 0, 0};
    AvatarLoader* m_aAvatars[kSlots] = {nullptr, nullptr, nullptr};
    MyLabelTTF* m_pLeft = nullptr;
};
