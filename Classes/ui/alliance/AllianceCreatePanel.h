#pragma once
// AllianceCreatePanel: the creation form: name, description, the size of
// the new alliance (ten radios, 10 to 100 members) and its fees.
#include "zel/control/FlyPanel.h"

namespace engine {
class MenuItemToggle;
}
class MyInput;
class MyLabelTTF;
class MyMenu;

class AllianceCreatePanel : public FlyPanel {
public:
    static AllianceCreatePanel* create();
    AllianceCreatePanel() = default;
    ~AllianceCreatePanel() override;

    bool init() override;
    void update(float dt) override { (void)dt; }
    void onEnter() override;

    void OnShow();
    void OnHide();
    void Refresh();

    // A size radio: a two-state toggle of "lianmengcyanniu_up.png" and
    // "lianmengcyanniu_down.png", the caption in FN_HAIBAO 22 black on both,
    // tagged, at (x, y), calling handler on target.
    static engine::MenuItemToggle* NewAlRadio(int tag, const char* caption, float x, float y, engine::Ref* target,
                                              engine::MenuHandler handler);

    void OnClickClose(engine::Ref* sender);
    void OnClickARadio(engine::Ref* sender);
    void OnClickCreate(engine::Ref* sender);
    void ConfirmedCreate(engine::Ref* sender);

    int GetMemberCount() const { return m_iMemberCount; }
    MyInput* GetNameInput() const { return m_pNameInput; }
    MyInput* GetDescInput() const { return m_pDescInput; }
    engine::MenuItemToggle* GetRadio(int tag) const;

private:
    MyInput* m_pNameInput = nullptr;
    MyInput* m_pDescInput = nullptr;
    int m_iMemberCount = 10;
    MyLabelTTF* m_pCreateFeeLabel = nullptr;
    MyLabelTTF* m_pMonthlyFeeLabel = nullptr;
    MyMenu* m_pRadioMenu = nullptr;
};
