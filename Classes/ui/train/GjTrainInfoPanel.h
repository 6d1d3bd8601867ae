#pragma once
// GjTrainInfoPanel: "机车信息" of one train of the idle-run garage: its
// idle-run route, remaining idle time, station, name, driver, levels, the
// departures its power and a day allow, and the automatic-recharge switch.
#include <cstdint>

#include "scene/Layer.h"

class MyLabelTTF;
class TabGroup;

class GjTrainInfoPanel : public engine::Layer {
public:
    static GjTrainInfoPanel* create() { return engine::createObject<GjTrainInfoPanel>(); }
    GjTrainInfoPanel() = default;
    ~GjTrainInfoPanel() override = default;
    bool init() override;
    void onEnter() override;

    void OnShow(short trainBagId);
    // Re-reads the train; asks for the saved routes first when they are
    // not loaded.
    void Fresh();
    // Box 0 "不自动充电", 1 "自动充电".
    void OnRecharge(int box);
    void OnClickClose(engine::Ref* sender);

    int GetTrainId() const { return m_iTrainId; }
    TabGroup* GetBoxes() const { return m_pBoxes; }
    MyLabelTTF* GetRouteLabel() const { return m_pRoute; }
    MyLabelTTF* GetTripsLabel() const { return m_pTrips; }
    MyLabelTTF* GetTripsRechargeLabel() const { return m_pTripsRecharge; }
    MyLabelTTF* GetIdleLeftLabel() const { return m_pIdleLeft; }

private:
    void Build();

    bool m_bBuilt = false;
    int m_iTrainId = -1;
    TabGroup* m_pBoxes = nullptr;
    MyLabelTTF* m_pRoute = nullptr;
    MyLabelTTF* m_pIdleLeft = nullptr;
    MyLabelTTF* m_pStation = nullptr;
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_pCaptain = nullptr;
    MyLabelTTF* m_pGroup = nullptr;
    MyLabelTTF* m_pCarriage = nullptr;
    MyLabelTTF* m_pTrips = nullptr;
    MyLabelTTF* m_pTripsRecharge = nullptr;
};
