#pragma once
// AssemblePanel: the assembly workshop "组装车间". Lists, per train type of
// which the player holds parts, the held head, body, engine and blueprint
// counts; assembles complete sets into train materials through the number
// input and fills one or two missing kinds up for crystals or gems, which
// assembles one set at once. Made on every opening from the warehouse and
// removed when closed.
#include <string>

#include "ui/common/FlyListPanel.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyLabelTTF;
class MyPageList;
class PageBar;
class PropPopup;
class ScreenFrame;
class SearchBox;
class TrainInstallData;
struct StaticTrainBean;

class AssemblePanel : public FlyListPanel, public ICellCreator {
public:
    static AssemblePanel* create();
    AssemblePanel() = default;
    ~AssemblePanel() override = default;

    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // The search off, the list rebuilt, then the fly-in.
    void OnShow();
    void OnHide() { FlyHide(); }
    // The list (back on page 1, kept by the search when it is on) and the
    // cooldown line.
    void Fresh();
    void Refresh() override { Fresh(); }
    void FreeCells() override;

    // The properties pop-up beside the card at (x, y) of the list centre.
    void ShowTrainPropInfo(StaticTrainBean* row, float x, float y, TrainInstallData* installData);

    void OnClickClose(engine::Ref* sender);
    void OncClickComposeRule(engine::Ref* sender);
    void OnClickFind();
    // The arrows: the page turned and its label, without a sound.
    void OnPrePage(engine::Ref* sender);
    void OnNextPage(engine::Ref* sender);
    // "%s/%s" of the current and total pages, two digits each.
    void RefreshListPage();
    // Any touch on the screen's menus hides the properties pop-up.
    void OnClickMenu(engine::Ref* menu);

    // "零件补齐时间已冷却", or when the crystal fill-up comes back
    // followed by "重置零件补齐" (the time in China).
    static std::string CooldownText(int64_t now, int64_t fillPartTime);

    MyPageList* GetList() const { return m_pList; }
    PageBar* GetPageBar() const { return m_pBar; }
    SearchBox* GetSearch() const { return m_pSearch; }
    MyLabelTTF* GetCooldownLabel() const { return m_pCooldown; }
    PropPopup* GetPropPopup() const { return m_pProp; }
    MyButton* GetCloseButton() const;

private:
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
    SearchBox* m_pSearch = nullptr;
    MyLabelTTF* m_pCooldown = nullptr;
    PropPopup* m_pProp = nullptr;
    ScreenFrame* m_pFrame = nullptr;
};
