#pragma once
// SysSetupPanel: the settings card of the player's portrait: avatar, name,
// company number and (when the gate allows it) the account's safe code,
// the sound switch, the lock code panel and the platform logout. Made
// afresh at every opening.
#include "scene/Node.h"

namespace engine {
class MenuItemToggle;
}
class AvatarLoader;
class MyButton;
class MyLabelTTF;

class SysSetupPanel : public engine::Node {
public:
    static SysSetupPanel* create();
    bool init() override;
    void onEnter() override;

    // The avatar (first time) and the company number.
    void Refresh();
    void OnClickClose(engine::Ref* sender);
    // Sound on exactly while the switch shows its first state.
    void OnSouncdSelect(engine::Ref* sender);
    void OnClickOpenLock(engine::Ref* sender);
    void OnClickOpenDiscuz(engine::Ref* sender);

    engine::MenuItemToggle* GetSoundSwitch() const { return m_pSound; }
    MyButton* GetCloseButton() const { return m_pClose; }
    MyButton* GetLockButton() const { return m_pLock; }
    AvatarLoader* GetAvatar() const { return m_pAvatar; }
    MyLabelTTF* GetNameLabel() const { return m_pName; }
    MyLabelTTF* GetNumberLabel() const { return m_pNumber; }
    MyLabelTTF* GetSafeCodeLabel() const { return m_pSafeCode; }

private:
    void Build();

    engine::MenuItemToggle* m_pSound = nullptr;
    AvatarLoader* m_pAvatar = nullptr;
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_pNumber = nullptr;
    MyLabelTTF* m_pSafeCode = nullptr;
    MyButton* m_pClose = nullptr;  // these two for the tests' taps
    MyButton* m_pLock = nullptr;
    bool m_bBuilt = false;
};
