#pragma once
// TrainGaragePartAndTrainCellRenderer: a card of the warehouse: a held part
// ("甩卖"), a stored train ("启用", "转成材料") or a train material
// ("启用", "出售"). A tap on the card shows the train's properties or, when
// the depot picks a deputy, picks the stored train. The card keeps ids, not
// the models: a train, part or material gone meanwhile is left alone.
#include "zel/control/ICellRenderer.h"

class MyButton;
class PartData;
class TrainData;
class CGTrainMaterialListElement;

class TrainGaragePartAndTrainCellRenderer : public ICellRenderer {
public:
    static TrainGaragePartAndTrainCellRenderer* create();
    TrainGaragePartAndTrainCellRenderer() = default;
    ~TrainGaragePartAndTrainCellRenderer() override = default;

    void SetData(int index, void* item) override;

    void OnClickThis(engine::Ref* sender);
    void OnActive(engine::Ref* sender);
    void DoActive(engine::Ref* sender);
    void DoActive0(engine::Ref* sender);
    void OnClickToMaterial(engine::Ref* sender);
    void DoToMaterial0(engine::Ref* sender);
    void DoToMaterial1(engine::Ref* sender);
    void OnSold(engine::Ref* sender);
    void DoSold0(engine::Ref* sender);
    void DoSold(engine::Ref* sender);
    void DoSellMaterial0(engine::Ref* sender);
    void DoSellMaterial(engine::Ref* sender);

    int GetFlag() const { return m_iFlag; }
    int GetTrainId() const { return m_iTrainId; }
    int GetTrainTypeId() const { return m_iTrainTypeId; }
    int GetPrice() const { return m_iPrice; }
    MyButton* GetActiveButton() const { return m_pActive; }
    MyButton* GetSecondButton() const { return m_pSecond; }

private:
    // The models behind the card now; null when gone.
    TrainData* Train() const;
    PartData* Part() const;
    const CGTrainMaterialListElement* Material() const;
    void DrawTrain(TrainData* train);
    void DrawMaterial(const CGTrainMaterialListElement* material);
    void DrawPart(PartData* part);

    int m_iFlag = -1;
    int m_iTrainId = -1;
    int m_iPartInBagId = -1;
    int m_iTrainTypeId = -1;
    int m_iPrice = -1;
    MyButton* m_pActive = nullptr;
    MyButton* m_pSecond = nullptr;
};
