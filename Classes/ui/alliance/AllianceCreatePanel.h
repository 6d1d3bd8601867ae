#pragma once
// AllianceCreatePanel: the creation form: name, description, the size of
// the new alliance (ten radios, 10 to 100 members) and its fees.
#include "ui/common/FlyListPanel.h"

class MyInput;
class MyLabelTTF;
class TabGroup;

class AllianceCreatePanel : public FlyListPanel {
public:
    static AllianceCreatePanel* create();
    AllianceCreatePanel() = default;
    ~AllianceCreatePanel() override;

    bool init() override;
    void update(float dt) override { (void)dt; }
    void onEnter() override;

    void OnShow() { FlyShow(); }
    void OnHide() { FlyHide(); }
    // The two fee labels of the chosen size.
    void Refresh() override;

    // A size radio of the group: a two-state toggle of
    // "lianmengcyanniu_up.png" and "lianmengcyanniu_down.png" with the
    // caption in FN_HAIBAO 22 black on both, at (x, y); its index in the
    // group is its tag.
    static int NewAlRadio(TabGroup* radios, int tag, const char* caption, float x, float y);
    // The ten radios "10成员" .. "100成员" in two rows of five from (x, y),
    // dx apart in a row and dy between the rows.
    static TabGroup* NewAlRadios(float x, float y, float dx, float dy);

    void OnClickClose(engine::Ref* sender);
    void OnClickARadio(int tag);
    void OnClickCreate(engine::Ref* sender);
    void ConfirmedCreate(engine::Ref* sender);

    int GetMemberCount() const { return m_iMemberCount; }
    MyInput* GetNameInput() const { return m_pNameInput; }
    MyInput* GetDescInput() const { return m_pDescInput; }
    TabGroup* GetRadios() const { return m_pRadios; }

private:
    MyInput* m_pNameInput = nullptr;
    MyInput* m_pDescInput = nullptr;
    int m_iMemberCount = 10;
    MyLabelTTF* m_pCreateFeeLabel = nullptr;
    MyLabelTTF* m_pMonthlyFeeLabel = nullptr;
    TabGroup* m_pRadios = nullptr;
};
