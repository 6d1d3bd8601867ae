#pragma once
// QuestListCellRenderer: one quest of the quest screen's lists: a bar that
// selects it, its name and its progress ("%s/%s", "已完成" once complete).
// The selected cell shows its quest's details on the quest screen.
#include "zel/control/ICellRenderer.h"

class CGMissionListElement;
class MyButton;
class MyLabelTTF;

class QuestListCellRenderer : public ICellRenderer {
public:
    static QuestListCellRenderer* create();
    QuestListCellRenderer() = default;
    ~QuestListCellRenderer() override = default;
    bool init() override;

    // item: a CGMissionListElement* (null: an empty cell).
    void SetData(int index, void* item) override;
    void RefreshSelect(int selectedIndex) override;
    void OnClickThis(engine::Ref* sender);

    // "123/1000" by the rule of the cell: the progress truncated, capped at
    // the target, both in Func::formatToE's form.
    static std::string ProgressText(double progress, int64_t target);

    CGMissionListElement* GetMission() const { return m_pMission; }
    MyButton* GetBar() const { return m_pBar; }
    MyLabelTTF* GetProgressLabel() const { return m_pProgress; }

private:
    CGMissionListElement* m_pMission = nullptr;
    MyButton* m_pBar = nullptr;
    MyLabelTTF* m_pProgress = nullptr;
};
