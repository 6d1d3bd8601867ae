#pragma once
// FightGroupShopListUI: the fight teams' honour shop ("荣誉商店"), a layer
// shown in the shop tab of the own team's window and of the ranking window.
// Its cards sell trains for the player's personal team points; the bought
// counts and the points live in the fight-team model.
#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;
struct StaticTrainBean;

class FightGroupShopListUI : public engine::Layer, public ICellCreator {
public:
    static FightGroupShopListUI* create();
    FightGroupShopListUI() = default;
    ~FightGroupShopListUI() override = default;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // Every shop row to the list (keepPage: stay on the current page while
    // it exists), the player's points and the team's grade.
    void RefreshData(bool keepPage);
    // "%d/%d" of the current and the total page.
    void RrefreshPage();
    MyPageList* getList() const { return m_pList; }

    void OnClickLeftArrow(engine::Ref* sender);
    void OnClickRightAraow(engine::Ref* sender);
    // Any touch of the shop's menu hides the host windows' property pop-ups.
    void OnClickMenu(engine::Ref* sender);
    // A card's tap: the train's properties beside the card (x, y relative
    // to the list's centre) in whichever host window exists.
    static void ShowTrainPropInfo(StaticTrainBean* train, float x, float y);

    MyLabelTTF* GetPageLabel() const { return pageLabel; }
    MyLabelTTF* GetScoreLabel() const { return myScoreLabel; }
    MyLabelTTF* GetGradeLabel() const { return gradeLabel; }
    MyButton* GetLeftArrow() const { return m_pLeft; }
    MyButton* GetRightArrow() const { return m_pRight; }

private:
    void Build();

    MyPageList* m_pList = nullptr;
    MyMenu* m_pMenu = nullptr;
    MyButton* m_pLeft = nullptr;
    MyButton* m_pRight = nullptr;
    MyLabelTTF* pageLabel = nullptr;
    MyLabelTTF* myScoreLabel = nullptr;
    MyLabelTTF* gradeLabel = nullptr;
};
