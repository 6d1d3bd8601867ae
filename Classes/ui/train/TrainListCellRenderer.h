#pragma once
// One card of the train garage list (268 x 132): a train of either garage,
// a free slot, the slot for sale, or a blank filler of a short last page.
#include "zel/control/ICellRenderer.h"
#include "zel/control/TimeShowText.h"

class CaptainData;
class TrainData;
class TrainListUI;

class TrainListCellRenderer : public ICellRenderer {
public:
    static TrainListCellRenderer* create(TrainListUI* list) {
        return engine::createObject<TrainListCellRenderer>(list);
    }
    using ICellRenderer::init;
    bool init(TrainListUI* list);
    void onEnter() override;
    void update(float dt) override;
    void SetData(int index, void* item) override;

    void OnClickThis(engine::Ref* sender);
    void OnClickCaptain(engine::Ref* sender);
    void OnClickChangePlace(engine::Ref* sender);
    void DoChangePlace(engine::Ref* box);
    void OnClickInfo(engine::Ref* sender);
    void OnClickGjStart(engine::Ref* sender);
    void DoBuyGarage(engine::Ref* box);

    int GetFlag() const { return flag; }
    TrainData* GetTrain() const { return train; }

private:
    void BuildTrain();
    void BuildPlaceholder();

    TrainListUI* m_pList = nullptr;
    TrainData* train = nullptr;
    CaptainData* captain = nullptr;
    int flag = 0;
    TimeShowText arrivalCountdown;
    bool m_bCounting = false;
};
