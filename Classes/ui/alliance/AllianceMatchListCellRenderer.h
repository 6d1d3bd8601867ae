#pragma once
// AllianceMatchListCellRenderer: one knock-out pairing on its card: the
// round, both alliances with their leaders' heads (an empty place for a
// side without an alliance) and the result from both sides.
#include "zel/control/ICellRenderer.h"

class AvatarLoader;
class MyLabelTTF;

class AllianceMatchListCellRenderer : public ICellRenderer {
public:
    static AllianceMatchListCellRenderer* create() { return engine::createObject<AllianceMatchListCellRenderer>(); }
    ~AllianceMatchListCellRenderer() override;
    void SetData(int index, void* item) override;
    void OptPhileLeft(int leader);
    void OptPhileRight(int leader);
    void OnPhileOpLeft(engine::Node* node, void* data);
    void OnPhileOpRight(engine::Node* node, void* data);

    // The centre, left and right texts of a result (from the left side).
    struct ResultTexts_t {
        const char* centre;
        const char* left;
        const char* right;
    };
    static ResultTexts_t ResultOf(int result);

    AvatarLoader* GetLeftAvatar() const { return m_pLeftAvatar; }
    AvatarLoader* GetRightAvatar() const { return m_pRightAvatar; }
    int GetLeftLeader() const { return m_iLeftLeader; }
    int GetRightLeader() const { return m_iRightLeader; }

private:
    void DropHeads();
    AvatarLoader* m_pLeftAvatar = nullptr;
    AvatarLoader* m_pRightAvatar = nullptr;
    MyLabelTTF* m_pLeftName = nullptr;
    MyLabelTTF* m_pRightName = nullptr;
    int m_iLeftLeader = 0;
    int m_iRightLeader = 0;
};
