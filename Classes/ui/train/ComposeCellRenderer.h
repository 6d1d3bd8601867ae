#pragma once
// ComposeCellRenderer: one train type's card of the assembly workshop: its
// name, picture and held part counts, "组装" (enabled with every kind held)
// and, for a type that allows it with one or two kinds missing, "补齐" for
// crystals (after the cooldown) or "宝石补齐" inside the gem period.
#include "zel/control/ICellRenderer.h"

class MyButton;
class TrainInstallData;

class ComposeCellRenderer : public ICellRenderer {
public:
    static ComposeCellRenderer* create();
    ComposeCellRenderer() = default;
    ~ComposeCellRenderer() override = default;

    void SetData(int index, void* item) override;

    // The kinds the fill-up would add: 4 less the kinds held, for a type
    // that allows the fill-up (else 0).
    static int MissingKinds(const TrainInstallData* data);

    void OnClickThis(engine::Ref* sender);
    void OnAssemble(engine::Ref* sender);
    void OnClickAddPart(engine::Ref* sender);
    void DoAddPart(engine::Ref* sender);

    TrainInstallData* GetData() const { return m_pData; }
    MyButton* GetAssembleButton() const { return m_pAssemble; }
    MyButton* GetFillButton() const { return m_pFill; }
    MyButton* GetGemFillButton() const { return m_pGemFill; }

private:
    int TypeId() const;
    TrainInstallData* m_pData = nullptr;
    MyButton* m_pAssemble = nullptr;
    MyButton* m_pFill = nullptr;
    MyButton* m_pGemFill = nullptr;
};
