#pragma once
// WayPointCellRenderer: one saved route of the saved-route screen: its
// title "自动路线%d", first and last station and the buttons of what can be
// done with it ("保存\n路线", "手动\n发车", "自动\n发车", or "挂机\n发车"
// while an idle run is being prepared).
#include "zel/control/ICellRenderer.h"

class MyButton;
class WayPointData;
class WayPointPanel;

class WayPointCellRenderer : public ICellRenderer {
public:
    static WayPointCellRenderer* create(WayPointPanel* panel) {
        return engine::createObject<WayPointCellRenderer>(panel);
    }
    using ICellRenderer::init;
    bool init(WayPointPanel* panel);
    void SetData(int index, void* item) override;

    void OnClickSave(engine::Ref* sender);
    void OnClickNormal(engine::Ref* sender);
    void OnClickAuto(engine::Ref* sender);
    void OnClickGj(engine::Ref* sender);

    int GetRouteId() const;

private:
    WayPointPanel* m_pPanel = nullptr;
    WayPointData* m_pRoute = nullptr;
};
