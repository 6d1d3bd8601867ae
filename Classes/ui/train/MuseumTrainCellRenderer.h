#pragma once
// MuseumTrainCellRenderer: one stand of a museum hall: the train type to
// collect and its picture, the progress "%d/%d", and, by the hall's
// progress, the lock, "开槽" (open it for gold or points) or "放入" (put
// one train material in, behind the lock code).
#include <string>

#include "zel/control/ICellRenderer.h"

class MyButton;
class MyLabelTTF;
struct StaticMuseumTraintBean;

class MuseumTrainCellRenderer : public ICellRenderer {
public:
    static MuseumTrainCellRenderer* create() { return engine::createObject<MuseumTrainCellRenderer>(); }
    MuseumTrainCellRenderer() = default;
    ~MuseumTrainCellRenderer() override = default;

    void SetData(int index, void* item) override;

    // What a stand shows for the hall's progress.
    struct State_t {
        bool lock = false;
        bool open = false;  // "开槽"
        bool put = false;   // "放入"
        std::string progress;
    };
    // id: the stand, need: its count, open / cur: the hall's stand that may
    // be opened and its latest stand, num: the trains put into that one.
    static State_t StateOf(int id, int need, int open, int cur, int num);
    // Star level times stand number: the opening costs 10,000,000 gold or
    // 100 points per unit.
    static long long OpenUnits(int id);

    void OnClickOpen(engine::Ref* sender);
    void DoOpenGold(engine::Ref* sender);
    void DoOpenToken(engine::Ref* sender);
    void OnClickPut(engine::Ref* sender);
    // "是" of the put question: the lock code first, then DoPut.
    void DoPut0(engine::Ref* sender);
    void DoPut(engine::Ref* sender);

    StaticMuseumTraintBean* GetStand() const { return m_pStand; }
    MyButton* GetOpenButton() const { return m_pOpen; }
    MyButton* GetPutButton() const { return m_pPut; }
    engine::Node* GetLock() const { return m_pLock; }
    MyLabelTTF* GetProgress() const { return m_pProgress; }

private:
    StaticMuseumTraintBean* m_pStand = nullptr;
    MyButton* m_pOpen = nullptr;
    MyButton* m_pPut = nullptr;
    engine::Node* m_pLock = nullptr;
    MyLabelTTF* m_pProgress = nullptr;
};
