#pragma once
// WayPointPanel: the saved routes "发车选择", two to a page. For each route
// the player saves the train's planned route under its number, starts the
// train on it by hand or by its driver, or, while an idle run is being
// prepared, starts the idle-run train on it. Each refresh also works out
// one usable route for the HUD's quick-start button.
#include "data/ModelRef.h"
#include "data/WayPointData.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class MyLabelTTF;
class MyPageList;
class PageBar;
class TrainData;

class WayPointPanel : public FlyPanel, public ICellCreator {
public:
    static WayPointPanel* create() { return engine::createObject<WayPointPanel>(); }
    WayPointPanel() = default;
    ~WayPointPanel() override;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // Rebuilds the list and the HUD value; asks for the saved routes first
    // when they are not loaded.
    void Fresh(bool resetPage);
    void onShow();
    void onHide();

    // route id x 10 + 1 when the driver can depart on its own, + 0 by
    // hand; 0 when no route can be driven now.
    int GetCanUseWpType() const { return m_iUsableRoute; }
    // Tests of the HUD set the value without routes.
    void SetCanUseWpType(int value) { m_iUsableRoute = value; }
    bool GetCanAuto() const { return m_bCanAuto; }
    bool IsIdleMode() const { return m_bIdleMode; }
    int GetChosenRoute() const { return m_iChosenRoute; }

    // Whether the train of the last refresh can drive the route now. Asks
    // nothing of the player: no error box while the list is built.
    bool CheckStation(int routeId);

    void OnSave(int routeId);
    void OnNormal(int routeId);
    void onAutoTrainStart(int routeId);
    // The yes of the empty-train warning.
    void DoStartTrain(engine::Ref* sender);

    void OnClickClose(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);

    // The train the screen works for (the idle-run train or the current one).
    TrainData* GetTrain() const;
    MyPageList* GetList() const { return m_pList; }
    PageBar* GetBar() const { return m_pBar; }
    MyLabelTTF* GetStartLabel() const { return m_pStartLabel; }
    MyLabelTTF* GetEndLabel() const { return m_pEndLabel; }

private:
    void Build();

    bool m_bBuilt = false;
    MyLabelTTF* m_pStartLabel = nullptr;
    MyLabelTTF* m_pEndLabel = nullptr;
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
    PageItems<WayPointData> m_rows;
    int m_iChosenRoute = 0;
    int m_iUsableRoute = 0;
    bool m_bCanAuto = false;
    TrainRef m_train;
    bool m_bIdleMode = false;
    // The routes were asked for and have not come yet.
    bool m_bAskedRoutes = false;
};
