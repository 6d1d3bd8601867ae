#pragma once
// AchieveTrainCellRenderer: one card of the achievement hall: the train's
// name, picture and stars, "成就属性" that opens its stars, and for the
// player's own types the follow button.
#include "zel/control/ICellRenderer.h"

class MyButton;
class TopListData;

class AchieveTrainCellRenderer : public ICellRenderer {
public:
    static AchieveTrainCellRenderer* create();
    AchieveTrainCellRenderer() = default;
    ~AchieveTrainCellRenderer() override = default;

    // item: a TopListData of flag 28 (a static achievement row) or 29 (a
    // friend's CGPlayerAchieveListElement); null: an empty card.
    void SetData(int index, void* item) override;
    void OnClickAttention(engine::Ref* sender);
    void OnClickUpgrade(engine::Ref* sender);

    int GetTrainType() const { return m_iTrainType; }
    int GetLevel() const { return m_iLevel; }
    bool IsFollowed() const { return m_bFollowed; }
    int GetStarCount() const { return m_iStars; }
    MyButton* GetFollowButton() const { return m_pFollow; }
    MyButton* GetUnfollowButton() const { return m_pUnfollow; }

private:
    int m_iTrainType = -1;
    int m_iLevel = 0;
    bool m_bOwn = true;
    bool m_bFollowed = false;
    int m_iStars = 0;
    MyButton* m_pFollow = nullptr;
    MyButton* m_pUnfollow = nullptr;
};
