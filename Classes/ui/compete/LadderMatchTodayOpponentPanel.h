#pragma once
// LadderMatchTodayOpponentPanel: today's ladder opponent ("今日对手"): its
// head and name, win, loss and draw counts, win rate and the badges that
// warn of a strong opponent or a deciding match.
#include "zel/control/FlyPanel.h"

namespace engine {
class Sprite;
}
class AvatarLoader;
class MyLabelTTF;

class LadderMatchTodayOpponentPanel : public FlyPanel {
public:
    static LadderMatchTodayOpponentPanel* create();
    LadderMatchTodayOpponentPanel() = default;
    ~LadderMatchTodayOpponentPanel() override;
    bool init() override;
    void onEnter() override;

    void OnShow();
    void OnHide();
    void Refresh();
    void OnPhileOk(engine::Node* node, void* data);
    void OnClickClose(engine::Ref* sender);

    engine::Sprite* GetDecisiveBadge() const { return decisiveBadge; }
    engine::Sprite* GetKeepClassBadge() const { return keepClassBadge; }
    engine::Sprite* GetDangerBadge() const { return dangerBadge; }
    engine::Sprite* GetStrongBadge() const { return strongBadge; }
    MyLabelTTF* GetWinLabel() const { return winLabel; }
    MyLabelTTF* GetLoseLabel() const { return loseLabel; }
    MyLabelTTF* GetDrawLabel() const { return drawLabel; }
    MyLabelTTF* GetWinRateLabel() const { return winRateLabel; }
    AvatarLoader* GetOppAvatar() const { return oppAvatar; }

private:
    engine::Sprite* decisiveBadge = nullptr;
    engine::Sprite* keepClassBadge = nullptr;
    engine::Sprite* dangerBadge = nullptr;
    engine::Sprite* strongBadge = nullptr;
    MyLabelTTF* winLabel = nullptr;
    MyLabelTTF* loseLabel = nullptr;
    MyLabelTTF* drawLabel = nullptr;
    MyLabelTTF* winRateLabel = nullptr;
    MyLabelTTF* oppNameLabel = nullptr;
    AvatarLoader* oppAvatar = nullptr;
    int m_iHeadId = 0;  // the player whose head was asked (0 none)
};
