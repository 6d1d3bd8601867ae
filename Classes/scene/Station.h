#pragma once
// Station: the marker of one city station on the map of China. Its button
// lives in the map's shared station menu; the marker itself carries the
// train badge, the transit counter, the upgrade countdown, the destination
// arrows, the name plate and the owner's head.
#include <cstdint>
#include <string>

#include "scene/Node.h"
#include "zel/control/TimeShowText.h"

namespace engine {
class LabelBMFont;
class Sprite;
}
class AvatarLoader;
class MyButton;
class MyLabelTTF;
struct StaticStationBean;

class Station : public engine::Node {
public:
    // A marker for the row (not owned; the static tables outlive the map).
    static Station* create(StaticStationBean* row);
    explicit Station(StaticStationBean* row);
    ~Station() override;

    void onEnter() override;
    void update(float dt) override;

    // The button, made on the first call.
    MyButton* GetMyBtn();
    void OnClickBtn(engine::Ref* sender);
    void OnLongPushBtn(engine::Ref* sender) { (void)sender; }

    // Owned look with the active flag on; grey look, flag off, no badge.
    void DrawActive();
    void DrawDisable();
    // The look only.
    void OnlyDrawActive();
    void OnlyDrawDisable();

    void SetTrainNum(int count);
    void SetStationTransit(int current, int maximum);

    // Upgrade countdown on / off.
    void DrawUpdate();
    void EndUpdate();

    bool GetUpgrading() const { return m_bUpgrading; }
    void SetUpgrading(bool on) { m_bUpgrading = on; }
    bool GetIsActive() const { return m_bActive; }
    StaticStationBean* GetStationBean() const { return m_pRow; }

    // kind 1 or more: destination arrow; below 1: unreachable arrow.
    void ShowArrow(int kind);
    void HideArrow();
    void SignAlliance();
    void ShowHead(int playerId, const char* name);

    void SetInView(bool inView);
    bool GetInView() const { return m_bInView; }
    void SetShowProvinceCity(bool on);
    bool GetShowProvinceCity() const { return m_bProvince; }
    void SetToScale(float scale);

    // ---- readers ---------------------------------------------------------
    MyButton* GetBtnIfMade() const { return m_pBtn; }
    const std::string& GetSkinUp() const { return m_sSkinUp; }
    const std::string& GetSkinDown() const { return m_sSkinDown; }
    // The frame the button shows now (owned skin, grey skin or empty).
    const std::string& GetShownSkin() const { return m_sShownSkin; }
    engine::Sprite* GetBadge() const { return m_pBadge; }
    MyLabelTTF* GetBadgeLabel() const { return m_pBadgeLabel; }
    MyLabelTTF* GetTransitLabel() const { return m_pTransitLabel; }
    MyLabelTTF* GetUpgradeLabel() const { return m_pUpgradeLabel; }
    int64_t GetUpgradeDeadline() const { return m_iUpgradeDeadline; }
    engine::Node* GetArrow(bool destination) const { return destination ? m_pArrowDest : m_pArrowUnreach; }
    bool HasNamePlate() const { return m_pNamePlate != nullptr; }
    int GetHeadPlayerId() const { return m_iHeadPlayer; }
    AvatarLoader* GetHeadAvatar() const { return m_pHead; }
    MyLabelTTF* GetHeadLabel() const { return m_pHeadName; }

private:
    // Head info of the shown owner.
    void ForgetHeadInfo();
    void onPhileOK(engine::Node* node, void* data);
    void ChooseSkins();
    void ShowNameAndPopu();
    // Sets both button images to the frames (missing frames give the
    // engine's placeholder; empty names leave the button as it is).
    void SetBtnImages(const std::string& normal, const std::string& pressed);
    // The grey copy of a skin, kept in the sprite-frame cache.
    static std::string GreySkin(const std::string& skin);
    int BadgeNumber() const;

    StaticStationBean* m_pRow = nullptr;
    std::string m_sSkinUp;
    std::string m_sSkinDown;
    std::string m_sShownSkin;
    bool m_bSkinsChosen = false;
    MyButton* m_pBtn = nullptr;  // one reference held
    bool m_bActive = false;
    bool m_bUpgrading = false;
    bool m_bInView = false;
    bool m_bProvince = false;
    float m_fScale = 1.f;

    engine::Sprite* m_pBadge = nullptr;
    MyLabelTTF* m_pBadgeLabel = nullptr;
    MyLabelTTF* m_pTransitLabel = nullptr;
    MyLabelTTF* m_pUpgradeLabel = nullptr;
    engine::Sprite* m_pUpgradeAni = nullptr;
    TimeShowText m_countdown;
    int64_t m_iUpgradeDeadline = 0;
    engine::Node* m_pArrowDest = nullptr;
    engine::Node* m_pArrowUnreach = nullptr;
    engine::Node* m_pAlliance = nullptr;
    engine::Node* m_pNamePlate = nullptr;
    AvatarLoader* m_pHead = nullptr;
    MyLabelTTF* m_pHeadName = nullptr;
    int m_iHeadPlayer = -1;
    bool m_bHeadAsked = false;
};
