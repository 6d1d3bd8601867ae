#pragma once
// Boss: the marker of a province's boss on the map of China; the player
// challenges it to open the province's stations.
#include <cstdint>

#include "scene/Node.h"

class MyButton;
class MyLabelTTF;
class MyMenu;
struct StaticProvinceNearBean;

class Boss : public engine::Node {
public:
    static Boss* create();
    bool init() override;

    // Builds the picture, the challenge button and the two labels.
    void SetBossData(StaticProvinceNearBean* row);
    StaticProvinceNearBean* GetStaticeProvinceNearBean() const { return m_pRow; }
    // The progress of the boss quest in progress, "value/target".
    void SetProgress(int64_t value);
    // true shows the challenge button, false hides it.
    void HideChallengeBtn(bool show);
    void SetToScale(float scale) { (void)scale; }

    void OnClickChallenge(engine::Ref* sender);
    void DoChallenge(engine::Ref* sender);
    void DoCancel(engine::Ref* sender);

    MyButton* GetChallengeBtn() const { return m_pBtn; }
    MyLabelTTF* GetProgressLabel() const { return m_pProgress; }
    MyLabelTTF* GetNameLabel() const { return m_pName; }

private:
    StaticProvinceNearBean* m_pRow = nullptr;
    MyMenu* m_pMenu = nullptr;
    MyButton* m_pBtn = nullptr;
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_pProgress = nullptr;
};
