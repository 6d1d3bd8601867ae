#pragma once
// MuseumCellRenderer: one card of the museum window: a hall (its stands)
// or an achievement room (its achievement hall), with its picture, its
// name and "进入".
#include "zel/control/ICellRenderer.h"

class MyButton;
class TopListData;

class MuseumCellRenderer : public ICellRenderer {
public:
    static MuseumCellRenderer* create() { return engine::createObject<MuseumCellRenderer>(); }
    MuseumCellRenderer() = default;
    ~MuseumCellRenderer() override = default;

    void SetData(int index, void* item) override;
    void OnClickEnter(engine::Ref* sender);

    TopListData* GetItem() const { return m_pItem; }
    MyButton* GetEnter() const { return m_pEnter; }

private:
    TopListData* m_pItem = nullptr;
    MyButton* m_pEnter = nullptr;
};
