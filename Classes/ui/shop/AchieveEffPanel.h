#pragma once
// AchieveEffPanel: every bonus the player's achievements earned "成就加成",
// 16 lines a page, filtered by five switches (model bonuses and four
// nationality groups) that keep the player's choice for the rest of the run.
#include <vector>

#include "ui/common/TabToggle.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class CGAchieveEffListElement;
class MyPageList;
class PageBar;

class AchieveEffPanel : public FlyPanel, public ICellCreator {
public:
    // The filter switches, class-wide: 1 on, 0 off.
    static int m_selectXingHao;
    static int m_selectCountry0;
    static int m_selectCountry1;
    static int m_selectCountry2;
    static int m_selectCountry3;
    // All switches back on (a new run).
    static void ResetFilters();
    // Whether a bonus passes the switches now.
    static bool Passes(int effId, int type);

    static AchieveEffPanel* create();
    AchieveEffPanel() = default;
    ~AchieveEffPanel() override;
    bool init() override;
    void onEnter() override;

    void onShow();
    void onHide();
    void Fresh();

    void OnClickXingHao(engine::Ref* sender);
    void OnClickCountry0(engine::Ref* sender);
    void OnClickCountry1(engine::Ref* sender);
    void OnClickCountry2(engine::Ref* sender);
    void OnClickCountry3(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    ICellRenderer* Create() override;

    TabToggle& GetSwitch(int k) { return m_aBoxes[k]; }
    MyPageList* GetList() const { return m_pList; }
    PageBar* GetPageBar() const { return m_pBar; }
    const std::vector<CGAchieveEffListElement*>& GetShown() const { return m_vShown; }

private:
    void Build();
    void OnSwitch(int k, engine::Ref* sender);

    TabToggle m_aBoxes[5];
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
    std::vector<CGAchieveEffListElement*> m_vShown;
};
