/*
 * Holds the view state of the panel beside its widgets. curDctype selects the task, the shown
 * fields remember which texts are on screen, and the teammate ids record which callbacks are
 * registered. Widget pointers stay null until Build has run, on the first entry or the first
 * refresh, so the getters can return null before that.
 */
#pragma once
// DailyCityPanel: the daily city challenge ("天天快报"): the home and the
// abroad task with their cities, the player's progress, the team's points
// and award stages, and the two teammates.
#include <cstdint>

#include "zel/control/FlyPanel.h"

namespace engine {
class Sprite;
}
class AvatarLoader;
class MyButton;
class MyLabelTTF;
class TabGroup;

class DailyCityPanel : public FlyPanel {
public:
    static const int kStamps = 5;
    // The distance the fill travels from empty to full; it should match the width of the progress
    // picture.
    static constexpr float kBarWidth = 300.f;

    static DailyCityPanel* create();
    DailyCityPanel() = default;
    ~DailyCityPanel() override;
    bool init() override;
    void onEnter() override;

    void onShow();
    void onHide();
    // Rewrites everything for the selected task, building the panel first if needed.
    void refresh();
    // The part of refresh that covers the stamps and the claim button.
    void freshAwardState();
    int8_t getCurDctype() const { return curDctype; }
    // p = c x 100 / t, truncated; 0 without a last threshold above 0.
    static int ProgressPercent(int count, int kind);

    void OnSelect1(engine::Ref* sender);
    void OnSelect2(engine::Ref* sender);
    void onClickGet(engine::Ref* sender);
    void onClickInvite(engine::Ref* sender);
    void onClickRule(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    void OnPhileOk(engine::Node* node, void* data);

    TabGroup* GetTabs() const { return m_pTabs; }
    MyLabelTTF* GetTaskLabel() const { return taskLabel; }
    MyLabelTTF* GetCityLabel() const { return cityLabel; }
    MyLabelTTF* GetProgressLabel() const { return progressLabel; }
    MyLabelTTF* GetTeamScoreLabel() const { return teamScoreLabel; }
    engine::Sprite* GetProgressBar() const { return progressBar; }
    // Takes the stage number, 1 to 5, not the array index: GetStamp(1) is awardStamps[0]. Other
    // numbers give null.
    engine::Sprite* GetStamp(int i) const { return i >= 1 && i <= kStamps ? awardStamps[i - 1] : nullptr; }
    MyButton* GetClaimButton() const { return claimButton; }
    // Slots are 0 and 1; 0 is returned for an empty slot and for any other slot number.
    int GetTeammateId(int slot) const { return slot == 0 ? teammateId1 : slot == 1 ? teammateId2 : 0; }
    AvatarLoader* GetTeammateAvatar(int slot) const { return slot >= 0 && slot < 2 ? m_aMates[slot] : nullptr; }
    MyLabelTTF* GetTeammateAlias(int slot) const { return slot >= 0 && slot < 2 ? m_aMateAlias[slot] : nullptr; }
    MyLabelTTF* GetTeammateProgress(int slot) const { return slot >= 0 && slot < 2 ? m_aMateProgress[slot] : nullptr; }

private:
    void Build();
    void OnTab(int index);
    void SetTeammate(int slot, int playerId);

    // The selected task kind, sent along with award requests and read by the invite panel.
    int8_t curDctype = 1;
    // What the task and city texts were last written for; refresh compares against these three. 0
    // means not written yet.
    int8_t shownKind = 0;
    uint16_t shownStationA = 0;
    uint16_t shownStationB = 0;
    // Above 0 only while a callback for that player is registered; change them through
    // SetTeammate.
    int teammateId1 = 0;
    int teammateId2 = 0;
    // Also the mark that Build has run.
    TabGroup* m_pTabs = nullptr;
    engine::Sprite* homePicture = nullptr;
    engine::Sprite* abroadPicture = nullptr;
    MyLabelTTF* taskLabel = nullptr;
    MyLabelTTF* cityLabel = nullptr;
    engine::Sprite* progressBar = nullptr;
    MyLabelTTF* progressLabel = nullptr;
    MyLabelTTF* teamScoreLabel = nullptr;
    AvatarLoader* m_aMates[2] = {nullptr, nullptr};
    MyLabelTTF* m_aMateAlias[2] = {nullptr, nullptr};
    MyLabelTTF* m_aMateProgress[2] = {nullptr, nullptr};
    MyButton* claimButton = nullptr;
    engine::Sprite* awardStamps[kStamps] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};
