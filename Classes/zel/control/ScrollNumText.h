#pragma once
// Rolls a number shown in a label from one value to the next, one second
// per queued change.
#include <cstdint>
#include <deque>

class MyLabelTTF;

class ScrollNumText {
public:
    ScrollNumText() = default;
    virtual ~ScrollNumText() = default;

    void init(MyLabelTTF* label, int64_t value);
    // Queues a change by delta.
    void AddNum(int64_t delta);
    // Queues the change to a new absolute value (nothing when unchanged).
    void ChgedNum(int64_t value);
    // Advances the roll to the given time (ms).
    void OnUpdate(int64_t nowMs);

    int64_t GetChgedNum() const { return m_iLastAbs; }
    int64_t GetShownNum() const { return m_iShown; }
    MyLabelTTF* GetMyLabel() const { return m_pLabel; }

private:
    void Show();

    MyLabelTTF* m_pLabel = nullptr;
    std::deque<int64_t> m_qDeltas;
    int64_t m_iSegStart = 0;
    int64_t m_iSegDelta = 0;
    int64_t m_iTarget = 0;
    int64_t m_iShown = 0;
    int64_t m_iSegBase = 0;
    int64_t m_iLastAbs = 0;
};
