#pragma once
// TrainDetailPanel: the train performance card "火车性能": model, name,
// country, group and carriage levels, power, comfort, seats and the four
// upgradable attributes; upgrades, renaming, the driver, automatic
// recharging, retiring and the way to overload and evolution.
#include <string>

#include "zel/control/FlyPanel.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class MyButton;
class MyInput;
class MyLabelTTF;
class MyMenu;
class TrainData;

class TrainDetailPanel : public FlyPanel {
public:
    static TrainDetailPanel* create() { return engine::createObject<TrainDetailPanel>(); }
    TrainDetailPanel() = default;
    ~TrainDetailPanel() override;
    bool init() override;
    void onEnter() override;
    void FlyOutEndHandler(engine::Node* node) override;

    void OnShow(TrainData* train);
    void OnHide();
    void RefreshData(TrainData* train);
    void SetBattery(int n);
    void refreshAuto();
    TrainData* getCurTrainData() const { return currentTrain; }

    // The price the "改进" box shows: the level's price, rounded up by
    // half on the half-price offer.
    static int UpgradePrice(int price, bool halfPrice);

    void OnClickClose(engine::Ref* sender);
    void OnClickUpgrade(engine::Ref* sender);
    void DoUpgrade(engine::Ref* box);
    void OnClickRename(engine::Ref* sender);
    void OnClickCaptain(engine::Ref* sender);
    void OnClickDismiss(engine::Ref* sender);
    void OnToggleAuto(engine::Ref* sender);
    void OnClickRetire(engine::Ref* sender);
    // "是" of the retire question: the lock code first, then DoRetire.
    void DoRetire0(engine::Ref* box);
    void DoRetire(engine::Ref* box);
    void OnClickChaoZai(engine::Ref* sender);
    void OnClickAchieve(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);

    MyInput* GetRenameInput() const { return renameInput; }
    MyButton* GetRetireButton() const { return retireButton; }
    MyButton* GetChooseButton() const { return chooseCaptainButton; }
    MyButton* GetDismissButton() const { return dismissCaptainButton; }
    MyButton* GetAchieveButton() const { return achieveButton; }
    MyButton* GetUpgradeButton(int kind) const { return m_aUpgrade[kind]; }
    // The check box now shown (ticked or empty) and its state.
    MyButton* GetAutoToggle() const;
    bool IsAutoOn() const { return m_bAuto; }
    MyButton* GetClose() const { return m_pClose; }

private:
    void Build();
    // A white label; anchorX 0 starts it at x, 1 ends it there.
    MyLabelTTF* Label(const char* text, float x, float y, float size, engine::Node* parent = nullptr,
                      float anchorX = 0.5f);
    // The card's train when it is the player's current train too: the
    // requests act on the current train.
    bool ActsOnShownTrain() const;

    TrainData* currentTrain = nullptr;
    MyLabelTTF* countryLabel = nullptr;
    MyLabelTTF* modelLabel = nullptr;
    MyLabelTTF* nameLabel = nullptr;
    MyLabelTTF* groupLabel = nullptr;
    MyLabelTTF* carriageLabel = nullptr;
    MyLabelTTF* powerLabel = nullptr;
    MyLabelTTF* m_aAttr[4][4] = {};
    MyLabelTTF* m_aComfort[2] = {};
    MyLabelTTF* m_aSeat[4] = {};
    MyInput* renameInput = nullptr;
    engine::Node* trainPicture = nullptr;
    engine::Sprite* captainPicture = nullptr;
    engine::Node* m_pDriverCorner = nullptr;
    MyButton* retireButton = nullptr;
    MyButton* chooseCaptainButton = nullptr;
    MyButton* dismissCaptainButton = nullptr;
    MyButton* achieveButton = nullptr;
    MyButton* m_aUpgrade[4] = {};
    MyButton* m_pClose = nullptr;
    MyLabelTTF* batteryLabel = nullptr;
    MyButton* m_pAutoOff = nullptr;
    MyButton* m_pAutoOn = nullptr;
    bool m_bAuto = false;
    int m_iUpgradeKind = 0;
    bool m_bRefreshing = false;
};
