#pragma once
// LadderMatchCurRoundPanel: today's ladder match ("今日赛况"): both sides'
// win, loss and draw counts, today's profits and heads, the week's dates
// and the round score. Made once at start-up, hidden and shown.
#include <vector>

#include "zel/control/FlyPanel.h"

class AvatarLoader;
class MyLabelTTF;

class LadderMatchCurRoundPanel : public FlyPanel {
public:
    static LadderMatchCurRoundPanel* create();
    LadderMatchCurRoundPanel() = default;
    ~LadderMatchCurRoundPanel() override;
    bool init() override;
    void onEnter() override;

    void OnShow();
    void OnHide();
    void Refresh();
    // Loads a head: the own one, the robot's, or asks the head-info cache.
    void OptPhile(int playerId);
    void OnPhileOk(engine::Node* node, void* data);
    void OnClickClose(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);

    MyLabelTTF* GetLabel(int which) const;  // see Labels
    enum Labels {
        kOwnWin, kOwnLose, kOwnDraw, kOppWin, kOppLose, kOppDraw, kOwnProfit, kOppProfit, kRoundScore, kRoundDates,
        kOwnName, kOppName, kLabelCount
    };
    AvatarLoader* GetAvatar() const { return avatar; }
    AvatarLoader* GetOppAvatar() const { return oppAvatar; }
    const std::vector<int>& GetRequestedHeadIds() const { return requestedHeadIds; }
    int GetShownOpponent() const { return m_iShownOpp; }

private:
    void Build();
    void WithdrawHeads();

    MyLabelTTF* roundDatesLabel = nullptr;
    MyLabelTTF* roundScoreLabel = nullptr;
    MyLabelTTF* promotionScoreLabel = nullptr;
    MyLabelTTF* ownWinLabel = nullptr;
    MyLabelTTF* ownLoseLabel = nullptr;
    MyLabelTTF* ownDrawLabel = nullptr;
    MyLabelTTF* oppWinLabel = nullptr;
    MyLabelTTF* oppLoseLabel = nullptr;
    MyLabelTTF* oppDrawLabel = nullptr;
    MyLabelTTF* ownProfitLabel = nullptr;
    MyLabelTTF* oppProfitLabel = nullptr;
    MyLabelTTF* ownNameLabel = nullptr;
    MyLabelTTF* oppNameLabel = nullptr;
    AvatarLoader* avatar = nullptr;
    AvatarLoader* oppAvatar = nullptr;
    std::vector<int> requestedHeadIds;
    // The opponent whose head shows (0 none yet).
    int m_iShownOpp = 0;
};
