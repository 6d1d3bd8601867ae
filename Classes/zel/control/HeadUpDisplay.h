#pragma once
// The floating confirmation texts of the main screen. Texts wait in a
// queue and start one after another on up to three reused lines; the next
// one starts once the last started line has begun to rise.
#include <deque>
#include <string>
#include <vector>

#include "scene/Layer.h"

class HudText;

class HeadUpDisplay : public engine::Layer {
public:
    static const size_t kMaxLines = 3;

    static HeadUpDisplay* create();
    HeadUpDisplay() = default;
    ~HeadUpDisplay() override = default;

    void onEnter() override;
    void update(float dt) override;

    // Queues a copy of the text; it starts on a later frame.
    void ShowInfo(const std::string& text);
    bool DoShowInfo(const std::string& text);
    HudText* GetFreeHt();

    size_t GetQueueSize() const { return m_qTexts.size(); }
    const std::deque<std::string>& GetQueue() const { return m_qTexts; }
    const std::vector<HudText*>& GetLines() const { return m_vPool; }

private:
    std::deque<std::string> m_qTexts;
    std::vector<HudText*> m_vPool;
    HudText* m_pLast = nullptr;
};
