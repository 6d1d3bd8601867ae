#pragma once
// LadderMatchMain: the ladder main page. The player's class on the
// ten-class picture (a column of light and the own head), the current
// week's dates and round score, the next round's sign-up, automatic
// sign-up, and the buttons to sign up, to the detail hub, the award
// picture and the class skip. Made once at start-up, hidden and shown.
#include "zel/control/FlyPanel.h"

namespace engine {
class MenuItemToggle;
class Sprite;
}  // namespace engine
class AvatarLoader;
class MyButton;
class MyLabelTTF;

// The head places of the ten classes on "match_bg.png" (index class - 1).
struct LadderHeadPos_t {
    float x;
    float y;
};
extern const LadderHeadPos_t _cpHeadPos[10];

class LadderMatchMain : public FlyPanel {
public:
    static LadderMatchMain* create();
    LadderMatchMain() = default;
    ~LadderMatchMain() override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override { (void)dt; }

    void OnShow();
    void OnHide();
    void Refresh();
    // The server refused the automatic sign-up change: the box shows the
    // old state again.
    void ResetAutoSignState();

    void OnClickClose(engine::Ref* sender);
    void OnSignUp(engine::Ref* sender);
    void OnDetail(engine::Ref* sender);
    void OnAwardShow(engine::Ref* sender);
    void OnClassUpgrade(engine::Ref* sender);
    void OnClickAutoSign(engine::Ref* sender);

    // The place of a class on the picture; classes outside 1..10 take
    // class 1's.
    static const LadderHeadPos_t& HeadPosOf(int matchClass);

    MyLabelTTF* GetRoundDatesLabel() const { return roundDatesLabel; }
    MyLabelTTF* GetNextRoundDateLabel() const { return nextRoundDateLabel; }
    MyLabelTTF* GetSignedUpNextLabel() const { return signedUpNextLabel; }
    MyLabelTTF* GetRoundScoreLabel() const { return roundScoreLabel; }
    engine::Sprite* GetHeadMarker() const { return headMarker; }
    AvatarLoader* GetAvatar() const { return avatar; }
    engine::MenuItemToggle* GetAutoSignToggle() const { return autoSignToggle; }
    MyButton* GetClassUpgradeButton() const { return classUpgradeButton; }

private:
    void Build();

    MyLabelTTF* roundDatesLabel = nullptr;
    MyLabelTTF* nextRoundDateLabel = nullptr;
    MyLabelTTF* signedUpNextLabel = nullptr;
    MyLabelTTF* roundScoreLabel = nullptr;
    MyLabelTTF* promotionScoreLabel = nullptr;
    engine::Sprite* headMarker = nullptr;
    AvatarLoader* avatar = nullptr;
    engine::Sprite* classPicture = nullptr;
    engine::MenuItemToggle* autoSignToggle = nullptr;
    MyButton* classUpgradeButton = nullptr;
};
